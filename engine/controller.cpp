// The training controller: the road of one training through the training window.
#include "engine/controller.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/main_window_services.h"
#include "engine/peer_slots.h"
#include "engine/speed_model.h"
#include "engine/training_timer.h"
#include "platform/host.h"

#if LUMETRA_HAVE_CONTROL_PANEL
#include "engine/control_panel.h"
#endif

namespace lumetra {

int32_t PreparedPosition = 0;
int32_t SavedDirection = 1;
int32_t ScreenWidth = 0;
int32_t ScreenHeight = 0;

namespace {

// The window's services as the exercises see them.
class WindowServices : public ExerciseWindow {
  public:
    void ShowInstructions(const std::string& line1, const std::string& line2) override {
        TMainWindow* w = MainWindow();
        if (!w) return;
        Show(w, w->lblNoDispMess1, line1);
        Show(w, w->lblNoDispMess2, line2);
    }
    void HideInstructions() override {
        if (TMainWindow* w = MainWindow()) {
            w->lblNoDispMess1->hide();
            w->lblNoDispMess2->hide();
        }
    }
    void ShowBrainMessage(const std::string& text) override {
        TMainWindow* w = MainWindow();
        if (!w) return;
        QLabel* l = w->lblBrainMess;
        l->setText(QString::fromStdString(text));
        l->adjustSize();
        l->move((w->pnlScreen->width() - l->width()) / 2,
                w->pnlScreen->height() - l->height() - 12);
        l->show();
        l->raise();
    }
    void HideBrainMessage() override {
        if (TMainWindow* w = MainWindow()) w->lblBrainMess->hide();
    }
    void SetFirstEditVisible(bool visible) override {
#if LUMETRA_HAVE_CONTROL_PANEL
        TMainWindow* w = MainWindow();
        if (w && w->controlPanel && w->controlPanel->Edt[0])
            w->controlPanel->Edt[0]->setVisible(visible);
#else
        (void)visible;
#endif
    }

