#pragma once
// A horizontal gauge (the forms' TCGauge): a bar filled from the left by progress / maximum, in
// a bar colour over a background colour, without text. Progress is kept within 0..maximum, so
// the gauge never goes past its end; a maximum of 0 or less shows an empty bar.

#include <QColor>
#include <QWidget>
#include <cstdint>

namespace lumetra {

class Gauge : public QWidget {
    Q_OBJECT
  public:
    explicit Gauge(QWidget* parent = nullptr, const QString& name = {});

    void SetMaxValue(int32_t maximum);
    void SetProgress(int32_t progress);
    int32_t MaxValue() const { return maximum_; }
    int32_t Progress() const { return progress_; }

    void SetColours(const QColor& bar, const QColor& background);

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    int32_t maximum_ = 100;
    int32_t progress_ = 0;
    QColor bar_{0, 255, 255};
    QColor background_{51, 51, 51};
};

}  // namespace lumetra
