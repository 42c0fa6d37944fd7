#pragma once
// The book reading-speed check of the reading tests (kind 20): the dialog TBookInputWindow, its
// program-wide figures and the reading-test log it appends to.
//
// The script player opens the dialog at a measuring point of the script ("SMSP", "RDSP",
// "PGSP") through RunBookCheckDialog, after it put the mode into the running entry's param1
// (0 chase, 1 book, 2 self-rating) and the measuring time in seconds into param2. The learner
// enters what was read; Enter or Escape closes the dialog, which stores the figures of its mode
// and appends a line to the user's ".lcs" file (UserRecordFile): a book or self-rating line at
// every closing, a chase line after every fifth chase closing.
//
// State: BookCheckState lives for the whole run. ResetBookCheck (the start of every kind-20
// run) clears the chase results and the opening counters; the user reload clears the last
// pages, lines and book result through CurriculumSlots.ResetBookCheckFigures, which
// InstallBookCheckSlots fills.
//
// The dialog runs modally through the host, so the script player's timers and the training
// tick keep running while it is open, and the simulated host drives it in tests. UI thread only.

#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "exercises/book_input_layout.h"
#include "platform/frameless_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace lumetra {

struct TrainingEntry;

// The dialog's modes, as the script puts them into param1.
inline constexpr int32_t kBookModeChase = 0;
inline constexpr int32_t kBookModeBook = 1;
inline constexpr int32_t kBookModeRating = 2;

inline constexpr int kChaseMeasurements = 5;

struct BookCheckRecord {
    std::array<int32_t, kChaseMeasurements> chaseResults{};  // characters per minute, 1..5
    std::array<int32_t, 3> openCount{};  // closings per mode since the last log line
    int32_t pages = 0;                   // the last pages entered
    int32_t lines = 0;                   // the last extra lines entered
    int32_t charsPerMinute = 0;          // the last book result
    int32_t comprehension = 0;           // the last comprehension in per cent
    std::array<int32_t, 3> ratings{};    // reading, understanding, feeling: indices of the marks
};
extern BookCheckRecord BookCheckState;

// The start of a kind-20 run: the chase results and the three opening counters := 0.
void ResetBookCheck();
// The user reload: the last pages, lines and book result := 0.
void ResetBookCheckFigures();
// Fills CurriculumSlots.ResetBookCheckFigures.
void InstallBookCheckSlots();

// The four marks of the self-rating lists, "◎" "○" "△" "×" (UTF-8).
const std::array<const char*, 4>& RatingMarks();
// The density text of a density figure: "0.6" .. "0.9" for 6..9; another figure (a hand-edited
// user file) as its tenths.
QString DensityText(int32_t density);
// The reading speed of a book measurement: characters read (pages of J x G x D / 10 and lines of
// J x D / 10, each division truncating) per minute of the measuring time, rounded down to a
// multiple of 50. A measuring time of 0 or less gives 0; a result beyond the integer range is
// held at its end.
int32_t BookCharsPerMinute(int32_t pages, int32_t lines, int32_t charsPerLine, int32_t linesPerPage,
                           int32_t density, int32_t seconds);
// The characters of a chase reading per minute of the measuring time (0 without a time).
int32_t ChaseCharsPerMinute(int32_t chars, int32_t seconds);
// A speed as the dialog shows it: "%d" below 1000, "%d,%03d" from 1000 on.
QString SpeedText(int32_t charsPerMinute);

// Appends the log line of a mode (0..2) to the user's ".lcs" file after setting the three
// opening counters to 0: the date, the step and position, then the figures of the mode, in
// Shift-JIS with CRLF. When the file cannot be written it shows the warning box and returns
// false.
bool WriteBookLog(int32_t mode, int32_t seconds);

class TBookInputWindow : public FramelessDialog {
    Q_OBJECT
  public:
    static constexpr int kWidth = book_input_layout::kWidth;
    static constexpr int kHeight = book_input_layout::kHeight;

    // The dialog for an entry (mode in param1, measuring time in param2), centred over the
    // owner's geometry (the launcher window) when it opens.
    TBookInputWindow(TrainingEntry& entry, const QRect& ownerGeometry);
    ~TBookInputWindow() override;

    // Shows the dialog modally through the host; on its closing the figures of the mode are
    // stored and the log line written when one is due.
    void ShowModal() { RunModal(); }
    int32_t Mode() const { return mode_; }

    QLineEdit* edtJISU = nullptr;
    QLineEdit* edtGYOSU = nullptr;
    QLineEdit* edtMITSUDO = nullptr;
    QLineEdit* edtPAGES = nullptr;
    QLineEdit* edtLINES = nullptr;
    QLineEdit* edtRikai = nullptr;
    QLabel* lblMOJISUperMIN = nullptr;
    QLineEdit* edtChase = nullptr;
    QComboBox* cbYomu = nullptr;
    QComboBox* cbWakaru = nullptr;
    QComboBox* cbKanjiru = nullptr;
    QLabel* IndiKind = nullptr;
    QLabel* IndiBookData = nullptr;

    void FormShow();
    void ShowSpeed();
    void ComputeSpeed();
    // Key releases in the boxes (key: a Qt::Key value).
    void edtPAGESKeyUp();
    void edtLINESKeyUp();
    void edtRikaiKeyUp();
    void edtJISUKeyUp(int key);
    void edtGYOSUKeyUp(int key);
    void edtMITSUDOKeyUp(int key);
    // Enter or Escape: the figures of the mode are stored and the dialog closes with OK.
    void CloseWithOk();

  protected:
    void Opening() override;
    void Opened() override;
    void Closed() override;
    void EnterPressed() override { CloseWithOk(); }
    void EscapePressed() override { CloseWithOk(); }
    bool PicturePressed(const QPoint& at) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormClose();
    bool IsDigitsOnly(const QObject* box) const;

    TrainingEntry& entry_;
    QRect ownerGeometry_;
    int32_t mode_ = 0;
};

// Makes the dialog for CurrentEntry(), centred over the launcher's geometry, runs it modally
// and frees it when it closes. The script player's entry point.
void RunBookCheckDialog(const QRect& launcherGeometry);

// Watches every book check dialog as it opens (tests type into it from here).
extern std::function<void(TBookInputWindow& dialog)> BookCheckOpened;

}  // namespace lumetra
