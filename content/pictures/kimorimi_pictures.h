#pragma once
// The background of the one-line answer dialog (362 x 113): the trainer's dark ground, a framed
// lighter panel, the prompt above the white box at (71, 52) and the key hints below it. The
// dialog draws the same picture itself when the file is missing from the run folder.

#include <QImage>
#include <QPainter>
#include <QString>

#include "content/pictures/picture_style.h"

namespace picture_style {

inline QImage DrawAnswerWindow(const QString& prompt) {
  QImage img(362, 113, QImage::Format_RGB32);
  img.fill(kGround);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kAccent, 2));
  p.setBrush(kGroundLight);
  p.drawRoundedRect(QRectF(3, 3, 356, 107), 10, 10);
  // A soft frame around the edit box's place.
  p.setPen(QPen(kAccent.darker(130), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(67.5, 48.5, 265, 35), 4, 4);
  p.setPen(kCaption);
  p.setFont(CaptionFont(15, true));
  p.drawText(QRect(0, 14, 362, 28), Qt::AlignCenter, prompt);
  p.setPen(kCaptionDim);
  p.setFont(CaptionFont(11));
  p.drawText(QRect(0, 87, 362, 20), Qt::AlignCenter,
             QStringLiteral("Enter：決定　　Esc：トレーニング終了"));
  return img;
}

inline QString AnswerPrompt() { return QStringLiteral("見たものを入力してください"); }
inline QString KimorimiPrompt() {
  return QStringLiteral("大きい文字を先に、続けて小さい文字を入力");
}

}  // namespace picture_style
