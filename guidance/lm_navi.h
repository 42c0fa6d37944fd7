#pragma once
// The guidance browser (TLMNavi): a borderless 750 x 500 window that shows the day's instruction
// page. It is created once at start-up, hidden, at "Navi_X"/"Navi_Y" or centred on the screen;
// the embedded browser is made when the window is first shown, since it is large and slow to
// start and most sessions never open it.

#include <QWidget>

namespace lumetra {

class PictureControl;

class TLMNavi : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 500;

    explicit TLMNavi(QWidget* parent = nullptr);

    // Where the window goes for the stored place (left, top): a negative coordinate centres it
    // on the screen (integer division).
    static QPoint Placement(int storedLeft, int storedTop, const QRect& screen);

  private:
    PictureControl* imgBack = nullptr;
};

}  // namespace lumetra
