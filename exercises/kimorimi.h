#pragma once
// Kind 9, sub-kind 1: kimorimi ("tree and forest"). Each of ten questions shows a short word as
// big characters, one after another, each a 16 x 16 dot pattern whose dots are small copies of
// another character; the learner then types the big characters followed by the small ones. Eight
// or more right answers raise the level, fewer than five lower it.
//
// The controller calls KimorimiStart, KimorimiRun once from its loop (all ten questions) and
// KimorimiFinish. The questions come from "Kimorimi.dat" of the start folder: line n (from 1)
// serves the levels of block B = (n - 1) / 100 and holds the N big characters followed by the N
// small ones (Shift-JIS, two bytes each).
//
// TKimorimiWindow is the one-line answer dialog shared with flash recall. UI thread only.

#include <QImage>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/frameless_dialog.h"

class QLineEdit;

namespace lumetra {

inline constexpr int32_t kKimorimiQuestions = 10;
inline constexpr int32_t kKimorimiPicture = 384;  // 16 dots of 24 pixels
inline constexpr int32_t kKimorimiDots = 16;
inline constexpr int32_t kKimorimiDotPitch = 24;
inline constexpr size_t kKimorimiLineBytes = 79;
inline constexpr const char* kKimorimiFile = "Kimorimi.dat";
// Bytes of the question file read at most: the 800 lines of the levels with plenty of room. A
// question beyond them counts as a line the file does not have.
inline constexpr size_t kKimorimiMaxBytes = 1024 * 1024;
inline constexpr const char* kAnswerBackground = "images/ImageTrnWindow.bmp";
inline constexpr const char* kAnswerBackgroundKimo = "images/KimoirimiWindow.bmp";

// One row of the level table: characters per question, the line block and the pause after each
// big character.
struct KimorimiLevelRow {
    int32_t count;
    int32_t block;
    int32_t pauseMs;
};
// The row of a level; levels outside 1..30 count as the nearest of them.
KimorimiLevelRow KimorimiLevel(int32_t level);

struct KimorimiState {
    KimorimiLevelRow level{3, 0, 1000};
    std::array<int32_t, kKimorimiQuestions> recentLines{};
    std::string line;  // the current question line, Shift-JIS, without its line end
    int32_t lineNumber = 0;
    int32_t correctCount = 0;
    int32_t asked = 0;  // questions answered in this run
    std::array<QImage, kKimorimiQuestions> pictures;
    QImage scratch;
};
extern KimorimiState Kimorimi;

void KimorimiStart();
void KimorimiRun();
void KimorimiFinish();
// Line n (from 1) of the question file's bytes, without its line end and cut to
// kKimorimiLineBytes; not found when the bytes end first, linesRead then the lines they hold.
struct KimorimiLineRead {
    bool found = false;
    int32_t linesRead = 0;
    std::string line;
};
KimorimiLineRead KimorimiQuestionLine(std::string_view bytes, int32_t n);
// Chooses and renders the next question of the current level. 0, or 1 when the question file
// cannot be opened (after its message); a directory, a dangling link or an unreadable file counts
// as missing. A file too short for the chosen line ends the program.
int32_t PrepareQuestion();
// Judges answer j (0..9) typed as UTF-8 text against the current line; after the tenth the level
// rule is applied and the result line shown.
void CheckAnswer(int32_t j, const std::string& typedUtf8);
// Renders character `big` as a kKimorimiPicture-square dot pattern drawn with `small` (both one
// Shift-JIS character) into picture, using scratch for the 16-pixel rendering.
void RenderDotCharacter(QImage& picture, QImage& scratch, const std::string& big,
                        const std::string& small);

// The answer dialog: 362 x 113 pixels without frame, centred on the training window, one edit box
// with navy 24-pixel text, emptied on every show. Enter closes it with OK, Escape (or the desktop's
// close) with Cancel; the box never takes "&" or "(". Its background is kAnswerBackgroundKimo,
// whose prompt asks for the big characters and then the small ones, for the dot characters
// (sub-kind 1, and 4), and kAnswerBackground for flash recall (sub-kind 2).
class TKimorimiWindow : public FramelessDialog {
    Q_OBJECT
  public:
    explicit TKimorimiWindow(QWidget* owner, int32_t subKind = 1);
    ~TKimorimiWindow() override;

    // Shows the dialog modally through the host; true for OK. The typed text is in Text().
    bool ShowModal() { return RunModal() == ModalResult::Ok; }
    std::string Text() const;  // UTF-8

    QLineEdit* edtTEXT = nullptr;

  protected:
    void Opening() override;
    void Opened() override;

  private:
    int32_t subKind_;
};

// Watches every answer dialog as it opens (tests type into it from here).
extern std::function<void(TKimorimiWindow& dialog)> AnswerDialogOpened;

}  // namespace lumetra
