#include "guidance/lm_navi.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/settings/settings.h"
#include "platform/picture_control.h"

namespace lumetra {

TLMNavi::TLMNavi(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("LMNavi");
    setWindowTitle("Lumetra in 30days - Guide");
    setFixedSize(kWidth, kHeight);
    imgBack = new PictureControl(this, "imgBack");
    imgBack->setGeometry(0, 0, kWidth, kHeight);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(Placement(SettingsStore.Navi_X, SettingsStore.Navi_Y, area));
}

QPoint TLMNavi::Placement(int storedLeft, int storedTop, const QRect& screen) {
    const int left = storedLeft >= 0 ? storedLeft : (screen.width() - kWidth) / 2;
    const int top = storedTop >= 0 ? storedTop : (screen.height() - kHeight) / 2;
    return {left, top};
}

}  // namespace lumetra
