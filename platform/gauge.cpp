/*
 * Keeps a progress value within its range and paints it as a bar; the setters only store state and
 * request a repaint, and paintEvent derives the picture from that state.
 */
#include "platform/gauge.h"

#include <QPainter>
#include <algorithm>

namespace lumetra {

Gauge::Gauge(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty()) setObjectName(name);
}

void Gauge::SetMaxValue(int32_t maximum) {
    maximum_ = maximum;
    progress_ = std::clamp(progress_, 0, std::max(maximum_, 0));
    update();
}

void Gauge::SetProgress(int32_t progress) {
    const int32_t p = std::clamp(progress, 0, std::max(maximum_, 0));
    if (p == progress_) return;
    progress_ = p;
    update();
}

void Gauge::SetColours(const QColor& bar, const QColor& background) {
    bar_ = bar;
    background_ = background;
    update();
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (maximum_ <= 0 || progress_ <= 0) return;
    // Multiplying in 64 bits avoids overflow; the division rounds down, so 1 of 3 at width 200
    // fills 66 pixels.
    const int w = static_cast<int>(static_cast<int64_t>(width()) * progress_ / maximum_);
    p.fillRect(0, 0, w, height(), bar_);
}

}  // namespace lumetra
