/*
 * Runs a search game in which a square grid of shuffled numbers, kana or chained words is drawn
 * and the learner clicks the symbols in order against a tick limit. NumberGridRun builds or
 * repeats the grid, draws it, counts in and then loops in tenth-second passes; each pass
 * dispatches messages, which is how NumberGridClick gets to run in the middle of the loop. The two
 * meet in the shared NumberGrid state: a click advances nextSymbol, and the last one sets newGrid,
 * which ends the loop. The same flag, left set after a success and cleared after a failure,
 * decides whether the next run builds a grid or shows the old one again.
 */
#include "exercises/number_grid.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/cursors.h"
#include "engine/exercise.h"
#include "engine/main_window.h"
#include "engine/main_window_services.h"
#include "engine/peer_slots.h"
#include "engine/timing/random_numbers.h"
#include "engine/timing/timing.h"
#include "exercises/levels.h"
#include "platform/fonts.h"
#include "platform/host.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"

namespace lumetra {

NumberGridState NumberGrid;

// Indexed by the zero-based symbol number. The 49 entries are just enough for the largest grid, 7
// by 7, since a kana grid starts at symbol 0.
const std::array<const char*, kKanaTableSize> KanaTable = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す",
    "せ", "そ", "た", "ち", "つ", "て", "と", "な", "に", "ぬ", "ね", "の", "は",
    "ひ", "ふ", "へ", "ほ", "ま", "み", "む", "め", "も", "や", "ゆ", "よ", "ら",
    "り", "る", "れ", "ろ", "わ", "ゐ", "ゑ", "を", "ん", "！"};

// Each word begins with the kana that ends the word before it, and the last leads back to the
// first, so the chain can be entered at any index and read round. Changing or moving a single word
// breaks the clue to the next one.
const std::array<const char*, kWordChainSize> WordChain = {
    "あい", "いか", "かに",   "にしめ", "めだま", "まと",   "とろ",   "ろば",   "ばす",   "すみ",
    "みそ", "そり", "りんご", "ごりら", "らじお", "おとな", "なごや", "やりて", "てき",   "きち",
    "ちぬ", "ぬの", "のこ",   "こども", "もうけ", "けさ",   "さく",   "くし",   "しんわ", "わた",
    "たつ", "つれ", "れんが", "がせ",   "せーふ", "ふしぎ", "ぎこう", "うえ",   "える",   "るたあ"};

namespace {

// Levels 1 to 3 play 4 by 4, 4 to 7 play 5 by 5, 8 and 9 play 6 by 6, and 10 plays 7 by 7. Entry 0
// only pads the index.
constexpr std::array<int32_t, 11> kGridSizeByLevel = {0, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7};
// The row is the level and the column the number of successes in the current run: level 7 with two
// successes gives kind 3. Row 0 is not reached, because the level is clamped to 1 or more.
constexpr int32_t kSymbolKindTable[11][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 2},
                                             {0, 0, 0}, {0, 0, 1}, {0, 1, 2}, {1, 2, 3},
                                             {0, 1, 2}, {3, 2, 3}, {1, 2, 2}};

// Font sizes of a cell.
constexpr int32_t kLarge = 0;
constexpr int32_t kMedium = 1;
constexpr int32_t kSmall = 2;

// Where a style puts its text.
enum class Across { kCentre, kLeft, kRight, kByLength };
enum class Down { kCentre, kUpper, kLower };

// A style's dividing line and white rectangle, in half cells from the cell's corner.
struct CellStyle {
    bool line;
    int x1, y1, x2, y2;  // the line
    bool fill;
    int fx1, fy1, fx2, fy2;  // the rectangle (right and bottom exclusive)
    Across across;
    Down down;
};

