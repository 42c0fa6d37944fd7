/*
 * Builds the training window's controls, fits them to a monitor and routes mouse and keyboard
 * input. The constructor sets g_window, builds the controls, then installs the training hooks and
 * an event filter on the whole application; the destructor takes them back. Positions wait for
 * LayoutMainWindow, which also sets ScreenWidth and ScreenHeight, passes them to the screen writer
 * and ends with PrepareEntry. Key presses go through eventFilter to FormKeyDown, and the end of a
 * drag runs the layout again.
 */
#include "engine/main_window.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <filesystem>

#include "app/settings/settings.h"
#include "curriculum/curriculum_hooks.h"
#include "engine/controller.h"
#include "engine/cursors.h"
#include "engine/launcher_slots.h"
#include "engine/main_window_layout.h"
#include "engine/main_window_services.h"
#include "engine/peer_slots.h"
#include "engine/training_display.h"
#include "platform/host.h"
#include "platform/paths.h"

#if LUMETRA_HAVE_CONTROL_PANEL
#include "engine/control_panel.h"
#include "engine/speed_display.h"
#endif

namespace lumetra {

namespace {

// Not owned. The destructor clears it only while it still points at the window being destroyed, so
// a newer window would keep its place.
TMainWindow* g_window = nullptr;

constexpr int kCornerSide = 24;
const QColor kWindowGround(18, 22, 44);  // the frame around screen and panel

QFont LabelFont(int pixels) {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// A corner picture: the one in images when the run folder has it, else a drawn brass rivet.
QImage CornerPicture(const char* name) {
    const std::filesystem::path file =
        paths::Resolve(StartFolder / "images" / (std::string(name) + ".bmp"));
    QImage img;
    // A picture that exists but fails to load falls through to the drawing as well.
    if (std::filesystem::exists(file) && img.load(QString::fromStdString(file.string())))
        return img;
    img = QImage(kCornerSide, kCornerSide, QImage::Format_RGB32);
    img.fill(kWindowGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (9, 9) lies up and left of the disc's centre (12, 12), so the rivet
    // looks lit from the top left.
    QRadialGradient g(QPointF(9, 9), 10);
    g.setColorAt(0, QColor(250, 236, 190));
    g.setColorAt(0.5, QColor(196, 160, 88));
    g.setColorAt(1, QColor(110, 82, 36));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 44, 20), 1));
    p.drawEllipse(QRectF(5, 5, 14, 14));
    p.setPen(QPen(QColor(90, 66, 30), 1.5));
    p.drawLine(QPointF(9, 15), QPointF(15, 9));
    return img;
}

// The training screen's panel: black, with a lowered bevel of 3 pixels. Presses on it are the
// screen's, never the start of a window drag.
class ScreenPanel : public QFrame {
  public:
    explicit ScreenPanel(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // ComputeMainWindowGeometry takes 6 pixels off the panel's width and height for this line,
        // 3 on each side; change the two together.
        setLineWidth(3);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::Light, QColor(90, 90, 110));
        pal.setColor(QPalette::Dark, QColor(8, 8, 14));
        pal.setColor(QPalette::Mid, QColor(40, 40, 52));
        setPalette(pal);
    }

  protected:
    // Accepting stops Qt from passing the event to the parent, where TMainWindow would set
    // DragActive.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};

// Looks the window up at each call, so one object can serve whichever window exists. Without a
// window, FinishTraining still clears TrainingRunning.
class WindowHooks : public TrainingHooks {
  public:
    void FinishTraining() override {
        if (g_window)
            g_window->FinishTraining();
        else
            TrainingRunning = 0;
    }
    void SwitchUnreadableOff() override { UnreadableSelectorOff(); }
};
// Static, so the pointer given to SetTrainingHooks stays valid beyond the window; the destructor
// also compares against this address.
WindowHooks g_hooks;

}  // namespace

TMainWindow* MainWindow() {
    return g_window;
}

[[noreturn]] void ShowFatalError(const std::string& text, const std::string& detail) {
    // The line break goes in only between two non-empty parts: "A" and "B" give two lines, "A"
    // alone gives one. std::exit does not unwind the stack, so local objects of the callers are
    // not destroyed.
    std::string joined = text;
    if (!text.empty() && !detail.empty()) joined += "\n";
    joined += detail;
    host().MessageBox(joined, "致命的エラー", MsgIcon::Error, MsgButtons::Ok);
    std::exit(1);
}

TMainWindow::TMainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    // Set before BuildControls, so code called during building can already reach the window
    // through MainWindow().
    g_window = this;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Lumetra in 30days"));
    setWindowState(Qt::WindowNoState);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowGround);
    setPalette(pal);

    BuildControls();
    RegisterScreenCursor(kGoodCursor, MakeGoodCursor());
    // The timing record starts empty: no paced wait measures from an earlier run.
    TrainingClock = IntervalClock{};
    SetTrainingHooks(&g_hooks);
    // On the application object the filter sees the events of other windows too, which is why
    // eventFilter checks the window of the receiver.
    qApp->installEventFilter(this);
}

