#pragma once
// The speed and time displays of the control panel: the speed bar with its slider
// (imgSpSlider), the level (lblSpeed), the speed-mode selector (BtnSpeedC with IndiSMD), the
// training time (lblTime) with its popup menu pmTime, and the time-progress bar (TimeProg).
//
// The bars are drawn from the strip picture imgBars ("images/Bars.bmp", 129 pixels wide):
// y 0..11 the time bar, y 22..33 the empty speed bar, y 33..44 the full speed bar, 13 pixels a
// level. Without the file a built-in strip of the same layout is used.
//
// It is the TrainingDisplay of the training window: the speed model and the training tick show
// levels and progress through it. UI thread only.

#include <QImage>
#include <QLabel>
#include <QObject>
#include <cstdint>
#include <functional>

#include "engine/training_display.h"

class QMenu;
class QAction;

namespace lumetra {

class PictureControl;

// A label with the mouse events the panel needs (press with its button and place, double
// click), as the forms' labels give them.
class PanelLabel : public QLabel {
    Q_OBJECT
  public:
    explicit PanelLabel(QWidget* parent, const QString& name);

    std::function<void(Qt::MouseButton button, QPoint at)> OnMouseDown;
    std::function<void()> OnDblClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// Places on the control panel.
inline constexpr int kSliderLeft = 16, kSliderTop = 276, kSliderWidth = 129, kSliderHeight = 11;
inline constexpr int kTimeBarLeft = 16, kTimeBarTop = 318;
inline constexpr int kBarStripWidth = 129, kBarStripHeight = 44;
inline constexpr int kSpeedModeY = 235;

// The built-in bar strip (the layout of "images/Bars.bmp").
QImage BuiltInBarStrip();

class TSpeedDisplay : public QObject, public TrainingDisplay {
    Q_OBJECT
  public:
    // The controls are made on panel; the speed bar is drawn into background's picture.
    TSpeedDisplay(QWidget* panel, PictureControl* background);
    ~TSpeedDisplay() override;

    // TrainingDisplay
    void ShowSpeed(int32_t level) override;
    void ShowTime(int32_t percent) override;

    // The automatic popup of pmTime on a right click on lblTime.
    void SetTimePopupAuto(bool on) { popup_auto_ = on; }
    bool TimePopupAuto() const { return popup_auto_; }

    // Shows or hides the speed-mode selector and puts IndiSMD at x for the entry's mode.
    void ShowSpeedModeSelector(bool on, int indicatorX = 0);

    // Plays a numbered effect (the selector's click).
    std::function<void(int32_t effect)> PlayEffect;
    // The window that owns the number input dialog of "more...".
    std::function<QWidget*()> DialogOwner;
    // Called with every speed or time display (the control panel's pace follows them).
    std::function<void()> OnShown;

    PictureControl* imgSpSlider = nullptr;
    PanelLabel* lblSpeed = nullptr;
    PictureControl* BtnSpeedC = nullptr;
    PictureControl* IndiSMD = nullptr;
    PanelLabel* lblTime = nullptr;
    PictureControl* TimeProg = nullptr;
    PictureControl* imgBars = nullptr;  // hidden: holds the bar strip
    QMenu* pmTime = nullptr;

  private:
    void imgSpSliderMouse(int x);
    void BtnSpeedCMouseDown(int x);
    void lblTimeMouseDown(Qt::MouseButton button, QPoint at);
    void TimeItemClick(int32_t value);
    void more1Click();
    void ShowTimeLabel();

    PictureControl* background_;
    bool popup_auto_ = true;
    bool slider_drag_ = false;
};

}  // namespace lumetra