// Indexed by the result of StyleFor: 0 and 1 are plain, 2 to 5 are split by a horizontal line, 6
// to 9 by a vertical one, 10 is for kana and 11 for words. The text is white too, so a split style
// must put it in the half that its white rectangle leaves free.
constexpr CellStyle kStyles[12] = {
    {false, 0, 0, 0, 0, false, 0, 0, 0, 0, Across::kCentre, Down::kCentre},
    {false, 0, 0, 0, 0, false, 0, 0, 0, 0, Across::kCentre, Down::kCentre},
    {true, 0, 1, 2, 1, true, 0, 1, 2, 2, Across::kCentre, Down::kUpper},
    {true, 0, 1, 2, 1, true, 0, 1, 1, 2, Across::kCentre, Down::kUpper},
    {true, 0, 1, 2, 1, true, 1, 0, 2, 1, Across::kCentre, Down::kLower},
    {true, 0, 1, 2, 1, true, 0, 0, 2, 1, Across::kCentre, Down::kLower},
    {true, 1, 0, 1, 2, true, 0, 0, 1, 2, Across::kRight, Down::kCentre},
    {true, 1, 0, 1, 2, true, 0, 0, 1, 1, Across::kRight, Down::kCentre},
    {true, 1, 0, 1, 2, true, 1, 1, 2, 2, Across::kLeft, Down::kCentre},
    {true, 1, 0, 1, 2, true, 1, 0, 2, 2, Across::kLeft, Down::kCentre},
    {false, 0, 0, 0, 0, false, 0, 0, 0, 0, Across::kCentre, Down::kCentre},
    {false, 0, 0, 0, 0, false, 0, 0, 0, 0, Across::kByLength, Down::kCentre},
};

// Run-time flags of the grid on the screen.
bool g_gridShown = false;  // the grid is on the screen and takes clicks
// Needed because the pause inside a click dispatches messages, so another click can arrive before
// the first has advanced nextSymbol.
bool g_clickBusy = false;  // a click is being handled

// How long the result stays on the progress line after the run.
constexpr uint32_t kResultShownMs = 2000;

int32_t ClampLevel(int32_t level) {
    return std::clamp(level, 1, 10);
}

int32_t Cells() {
    return NumberGrid.size * NumberGrid.size;
}

// A 64-pixel cell gives 52, 24 and 19 pixels for large, medium and small. Medium has to fit into
// half a cell, since the split styles use it.
int32_t FontHeight(int32_t fontSize, int32_t cellSize) {
    switch (fontSize) {
        case kLarge:
            return cellSize - 12;
        case kMedium:
            return cellSize / 2 - 8;
        default:
            return cellSize / 3 - 2;
    }
}

QFont SymbolFont(int32_t kind, int32_t pixelHeight) {
    QString face;
    if (kind == kGridNumbers || kind == kGridDividedNumbers) {
        face = QStringLiteral("Times New Roman");
    } else {
        // The font name is held in Shift-JIS and must be converted before Qt gets it.
        const std::string name = UserData.UD_FONT.empty() ? DefaultFontName() : UserData.UD_FONT;
        face = QString::fromStdString(sjis::ToUtf8(name));
    }
    QFont f(face);
    // Qt accepts only pixel sizes above zero, while FontHeight can fall to zero or below in very
    // small cells.
    f.setPixelSize(std::max(pixelHeight, 1));
    return f;
}

int32_t StyleFor(int32_t kind) {
    switch (kind) {
        case kGridNumbers:
            return RandomBelow(2);
        case kGridDividedNumbers:
            return 1 + RandomBelow(9);
        case kGridKana:
            return 10;
        default:
            return 11;
    }
}

// Takes the style, not the symbol kind, so the style must be chosen first. Styles 1 to 9 are all
// medium, including the plain style 1; only kana choose their size at random.
int32_t FontFor(int32_t style) {
    if (style == 0) return kLarge;
    if (style <= 9) return kMedium;
    if (style == 10) return RandomBelow(2) == 0 ? kLarge : kMedium;
    return kSmall;
}