// Qt deletes the child widgets only after this body, in the base class destructor, so pnlScreen
// and controlPanel are still valid here. Hooks or a display that someone else has installed since
// stay in place.
TMainWindow::~TMainWindow() {
    qApp->removeEventFilter(this);
    CallHook(PeerSlots.AttachScreen, nullptr, 0, 0);  // the writer lets go of pnlScreen
    if (CurrentTrainingHooks() == &g_hooks) SetTrainingHooks(nullptr);
#if LUMETRA_HAVE_CONTROL_PANEL
    if (controlPanel && CurrentTrainingDisplay() == controlPanel->SpeedDisplay())
        SetTrainingDisplay(nullptr);
#endif
    if (g_window == this) g_window = nullptr;
}

// Each control gets this window or pnlScreen as its Qt parent, which deletes it. The corner
// pictures and the plain panel already get their size here, because LayoutMainWindow reads those
// sizes to compute the geometry.
void TMainWindow::BuildControls() {
    auto corner = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setPixmap(QPixmap::fromImage(CornerPicture(name)));
        l->resize(l->pixmap().size());
        l->setAttribute(Qt::WA_TransparentForMouseEvents);  // presses reach the window: drag
        return l;
    };
    ribet_LT = corner("ribet_LT");
    ribet_LB = corner("ribet_LB");
    ribet_RB = corner("ribet_RB");

    pnlScreen = new ScreenPanel(this);
    pnlScreen->setObjectName(QStringLiteral("pnlScreen"));

    auto message = [this](const char* name, int pixels, const QColor& colour) {
        auto* l = new QLabel(pnlScreen);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(LabelFont(pixels));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colour);
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        return l;
    };
    lblNoDispMess1 = message("lblNoDispMess1", 27, QColor(255, 0, 0));
    lblNoDispMess2 = message("lblNoDispMess2", 27, QColor(255, 0, 0));
    lblBrainMess = message("lblBrainMess", 29, QColor(0, 255, 255));

    pnlDispImage = new QWidget(pnlScreen);
    pnlDispImage->setObjectName(QStringLiteral("pnlDispImage"));
    pnlDispImage->hide();

#if LUMETRA_HAVE_CONTROL_PANEL
    // The numbers are the command indexes of ControlCommand. The lambdas hold this, which works
    // because the panel that takes them is a child of this window.
    ControlPanelHooks hooks;
    hooks.Close = [this] { ControlCommand(0); };
    hooks.Previous = [this] { ControlCommand(1); };
    hooks.Stop = [this] { ControlCommand(2); };
    hooks.Start = [this] { ControlCommand(3); };
    hooks.Next = [this] { ControlCommand(4); };
    hooks.PlayEffect = [](int32_t n) { PlayEffectSlot(n); };
    hooks.SectionCDrawnLength = [] { return DrawnSectionLength(2); };
    hooks.SelectUnreadableMode = [](int32_t mode) {
        // Off has a slot of its own; SelectUnreadableMode takes only the modes from 1 up.
        if (mode == 0)
            CallHook(PeerSlots.UnreadableOff);
        else
            CallHook(PeerSlots.SelectUnreadableMode, mode);
    };
    hooks.ShowFatalError = [](const std::string& text) { ShowFatalError(text, ""); };
    controlPanel = new TControlPanel(this, std::move(hooks));
    controlPanel->setObjectName(QStringLiteral("pnlConPane"));
    pnlConPane = controlPanel;
    controlPanel->LoadButtons();
    SetTrainingDisplay(controlPanel->SpeedDisplay());
#else
    pnlConPane = new QWidget(this);
    pnlConPane->setObjectName(QStringLiteral("pnlConPane"));
    pnlConPane->resize(kPlainPanelSize);
#endif
    // Siblings created later lie above earlier ones, so the corners must be raised over the screen
    // and the control panel.
    ribet_LT->raise();
    ribet_LB->raise();
    ribet_RB->raise();
}

