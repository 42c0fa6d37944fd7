// Draws the guidance browser's pictures into the given images folder:
//   NaviBack.bmp          the 750 x 500 background with its title and the browser's recess
//   NaviClose0/1.bmp      the 19 x 18 close button, normal and pressed
//   NaviChoice0..7.bmp    the four 163 x 18 page-choice buttons, 2·n normal and 2·n+1 pressed
//
// Usage: guidance_pictures <images folder>

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/picture_style.h"

namespace {

using namespace picture_style;

QImage DrawBackground() {
    QImage image(750, 500, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 500);
    ground.setColorAt(0, kGroundLight);
    ground.setColorAt(0.18, kGround);
    ground.setColorAt(1, kGround.darker(115));
    p.fillRect(image.rect(), ground);

    // Outer frame in the accent, a thin inner line in the dim caption colour.
    p.setPen(QPen(kAccent, 2));
    p.drawRect(QRectF(1, 1, 748, 498));
    p.setPen(QPen(kCaptionDim, 1));
    p.drawRect(QRectF(4.5, 4.5, 741, 491));

    // Title: a small accent mark, the name and the window's purpose.
    p.setBrush(kAccent);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(22, 25), 6, 6);
    p.setPen(kCaption);
    p.setFont(CaptionFont(17, true));
    p.drawText(QRect(36, 12, 300, 26), Qt::AlignVCenter | Qt::AlignLeft, "Lumetra in 30days");
    p.setPen(kAccent);
    p.setFont(CaptionFont(14));
    p.drawText(QRect(220, 12, 470, 26), Qt::AlignVCenter | Qt::AlignRight,
               QString::fromUtf8("トレーニングガイド"));

    // The recess the browser sits in, a little larger than its panel.
    p.setPen(QPen(kAccent.darker(160), 1));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(8.5, 43.5, 729, 414));

    // A faint line above the choice buttons.
    p.setPen(QPen(kGroundLight.lighter(130), 1));
    p.drawLine(QPointF(24, 462.5), QPointF(726, 462.5));
    return image;
}

QImage DrawClose(bool pressed) {
    QImage image(19, 18, QImage::Format_RGB32);
    image.fill(kGroundLight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, 18, 17);
    p.setBrush(pressed ? kAccent.darker(130) : kGround);
    p.setPen(QPen(kAccent, 1));
    p.drawRoundedRect(box, 4, 4);
    p.setPen(QPen(pressed ? kCaption : kAccent, 2, Qt::SolidLine, Qt::RoundCap));
    const qreal d = pressed ? 0.5 : 0;
    p.drawLine(QPointF(6 + d, 5.5 + d), QPointF(13 + d, 12.5 + d));
    p.drawLine(QPointF(13 + d, 5.5 + d), QPointF(6 + d, 12.5 + d));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: guidance_pictures <images folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const char* captions[] = {"今日のはじめに", "選んだトレーニング", "眼の動かし方 1",
                              "眼の動かし方 2"};
    try {
        SaveBmp(DrawBackground(), folder / "NaviBack.bmp");
        SaveBmp(DrawClose(false), folder / "NaviClose0.bmp");
        SaveBmp(DrawClose(true), folder / "NaviClose1.bmp");
        for (int i = 0; i < 4; ++i) {
            const QString caption = QString::fromUtf8(captions[i]);
            SaveBmp(DrawButton({163, 18}, caption, ButtonState::Released),
                    folder / ("NaviChoice" + std::to_string(2 * i) + ".bmp"));
            SaveBmp(DrawButton({163, 18}, caption, ButtonState::Pressed),
                    folder / ("NaviChoice" + std::to_string(2 * i + 1) + ".bmp"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "guidance_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
