/*
 * Keeps the learner's stored levels and the texts and windows that report them. UserLevelAt hands
 * out pointers into UserData, and LevelUp writes through them and raises the current entry's
 * param(1) in the same step. A judged run leaves its figures in the shared ResultLine through
 * SetResultLine, and ShowResultLine later turns them into text on the training window. LevelUp
 * reports through ShowLevelMessage, which blocks in a modal TMessDlg until the dialog's own timer
 * finishes it, so the result line has to follow it.
 */
#include "exercises/levels.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <cstdio>
#include <memory>

#include "app/settings/settings.h"
#include "content/pictures/level_pictures.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/main_window.h"
#include "engine/main_window_services.h"
#include "engine/timing/timing.h"
#include "platform/paths.h"
#include "text/screen_writer.h"

#if LUMETRA_HAVE_MEDIA_PLAYER
#include "platform/media_player.h"
#endif

namespace lumetra {

ResultLineRecord ResultLine;
LevelMusicSlots LevelMusic;
std::function<void(const std::string&)> LevelMessageShown;

namespace {

constexpr const char* kBackgroundFile = "images/MessDlg.bmp";
constexpr int kDialogTicks = 5;

// The pattern is no literal at the snprintf call, so its placeholders must be matched to the
// arguments by hand. Text past 255 bytes is cut, which could split a UTF-8 character; the patterns
// used here stay well below that.
template <typename... Args>
std::string Format(const char* pattern, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// Verdict 2, the record's default, takes the default branch, so a line set during a run ends
// without a verdict.
const char* VerdictText(int32_t verdict) {
    switch (verdict) {
        case -1:
            return "=>レベルダウン";
        case 0:
            return "=>レベルキープ";
        case 1:
            return "=>レベルアップ";
        default:
            return "";
    }
}

// The system's wave player for the dialog's music: one sound at a time.
void FillDefaultMusic() {
    // The defaults are considered once, at the first dialog. Slots set before then are kept, and
    // if only one of the two is set the other stays empty. The player is static because the stored
    // lambdas use it after this function has returned.
    static bool filled = false;
    if (filled) return;
    filled = true;
#if LUMETRA_HAVE_MEDIA_PLAYER
    if (!LevelMusic.Play && !LevelMusic.Stop) {
        static MediaPlayer player;
        LevelMusic.Play = [](const std::filesystem::path& file) {
            if (player.Open(file)) player.Play({});
        };
        LevelMusic.Stop = [] { player.Stop(); };
    }
#endif
}

}  // namespace

int32_t* UserLevelAt(int32_t index) {
    switch (index) {
        case kLevelNumberGrid:
            return &UserData.UD_SIYA;
        case kLevelMemory:
            return &UserData.UD_MEMO;
        case kLevelKimorimi:
            return &UserData.UD_KIMO;
        case kLevelFlashRecall:
            return &UserData.UD_IMAG;
        default:
            return nullptr;
    }
}

int32_t HighestLevel(int32_t index) {
    return index == kLevelNumberGrid ? 10 : 30;
}

// For the number kind b is in tenths of a second: 123 prints as 12.3. The other patterns take b as
// a plain count.
std::string BrainMessageText(const TrainingEntry& e, int32_t a, int32_t b, int32_t c) {
    if (e.kind == kKindNumber)
        return Format("残り： %d［経過時間：%d.%d 秒］：連続成功 %d 回", a, b / 10, b % 10, c);
    if (e.kind == kKindBrain) {
        switch (e.param(2)) {
            case 0:
                return Format("平均獲得ポイント：%d pt（ %d 回目）", a, b);
            case 1:
                return Format("正解数：%d / %d", a, b);
            case 2:
                return Format("正解数：%d / %d（目標；%d ）", a, b, c);
            default:
                break;
        }
    }
    return {};
}

void ShowBrainMessage(int32_t a, int32_t b, int32_t c) {
    if (!TrainingRunning) return;
    TrainingWindowServices().ShowBrainMessage(BrainMessageText(CurrentEntry(), a, b, c));
}

void SetResultLine(int32_t type, int32_t record, int32_t target, int32_t verdict, int32_t level) {
    ResultLine = {type, record, target, verdict, level};
}

// Types 1 and 2 have their goals, 75 points and 8 questions, written into the text and ignore
// r.target; a changed goal must be changed here too.
std::string ResultLineText(const ResultLineRecord& r) {
    const char* verdict = VerdictText(r.verdict);
    switch (r.type) {
        case 0:
            return Format("目標：%d秒－記録：%d秒　%s", r.target, r.record, verdict);
        case 1:
            return Format("目標：75pt-記録%dpt　%s", r.record, verdict);
        case 2:
            return Format("目標：8問-記録 %d問　%s", r.record, verdict);
        case 3:
            return Format("目標：%d問-記録 %d問　%s", r.target, r.record, verdict);
        default:
            return {};
    }
}

void ShowResultLine() {
    const std::string text = ResultLineText(ResultLine);
    ShowScreen(0);
    if (TMainWindow* w = MainWindow()) {
        QLabel* l = w->lblNoDispMess1;
        // adjustSize has to come before the move, since the centring uses the label's new width
        // and height.
        l->setText(QString::fromStdString(text));
        l->adjustSize();
        // Centred on the drawing area, which sits 3 pixels inside the screen panel.
        l->move(3 + (ScreenWidth - l->width()) / 2, 3 + (ScreenHeight - l->height()) / 2);
        l->show();
        l->raise();
    }
    PumpWait(3000);
}

std::string NextLevelText(int32_t level) {
    return Format("Next:LEVEL %d!!", level);
}

// The message depends on the level reached: 28 becomes 29 with "Next:LEVEL 29!!", 29 becomes 30
// with the maximum text, and 30 stays with "Perfect!!". param(1) moves along with the stored level
// so that the two still match on the next run. A caller that compares them for its verdict must do
// so before this call.
void LevelUp(int32_t index) {
    int32_t* level = UserLevelAt(index);
    if (!level) return;
    TrainingEntry& e = CurrentEntry();
    const int32_t stored = *level;
    if (stored != e.param(1)) return;
    const int32_t highest = HighestLevel(index);
    if (stored < highest) {
        *level = stored + 1;
        e.param(1) += 1;
        ShowLevelMessage(*level == highest ? std::string(kMaxLevelText) : NextLevelText(*level));
    } else {
        ShowLevelMessage(kPerfectText);
    }
}

void ShowLevelMessage(const std::string& text) {
    // The watcher must run first, because ShowModal returns only after the dialog has closed.
    if (LevelMessageShown) LevelMessageShown(text);
    QWidget* owner = MainWindow();
    TMessDlg dialog(owner);
    dialog.lblMess1->setText(QString::fromStdString(text));
    dialog.ShowModal();
}

TMessDlg::TMessDlg(QWidget* owner)
    : FramelessDialog(owner, "MessDlg",
                      QSize(picture_style::kLevelDialogWidth, picture_style::kLevelDialogHeight)) {
    lblMess1 = new QLabel(this);
    lblMess1->setObjectName("lblMess1");
    lblMess1->setGeometry(picture_style::kLevelTextRect);
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(27);
    lblMess1->setFont(f);
    lblMess1->setStyleSheet("QLabel { color: #800000; background: transparent; }");
    lblMess1->setAttribute(Qt::WA_TranslucentBackground);
    // Turns a close request into Escape, which EscapePressed ignores, so the message stays up
    // until its timer ends it.
    SetCloseAsEscape(true);
}

// The timer callback captures this, so it must not outlive the dialog.
TMessDlg::~TMessDlg() {
    StopTimer3sec();
}

void TMessDlg::Opening() {
    ShowBackground(StartFolder / kBackgroundFile,
                   QPixmap::fromImage(picture_style::DrawLevelDialogBackground()));

    // Centred over the training screen.
    TMainWindow* w = MainWindow();
    if (w && w->pnlScreen) {
        CentreOver(*w->pnlScreen);
    } else if (parentWidget()) {
        CentreOver(*parentWidget());
    }

    // Count and timer start afresh on each opening, so a dialog shown again also runs for five
    // full ticks.
    ticks_ = 0;
    StopTimer3sec();
    timer3sec_ = host().StartTimer(1000, [this] { Timer3secTimer(); });

    FillDefaultMusic();
    if (LevelMusic.Stop) LevelMusic.Stop();
    // A missing music file is passed over silently; the message appears all the same.
    const auto music = paths::Resolve(StartFolder / kLevelMusicFile);
    if (LevelMusic.Play && paths::FileExists(music)) LevelMusic.Play(music);
}

void TMessDlg::Closed() {
    StopTimer3sec();
}

// An id of 0 means no timer is running, so the opening, the last tick, the closing and the
// destructor can each call this in any order.
void TMessDlg::StopTimer3sec() {
    if (timer3sec_) host().StopTimer(timer3sec_);
    timer3sec_ = 0;
}

void TMessDlg::Timer3secTimer() {
    if (++ticks_ >= kDialogTicks) {
        // Stopped before Finish so that no further tick can arrive while the dialog closes.
        StopTimer3sec();
        Finish(ModalResult::Ok);
    }
}

}  // namespace lumetra
