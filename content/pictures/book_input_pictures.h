// The book check dialog's background (images/BookInput.bmp, 350 x 265): a caption strip and
// three framed sections on the launcher's navy, each with its title beside the place of its
// marker and the captions and units around the places of its boxes: the book's format and the
// pages read (with the speed), the characters of a chase reading, and the self-rating. The
// dialog draws the same picture itself when the file is missing; the places are the dialog's own
// (exercises/book_input_layout.h).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include "content/pictures/picture_style.h"
#include "exercises/book_input_layout.h"

namespace picture_style {

// The marker: an accent arrow pointing at its section.
inline QImage DrawBookMarker() {
    using namespace book_input_layout;
    QImage image(kMarkerSize, kMarkerSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kAccent.lighter(125), 1));
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(10.5, 6), QPointF(1.5, 10.5)}));
    return image;
}

inline QImage DrawBookInputBackground() {
    using namespace book_input_layout;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, kGroundLight);
    ground.setColorAt(1, kGround);
    p.fillRect(image.rect(), ground);

    // Caption strip with an accent rule beneath it.
    p.fillRect(QRect(0, 0, kWidth, 36), kGround);
    p.fillRect(QRect(0, 36, kWidth, 2), kAccent);
    p.fillRect(QRect(12, 11, 4, 14), kAccent);
    p.setPen(kCaption);
    p.setFont(CaptionFont(15, true));
    p.drawText(QRect(24, 0, 200, 36), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8("読書スピードチェック"));
    p.setPen(kCaptionDim);
    p.setFont(CaptionFont(10));
    p.drawText(QRect(200, 0, 140, 36), Qt::AlignVCenter | Qt::AlignRight,
               QString::fromUtf8("記録して閉じる：Enter / Esc"));

    // The three sections.
    const auto section = [&p](const QRect& r) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.fillPath(path,
                   QColor(kGroundLight.red(), kGroundLight.green(), kGroundLight.blue(), 170));
        p.setPen(QPen(kAccent.darker(150), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    section(QRect(8, 42, 334, 90));
    section(QRect(8, 137, 334, 50));
    section(QRect(8, 191, 334, 52));

    const auto title = [&p](int top, const QString& text) {
        p.setPen(kCaption);
        p.setFont(CaptionFont(12, true));
        p.drawText(QRect(38, top - 3, 300, 18), Qt::AlignVCenter | Qt::AlignLeft, text);
    };
    const auto caption = [&p](const QRect& r, const QString& text, int flags) {
        p.setPen(kCaption);
        p.setFont(CaptionFont(12));
        p.drawText(r, flags | Qt::AlignVCenter, text);
    };
    const auto hint = [&p](const QRect& r, const QString& text) {
        p.setPen(kCaptionDim);
        p.setFont(CaptionFont(10));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
    };
    // A soft frame one pixel outside a box.
    const auto frame = [&p](const QRect& r) {
        p.setPen(QPen(kAccent.darker(120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(r).adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    };
    const auto right = [](const QRect& r) { return r.left() + r.width(); };

    // Book format: characters per line, lines per page, density.
    title(kFormatMarkerTop, QString::fromUtf8("本の体裁"));
    hint(QRect(110, kFormatMarkerTop - 3, 230, 18),
         QString::fromUtf8("1行の字数・1ページの行数・密度（↑↓）"));
    caption(QRect(right(kJisuRect) + 3, kJisuRect.top(), 40, 20), QString::fromUtf8("字 ×"),
            Qt::AlignLeft);
    caption(QRect(right(kGyosuRect) + 3, kGyosuRect.top(), 28, 20), QString::fromUtf8("行"),
            Qt::AlignLeft);
    caption(QRect(right(kMitsudoRect) + 4, kMitsudoRect.top(), 90, 20),
            QString::fromUtf8("文字の密度"), Qt::AlignLeft);

    // Pages read, the speed and the comprehension.
    title(kReadMarkerTop, QString::fromUtf8("本で測る"));
    caption(QRect(right(kSpeedRect) + 3, kSpeedRect.top(), 50, 20), QString::fromUtf8("文字/分"),
            Qt::AlignLeft);
    caption(QRect(right(kPagesRect) + 3, kPagesRect.top(), 40, 20), QString::fromUtf8("ページ"),
            Qt::AlignLeft);
    caption(QRect(right(kLinesRect) + 3, kLinesRect.top(), 20, 20), QString::fromUtf8("行"),
            Qt::AlignLeft);
    caption(QRect(212, kRikaiRect.top(), kRikaiRect.left() - 215, 20), QString::fromUtf8("理解度"),
            Qt::AlignRight);
    caption(QRect(right(kRikaiRect) + 3, kRikaiRect.top(), 20, 20), QString::fromUtf8("％"),
            Qt::AlignLeft);

    // Chase: the characters read.
    title(kChaseMarkerTop, QString::fromUtf8("追跡で測る"));
    hint(QRect(120, kChaseMarkerTop - 3, 220, 18),
         QString::fromUtf8("測定時間に読めた文字数を入力"));
    caption(QRect(right(kChaseRect) + 4, kChaseRect.top(), 60, 20), QString::fromUtf8("文字"),
            Qt::AlignLeft);

    // Self-rating: reading, understanding, feeling.
    title(kRatingMarkerTop, QString::fromUtf8("自己評価"));
    hint(QRect(110, kRatingMarkerTop - 3, 230, 18), QString::fromUtf8("◎ ○ △ × から選ぶ"));
    caption(QRect(30, kYomuRect.top(), kYomuRect.left() - 33, 24), QString::fromUtf8("読む"),
            Qt::AlignRight);
    caption(QRect(134, kWakaruRect.top(), kWakaruRect.left() - 137, 24),
            QString::fromUtf8("分かる"), Qt::AlignRight);
    caption(QRect(232, kKanjiruRect.top(), kKanjiruRect.left() - 235, 24),
            QString::fromUtf8("感じる"), Qt::AlignRight);

    for (const QRect& r : {kJisuRect, kGyosuRect, kMitsudoRect, kPagesRect, kLinesRect, kRikaiRect,
                           kChaseRect, kYomuRect, kWakaruRect, kKanjiruRect})
        frame(r);

    // Outer frame.
    p.setPen(QPen(kAccent, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));
    p.end();
    return image;
}

}  // namespace picture_style
