// Draws the image training's afterimage picture (zanzou.bmp) into the given images folder: a
// bright, saturated flower on black with a fixation dot in its centre. Saturated red, orange and
// yellow tire the eye's colour cells quickly, so the empty screen afterwards shows a clear
// cyan-blue echo of the same shape.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <numbers>

#include "content/pictures/picture_style.h"

namespace {

constexpr int kSize = 480;

QImage DrawAfterimage() {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(picture_style::kScreen);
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: image_pictures <images folder>\n");
        return 2;
    }
    try {
        picture_style::SaveBmp(DrawAfterimage(), std::filesystem::path(argv[1]) / "zanzou.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "image_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
