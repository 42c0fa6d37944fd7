// Draws the image training's afterimage picture (zanzou.bmp) into the given images folder: a
// bright, saturated flower with a fixation dot in its centre. Saturated red, orange and yellow
// tire the eye's colour cells quickly, so the empty screen afterwards shows a clear cyan-blue
// echo of the same shape. Around the flower the picture is transparent (a 32-bit BMP with an
// alpha channel), so it sits on the learner's screen colour, not in a square of its own.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <numbers>
#include <stdexcept>

#include "content/pictures/picture_style.h"

namespace {

constexpr int kSize = 480;

QImage DrawAfterimage() {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kSize / 2.0, kSize / 2.0);

    // Eight broad petals, red at the tips warming to orange at the heart.
    const int petals = 8;
    const qreal length = kSize * 0.46, width = kSize * 0.17;
    QRadialGradient petalFill(QPointF(0, 0), length);
    petalFill.setColorAt(0.25, QColor(255, 150, 0));
    petalFill.setColorAt(1.0, QColor(235, 20, 40));
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.rotate(360.0 * i / petals);
        QPainterPath petal;
        petal.moveTo(0, 0);
        petal.cubicTo(width, -length * 0.35, width * 0.8, -length * 0.9, 0, -length);
        petal.cubicTo(-width * 0.8, -length * 0.9, -width, -length * 0.35, 0, 0);
        p.fillPath(petal, petalFill);
        p.restore();
    }

    // The yellow heart with a thin dark ring, so the figure keeps a sharp inner edge.
    const qreal heart = kSize * 0.15;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 0, 0));
    p.drawEllipse(QPointF(0, 0), heart + 4, heart + 4);
    p.setBrush(QColor(255, 232, 0));
    p.drawEllipse(QPointF(0, 0), heart, heart);

    // The fixation dot: black with a white rim, clear on the yellow.
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(0, 0), 9, 9);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(QPointF(0, 0), 6, 6);
    return image;
}

void Put(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void Put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// Writes a picture as a 32-bit BMP with a BITMAPV5HEADER whose alpha mask keeps its
// transparency (Qt writes BMPs without alpha); throws on failure so the build stops.
void SaveBmpWithAlpha(const QImage& picture, const std::filesystem::path& file) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const quint32 w = static_cast<quint32>(image.width()), h = static_cast<quint32>(image.height());
    const quint32 pixels = w * h * 4, header = 124, offset = 14 + header;
    QByteArray out;
    out.append("BM", 2);
    Put(out, offset + pixels);
    Put(out, 0);
    Put(out, offset);
    Put(out, header);
    Put(out, w);
    Put(out, h);  // bottom-up rows
    Put16(out, 1);
    Put16(out, 32);
    Put(out, 3);  // BI_BITFIELDS
    Put(out, pixels);
    Put(out, 2835);  // 72 dpi
    Put(out, 2835);
    Put(out, 0);
    Put(out, 0);
    for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put(out, mask);
    Put(out, 0x73524742);                      // LCS_sRGB
    for (int i = 0; i < 12; ++i) Put(out, 0);  // end points and gamma, unused with sRGB
    Put(out, 4);                               // LCS_GM_IMAGES
    for (int i = 0; i < 3; ++i) Put(out, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) Put(out, line[x]);
    }
    std::filesystem::create_directories(file.parent_path());
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: image_pictures <images folder>\n");
        return 2;
    }
    try {
        SaveBmpWithAlpha(DrawAfterimage(), std::filesystem::path(argv[1]) / "zanzou.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "image_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
