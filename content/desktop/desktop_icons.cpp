// desktop_icons: the trainer's icon for the desktop's menus, drawn at build time in the look of
// the launcher (picture_style.h): a navy tile with the accent frame, three lines of text and the
// accent point of the eye running along the middle one. Writes the hicolor theme's PNG sizes and
// the scalable SVG from the same geometry.
//
// usage: desktop_icons <icon theme folder> <icon name> <size>...
//   writes <folder>/<N>x<N>/apps/<name>.png for each size and <folder>/scalable/apps/<name>.svg

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "content/pictures/picture_style.h"

namespace fs = std::filesystem;
using namespace picture_style;

namespace {

// The geometry, in units of the icon's side.
constexpr double kTileInset = 1.0 / 16;
// The corner radius of the tile: 48.64 units in the 256-unit SVG.
constexpr double kTileRadius = 0.19;
// The frame falls below one pixel for icons under 34 pixels, where DrawIcon widens it.
constexpr double kFrameWidth = 0.03;
constexpr double kLineLeft = 0.22, kLineThickness = 0.075;
// These are the centres of the three lines, not their tops; both drawings subtract half the
// thickness. The middle one is also the height of the accent point.
constexpr double kLineY[3] = {0.31, 0.5, 0.69};
// The last line of the paragraph is shorter.
constexpr double kLineRight[3] = {0.78, 0.78, 0.6};
// The point sits on the middle line, between its ends 0.22 and 0.78. The radii must keep the order
// halo, point, core, because each circle is painted over the one before it.
constexpr double kPointX = 0.68, kPointRadius = 0.1, kPointCore = 0.04, kHalo = 0.155;
// Out of 255. The SVG writes the same value as a fraction.
constexpr int kHaloAlpha = 90;

// The tile's gradient ends and the text lines' colour.
QColor TileTop() {
    // Raises the brightness by 40 percent. The PNGs and the SVG both take their colours from these
    // functions, so a change here reaches both.
    return kGroundLight.lighter(140);
}
QColor TileBottom() {
    return kGround;
}
QColor LineColour() {
    return kCaptionDim;
}

// Small icons keep the frame one pixel wide and their lines on whole pixels.
double Snap(double v, int size) {
    // Example: the first line's top at 16 pixels is 0.2725 * 16 = 4.36, which becomes 4 and so
    // 0.25. Above 32 pixels the value passes unchanged.
    return size <= 32 ? std::round(v * size) / size : v;
}

// Paints one PNG size from the unit geometry, from back to front: tile, frame, lines, point.
// IconSvg repeats the same shapes in the same order, so a shape changed here has to be changed
// there too.
QImage DrawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without this the area outside the rounded tile would show
    // them.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on one unit is the whole side of the icon. Pen widths are scaled as well, so they
    // are given in the same units.
    p.scale(size, size);

    // At 16 pixels 1/16 wins over 0.03 and the frame is exactly one pixel; at 256 pixels 0.03 wins
    // and gives 7.68.
    const double frame = std::max(kFrameWidth, 1.0 / size);
    // The stroke is centred on the tile's edge, so half of it lies outside; the inset keeps that
    // half within the image.
    const QRectF tile(kTileInset, kTileInset, 1 - 2 * kTileInset, 1 - 2 * kTileInset);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, kTileRadius, kTileRadius);
    QLinearGradient ground(tile.topLeft(), tile.bottomLeft());
    ground.setColorAt(0, TileTop());
    ground.setColorAt(1, TileBottom());
    p.fillPath(tilePath, ground);
    // The frame is drawn after the fill so that its inner half is not covered by the gradient.
    p.setPen(QPen(kAccent, frame));
    p.drawPath(tilePath);

    const double thickness = std::max(kLineThickness, 1.0 / size);
    for (int i = 0; i < 3; ++i) {
        // Only the top edge is snapped; the thickness keeps its own value.
        const double y = Snap(kLineY[i] - thickness / 2, size);
        QPainterPath line;
        line.addRoundedRect(QRectF(kLineLeft, y, kLineRight[i] - kLineLeft, thickness),
                            thickness / 2, thickness / 2);
        if (i == 1) {
            // The part of the middle line the eye has passed fades into the accent.
            QLinearGradient swept(QPointF(kLineLeft, 0), QPointF(kPointX, 0));
            swept.setColorAt(0, LineColour());
            swept.setColorAt(1, kAccent);
            p.fillPath(line, swept);
        } else {
            p.fillPath(line, LineColour());
        }
    }

    // The height is snapped as the lines are, so the point stays with the middle line at small
    // sizes; the horizontal place is left alone.
    const QPointF centre(kPointX, Snap(kLineY[1], size));
    // Without this the frame's accent pen would also outline the three circles.
    p.setPen(Qt::NoPen);
    QColor halo = kAccent;
    halo.setAlpha(kHaloAlpha);
    p.setBrush(halo);
    p.drawEllipse(centre, kHalo, kHalo);
    p.setBrush(kAccent);
    p.drawEllipse(centre, kPointRadius, kPointRadius);
    p.setBrush(kCaption);
    p.drawEllipse(centre, kPointCore, kPointCore);
    return image;
}

