#pragma once
// The personal levels of the level exercises (number grid, memory, kimorimi, flash recall) and
// what they share: the aqua progress line under the training screen, the red result line with
// goal, record and verdict, the level-up step and its message dialog TMessDlg.
//
// The exercises name a level by its index: 5 the number grid (UD_SIYA, up to 10), 6 memory
// (UD_MEMO), 7 kimorimi (UD_KIMO), 8 flash recall (UD_IMAG), each up to 30. A run raises a level
// only when it was played at the learner's own level (the entry's param1 equals the stored one).
//
// Order at the end of a judged run: SetResultLine; LevelUp where the goal is met (its dialog shows
// first); then ShowResultLine.
//
// Texts are UTF-8. UI thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "curriculum/training_entry.h"
#include "platform/frameless_dialog.h"
#include "platform/host.h"

class QLabel;

namespace lumetra {

inline constexpr int32_t kLevelNumberGrid = 5;
inline constexpr int32_t kLevelMemory = 6;
inline constexpr int32_t kLevelKimorimi = 7;
inline constexpr int32_t kLevelFlashRecall = 8;

// The learner's stored level of an index (5..8), or null for any other index.
int32_t* UserLevelAt(int32_t index);
// The highest level of an index: 10 for the number grid, 30 for the others.
int32_t HighestLevel(int32_t index);

// The progress line of an entry with the arguments a, b, c (empty for kinds without one).
std::string BrainMessageText(const TrainingEntry& entry, int32_t a, int32_t b, int32_t c);
// Shows the progress line of the current entry, only while a training runs.
void ShowBrainMessage(int32_t a, int32_t b, int32_t c);

// The result line of the last judged run.
struct ResultLineRecord {
    int32_t type = 0;     // 0..3: the text pattern (kind-9 entries use param2 + 1)
    int32_t record = 0;   // the run's result
    int32_t target = 0;   // the goal, where the pattern has one
    int32_t verdict = 2;  // -1 level down, 0 kept, 1 up, 2 no verdict
    int32_t level = 0;    // the learner's level at the time
};
extern ResultLineRecord ResultLine;

void SetResultLine(int32_t type, int32_t record, int32_t target, int32_t verdict, int32_t level);
// The text of a result line; an unknown type gives an empty text, an unknown verdict no verdict
// text.
std::string ResultLineText(const ResultLineRecord& line);
// Hides the screen image, shows the stored result line centred on the training screen and waits
// three seconds.
void ShowResultLine();

// The texts of the level message.
std::string NextLevelText(int32_t level);  // "Next:LEVEL %d!!"
inline constexpr const char* kMaxLevelText = "MAX LEVEL!!";
inline constexpr const char* kPerfectText = "Perfect!!";

// Raises the learner's level at index by one together with the current entry's param1, and shows
// the level message. A run below or above the learner's own level changes and shows nothing; at
// the highest level it shows "Perfect!!" and changes nothing.
void LevelUp(int32_t index);

// Shows TMessDlg with the text over the training screen until it closes by itself (5 s).
void ShowLevelMessage(const std::string& text);

// The dialog's music: "Music.wav" of the start folder, played without waiting; the previous one
// stops first. Empty slots play nothing (the defaults are filled at first use).
struct LevelMusicSlots {
    std::function<void(const std::filesystem::path& file)> Play;
    std::function<void()> Stop;
};
extern LevelMusicSlots LevelMusic;
inline constexpr const char* kLevelMusicFile = "Music.wav";

// Watches every level message shown (tests, logs); called before the dialog opens.
extern std::function<void(const std::string& text)> LevelMessageShown;

// The level message dialog: 300 x 100 pixels, no frame, a background picture and the maroon text,
// centred over the training screen. It closes itself at the fifth tick of its one-second timer;
// neither a key nor a close request ends it earlier.
class TMessDlg : public FramelessDialog {
    Q_OBJECT
  public:
    explicit TMessDlg(QWidget* owner);
    ~TMessDlg() override;

    // Shows the dialog modally through the host until it closes.
    void ShowModal() { RunModal(); }
    int32_t Ticks() const { return ticks_; }

    QLabel* lblMess1 = nullptr;

  protected:
    void Opening() override;
    void Closed() override;
    // The message stays its full time: neither a key nor a close request ends it.
    void EnterPressed() override {}
    void EscapePressed() override {}

  private:
    void Timer3secTimer();
    void StopTimer3sec();

    Host::TimerId timer3sec_ = 0;
    int32_t ticks_ = 0;
};

}  // namespace lumetra
