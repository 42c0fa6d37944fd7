// The progress window's background (images/Progress.bmp, 1000 x 680): the caption strip with
// the close box, four summary tiles, four chart cards and the places of the three buttons, in
// the launcher's navy and accent. The window draws the same picture itself when the file is
// missing, so the places here are the places the window uses (progress/progress_window.cpp).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <array>

#include "content/pictures/picture_style.h"

namespace picture_style {

inline constexpr int kProgressWidth = 1000;
inline constexpr int kProgressHeight = 680;
inline constexpr int kProgressCaptionHeight = 40;
inline constexpr QRect kProgressCloseRect{952, 6, 36, 28};

// The summary tiles: now, day one, best, days trained.
inline constexpr std::array<QRect, 4> kProgressTiles{
    {{16, 50, 230, 60}, {262, 50, 230, 60}, {508, 50, 230, 60}, {754, 50, 230, 60}}};
inline const std::array<const char*, 4> kProgressTileCaptions{
    "いまの読書速度", "1日目の読書速度", "最高の読書速度", "トレーニングした日"};

// The chart cards: reading speed, chase, levels, minutes per day. A chart fills its card below
// the title (ProgressChartRect).
inline constexpr std::array<QRect, 4> kProgressCards{
    {{16, 122, 476, 248}, {508, 122, 476, 248}, {16, 378, 476, 248}, {508, 378, 476, 248}}};
inline const std::array<const char*, 4> kProgressCardTitles{
    "読書速度（文字/分）と理解度", "追跡測定（文字/分）", "レベルの移り変わり",
    "1日のトレーニング時間（分）と予定"};
inline constexpr QRect ProgressChartRect(const QRect& card) {
    return card.adjusted(6, 28, -6, -6);
}

inline constexpr QRect kProgressCsvRect{16, 638, 170, 32};
inline constexpr QRect kProgressPngRect{198, 638, 200, 32};
inline constexpr QRect kProgressCloseButtonRect{834, 638, 150, 32};

inline QImage DrawProgressBackground() {
    QImage image(kProgressWidth, kProgressHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient ground(0, 0, 0, kProgressHeight);
    ground.setColorAt(0, kGroundLight);
    ground.setColorAt(1, kGround);
    p.fillRect(image.rect(), ground);

    // Caption strip with an accent rule beneath it; the strip is where the window is dragged.
    p.fillRect(QRect(0, 0, kProgressWidth, kProgressCaptionHeight), kGround);
    p.fillRect(QRect(0, kProgressCaptionHeight, kProgressWidth, 2), kAccent);
    p.fillRect(QRect(14, 12, 4, 16), kAccent);
    p.setPen(kCaption);
    p.setFont(CaptionFont(17, true));
    p.drawText(QRect(26, 0, 600, kProgressCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8("学習の記録"));
    p.setPen(kCaptionDim);
    p.setFont(CaptionFont(12));
    p.drawText(QRect(130, 0, 600, kProgressCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromUtf8("読む速さ・レベル・トレーニング時間の移り変わり"));
    p.drawImage(kProgressCloseRect.topLeft(),
                DrawButton(kProgressCloseRect.size(), QString::fromUtf8("×"), ButtonState::Released,
                           kGround));

    const auto card = [&p](const QRect& r) {
        QPainterPath path;
        path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(path, kGround);
        p.setPen(QPen(kAccent.darker(160), 1));
        p.drawPath(path);
    };
    for (size_t i = 0; i < kProgressTiles.size(); ++i) {
        const QRect& r = kProgressTiles[i];
        card(r);
        p.fillRect(QRect(r.left() + 10, r.top() + 12, 3, 14), kAccent);
        p.setPen(kCaptionDim);
        p.setFont(CaptionFont(12));
        p.drawText(QRect(r.left() + 20, r.top() + 6, r.width() - 26, 24),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(kProgressTileCaptions[i]));
    }
    for (size_t i = 0; i < kProgressCards.size(); ++i) {
        const QRect& r = kProgressCards[i];
        card(r);
        p.fillRect(QRect(r.left() + 10, r.top() + 8, 3, 14), kAccent);
        p.setPen(kCaption);
        p.setFont(CaptionFont(13, true));
        p.drawText(QRect(r.left() + 20, r.top() + 2, r.width() - 30, 26),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8(kProgressCardTitles[i]));
    }

    p.drawImage(kProgressCsvRect.topLeft(),
                DrawButton(kProgressCsvRect.size(), QString::fromUtf8("履歴をCSVで保存"),
                           ButtonState::Released, kGround));
    p.drawImage(kProgressPngRect.topLeft(),
                DrawButton(kProgressPngRect.size(), QString::fromUtf8("グラフをPNGで保存"),
                           ButtonState::Released, kGround));
    p.drawImage(kProgressCloseButtonRect.topLeft(),
                DrawButton(kProgressCloseButtonRect.size(), QString::fromUtf8("閉じる Esc"),
                           ButtonState::Released, kGround));

    p.setPen(QPen(kAccent, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kProgressWidth - 1, kProgressHeight - 1));
    return image;
}

}  // namespace picture_style