  private:
    static void Show(TMainWindow* w, QLabel* l, const std::string& text) {
        if (text.empty()) {
            l->hide();
            return;
        }
        l->setText(QString::fromStdString(text));
        l->adjustSize();
        l->move((w->pnlScreen->width() - l->width()) / 2, l->y());
        l->show();
        l->raise();
    }
};

WindowServices g_services;

bool IsEmptySlot(int32_t position) {
    return StepMenu[static_cast<size_t>(position)].kind == kKindEmpty;
}

}  // namespace

ExerciseWindow& TrainingWindowServices() {
    return g_services;
}

int32_t PreviousPosition(int32_t position) {
    int32_t p = position - 1;
    while (p >= 1 && IsEmptySlot(p)) --p;
    return p < 1 ? 0 : p;
}

int32_t NextPosition(int32_t position, int32_t sectionCLength) {
    const int32_t end = kSectionCFirst + sectionCLength;  // first position past the list
    int32_t p = position + 1;
    while (p < end && p < kMenuSize && IsEmptySlot(p)) ++p;
    return (p >= end || p >= kMenuSize) ? 0 : p;
}

bool MoveEntryUp() {
    const int32_t p = MenuPosition;
    if (p < 2 || p > 6 || IsEmptySlot(p - 1)) return false;
    std::swap(StepMenu[static_cast<size_t>(p)], StepMenu[static_cast<size_t>(p - 1)]);
    MenuPosition = p - 1;
    return true;
}

bool MoveEntryDown(int32_t sectionALength) {
    const int32_t p = MenuPosition;
    // Never past the menu's end, and never onto an empty slot: the entry would leave the rows
    // the launcher draws.
    if (p < 0 || p >= sectionALength || p + 1 >= kMenuSize || IsEmptySlot(p + 1)) return false;
    std::swap(StepMenu[static_cast<size_t>(p)], StepMenu[static_cast<size_t>(p + 1)]);
    MenuPosition = p + 1;
    return true;
}

void UnreadableSelectorOff() {
    CallHook(PeerSlots.UnreadableOff);
#if LUMETRA_HAVE_CONTROL_PANEL
    if (TMainWindow* w = MainWindow(); w && w->controlPanel && w->controlPanel->IndiYomenai)
        w->controlPanel->IndiYomenai->move(UnreadableIndicatorX(0),
                                           w->controlPanel->IndiYomenai->y());
#endif
}

void PrepareEntry() {
    if (TMainWindow* w = MainWindow()) w->PrepareEntry();
}

void LayoutMainWindow() {
    if (TMainWindow* w = MainWindow()) w->LayoutMainWindow();
}

void StartTraining() {
    if (TMainWindow* w = MainWindow()) w->StartTraining();
}

void FinishTraining() {
    if (TMainWindow* w = MainWindow()) {
        w->FinishTraining();
        return;
    }
    TrainingRunning = 0;
    StopTrainingTimer();
}

void TMainWindow::PrepareEntry() {
    lblBrainMess->hide();
    lblNoDispMess1->hide();
    lblNoDispMess2->hide();
    pnlDispImage->hide();

    TrainingEntry& e = CurrentEntry();
    ExerciseFor(e.kind).Prepare(e, PreparedPosition != MenuPosition);

    if (CatalogueRow(e.kind).scripted) {
        // Hidden first: hiding the training window also hides the tools window, which this
        // entry needs in front.
        hide();
        CallHook(LauncherSlots.PrepareTools);
        CallHook(LauncherSlots.PlaceSelection);
    }
#if LUMETRA_HAVE_CONTROL_PANEL
    if (controlPanel) {
        controlPanel->IdleButtons();
        controlPanel->SetTimePopupAuto(true);
        controlPanel->LayoutPanel();
    }
#endif
    CallHook(PeerSlots.HideScreenImage);
    CallHook(PeerSlots.ClearScreen);
    update();
    PreparedPosition = MenuPosition;
}

void TMainWindow::StartTraining() {
    if (TrainingRunning) return;  // one training at a time: the loop is never entered twice
    TrainingRunning = 1;
#if LUMETRA_HAVE_CONTROL_PANEL
    if (controlPanel) {
        controlPanel->RunningButtons();
        controlPanel->SetTimePopupAuto(false);
    }
#endif
    setAttribute(Qt::WA_InputMethodEnabled, false);
    lblBrainMess->hide();

    SavedDirection = ReaderDirection();
    SetReaderDirection(UserData.UD_BKDR);

    TrainingEntry& e = CurrentEntry();
    ExerciseFor(e.kind).Start(e, g_services);
    if (e.kind >= kKindEyeBalls && e.kind <= kKindBlock) PumpWait(1000);

    if (TrainingRunning) {
        CallHook(LauncherSlots.TrainingStarted);
        if (CurrentEntry().param(8) != -1) StartTrainingTimer();
        RunTrainingLoop();
    }
}

void TMainWindow::RunTrainingLoop() {
    // While the loop runs its waits must end on time, also on a busy machine.
    struct Pacing {
        Pacing() { host().SetPacing(true); }
        ~Pacing() { host().SetPacing(false); }
    } pacing;
    // The paced wait uses the row of this entry's kind, also when no timer prepared it.
    TrainingClock.SelectRow(CurrentEntry().kind);
    TrainingClock.Start();
    bool first = true;
    while (TrainingRunning) {
        host().ProcessMessages();
        if (!TrainingRunning) break;
        TrainingEntry& e = CurrentEntry();
        const StepResult r = ExerciseFor(e.kind).Step(e, g_services, first);
        first = false;
        if (r == StepResult::kPaced) {
            // A level outside 1..10 (a stored value the speed display shows as "-") would make
            // the paced wait return at once and the loop spin flat out: such a step is held to
            // the nearest level the wait tables have.
            TrainingClock.PacedWait(std::clamp(TrainingSpeed.CurrentLevel(), 1, 10));
        } else if (r == StepResult::kIdle && TrainingRunning) {
            // Nothing to do until something happens: block in the host instead of spinning.
            host().WaitForMessages(host().CountAfterMs(host().NowCount(), 1000));
        }
    }
}

void TMainWindow::FinishTraining() {
    TrainingRunning = 0;
    StopTrainingTimer();
    lblBrainMess->hide();
    CallHook(LauncherSlots.DrawStartReleased);
    CallHook(PeerSlots.UnreadableOff);

    TrainingEntry& e = CurrentEntry();
    ExerciseFor(e.kind).Finish(e, g_services);
    // What the training earned (levels) is on disk before anything else can go wrong.
    KeepUserData();
    CallHook(LauncherSlots.TrainingFinished);

    CallHook(PeerSlots.ClearScreen);
    if (e.scripted) CallHook(LauncherSlots.StoreToolSettings);
    PrepareEntry();
}

}  // namespace lumetra
