// The one look of the trainer's generated pictures: the colours and the drawing of a picture
// button, shared by every picture generator.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPen>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <stdexcept>

namespace picture_style {

// The launcher's accent (the panel colour of the trainer) on a deep navy ground.
inline const QColor kAccent{163, 164, 252};
inline const QColor kGround{18, 22, 48};
inline const QColor kGroundLight{34, 40, 82};
inline const QColor kCaption{236, 238, 255};
inline const QColor kCaptionDim{150, 154, 190};
inline const QColor kScreen{0, 0, 0};
inline const QColor kToolsGround{46, 48, 52};
inline const QColor kGauge{0, 220, 230};

// Noto Sans CJK JP, which the build machine has (fonts-noto-cjk).
inline QFont CaptionFont(int pixelSize, bool bold = false) {
  QFont font(QStringLiteral("Noto Sans CJK JP"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

enum class ButtonState { Released, Pressed, Disabled };

// A rounded picture button of the given size with its caption centred. Pressed buttons sink by
// one pixel and invert the gradient; disabled ones are greyed.
inline QImage DrawButton(QSize size, const QString& caption, ButtonState state,
                         const QColor& ground = kGround) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const qreal radius = std::min(box.height(), box.width()) * 0.28;
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  QColor top = kGroundLight.lighter(140), bottom = kGroundLight;
  QColor edge = kAccent, text = kCaption;
  if (state == ButtonState::Pressed) {
    std::swap(top, bottom);
    top = top.darker(120);
    edge = kAccent.lighter(115);
  } else if (state == ButtonState::Disabled) {
    top = bottom = QColor(60, 62, 78);
    edge = QColor(96, 98, 120);
    text = kCaptionDim;
  }
  fill.setColorAt(0, top);
  fill.setColorAt(1, bottom);
  const QPointF sink = state == ButtonState::Pressed ? QPointF(0, 1) : QPointF(0, 0);
  QPainterPath path;
  path.addRoundedRect(box.translated(sink), radius, radius);
  p.fillPath(path, fill);
  p.setPen(QPen(edge, 1.5));
  p.drawPath(path);
  p.setPen(text);
  p.setFont(CaptionFont(std::max(10, int(size.height() * 0.42))));
  p.drawText(box.translated(sink), Qt::AlignCenter, caption);
  return image;
}

// Writes a picture as a 24-bit BMP, making its folder; throws on failure so the build stops.
inline void SaveBmp(const QImage& image, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace picture_style
