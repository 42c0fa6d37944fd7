// The pressed picture of a picture button, shared by the training window's and the launcher's
// generators. A button that stays pressed for a whole training (the start buttons) must read as
// "on" at a glance, from across the desk: the pressed face is lit in the accent colour with a
// dark caption, sunk by two pixels under an inner shadow, instead of the released face's navy.
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>

#include "content/pictures/picture_style.h"

namespace picture_style {

inline QImage DrawPressedButton(QSize size, const QString& caption,
                                const QColor& ground = kGround) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const qreal radius = std::min(box.height(), box.width()) * 0.28;
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);

  // The lit face: the accent, a little deeper at the top where the shadow falls.
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, kAccent.darker(135));
  fill.setColorAt(0.35, kAccent);
  fill.setColorAt(1, kAccent.lighter(112));
  p.fillPath(path, fill);

  // The inner shadow along the top and left edges: the face lies below the frame.
  p.save();
  p.setClipPath(path);
  QPainterPath shadow;
  shadow.addRoundedRect(box.translated(2, 2.5), radius, radius);
  p.setPen(QPen(QColor(20, 22, 60, 150), 3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shadow.translated(-1.5, -1.5));
  p.restore();

  p.setPen(QPen(QColor(255, 255, 255), 1.5));
  p.drawPath(path);

  p.setPen(QColor(16, 18, 52));
  p.setFont(CaptionFont(std::max(10, int(size.height() * 0.42)), true));
  p.drawText(box.translated(1, 2), Qt::AlignCenter, caption);
  return image;
}

}  // namespace picture_style
