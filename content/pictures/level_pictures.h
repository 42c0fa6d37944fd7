// The level message's background (images/MessDlg.bmp, 300 x 100): a navy caption strip with
// "LEVEL UP" between stars, a gold medal on the left and a light field on the right for the
// maroon message text at (80, 64), 211 x 32. The dialog draws the same picture itself when the
// file is missing (exercises/levels.cpp).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <cmath>

#include "content/pictures/picture_style.h"

namespace picture_style {

inline constexpr int kLevelDialogWidth = 300;
inline constexpr int kLevelDialogHeight = 100;
inline constexpr QRect kLevelTextRect{80, 64, 211, 32};

inline const QColor kMedalGold{236, 186, 56};
inline const QColor kMedalDeep{176, 120, 22};

inline QPolygonF StarShape(QPointF centre, double outer, double inner) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
  }
  return star;
}

inline QImage DrawLevelDialogBackground() {
  QImage image(kLevelDialogWidth, kLevelDialogHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Light field with a soft vertical shade.
  QLinearGradient field(0, 0, 0, kLevelDialogHeight);
  field.setColorAt(0, QColor(250, 250, 255));
  field.setColorAt(1, QColor(222, 224, 246));
  p.fillRect(image.rect(), field);

  // Caption strip.
  const QRect strip(0, 0, kLevelDialogWidth, 34);
  QLinearGradient band(0, 0, 0, strip.height());
  band.setColorAt(0, kGroundLight);
  band.setColorAt(1, kGround);
  p.fillRect(strip, band);
  p.fillRect(QRect(0, strip.bottom() + 1, kLevelDialogWidth, 2), kAccent);
  p.setPen(kCaption);
  p.setFont(CaptionFont(18, true));
  p.drawText(QRect(80, 0, 211, strip.height()), Qt::AlignCenter, QStringLiteral("LEVEL UP"));
  p.setPen(Qt::NoPen);
  p.setBrush(kMedalGold);
  for (const double x : {104.0, 266.0}) p.drawPolygon(StarShape(QPointF(x, 17), 8, 3.4));

  // Medal on a ribbon, left of the text.
  p.setBrush(kAccent);
  p.drawPolygon(QPolygonF({QPointF(28, 30), QPointF(40, 30), QPointF(46, 54), QPointF(36, 50)}));
  p.drawPolygon(QPolygonF({QPointF(56, 30), QPointF(44, 30), QPointF(38, 54), QPointF(48, 50)}));
  QRadialGradient gold(QPointF(36, 62), 30);
  gold.setColorAt(0, QColor(255, 232, 150));
  gold.setColorAt(1, kMedalGold);
  p.setBrush(gold);
  p.setPen(QPen(kMedalDeep, 2));
  p.drawEllipse(QPointF(42, 70), 22, 22);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 248, 220));
  p.drawPolygon(StarShape(QPointF(42, 71), 12, 5));

  // Thin frame around the whole dialog.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kGround, 2));
  p.drawRect(QRectF(1, 1, kLevelDialogWidth - 2, kLevelDialogHeight - 2));
  p.end();
  return image;
}

}  // namespace picture_style