// Gives "#rrggbb". Any alpha is dropped, which is why the halo's opacity is written as an
// attribute of its own.
std::string Hex(const QColor& c) {
    return c.name(QColor::HexRgb).toStdString();
}

// Turns a share of the icon's side into a coordinate of the 256-unit view box: 0.5 becomes
// "128.00" and 0.19 becomes "48.64".
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v * 256);
    return buf;
}

// Writes the same picture as text. Nothing is snapped or widened, since a scalable icon has no
// pixel size of its own. Later elements paint over earlier ones, so their order matters.
std::string IconSvg() {
    const double tile = 1 - 2 * kTileInset;
    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    svg += "  <title>Lumetra in 30days</title>\n";
    svg += "  <defs>\n";
    // With no gradientUnits the coordinates are shares of the filled shape, so 0 to 1 runs from
    // the tile's top to its bottom.
    svg += "    <linearGradient id=\"ground\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + Hex(TileTop()) + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + Hex(TileBottom()) + "\"/>\n";
    svg += "    </linearGradient>\n";
    // This one needs user space: the fade has to end at the point, x = 174.08, and not at the
    // line's right end. Past that the last colour, the accent, continues.
    svg += "    <linearGradient id=\"swept\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
           Num(kLineLeft) + "\" y1=\"0\" x2=\"" + Num(kPointX) + "\" y2=\"0\">\n";
    svg += "      <stop offset=\"0\" stop-color=\"" + Hex(LineColour()) + "\"/>\n";
    svg += "      <stop offset=\"1\" stop-color=\"" + Hex(kAccent) + "\"/>\n";
    svg += "    </linearGradient>\n";
    svg += "  </defs>\n";
    svg += "  <rect x=\"" + Num(kTileInset) + "\" y=\"" + Num(kTileInset) + "\" width=\"" +
           Num(tile) + "\" height=\"" + Num(tile) + "\" rx=\"" + Num(kTileRadius) +
           "\" fill=\"url(#ground)\" stroke=\"" + Hex(kAccent) + "\" stroke-width=\"" +
           Num(kFrameWidth) + "\"/>\n";
    for (int i = 0; i < 3; ++i) {
        // The first line's top is (0.31 - 0.0375) * 256 = 69.76.
        svg += "  <rect x=\"" + Num(kLineLeft) + "\" y=\"" + Num(kLineY[i] - kLineThickness / 2) +
               "\" width=\"" + Num(kLineRight[i] - kLineLeft) + "\" height=\"" +
               Num(kLineThickness) + "\" rx=\"" + Num(kLineThickness / 2) + "\" fill=\"" +
               (i == 1 ? std::string("url(#swept)") : Hex(LineColour())) + "\"/>\n";
    }
    char opacity[16];
    // 90 / 255 is written as "0.353".
    std::snprintf(opacity, sizeof opacity, "%.3f", kHaloAlpha / 255.0);
    svg += "  <circle cx=\"" + Num(kPointX) + "\" cy=\"" + Num(kLineY[1]) + "\" r=\"" + Num(kHalo) +
           "\" fill=\"" + Hex(kAccent) + "\" fill-opacity=\"" + opacity + "\"/>\n";
    svg += "  <circle cx=\"" + Num(kPointX) + "\" cy=\"" + Num(kLineY[1]) + "\" r=\"" +
           Num(kPointRadius) + "\" fill=\"" + Hex(kAccent) + "\"/>\n";
    svg += "  <circle cx=\"" + Num(kPointX) + "\" cy=\"" + Num(kLineY[1]) + "\" r=\"" +
           Num(kPointCore) + "\" fill=\"" + Hex(kCaption) + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

// Replaces the file, making its folders first. A failed open, a failed write and an error that
// shows only when the buffer is emptied all leave the stream in a failed state, so the one test
// after flush covers them.
void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    // At least one size is required, even though the SVG does not depend on it.
    if (argc < 4) {
        std::fprintf(stderr, "usage: desktop_icons <icon theme folder> <icon name> <size>...\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path theme = argv[1];
    const std::string name = argv[2];
    try {
        for (int i = 3; i < argc; ++i) {
            // stoi throws when the argument does not start with a number, and the handler below
            // reports it like the other errors.
            const int size = std::stoi(argv[i]);
            if (size < 16 || size > 1024)
                throw std::runtime_error("no icon size: " + std::string(argv[i]));
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const fs::path file = theme / folder / "apps" / (name + ".png");
            fs::create_directories(file.parent_path());
            // save reports failure by its result, so it is turned into an exception here to end
            // the program with an error code.
            if (!DrawIcon(size).save(QString::fromStdString(file.string()), "PNG"))
                throw std::runtime_error("cannot write " + file.string());
        }
        // Written once, after the PNGs; a size that is refused therefore stops the program before
        // the SVG.
        WriteText(theme / "scalable" / "apps" / (name + ".svg"), IconSvg());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktop_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
