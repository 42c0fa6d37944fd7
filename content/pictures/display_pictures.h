// The display settings panel's look: its 240 x 256 background with the captions of its fields,
// the direction picture (vertical writing left, horizontal right) and the marker under the
// chosen direction. The build writes the background to images/TopWindow-SoftINI.bmp; the panel
// draws the same pictures itself when that file is missing.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "content/pictures/picture_style.h"

namespace display_pictures {

inline constexpr int kWidth = 240, kHeight = 256;
// Fields of the panel, left and width of the value column, tops of the four label rows.
inline constexpr int kValueLeft = 92, kValueWidth = 136, kRowHeight = 18;
inline constexpr int kRowTops[4] = {40, 70, 100, 130};
inline constexpr int kDirLeft = 112, kDirTop = 162, kDirWidth = 73, kDirHeight = 16;
inline constexpr int kDirSplit = 40;  // x < 40 inside the direction picture: vertical writing
inline constexpr int kMarkerTop = 179, kMarkerWidth = 33, kMarkerHeight = 4;
inline constexpr int kEditTop = 206, kEditWidth = 34, kEditHeight = 20;
inline constexpr int kEditLefts[3] = {52, 118, 184};

inline const QColor kInk{24, 28, 70};
inline const QColor kInkDim{78, 82, 140};
inline const QColor kField{246, 246, 255};

inline QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QImage DrawPanelBackground() {
    using namespace picture_style;
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kAccent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(6.5, 6.5, kWidth - 13, kHeight - 13), 10, 10);
    p.fillPath(frame, kAccent.lighter(108));
    p.setPen(QPen(kInkDim, 1));
    p.drawPath(frame);

    p.setPen(kInk);
    p.setFont(CaptionFont(13, true));
    p.drawText(QRectF(0, 12, kWidth, 20), Qt::AlignCenter, U("表示設定"));

    const char* captions[4] = {"訓練テキスト", "フォント", "文字の色", "背景の色"};
    p.setFont(CaptionFont(11));
    for (int i = 0; i < 4; ++i) {
        p.setPen(kInk);
        p.drawText(QRectF(14, kRowTops[i], kValueLeft - 18, kRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, U(captions[i]));
        p.fillRect(QRect(kValueLeft - 2, kRowTops[i], kValueWidth + 4, kRowHeight), kField);
        p.setPen(QPen(kInkDim, 1));
        p.drawRect(QRectF(kValueLeft - 2.5, kRowTops[i] - 0.5, kValueWidth + 4, kRowHeight));
    }
    p.setPen(kInk);
    p.drawText(QRectF(14, kDirTop, kDirLeft - 18, kDirHeight), Qt::AlignLeft | Qt::AlignVCenter,
               U("文字の向き"));
    p.drawText(QRectF(14, kEditTop - 22, kWidth - 28, 16), Qt::AlignLeft | Qt::AlignVCenter,
               U("文字の大きさ"));
    const char* sizes[3] = {"大", "中", "小"};
    for (int i = 0; i < 3; ++i)
        p.drawText(QRectF(kEditLefts[i] - 20, kEditTop, 18, kEditHeight), Qt::AlignCenter,
                   U(sizes[i]));
    p.setPen(kInkDim);
    p.setFont(CaptionFont(10));
    p.drawText(QRectF(14, kEditTop + kEditHeight + 1, kWidth - 28, 12), Qt::AlignRight,
               U("8〜50  ↑↓で増減"));
    return img;
}

// "縦書き" on the left part (x < 40), "横書き" on the right.
inline QImage DrawDirectionPicture() {
    using namespace picture_style;
    QImage img(kDirWidth, kDirHeight, QImage::Format_RGB32);
    img.fill(kField);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(kInk);
    p.setFont(CaptionFont(10));
    p.drawText(QRectF(0, 0, kDirSplit, kDirHeight), Qt::AlignCenter, U("縦書き"));
    p.drawText(QRectF(kDirSplit, 0, kDirWidth - kDirSplit, kDirHeight), Qt::AlignCenter,
               U("横書き"));
    return img;
}

inline QImage DrawDirectionMarker() {
    QImage img(kMarkerWidth, kMarkerHeight, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 60));
    return img;
}

}  // namespace display_pictures
