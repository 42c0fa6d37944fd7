#include "tools/tools_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/settings/settings.h"
#include "platform/paths.h"
#include "platform/picture_control.h"

namespace lumetra {

TToolsWindow::TToolsWindow(const QRect& trainingScreen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("ToolsWindow");
    setWindowTitle("Lumetra in 30days - Tools");
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    imgBack = new PictureControl(this, "imgBack");
    imgBack->setGeometry(0, 0, kWidth, kHeight);
    const auto back = StartFolder / "images" / "Tools-Back.bmp";
    if (paths::FileExists(back))
        imgBack->LoadPicture(QString::fromStdString(paths::Resolve(back).string()));

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(Placement(SettingsStore.BookW_posX, SettingsStore.BookW_posY, area, trainingScreen));
}

QPoint TToolsWindow::Placement(int storedLeft, int storedTop, const QRect& screen,
                               const QRect& trainingScreen) {
    if (storedLeft > screen.width() || storedTop > screen.height()) storedLeft = storedTop = -1;
    const int left = storedLeft >= 0
                         ? storedLeft
                         : trainingScreen.left() + (trainingScreen.width() - kWidth) / 2;
    const int top =
        storedTop >= 0 ? storedTop : trainingScreen.top() + (trainingScreen.height() - kHeight) / 2;
    return {left, top};
}

}  // namespace lumetra