// Runs again after each drag, so every step must bear repeating. The order matters: the geometry
// needs the sizes of the panel and a corner, the writer and the message labels need the new screen
// size, and PrepareEntry comes last to find everything in place.
void TMainWindow::LayoutMainWindow() {
    QScreen* monitor = QGuiApplication::screenAt(pos());
    if (!monitor) monitor = QGuiApplication::primaryScreen();
    // With no screen at all, a rectangle of 1024 by 768 keeps the arithmetic going.
    const QRect area = monitor ? monitor->geometry() : QRect(0, 0, 1024, 768);
    // One size serves for all three corners, so the pictures should be as large as that of
    // ribet_LT.
    const MainWindowGeometry g =
        ComputeMainWindowGeometry(area, pnlConPane->size(), ribet_LT->size());
    setGeometry(g.window);
    ribet_LT->move(g.cornerLT);
    ribet_LB->move(g.cornerLB);
    ribet_RB->move(g.cornerRB);
    pnlConPane->move(g.controlPane.topLeft());
    pnlScreen->setGeometry(g.screen);
    ScreenWidth = g.drawing.width();
    ScreenHeight = g.drawing.height();
    AttachScreenWriter();
    IdleButtons();
    update();

    for (QLabel* l : {lblNoDispMess1, lblNoDispMess2}) {
        l->hide();
        l->adjustSize();
    }
    // The labels sit 10 pixels either side of the middle: at a ScreenHeight of 726 the first ends
    // at 353 and the second starts at 373. The heights come from adjustSize above; x is left
    // unchanged here.
    lblNoDispMess1->move(lblNoDispMess1->x(), ScreenHeight / 2 - lblNoDispMess1->height() - 10);
    lblNoDispMess2->move(lblNoDispMess2->x(), ScreenHeight / 2 + 10);
    PrepareEntry();
}

void TMainWindow::AttachScreenWriter() {
    // The screen writer's surfaces are children of pnlScreen sized to the drawing area; the
    // writer fills this slot when it is built.
    CallHook(PeerSlots.AttachScreen, pnlScreen, ScreenWidth, ScreenHeight);
}

void TMainWindow::ShowForEntry() {
    if (!isVisible() && !TrainingRunning) PrepareEntry();  // never under a running training
    show();
    raise();
    activateWindow();
}

void TMainWindow::RefreshInfoPanel() {
#if LUMETRA_HAVE_CONTROL_PANEL
    if (controlPanel) controlPanel->LayoutPanel();
#endif
}

void TMainWindow::IdleButtons() {
#if LUMETRA_HAVE_CONTROL_PANEL
    if (controlPanel) controlPanel->IdleButtons();
#endif
}

void TMainWindow::SetButtonState(int32_t index, int32_t state) {
#if LUMETRA_HAVE_CONTROL_PANEL
    // The cast is unchecked, so state must be a value of ButtonState.
    if (controlPanel) controlPanel->SetButtonState(index, static_cast<ButtonState>(state));
#else
    (void)index;
    (void)state;
#endif
}

// Resizes to the text first, since the width decides x: a label 700 wide on a panel of 768 goes to
// 34. A label wider than the panel gets a negative x and is cut on both sides. The height on the
// screen is kept.
void TMainWindow::CentreOnScreen(QLabel* label) {
    label->adjustSize();
    label->move((pnlScreen->width() - label->width()) / 2, label->y());
}

void TMainWindow::mousePressEvent(QMouseEvent* event) {
    // A second left press during a drag keeps the first anchor.
    if (event->button() == Qt::LeftButton && !DragActive) {
        DragActive = true;
        DragX = event->position().toPoint().x();
        DragY = event->position().toPoint().y();
    }
    event->accept();
}

void TMainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (DragActive) {
        const QPoint p = event->position().toPoint();
        // Positions are relative to the window. Pressed at x 100 and now at 130, the window moves
        // 30 to the right, which puts the pointer back over 100; the anchor therefore stays the
        // same for the whole drag.
        move(x() + p.x() - DragX, y() + p.y() - DragY);
    }
    event->accept();
}

void TMainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (DragActive && event->button() == Qt::LeftButton) {
        // A click without any movement also ends here, so it too runs the layout and PrepareEntry.
        DragActive = false;
        LayoutMainWindow();  // snaps onto the monitor the window was dropped on
    }
    event->accept();
}

void TMainWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous events come from the window system, for instance on minimising; the tools window
    // is hidden only when the program itself hides this one.
    if (!event->spontaneous()) CallHook(LauncherSlots.HideToolsWindow);
}

void TMainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys are handled by the filter before they reach any control of the window.
    event->accept();
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands a key to the native window object first, which is not a widget; that pass is let
    // through.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(event);
            // A key a control ignores travels on to its parents and passes this filter again
            // for each of them: the window handles it once, at the control with the focus (or
            // at the window itself when no control of it has the focus).
            static const QEvent* fromControl = nullptr;
            QWidget* focus = focusWidget();
            const bool focusInside = focus && focus != this && isAncestorOf(focus);
            // A parent between the focused control and the window: the key was already handled at
            // the control.
            if (w != this && w != focus) return false;
            // The same event has climbed up from the control. Say a focused button ignores Space:
            // at the button fromControl is set and FormKeyDown runs, the parents let the event
            // pass, and here its address matches, so it is swallowed. The address is only
            // compared, never followed.
            if (w == this && focusInside && event == fromControl) {
                fromControl = nullptr;
                return true;
            }
            fromControl = w != this ? event : nullptr;
            // For an Enter that starts a training this returns only at the training's end, and
            // other key presses enter this filter meanwhile.
            FormKeyDown(k->key(), k->modifiers());
            // The key goes on to the control it was meant for; the window itself has no
            // further use for it.
            return w == this;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace lumetra
