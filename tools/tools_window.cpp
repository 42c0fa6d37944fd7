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

TToolsWindow::~TToolsWindow() = default;

// SCAFFOLD: the window's own handlers, being written.
void TToolsWindow::PrepareTools() {}
void TToolsWindow::LoadToolSettings() {}
void TToolsWindow::StoreToolSettings() {}
void TToolsWindow::ShowToolState() {}
void TToolsWindow::SelectTool(int32_t) {}
void TToolsWindow::DrawPace(int) {}
void TToolsWindow::LoadEntryScript() {}
void TToolsWindow::ResetTimerDisplays() {}
void TToolsWindow::ButtonClick(int) {}
void TToolsWindow::PaceClick(int) {}
void TToolsWindow::EditClick(int) {}
void TToolsWindow::edtTimerDblClick() {}
bool TToolsWindow::FormKeyDown(int, Qt::KeyboardModifiers) { return false; }
void TToolsWindow::FormDeactivate() {}
int32_t TToolsWindow::BoxNumber(const QLineEdit*, int32_t def) const { return def; }
QString TToolsWindow::BlockTimeText(int32_t, int32_t, int32_t) { return {}; }
bool TToolsWindow::eventFilter(QObject* w, QEvent* e) { return QWidget::eventFilter(w, e); }
void TToolsWindow::changeEvent(QEvent* e) { QWidget::changeEvent(e); }
void TToolsWindow::BuildControls() {}
void TToolsWindow::BuildClickAreas() {}
bool TToolsWindow::EditKeyPress(QLineEdit*, int, QKeyEvent*) { return false; }
void TToolsWindow::EditKeyRelease(QLineEdit*, int, QKeyEvent*) {}
void TToolsWindow::ShowMark(PictureControl*, int32_t) {}
void TToolsWindow::ShowCurrentValues() {}
void TToolsWindow::ShowNextValues() {}
void TToolsWindow::StartDrag(int, int) {}
void TToolsWindow::MoveDrag(int, int) {}
TToolsWindow* ToolsWindow() { return nullptr; }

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
