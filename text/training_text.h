#pragma once
// The training text reader: the one open ".tav" text (Shift-JIS bytes, lines ending in a newline,
// a carriage return before it dropped) delivered one full-width character at a time, with the
// structure events between characters: line ends, phrase marks and sentence marks.
//
// Markup: a one-byte "/" ends a phrase and "$" ends a sentence; once either has been read
// (explicitMarks), punctuation no longer marks anything in that text (opening a text starts
// without them again). Without them, 、 and ， owe a phrase mark and 。 and ． a sentence mark,
// delivered by the next ReadChar.
// One-byte characters come out in their full-width form; a one-byte space is skipped.
//
// The reader also owns three presentation settings that change what it delivers: the direction
// (vertical writing turns arrows and replaces ，． by 、。), and the unreadable presentation
// (mode 1: every double-byte character becomes ◎; mode 2: the second byte is raised by 2, so
// `trail` can then be 0x7F, 0xFD or 0xFE, which the writer must cope with; mode 3: the writer
// turns the characters upside down, the reader changes nothing).
//
// The screen writer draws the current character from `lead` and `trail` and reads `direction`,
// `unreadableOn` and `unreadableMode` to lay out the grid. ShowPage draws through a PageDrawer,
// which the screen writer provides at start-up (SetPageDrawer).
//
// Ownership: this module owns TrainingText for the whole run. One thread (the user-interface
// thread) uses it. Every operation is safe on any bytes in the file.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace lumetra {

// Results of ReadChar.
inline constexpr int32_t kReadCharacter = 0;   // lead and trail hold the character
inline constexpr int32_t kReadLineEnd = 1;     // newline, or end of file when no page is drawn
inline constexpr int32_t kReadPhraseMark = 2;  // end of a phrase
inline constexpr int32_t kReadSentenceMark = 3;
inline constexpr int32_t kReadPageEnd = 999;  // end of file while a page is drawn

// Room of one phrase slot of the scatter exercise, NUL included.
inline constexpr size_t kPhraseSlotSize = 29;

// What ShowPage needs of the screen writer. The writer implements it over its own surfaces.
class PageDrawer {
  public:
    virtual ~PageDrawer() = default;
    // Lays out the grid for perLine characters per line (takes the reader's direction and
    // unreadable state into account).
    virtual void SetupWriter(int32_t perLine) = 0;
    // Characters per line of the current grid (what the last SetupWriter was given).
    virtual int32_t PerLine() const = 0;
    // Lines of the current grid.
    virtual int32_t LineCount() const = 0;
    // 1 shows the screen image, 0 hides it.
    virtual void ShowScreen(int32_t show) = 0;
    // 0 the screen image, 1 the back buffer, 2 both.
    virtual void ClearScreen(int32_t which) = 0;
    // Draws the reader's current character into the back buffer at (line, column).
    virtual void DrawChar(int32_t line, int32_t column) = 0;
    // Copies the whole back buffer to the screen image and repaints it.
    virtual void CopyWholeToScreen() = 0;
};

class TextReader {
  public:
    TextReader();
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Opens the text at a stored path (Shift-JIS, "\" or "/" separators, relative names taken
    // from StartFolder). When no file is there, the learner chooses one (ChooseTextFile); when
    // that is cancelled or fails, or the file cannot be opened (message "テキストファイルが見つ
    // かりません。"), TrainingRunning is cleared and false returned. On success the unreadable
    // presentation is off and reading starts at the beginning of the file.
    bool OpenText(const std::string& storedPath);
    void CloseText();
    bool IsOpen() const { return file_ != nullptr; }

    // Reads the next character or event (kRead...). At the end of the file the file is rewound
    // and the result is kReadPageEnd while a page is drawn, else kReadLineEnd.
    int32_t ReadChar();

    // Characters before the n-th phrase mark or the first sentence mark (line ends skipped,
    // marks counted as marks, counting stops past 100 characters), reading from the current
    // position and wrapping at the end of the text. Consumes nothing: position, current
    // character and owed mark are as before.
    int32_t ChunkLength(int32_t n);

    // What the next reads will deliver, consuming nothing (as ChunkLength): ReadChar's results
    // with their characters, up to the count-th character or the first line end (or end of
    // the text), which is then the last; at most 256 marks are passed over. The layout looks
    // ahead with it to break lines.
    struct Ahead {
        int32_t result = kReadCharacter;
        int32_t lead = 0;
        int32_t trail = 0;
    };
    std::vector<Ahead> PeekAhead(int32_t characters);

    // Reads one phrase into buffer as Shift-JIS bytes, NUL-terminated. Characters that do not fit
    // are read and dropped. Returns 1 when the phrase ended at a sentence mark or a line end,
    // 0 at a phrase mark. An empty buffer is left untouched.
    int32_t ReadPhrase(std::span<char> buffer);

    // Page display: step 0 starts again at the current position, +1 the next page, -1 the
    // previous one; draws the page with perLine characters per line through the page drawer.
    // Returns the characters drawn (0 without an open file or drawer).
    int32_t ShowPage(int32_t step, int32_t perLine);

    int32_t Direction() const { return direction; }
    void SetDirection(int32_t d) { direction = d != 0 ? 1 : 0; }

    // Switches the unreadable presentation on (1) or off (0). In mode 3, while a training runs,
    // the screen is cleared and laid out again when the font turns (in any kind), and in block
    // and line catch also when it stays as it was.
    void SetUnreadableOn(int32_t on);
    // 1, 2, 3 switch that mode on; -1 (or any other value) switches the presentation off.
    // Returns m.
    int32_t SelectUnreadableMode(int32_t m);

    // The open-file dialog for the training text (ChooseTrainingText, training_text_choice.h).
    // On a confirmed, existing file: UD_TEXT and ContentsFolder follow it and the result is
    // true; a file that is not a ".tav" is imported first and UD_TEXT names the new ".tav". A
    // missing file shows "指定されたファイルが見つかりません。"; it, cancel, a cancelled question
    // and a failed import give false.
    bool ChooseTextFile();

    // The screen writer that ShowPage and the unreadable switches draw through (not owned).
    void SetPageDrawer(PageDrawer* drawer) { drawer_ = drawer; }
    // Tells the reader which kind of training runs (0 when none); set by the training controller.
    void SetRunningKindQuery(std::function<int32_t()> query) { runningKind_ = std::move(query); }

    // --- state, in the order the reader keeps it
    int32_t lead = 0;   // first byte of the character last delivered, -1 at end of file
    int32_t trail = 0;  // second byte, 0 before a character is read
    int32_t unreadableMode = 1;
    int32_t unreadableOn = 0;
    int32_t direction = 1;  // 1 vertical, 0 horizontal
    int32_t explicitMarks = 0;
    std::array<int64_t, 100> pageStart{};
    std::string path;  // stored form of the open file

    int32_t pendingMark = 0;  // 0 none, 1 phrase mark owed, 2 sentence mark owed
    bool pagingActive = false;
    int32_t currentPage = 0;
    int32_t lastPage = 99;

  private:
    class ByteSource;

    void RedoLayoutIfRunning(bool kindMustBeBlockOrCatch);

    std::unique_ptr<ByteSource> source_;
    std::FILE* file_ = nullptr;
    PageDrawer* drawer_ = nullptr;
    bool lastPageKnown_ = false;  // the end of the text was met since the last reset
    std::function<int32_t()> runningKind_;
};

// The one reader of this run.
extern TextReader TrainingText;

// Fills the curriculum's SetTextDirection slot with the reader's direction setter. Start-up
// calls it before the user data is first loaded.
void InstallTrainingTextHooks();

}  // namespace lumetra