// Draws symbol k at the cell whose top-left corner is (x, y) onto the back buffer; a new grid
// chooses the symbol's style and font size first.
void DrawGridCell(QPainter& p, int32_t x, int32_t y, int32_t k, int32_t kind, bool build) {
    NumberGridState& g = NumberGrid;
    // Style and font are stored by position in the run of symbols, not by symbol number, because a
    // word grid can start at a number above 0.
    const size_t slot = static_cast<size_t>(k - g.firstSymbol);
    if (build) {
        g.styleOfSymbol[slot] = StyleFor(kind);
        g.fontOfSymbol[slot] = FontFor(g.styleOfSymbol[slot]);
    }
    // On a repeated grid the stored style is used again, so the learner sees the same picture as
    // before.
    const int32_t styleIndex = std::clamp(g.styleOfSymbol[slot], 0, 11);
    const CellStyle& s = kStyles[styleIndex];
    const int32_t cs = g.cellSize;
    const int32_t half = g.halfCell;

    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    if (s.line) p.drawLine(x + s.x1 * half, y + s.y1 * half, x + s.x2 * half, y + s.y2 * half);
    // A QRect made from two points includes both of them, hence the 1 taken off the exclusive
    // right and bottom edges.
    if (s.fill)
        p.fillRect(QRect(QPoint(x + s.fx1 * half, y + s.fy1 * half),
                         QPoint(x + s.fx2 * half - 1, y + s.fy2 * half - 1)),
                   Qt::white);
    p.drawRect(x, y, cs, cs);  // (x, y) to (x + cs + 1, y + cs + 1) exclusive

    const int32_t fh = FontHeight(g.fontOfSymbol[slot], cs);
    const std::string text = SymbolText(kind, k);
    int32_t dx = 0;
    switch (s.across) {
        case Across::kCentre:
            dx = (cs - fh) / 2;
            break;
        case Across::kLeft:
            dx = (cs / 2 - fh) / 2;
            break;
        case Across::kRight:
            dx = (cs / 2 - fh) / 2 + cs / 2;
            break;
        case Across::kByLength: {
            // A kana takes two bytes in Shift-JIS and is as wide as the font is high, so half the
            // height per byte gives the text width. Three kana at 19 pixels make 6 * 19 / 2 = 57,
            // which leaves an offset of 3 in a 64-pixel cell.
            const auto bytes = static_cast<int32_t>(sjis::FromUtf8(text).size());
            dx = (cs - bytes * fh / 2) / 2;
            break;
        }
    }
    int32_t dy = 0;
    switch (s.down) {
        case Down::kCentre:
            dy = (cs - fh) / 2 + 3;
            break;
        case Down::kUpper:
            dy = (cs / 2 - fh) / 2 + 1;
            break;
        case Down::kLower:
            dy = (cs / 2 - fh) / 2 + 1 + cs / 2;
            break;
    }
    // The offsets above assume text as wide as it is high, but digits are narrower, so they are
    // moved right, a single digit further than two. The symbol number is zero-based, hence k + 1.
    // A large 5 in a 64-pixel cell starts at 6 + 19 = 25.
    if (kind == kGridNumbers || kind == kGridDividedNumbers) {
        const bool oneDigit = k + 1 < 10;
        if (styleIndex == 0)
            dx += oneDigit ? 19 : 4;
        else
            dx += oneDigit ? 3 : 1;
    }

    const QFont font = SymbolFont(kind, fh);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(x + dx, y + dy + QFontMetrics(font).ascent(), QString::fromStdString(text));
}

int32_t Remaining() {
    return NumberGrid.firstSymbol + Cells() - NumberGrid.nextSymbol;
}

void ShowProgress(int32_t remaining) {
    ShowBrainMessage(remaining, NumberGrid.ticks, NumberGrid.successRun);
}

// Blocks until the count-in is over. Without a start signal installed, an effect sound and a wait
// of 4.5 seconds take its place.
void CountIn() {
    if (PeerSlots.StartSignal) {
        PeerSlots.StartSignal();
    } else {
        PlayEffectSlot(1);
        PumpWait(4500);
    }
}

// Waits up to 100 ms, dispatching, until the grid is complete or the training stopped. A click
// handled inside (with its 200 ms pause) ends the pass late, and the pass still counts as one
// tick: the learner's time is the number of passes, not the wall-clock time.
void WaitOneTenth() {
    Host& h = host();
    TrainingClock.Start();
    const int64_t deadline = h.CountAfterMs(h.NowCount(), 100);
    for (;;) {
        h.ProcessMessages();
        // Tested right after the dispatch, so that completing the grid or stopping ends the pass
        // at once and not after the rest of the 100 ms.
        if (!TrainingRunning || NumberGrid.newGrid) return;
        if (TrainingClock.ElapsedMs() >= 100) return;
        h.WaitForMessages(deadline);
    }
}

// Shows the good cursor on the training screen for as long as the object lives. The destructor
// removes the panel's own cursor and does not bring back one set earlier.
class GoodCursor {
  public:
    GoodCursor() {
        if (TMainWindow* w = MainWindow()) {
            panel_ = w->pnlScreen;
            if (panel_) panel_->setCursor(ScreenCursor(kGoodCursor));
        }
    }
    ~GoodCursor() {
        if (panel_) panel_->unsetCursor();
    }
    GoodCursor(const GoodCursor&) = delete;
    GoodCursor& operator=(const GoodCursor&) = delete;

