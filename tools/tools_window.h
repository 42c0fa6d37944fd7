#pragma once
// The tools window (TToolsWindow): a small borderless window for the stopwatch, the countdown
// timer, the metronome and the custom metronome scripts. It is created once at start-up, hidden,
// at its stored place "BookW_posX"/"BookW_posY" or centred over the training screen, and lives
// until the program ends. Its tools and their controls join here.

#include <QImage>
#include <QRect>
#include <QWidget>

namespace lumetra {

class PictureControl;

class TToolsWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 517;

    // trainingScreen: the training window's screen panel in global coordinates, which a window
    // without a stored place is centred over.
    explicit TToolsWindow(const QRect& trainingScreen, QWidget* parent = nullptr);

    // Where a window with the stored place (left, top) goes: a place beyond the screen's width or
    // height is dropped, and a negative coordinate is centred over the training screen.
    static QPoint Placement(int storedLeft, int storedTop, const QRect& screen,
                            const QRect& trainingScreen);

  private:
    PictureControl* imgBack = nullptr;
};

}  // namespace lumetra
