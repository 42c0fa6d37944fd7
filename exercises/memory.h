#pragma once
// Kind 9, sub-kind 0: memory and illustration. Ten turns; in each a grid of 65-pixel cells is
// flashed for half a second with small illustrations, then the learner rebuilds it by picking
// illustrations from the scrollable list beside the grid and clicking them into cells (right
// button: empty a cell; double click: done). Each placement scores 20 points in the right cell,
// 10 in a neighbouring cell, nothing elsewhere. After the run the score table TMemScore shows the
// turns, and a complete run judges the level (75 points or more up, below 40 down).
//
// The controller calls MemoryStart, MemoryRun once from its loop (all ten turns) and
// MemoryFinish. The illustrations come from "illust\illustlist.dat" of the start folder: one
// picture file name per line, "999" ends the list, at most 40 pictures. UI thread only.

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/host.h"

class QLabel;

namespace lumetra {

inline constexpr int32_t kMemoryTurns = 10;
inline constexpr int32_t kMemoryCellSize = 65;
inline constexpr int32_t kMemoryMaxCells = 36;
inline constexpr int32_t kIllustSlots = 40;
inline constexpr int32_t kIllustSlotPitch = 66;
inline constexpr int32_t kStripWidth = 68;
inline constexpr int32_t kStripHeight = kIllustSlotPitch * kIllustSlots + 2;  // 2642
inline constexpr int32_t kListPanelHeight = 468;
inline constexpr int32_t kSliderTopMin = 16;
inline constexpr int32_t kSliderTopMax = 126;
inline constexpr const char* kIllustFolder = "illust";
inline constexpr const char* kIllustListFile = "illustlist.dat";
inline constexpr const char* kIllustListError = "Can't open IllustList.Data File!!";
inline constexpr const char* kMemScoreBackground = "images/MemScore.bmp";
// Bytes of the list read at most: forty names many times over. The rest of a larger file is
// never read, so a huge list costs no more than a moment.
inline constexpr size_t kIllustListMaxBytes = 64 * 1024;

// What reading the list gave.
struct IllustListRead {
    bool complete = false;   // "999" reached, or every slot taken
    int32_t taken = 0;       // pictures that took a slot
    int32_t namesTried = 0;  // names offered for a slot
    size_t bytesRead = 0;    // bytes of the file read
};
// Reads a list from its bytes, in pieces of at most 49 bytes: each piece's first token is a
// picture's name, offered to take (true when it put the picture into the next slot), until "999",
// kIllustSlots pictures or the end of the bytes.
IllustListRead ParseIllustList(std::string_view bytes,
                               const std::function<bool(const std::string& name)>& take);

// One row of the level table.
struct MemoryLevelRow {
    int32_t columns;
    int32_t rows;
    int32_t shown;  // illustrations per turn
    int32_t rule;   // 1..5: which illustration numbers may appear
};
// The row of a level; levels outside 1..30 count as the nearest of them.
MemoryLevelRow MemoryLevel(int32_t level);

struct MemoryState {
    MemoryLevelRow level{3, 3, 9, 1};
    std::array<int32_t, kMemoryMaxCells> shown{};          // illustration of a cell or -1
    std::array<int32_t, kMemoryMaxCells> answer{};         // the learner's illustration or -1
    std::array<int32_t, kMemoryMaxCells> placed{};         // 0/1
    std::array<std::string_view, kMemoryMaxCells> mark{};  // the scoring mark of a cell, or ""
    // By turn 1..10 (index 0 unused).
    std::array<int32_t, kMemoryTurns + 1> exact{};
    std::array<int32_t, kMemoryTurns + 1> near{};
    std::array<int32_t, kMemoryTurns + 1> score{};
    int32_t turn = 0;
    int32_t scored = 0;  // turns scored in this run; the level rule needs all ten
    int32_t average = 0;
    int32_t selected = 0;     // the slot framed in the list
    int32_t block = 1;        // g of the rules 3 and 4, program-wide
    int32_t slotsLoaded = 0;  // pictures read from the list
    IllustListRead listRead;  // how the last list was read
    int32_t sliderTop = kSliderTopMin;
    int32_t gridLeft = 0;
    int32_t gridTop = 0;
    bool answering = false;  // the grid takes placements
    bool done = false;       // the learner ended the turn
};
extern MemoryState Memory;

// Forgets everything, as at program start (block g back to 1).
void ResetMemory();

// The list strip: 68 x 2642, slot k at (2, 66k + 2), 63 x 63.
extern QImage IllustStrip;
// Fills the strip from the list of the start folder; returns false (and shows the error box)
// when the list cannot be opened or ends before "999" with fewer than 40 pictures. A directory,
// a dangling link or an unreadable file stands for no list.
bool LoadIllustList();

void MemoryStart();
void MemoryRun();
void MemoryFinish();

// Mouse input, in training-screen coordinates (the list strip's own for ListPick).
void MemoryPlace(int32_t x, int32_t y);
void MemoryRemove(int32_t x, int32_t y);
void MemoryDone();
void ListPick(int32_t y);
// The list slider; y is the pointer's vertical position (any fixed origin).
void SliderPress(int32_t y);
void SliderMove(int32_t y);
void SliderRelease();
// The strip's top in the list panel for the slider's position.
int32_t StripTopFor(int32_t sliderTop);

// Scores the answers of the current turn, marks the cells and updates the progress line.
void ScoreMemoryTurn(int32_t turn);

// Screen mouse events routed by the controller; they act only while a memory run is on.
void MemoryScreenRightPress(int32_t x, int32_t y);
void MemoryScreenDoubleClick(int32_t x, int32_t y);

// The list panel beside the grid (null when no run has made it).
QWidget* MemoryListPanel();

// The score table: 500 x 400, no frame, closed by the close image at (464, 8).
class TMemScore : public QWidget, public ModalSession {
    Q_OBJECT
  public:
    explicit TMemScore(QWidget* owner);
    void ShowModal();
    // The table's picture as drawn on show (background and figures).
    const QImage& Table() const { return table_; }

    QLabel* imgBack = nullptr;
    QLabel* imgClose = nullptr;

    // ModalSession
    void Open() override;
    bool Finished() const override { return finished_; }
    void Close() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormShow();

    QWidget* owner_;
    QImage table_;
    bool finished_ = false;
};

// Watches every score table opened (tests); called once it is shown.
extern std::function<void(TMemScore& table)> MemScoreShown;

}  // namespace lumetra