  private:
    QWidget* panel_ = nullptr;
};

// One Step plays a whole grid and returns only when it has ended; ScreenClick is called from the
// messages dispatched meanwhile.
class NumberGridExercise : public Exercise {
  public:
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)e;
        (void)window;
        (void)first;
        NumberGridRun();
        return StepResult::kDone;
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        g_gridShown = false;
    }
    void ScreenClick(TrainingEntry& e, int32_t x, int32_t y) override {
        (void)e;
        NumberGridClick(x, y);
    }
};

}  // namespace

int32_t GridSizeByLevel(int32_t level) {
    return kGridSizeByLevel[static_cast<size_t>(ClampLevel(level))];
}

int32_t SymbolKindFor(int32_t level, int32_t subStep) {
    return kSymbolKindTable[ClampLevel(level)][std::clamp(subStep, 0, 2)];
}

std::string SymbolText(int32_t kind, int32_t k) {
    if (k < 0) return {};
    if (kind == kGridKana) return k < kKanaTableSize ? KanaTable[static_cast<size_t>(k)] : "";
    // The modulo carries a chain past its end: a 6 by 6 grid starting at word 5 ends with symbol
    // 40, which shows word 0.
    if (kind == kGridWords) return WordChain[static_cast<size_t>(k % kWordChainSize)];
    return std::to_string(k + 1);
}

void ResetNumberGrid() {
    NumberGrid = NumberGridState{};
    g_gridShown = false;
    g_clickBusy = false;
}

// Both sides must hold n full-size cells, otherwise the smaller side decides: 7 cells on 400 by
// 300 get (300 - 10) / 7 = 41 pixels.
int32_t GridCellSizeFor(int32_t n, int32_t w, int32_t h) {
    if (n < 1) return kGridCellSize;
    if (w >= n * kGridCellSize && h >= n * kGridCellSize) return kGridCellSize;
    // A screen too small for 64-pixel cells gets cells that fit, 5 pixels from its edges.
    return std::max(1, (std::min(w, h) - 10) / n);
}

