// The step dialog's background (images/MenuReset.bmp, 300 x 177): a caption strip, the
// "ステップ" label left of the number box, the key hints and two picture buttons, in the
// launcher's navy and accent. The dialog draws the same picture itself when the file is missing,
// so the places here are the places the dialog uses (curriculum/step_dialog.cpp).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include "content/pictures/picture_style.h"

namespace picture_style {

inline constexpr int kStepDialogWidth = 300;
inline constexpr int kStepDialogHeight = 177;
// The number box (edtSTEP) and the two click areas.
inline constexpr QRect kStepEditRect{216, 58, 50, 40};
inline constexpr QRect kStepOkRect{42, 128, 100, 32};
inline constexpr QRect kStepCancelRect{158, 128, 100, 32};

inline QImage DrawStepDialogBackground() {
  QImage image(kStepDialogWidth, kStepDialogHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient ground(0, 0, 0, kStepDialogHeight);
  ground.setColorAt(0, kGroundLight);
  ground.setColorAt(1, kGround);
  p.fillRect(image.rect(), ground);

  // Caption strip with an accent rule beneath it.
  p.fillRect(QRect(0, 0, kStepDialogWidth, 30), kGround);
  p.fillRect(QRect(0, 30, kStepDialogWidth, 2), kAccent);
  p.fillRect(QRect(12, 9, 4, 14), kAccent);
  p.setPen(kCaption);
  p.setFont(CaptionFont(14, true));
  p.drawText(QRect(24, 0, 260, 30), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromUtf8("ステップの変更"));

  // The question and the label of the number box.
  p.setPen(kCaption);
  p.setFont(CaptionFont(13));
  p.drawText(QRect(20, 40, 190, 20), Qt::AlignVCenter | Qt::AlignLeft,
             QString::fromUtf8("何日目に進みますか？"));
  p.setFont(CaptionFont(20, true));
  p.drawText(QRect(20, kStepEditRect.top(), 190, kStepEditRect.height()),
             Qt::AlignVCenter | Qt::AlignRight, QString::fromUtf8("ステップ"));
  p.setPen(kCaptionDim);
  p.setFont(CaptionFont(11));
  p.drawText(QRect(20, 100, 260, 20), Qt::AlignVCenter | Qt::AlignHCenter,
             QString::fromUtf8("1〜31　　↑↓ キーで増減"));

  // Frame around the number box, one pixel outside it.
  p.setPen(QPen(kAccent, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(kStepEditRect).adjusted(-2.5, -2.5, 2.5, 2.5), 4, 4);

  p.drawImage(kStepOkRect.topLeft(),
              DrawButton(kStepOkRect.size(), QString::fromUtf8("決定 Enter"), ButtonState::Released));
  p.drawImage(kStepCancelRect.topLeft(),
              DrawButton(kStepCancelRect.size(), QString::fromUtf8("取消 Esc"), ButtonState::Released));

  // Outer frame.
  p.setPen(QPen(kAccent, 1));
  p.drawRect(QRectF(0.5, 0.5, kStepDialogWidth - 1, kStepDialogHeight - 1));
  return image;
}

}  // namespace picture_style