void NumberGridRun() {
    NumberGridState& g = NumberGrid;
    TrainingEntry& e = CurrentEntry();
    const int32_t level = e.param(1);

    ShowScreen(0);
    ClearScreen(kBothSurfaces);

    // A change of level drops a grid waiting to be repeated, together with the successes collected
    // on the old level.
    if (level != g.lastLevel) {
        g.successRun = 0;
        g.newGrid = true;
        g.repeatAfterFailure = false;
        g.lastLevel = level;
    }
    const int32_t n = GridSizeByLevel(level);
    g.size = n;
    g.cellSize = GridCellSizeFor(n, ScreenWidth, ScreenHeight);
    g.halfCell = g.cellSize / 2;
    g.originX = (ScreenWidth - n * g.cellSize) / 2;
    g.originY = (ScreenHeight - n * g.cellSize) / 2;

    const bool build = g.newGrid;
    if (build) {
        // The placement loop below takes -1 as a free cell, so the old grid must be wiped first.
        g.cellOfSymbol.fill(-1);
        g.symbolOfCell.fill(-1);
        SeedRandom();
        g.symbolKind = SymbolKindFor(level, g.successRun);
        // Words may start anywhere in the chain from index 1 to 39; the other kinds start at
        // symbol 0.
        g.firstSymbol = g.symbolKind == kGridWords ? 1 + RandomBelow(39) : 0;
    }

    fonts::InstallFontSubstitutions();
    {
        QPainter p(&BackBuffer);
        p.setRenderHint(QPainter::TextAntialiasing);
        for (int32_t k = g.firstSymbol; k < g.firstSymbol + n * n; ++k) {
            const size_t slot = static_cast<size_t>(k - g.firstSymbol);
            if (build) {
                int32_t cell = 0;
                // The first word stays in the top-left cell, so the learner knows where the chain
                // begins. Every other symbol draws cells until it hits a free one, which must
                // exist because there are as many symbols as cells.
                if (!(g.symbolKind == kGridWords && k == g.firstSymbol)) {
                    do {
                        const int32_t cx = RandomBelow(n);
                        const int32_t cy = RandomBelow(n);
                        cell = cy * n + cx;
                    } while (g.symbolOfCell[static_cast<size_t>(cell)] != -1);
                }
                g.cellOfSymbol[slot] = cell;
                g.symbolOfCell[static_cast<size_t>(cell)] = k;
            }
            const int32_t cell = g.cellOfSymbol[slot];
            DrawGridCell(p, g.originX + (cell % n) * g.cellSize,
                         g.originY + (cell / n) * g.cellSize, k, g.symbolKind, build);
        }
    }

    CountIn();
    // newGrid has not been cleared yet, so a new grid stopped during the count-in is replaced by
    // another one next time.
    if (!TrainingRunning) return;

    ShowScreen(1);
    CopyToScreen(-1, 0, 0, 0);
    g.ticks = 0;
    // The count is passed directly because nextSymbol still belongs to the previous run, which
    // would make Remaining wrong here.
    ShowProgress(n * n);

    g.nextSymbol = g.firstSymbol;
    g.newGrid = false;
    bool warned = false;
    // Ten ticks, about a second, for each cell: a 4 by 4 grid has a limit of 160, so 159 counted
    // passes succeed and 160 fail.
    const int32_t limit = n * n * 10;
    g_clickBusy = false;
    g_gridShown = true;

    while (TrainingRunning) {
        WaitOneTenth();
        // Checked before the stop, so a grid completed in the same pass as a stop is still judged.
        if (g.newGrid) {
            // The pass in which the last symbol was found does not count.
            g_gridShown = false;
            if (g.ticks < limit) {
                PlayEffectSlot(7);  // PinPon
                PumpWait(1000);
                // Solving a grid again after failing it earns no success, but it clears the flag,
                // so the next new grid counts.
                if (!g.repeatAfterFailure) {
                    if (++g.successRun >= 3) {
                        LevelUp(kLevelNumberGrid);
                        g.successRun = 0;
                    }
                }
                g.repeatAfterFailure = false;
            } else {
                g.successRun = 0;
                // Keeps the finished grid for the next run; the click on its last symbol had set
                // the flag.
                g.newGrid = false;
                g.repeatAfterFailure = true;
                PlayEffectSlot(6);  // BuBuu
            }
            // The training may have been stopped during the wait after the sound, and then it must
            // not be finished again.
            if (TrainingRunning) FinishTraining();
            break;
        }
        if (!TrainingRunning) {
            // Stopped: the same grid comes again and the run of successes is broken.
            g.successRun = 0;
            break;
        }
        g.ticks += 1;
        if (g.ticks > limit && !warned) {
            warned = true;
            PlayEffectSlot(2);  // Pi
        }
        ShowProgress(Remaining());
    }
    g_gridShown = false;
    // The finish hid the progress line: the learner's time, with the run of successes as it now
    // stands, stays on it a moment longer.
    TrainingWindowServices().ShowBrainMessage(
        BrainMessageText(CurrentEntry(), Remaining(), g.ticks, g.successRun));
    PumpWait(kResultShownMs);
    TrainingWindowServices().HideBrainMessage();
}

void NumberGridClick(int32_t x, int32_t y) {
    NumberGridState& g = NumberGrid;
    if (!g_gridShown || g_clickBusy || g.newGrid || g.size < 1) return;
    // Needed before the division, which rounds toward zero and would put a click just left of or
    // above the grid into column or row 0.
    if (x < g.originX || y < g.originY) return;
    const int32_t column = (x - g.originX) / g.cellSize;
    const int32_t row = (y - g.originY) / g.cellSize;
    if (column >= g.size || row >= g.size) return;
    // A wrong cell is ignored without a sound or penalty; it costs only time.
    if (g.symbolOfCell[static_cast<size_t>(row * g.size + column)] != g.nextSymbol) return;

    g_clickBusy = true;
    PlayEffectSlot(2);  // Pi
    {
        GoodCursor good;
        PumpWait(200);
    }
    g.nextSymbol += 1;
    ShowProgress(Remaining());
    // Set last, after the progress line shows 0 remaining; WaitOneTenth sees it once the dispatch
    // returns.
    if (g.nextSymbol >= g.firstSymbol + Cells()) g.newGrid = true;
    g_clickBusy = false;
}

void RegisterNumberGrid() {
    RegisterExercise(kKindNumber, std::make_unique<NumberGridExercise>());
}

}  // namespace lumetra
