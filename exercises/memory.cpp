/*
 * Runs the memory exercise: pictures flash in a grid and the learner puts them back from a
 * scrolling list. MemoryStart resets the shared Memory state, loads the pictures into IllustStrip
 * and builds the list panel. MemoryRun then deals, flashes, waits and scores turn by turn, while
 * the mouse handlers change Memory from inside its message loop; the answering flag decides
 * whether they may. ScoreMemoryTurn compares answer with shown and uses both up. MemoryFinish
 * frees the panel, shows the TMemScore table and applies the level rule. Start must come before
 * run, and finish last.
 */
#include "exercises/memory.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/timing/random_numbers.h"
#include "engine/timing/timing.h"
#include "exercises/levels.h"
#include "platform/file_read.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"

namespace lumetra {

MemoryState Memory;
QImage IllustStrip;
std::function<void(TMemScore& table)> MemScoreShown;

namespace {

// The third number of each row is the pictures dealt and the fourth the rule for NumberByRule. The
// third never exceeds the product of the first two, so each picture gets a cell of its own. Row 0
// only pads the table so that a level serves directly as the index.
constexpr MemoryLevelRow kLevels[31] = {
    {3, 3, 9, 1},                                                               // (unused)
    {3, 3, 9, 1},  {3, 3, 9, 2},  {3, 3, 9, 3},  {3, 3, 9, 4},  {3, 3, 9, 5},   // 1-5
    {3, 4, 9, 1},  {3, 4, 12, 2}, {3, 4, 12, 3}, {4, 4, 12, 1}, {4, 4, 12, 2},  // 6-10
    {4, 4, 16, 3}, {4, 4, 16, 4}, {4, 5, 16, 1}, {4, 5, 16, 2}, {4, 5, 20, 3},  // 11-15
    {4, 5, 20, 4}, {5, 4, 20, 3}, {5, 4, 20, 4}, {5, 4, 20, 5}, {5, 5, 20, 1},  // 16-20
    {5, 5, 20, 2}, {5, 5, 25, 3}, {5, 5, 25, 4}, {6, 4, 24, 3}, {6, 4, 24, 4},  // 21-25
    {6, 4, 24, 5}, {6, 5, 30, 1}, {6, 5, 30, 2}, {6, 6, 36, 3}, {6, 6, 36, 5},  // 26-30
};

constexpr int32_t kPanelWidth = kStripWidth + 26;
constexpr int32_t kSliderLeft = kStripWidth + 4;
constexpr int32_t kSliderWidth = 20;
constexpr int32_t kSliderHeight = 40;
constexpr int32_t kSliderTravel = kSliderTopMax - kSliderTopMin;  // 110

// The list panel's widgets, made at MemoryStart and freed at MemoryFinish.
// Guarded: the training window may go away with them.
QPointer<QWidget> g_panel;
QPointer<QWidget> g_listPanel;
QPointer<QWidget> g_strip;
QPointer<QWidget> g_slider;
QPointer<QWidget> g_track;
bool g_running = false;  // between MemoryStart and MemoryFinish
bool g_dragging = false;
// Mouse position and slider top at the moment of the press. Moves are measured from these and not
// from the previous move, so running past an end of the track adds up no error.
int32_t g_dragY = 0;
int32_t g_dragTop = kSliderTopMin;

// The picture takes rows 2 to 64 of its slot, which leaves rows 0 and 1 and rows 65 and 66 to the
// frame drawn by FrameSlot.
QRect SlotRect(int32_t k) {
    return {2, kIllustSlotPitch * k + 2, 63, 63};
}

// The 2-pixel frame around slot k (between the pictures, never over them).
void FrameSlot(int32_t k, const QColor& colour) {
    if (IllustStrip.isNull() || k < 0 || k >= kIllustSlots) return;
    QPainter p(&IllustStrip);
    const int32_t top = kIllustSlotPitch * k;
    p.fillRect(0, top, kStripWidth, 2, colour);
    p.fillRect(0, top + 65, kStripWidth, 2, colour);
    p.fillRect(0, top, 2, 67, colour);
    p.fillRect(kStripWidth - 2, top, 2, 67, colour);
}

class StripView : public QWidget {
  public:
    explicit StripView(QWidget* parent) : QWidget(parent) {
        setObjectName("imgImageList");
        setFixedSize(kStripWidth, kStripHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!IllustStrip.isNull()) p.drawImage(0, 0, IllustStrip);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) ListPick(static_cast<int32_t>(e->position().y()));
    }
    // The wheel moves the slider, as a drag would: 10 pixels a notch.
    void wheelEvent(QWheelEvent* e) override {
        // Qt reports 120 units a notch, so 240 gives 2 notches and moves the slider up 20 pixels.
        // The division drops less than a full notch, and such an event does nothing.
        const int32_t notches = e->angleDelta().y() / 120;
        if (notches == 0) return;
        // Press, move and release form one complete drag from position 0, so the clamping in
        // SliderMove holds for the wheel too.
        SliderPress(0);
        SliderMove(-10 * notches);
        SliderRelease();
        e->accept();
    }
};

QPixmap SliderPicture() {
    QPixmap pm(kSliderWidth, kSliderHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, kSliderWidth, 0);
    g.setColorAt(0, QColor(200, 202, 255));
    g.setColorAt(1, QColor(110, 112, 200));
    p.setPen(QPen(QColor(240, 240, 255), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, kSliderWidth - 1, kSliderHeight - 1), 5, 5);
    p.setPen(QPen(QColor(60, 62, 120), 1));
    for (int y = 14; y <= 26; y += 4) p.drawLine(5, y, kSliderWidth - 6, y);
    return pm;
}

class SliderKnob : public QLabel {
  public:
    explicit SliderKnob(QWidget* parent) : QLabel(parent) {
        setObjectName("imgDIL_Slide");
        setPixmap(SliderPicture());
        setFixedSize(kSliderWidth, kSliderHeight);
        setCursor(Qt::SizeVerCursor);
    }

  protected:
    // Global coordinates are needed because the knob moves under the mouse; positions relative to
    // the knob would shift with each step of the drag.
    void mousePressEvent(QMouseEvent* e) override {
        SliderPress(static_cast<int32_t>(e->globalPosition().y()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        SliderMove(static_cast<int32_t>(e->globalPosition().y()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { SliderRelease(); }
};

// The track the slider runs in.
class SliderTrack : public QWidget {
  public:
    explicit SliderTrack(QWidget* parent) : QWidget(parent) {
        // The track is the travel plus one knob height, 110 + 40 = 150 pixels, so the knob stays
        // on it at both ends.
        setGeometry(kSliderLeft, kSliderTopMin, kSliderWidth, kSliderTravel + kSliderHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(90, 92, 140), 1));
        p.setBrush(QColor(30, 32, 60));
        p.drawRoundedRect(QRectF(kSliderWidth / 2 - 3.5, 2.5, 7, height() - 5), 3, 3);
    }
};

// Both positions come from Memory.sliderTop alone, so list and knob cannot drift apart. Call this
// after each change of that value.
void PlaceStripAndSlider() {
    if (g_strip) g_strip->move(0, StripTopFor(Memory.sliderTop));
    if (g_slider) g_slider->move(kSliderLeft, Memory.sliderTop);
}

// Without a training window no widget is made and the pointers stay null; the functions that use
// them check for that, so the exercise state works without a panel.
void MakeListPanel() {
    TMainWindow* w = MainWindow();
    if (!w || !w->pnlDispImage) return;
    g_panel = w->pnlDispImage;
    g_panel->setFixedSize(kPanelWidth, kListPanelHeight);
    g_panel->setAutoFillBackground(true);
    QPalette pal = g_panel->palette();
    pal.setColor(QPalette::Window, QColor(12, 14, 30));
    g_panel->setPalette(pal);
    // The strip is a child of this shorter widget, which clips it to the visible part of the list.
    // Scrolling just moves the strip up or down inside it.
    g_listPanel = new QWidget(g_panel);
    g_listPanel->setObjectName("pnlImageList");
    g_listPanel->setGeometry(0, 0, kStripWidth, kListPanelHeight);
    g_strip = new StripView(g_listPanel);
    g_track = new SliderTrack(g_panel);
    g_slider = new SliderKnob(g_panel);
    // Right of the screen, centred vertically; the drawing area sits 3 pixels inside the panel.
    g_panel->move(3 + ScreenWidth - kPanelWidth - 20,
                  3 + std::max(0, (ScreenHeight - kListPanelHeight) / 2));
    PlaceStripAndSlider();
    // Qt keeps children added to an already visible parent hidden until they are shown, hence the
    // explicit calls.
    for (QWidget* c : {g_listPanel.data(), g_strip.data(), g_track.data(), g_slider.data()})
        c->show();
    g_panel->show();
    g_panel->raise();
}

// May be called with nothing built: the pointers are null then, and deleting null does nothing.
// Clearing IllustStrip also turns FrameSlot, ListPick and the picture drawing into no-ops until
// the next load.
void FreeListPanel() {
    if (g_panel) g_panel->hide();
    // Only the widgets made here: the panel itself belongs to the training window.
    delete g_listPanel.data();  // with the strip
    delete g_track.data();
    delete g_slider.data();
    g_panel = nullptr;
    IllustStrip = QImage();
}

void RepaintStrip() {
    if (g_strip) g_strip->update();
}

int32_t Cells() {
    return Memory.level.columns * Memory.level.rows;
}

// The cell under (x, y), or -1 outside the grid.
int32_t CellAt(int32_t x, int32_t y) {
    const MemoryState& m = Memory;
    // Tested before the division, which rounds towards zero: a point just left of or above the
    // grid would otherwise count as column or row 0.
    if (x < m.gridLeft || y < m.gridTop) return -1;
    const int32_t column = (x - m.gridLeft) / kMemoryCellSize;
    const int32_t row = (y - m.gridTop) / kMemoryCellSize;
    if (column >= m.level.columns || row >= m.level.rows) return -1;
    return column + row * m.level.columns;
}

// Cells are numbered row by row from the top left: with 4 columns, cell 6 lies in column 2 of row
// 1. CellAt is the inverse and must use the same numbering.
QPoint CellCorner(int32_t cell) {
    const MemoryState& m = Memory;
    return {m.gridLeft + (cell % m.level.columns) * kMemoryCellSize,
            m.gridTop + (cell / m.level.columns) * kMemoryCellSize};
}

// One pixel less on each side keeps the white cell border intact when a picture is placed or
// removed.
QRect CellInside(int32_t cell) {
    const QPoint c = CellCorner(cell);
    return {c.x() + 1, c.y() + 1, kMemoryCellSize - 2, kMemoryCellSize - 2};
}

// The black fill also wipes the picture that was in the cell, so this serves for clearing as well
// as for preparing a cell.
void PaintInside(QPainter& p, int32_t cell) {
    const QRect inside = CellInside(cell);
    p.fillRect(inside, Qt::black);
    if (SettingsStore.TestBut != 0) p.fillRect(inside, QBrush(Qt::white, Qt::DiagCrossPattern));
}

void DrawIllustration(QPainter& p, int32_t cell, int32_t slot) {
    const QPoint c = CellCorner(cell);
    // A slot of -1 marks an empty cell and draws nothing, so callers can pass entries of shown
    // unchecked.
    if (slot < 0 || slot >= kIllustSlots || IllustStrip.isNull()) return;
    p.drawImage(QPoint(c.x() + 1, c.y() + 1), IllustStrip, SlotRect(slot));
}

// A number for the turn by the level's rule.
int32_t NumberByRule(int32_t rule) {
    // Rule 1 draws from slots 0 and 1 and rule 2 from 10 to 19. Rule 3 takes ten slots from the
    // current block, so block 2 gives 20 to 29, and rule 4 takes twenty, so block 2 gives 20 to
    // 39. Rule 5 falls to the default, the whole list. Numbers are drawn independently, so one
    // picture can appear in several cells.
    switch (rule) {
        case 1:
            return RandomBelow(2);
        case 2:
            return 10 + RandomBelow(10);
        case 3:
            return 10 * Memory.block + RandomBelow(10);
        case 4:
            return 10 * Memory.block + RandomBelow(20);
        default:
            return RandomBelow(kIllustSlots);
    }
}

// With fresh set a new turn is dealt and drawn with its pictures. Without it the same grid is
// drawn empty, and shown keeps the dealt pictures for the scoring.
void DrawMemoryGrid(bool fresh) {
    MemoryState& m = Memory;
    const int32_t columns = m.level.columns;
    const int32_t rows = m.level.rows;
    m.gridLeft = (ScreenWidth - columns * kMemoryCellSize - 1) / 2;
    m.gridTop = (ScreenHeight - rows * kMemoryCellSize - 1) / 2;
    if (fresh) {
        m.shown.fill(-1);
        m.answer.fill(-1);
        m.mark.fill({});
        SeedRandom();
        // The step is never a whole round, so the block always differs from the last one: from
        // block 2, rule 3 goes to 3, 0 or 1, and rule 4 to 0 or 1.
        if (m.level.rule == 3) m.block = (m.block + 1 + RandomBelow(3)) % 4;
        if (m.level.rule == 4) m.block = (m.block + 1 + RandomBelow(2)) % 3;
        // Capped at the number of cells, because the search for a free cell below would never end
        // on a full grid.
        const int32_t count = std::min(m.level.shown, columns * rows);
        for (int32_t i = 0; i < count; ++i) {
            int32_t cell = 0;
            do {
                const int32_t column = RandomBelow(columns);
                const int32_t row = RandomBelow(rows);
                cell = column + row * columns;
            } while (m.shown[static_cast<size_t>(cell)] != -1);
            m.shown[static_cast<size_t>(cell)] = NumberByRule(m.level.rule);
        }
    }
    {
        // The inner scope ends the painter before RepaintScreen is called.
        QPainter p(&ScreenImage);
        for (int32_t cell = 0; cell < columns * rows; ++cell) {
            const QPoint c = CellCorner(cell);
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(Qt::NoBrush);
            // A 1-pixel pen outlines one pixel more than the given size, so the reduced width and
            // height make the border fill the cell exactly.
            p.drawRect(c.x(), c.y(), kMemoryCellSize - 1, kMemoryCellSize - 1);
            PaintInside(p, cell);
            if (fresh) DrawIllustration(p, cell, m.shown[static_cast<size_t>(cell)]);
        }
    }
    RepaintScreen();
}

void CountIn() {
    // A start signal set in the slot replaces both the sound and the 4.5 second wait, so it has to
    // do its own waiting.
    if (PeerSlots.StartSignal) {
        PeerSlots.StartSignal();
    } else {
        PlayEffectSlot(1);
        PumpWait(4500);
    }
}

// Dispatches until the learner ends the turn or the training stops.
void WaitForDone() {
    Host& h = host();
    while (TrainingRunning && !Memory.done) {
        h.ProcessMessages();
        // The messages just handled may have ended the turn or the training; without this second
        // test the loop could go on waiting for up to another second.
        if (!TrainingRunning || Memory.done) break;
        h.WaitForMessages(h.CountAfterMs(h.NowCount(), 1000));
    }
}

QFont MarkFont() {
    // The stored font name is Shift-JIS like the default one, and Qt needs it converted.
    const std::string name = UserData.UD_FONT.empty() ? DefaultFontName() : UserData.UD_FONT;
    QFont f(QString::fromStdString(sjis::ToUtf8(name)));
    f.setPixelSize(64);
    f.setBold(true);  // the thin strokes of a plain face vanish on the black cells
    return f;
}

int32_t CountPlaced() {
    return static_cast<int32_t>(std::count(Memory.placed.begin(), Memory.placed.end(), 1));
}

// A piece of at most 49 bytes of the list, as a line reader with a 50-byte buffer gives them.
bool NextPiece(std::string_view data, size_t& at, std::string& piece) {
    // A line longer than 49 bytes is split and its rest comes back as the next piece: 60 bytes
    // give 49 and then 11. The line end stays in the piece, and a true result always means that at
    // least one byte was consumed.
    if (at >= data.size()) return false;
    piece.clear();
    while (at < data.size() && piece.size() < 49) {
        const char c = data[at++];
        piece.push_back(c);
        if (c == '\n') break;
    }
    return true;
}

// The files of the illustration folder, listed once, so that a list of many names costs one
// look-up per name. A name is found as it stands or, when missing, as the only file of the same
// name in another letter case; a name with folders in it goes through the ordinary path
// resolution. Names that gave no picture are remembered and not tried again.
class PictureFolder {
  public:
    explicit PictureFolder(const std::filesystem::path& folder) : folder_(folder) {
        // With the error code a folder that is missing or cannot be read leaves the sets empty
        // instead of throwing; a plain name is then simply not found.
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            exact_.insert(name);
            const auto [place, added] = folded_.emplace(Folded(name), name);
            // The emptied name marks the spelling as ambiguous, and Find skips it. Further files
            // of that spelling leave the mark in place.
            if (!added) place->second.clear();  // two files differ only in letter case
        }
    }

    std::optional<std::filesystem::path> Find(const std::string& token) {
        if (failed_.count(token)) return std::nullopt;
        const std::filesystem::path joined = paths::Join(folder_, token);
        std::optional<std::filesystem::path> found;
        // True for a plain name only; a token that brings folders along has another parent.
        if (joined.parent_path() == folder_) {
            const std::string name = joined.filename().string();
            if (exact_.count(name)) {
                found = joined;
            } else if (auto it = folded_.find(Folded(name));
                       it != folded_.end() && !it->second.empty()) {
                found = folder_ / it->second;
            }
            // The listing dates from the constructor, so the file is checked again in case it has
            // gone since.
            if (found && !paths::FileExists(*found)) found.reset();
        } else if (const auto resolved = paths::Resolve(joined); paths::FileExists(resolved)) {
            found = resolved;
        }
        if (!found) Forget(token);
        return found;
    }
    void Forget(const std::string& token) { failed_.insert(token); }

  private:
    // Folds A to Z only and leaves other bytes alone, so names in other scripts have to match
    // exactly.
    static std::string Folded(std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }

    std::filesystem::path folder_;
    std::unordered_set<std::string> exact_;
    std::unordered_map<std::string, std::string> folded_;
    std::unordered_set<std::string> failed_;
};

std::string FirstToken(const std::string& piece) {
    // A blank piece gives an empty token. Text after the first blank is dropped, so a picture name
    // containing a space cannot be listed.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto b = std::find_if_not(piece.begin(), piece.end(), blank);
    auto e = std::find_if(b, piece.end(), blank);
    return {b, e};
}

void DrawTableText(QPainter& p, int32_t x, int32_t y, const QString& text) {
    // y is the top of the text, as the table's layout gives it.
    p.drawText(QRect(x, y, 200, 30), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

MemoryLevelRow MemoryLevel(int32_t level) {
    return kLevels[std::clamp(level, 1, 30)];
}

// Replaces the whole state, including the random block, which MemoryStart leaves alone so that
// rules 3 and 4 also change block from one run to the next.
void ResetMemory() {
    FreeListPanel();
    Memory = MemoryState{};
    g_running = false;
    g_dragging = false;
}

QWidget* MemoryListPanel() {
    return g_panel;
}

int32_t StripTopFor(int32_t sliderTop) {
    // Maps the slider's travel onto the hidden part of the strip: the top position gives 0, and
    // the lowest gives minus the strip height beyond the panel. Multiplying before dividing keeps
    // the steps in between; 55 of 110 pixels gives half the way.
    return -((kStripHeight - kListPanelHeight) * (sliderTop - kSliderTopMin)) / kSliderTravel;
}

// Reading stops at the mark "999", when the slots are full or at the end of the bytes; only the
// first two count as complete. A name that take refuses raises namesTried but not taken, so bad
// names use up no slot.
IllustListRead ParseIllustList(std::string_view bytes,
                               const std::function<bool(const std::string& name)>& take) {
    IllustListRead read;
    read.bytesRead = bytes.size();
    size_t at = 0;
    std::string piece;
    while (read.taken < kIllustSlots && NextPiece(bytes, at, piece)) {
        const std::string token = FirstToken(piece);
        if (token == "999") {
            read.complete = true;
            break;
        }
        if (token.empty()) continue;
        ++read.namesTried;
        if (take(token)) ++read.taken;
    }
    if (read.taken >= kIllustSlots) read.complete = true;
    return read;
}

bool LoadIllustList() {
    IllustStrip = QImage(kStripWidth, kStripHeight, QImage::Format_RGB32);
    // Slots that get no picture stay black, and an unreadable list leaves a full-size black strip
    // that can still be framed and scrolled.
    IllustStrip.fill(Qt::black);
    Memory.slotsLoaded = 0;
    Memory.listRead = {};
    const std::filesystem::path folder = paths::Resolve(StartFolder / kIllustFolder);
    const FileRead list =
        ReadFileCapped(paths::Resolve(folder / kIllustListFile), kIllustListMaxBytes);
    bool complete = false;
    if (list.HasBytes()) {
        PictureFolder pictures(folder);
        // This painter must be gone before FrameSlot opens its own on the same image, since Qt
        // allows one at a time. The enclosing block sees to that.
        QPainter p(&IllustStrip);
        Memory.listRead = ParseIllustList(list.bytes, [&](const std::string& token) {
            const std::optional<std::filesystem::path> file = pictures.Find(token);
            if (!file) return false;
            QImage picture;
            if (!picture.load(QString::fromStdString(file->string()))) {
                // The file exists but is no picture Qt can load. Remembering it saves another
                // attempt when the list repeats the name.
                pictures.Forget(token);
                return false;
            }
            const QImage scaled =
                picture.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The slot follows the pictures loaded and not the names read, so the strip fills
            // without gaps. Of the 64 x 64 scaling the last row and column are left out to fit the
            // 63-pixel slot.
            p.drawImage(SlotRect(Memory.slotsLoaded).topLeft(), scaled, QRect(0, 0, 63, 63));
            ++Memory.slotsLoaded;
            return true;
        });
        complete = Memory.listRead.complete;
    }
    if (!complete) host().MessageBox(kIllustListError, "Error", MsgIcon::Warning, MsgButtons::Ok);
    return complete;
}

void MemoryStart() {
    MemoryState& m = Memory;
    // Clears away a panel left by an earlier start before new widgets are made in the same place.
    FreeListPanel();
    m.exact.fill(0);
    m.near.fill(0);
    m.score.fill(0);
    m.shown.fill(-1);
    m.answer.fill(-1);
    m.placed.fill(0);
    m.mark.fill({});
    m.turn = 0;
    m.scored = 0;
    m.average = 0;
    m.answering = false;
    m.done = false;
    m.level = MemoryLevel(CurrentEntry().param(1));
    // Must come before FrameSlot and MakeListPanel, which work on the strip it creates. The result
    // is not used: after the error message the run goes on with the slots that were filled.
    LoadIllustList();
    m.selected = 0;
    FrameSlot(0, Qt::yellow);
    m.sliderTop = kSliderTopMin;
    MakeListPanel();
    g_running = true;
}

void MemoryRun() {
    MemoryState& m = Memory;
    for (int32_t t = 1; t <= kMemoryTurns; ++t) {
        // While the turn is being dealt this is t, and after the flash it is t + 1. MemoryFinish
        // reads it to decide whether the table is shown.
        m.turn = t;
        PumpWait(1000);
        if (!TrainingRunning) return;
        // Hidden while the grid is drawn and counted in, so the pictures are first seen when
        // ShowScreen(1) starts the half-second flash.
        ShowScreen(0);
        DrawMemoryGrid(true);
        CountIn();
        if (!TrainingRunning) return;
        ShowScreen(1);
        PumpWait(500);
        if (!TrainingRunning) return;  // stopped during the flash: the turn was not answered
        DrawMemoryGrid(false);
        m.placed.fill(0);
        m.done = false;
        // Set last, after the marks of the previous turn are cleared; from here on clicks reach
        // the grid.
        m.answering = true;
        // From here the turn counts as played, also when the training stops during the wait
        // (the finish, which shows the table, runs inside it).
        m.turn = t + 1;
        WaitForDone();
        // Cleared before the scoring, so that clicks during the two-second pause cannot alter
        // answers that are already judged.
        m.answering = false;
        if (!TrainingRunning) return;
        ScoreMemoryTurn(t);
        PumpWait(2000);
        ClearScreen(kBothSurfaces);
    }
    if (TrainingRunning) FinishTraining();
}

void ScoreMemoryTurn(int32_t t) {
    MemoryState& m = Memory;
    const int32_t columns = m.level.columns;
    const int32_t rows = m.level.rows;
    const int32_t cells = columns * rows;
    // t indexes the per-turn arrays and divides the average, so 0 or less must not get through.
    t = std::clamp(t, 1, kMemoryTurns);
    int32_t points = 0;
    fonts::InstallFontSubstitutions();
    QPainter p(&ScreenImage);
    p.setFont(MarkFont());
    p.setPen(Qt::red);
    m.mark.fill({});
    auto mark = [&](int32_t cell, const char* text) {
        m.mark[static_cast<size_t>(cell)] = text;
        // The mark fills its cell; fonts differ in where a 64-pixel glyph sits in its line, so
        // it is centred in the cell rather than hung from the corner.
        const QPoint c = CellCorner(cell);
        const QRect box(c.x(), c.y(), kMemoryCellSize, kMemoryCellSize);
        p.setClipRect(box);
        p.drawText(box, Qt::AlignCenter, QString::fromUtf8(text));
        p.setClipping(false);
    };
    // Exact hits are settled over the whole grid first. Setting both sides to -1 takes them out of
    // the second pass, so a neighbour's wrong answer cannot claim a picture that was placed
    // correctly.
    for (int32_t c = 0; c < cells; ++c) {
        auto& a = m.answer[static_cast<size_t>(c)];
        auto& s = m.shown[static_cast<size_t>(c)];
        if (a != -1 && a == s) {
            points += 20;
            a = -1;
            s = -1;
            mark(c, "○");
            m.exact[static_cast<size_t>(t)] += 1;
        }
    }
    // Left, right, above, above right, above left, below, below right, below left.
    constexpr int32_t kDx[8] = {-1, 1, 0, 1, -1, 0, 1, -1};
    constexpr int32_t kDy[8] = {0, 0, -1, -1, -1, 1, 1, 1};
    // Each answer left over looks for its picture in the eight neighbouring cells and takes the
    // first match in the order above. Cells are visited row by row, so when two answers want the
    // same picture the earlier cell gets it.
    for (int32_t c = 0; c < cells; ++c) {
        auto& a = m.answer[static_cast<size_t>(c)];
        if (a == -1) continue;
        const int32_t column = c % columns;
        const int32_t row = c / columns;
        bool matched = false;
        for (int32_t i = 0; i < 8 && !matched; ++i) {
            const int32_t nc = column + kDx[i];
            const int32_t nr = row + kDy[i];
            // Column and row are tested separately; a combined index alone would let the right
            // edge run over into the next row.
            if (nc < 0 || nc >= columns || nr < 0 || nr >= rows) continue;
            auto& s = m.shown[static_cast<size_t>(nc + nr * columns)];
            if (s == a) {
                // The picture is used up, so it cannot earn points for a second answer.
                s = -1;
                matched = true;
            }
        }
        if (matched) {
            points += 10;
            mark(c, "△");
            m.near[static_cast<size_t>(t)] += 1;
        } else {
            mark(c, "×");
        }
        a = -1;
    }
    p.end();
    RepaintScreen();
    // The share of 20 points for each cell, rounded down: on a 3 x 3 grid six exact and two near
    // give 140 of 180, a score of 77. Empty cells count in the divisor, so at level 6, with 9
    // pictures on 12 cells, a faultless turn gives 180 of 240, or 75.
    m.score[static_cast<size_t>(t)] = points * 100 / (cells * 20);
    // The average covers turns 1 to t and is rounded down as well: 77, 80 and 70 give 227 / 3 =
    // 75.
    int32_t sum = 0;
    for (int32_t i = 1; i <= t; ++i) sum += m.score[static_cast<size_t>(i)];
    m.average = sum / t;
    // Counts turns really scored, unlike turn, which has already moved on while an answer is
    // awaited. MemoryFinish judges the run by this value.
    m.scored = std::max(m.scored, t);
    ShowBrainMessage(m.average, t, 0);
    SetResultLine(1, m.average, 75, 2, UserData.UD_MEMO);
}

void MemoryPlace(int32_t x, int32_t y) {
    MemoryState& m = Memory;
    if (!m.answering) return;
    // Once as many pictures are placed as were dealt, even replacing one is refused until another
    // has been removed. Below that limit a click on a filled cell swaps its picture without
    // raising the count.
    if (CountPlaced() >= m.level.shown) return;
    const int32_t cell = CellAt(x, y);
    if (cell < 0) return;
    m.answer[static_cast<size_t>(cell)] = m.selected;
    m.placed[static_cast<size_t>(cell)] = 1;
    {
        QPainter p(&ScreenImage);
        PaintInside(p, cell);
        DrawIllustration(p, cell, m.selected);
    }
    RepaintScreen(CellInside(cell));
}

void MemoryRemove(int32_t x, int32_t y) {
    MemoryState& m = Memory;
    if (!m.answering) return;
    const int32_t cell = CellAt(x, y);
    // Cells without a placed picture are ignored, which spares a needless repaint.
    if (cell < 0 || m.placed[static_cast<size_t>(cell)] == 0) return;
    m.answer[static_cast<size_t>(cell)] = -1;
    m.placed[static_cast<size_t>(cell)] = 0;
    {
        QPainter p(&ScreenImage);
        PaintInside(p, cell);
    }
    RepaintScreen(CellInside(cell));
}

void MemoryDone() {
    // Only sets the flag; WaitForDone, whose message loop delivers the click, sees it and returns
    // to MemoryRun.
    if (Memory.answering) Memory.done = true;
}

void ListPick(int32_t y) {
    if (IllustStrip.isNull()) return;
    // The old frame is painted over before selected changes, since its position follows from that
    // value. y counts from the top of the strip, not of the visible panel, so scrolling needs no
    // correction.
    FrameSlot(Memory.selected, Qt::black);
    Memory.selected = std::clamp((y - 2) / kIllustSlotPitch, 0, kIllustSlots - 1);
    FrameSlot(Memory.selected, Qt::yellow);
    RepaintStrip();
}

void SliderPress(int32_t y) {
    g_dragging = true;
    g_dragY = y;
    g_dragTop = Memory.sliderTop;
}

void SliderMove(int32_t y) {
    if (!g_dragging) return;
    // Pressed at 300 with the slider at its top position, a move to 320 puts it 20 pixels lower;
    // the clamp holds it at the ends of the track.
    Memory.sliderTop = std::clamp(g_dragTop + (y - g_dragY), kSliderTopMin, kSliderTopMax);
    PlaceStripAndSlider();
}

void SliderRelease() {
    g_dragging = false;
}

void MemoryScreenRightPress(int32_t x, int32_t y) {
    if (g_running) MemoryRemove(x, y);
}

void MemoryScreenDoubleClick(int32_t x, int32_t y) {
    (void)x;
    (void)y;
    // The position does not matter: a double click anywhere on the screen ends the turn.
    // MemoryDone ignores it outside the answering phase.
    if (g_running) MemoryDone();
}

void MemoryFinish() {
    MemoryState& m = Memory;
    // Both flags are cleared first because the table and the waits below still handle messages,
    // and a late click must not reach the grid.
    g_running = false;
    m.answering = false;
    FreeListPanel();
    ClearScreen(kBothSurfaces);
    // turn reaches 3 when the second turn starts waiting for its answer, so a run stopped earlier
    // closes without a table.
    if (m.turn > 2) {
        TMemScore table(MainWindow());
        table.ShowModal();
    }
    // A run stopped while the tenth turn is answered has turn 11 too, but only nine scores:
    // it is not judged.
    if (m.scored >= kMemoryTurns) {
        TrainingEntry& e = CurrentEntry();
        // Copied because LevelUp changes the stored value, while the result line should carry the
        // level the run began with.
        const int32_t stored = UserData.UD_MEMO;
        // An average of 75 or more goes up, 40 to 74 keeps the level and 39 or less goes down, but
        // not below level 1.
        if (m.average >= 75) {
            // The verdict compares param(1) with the stored level, so it must be set before
            // LevelUp raises param(1). A run at another level gets verdict 0 here, and LevelUp
            // then does nothing.
            SetResultLine(1, m.average, 75, e.param(1) == stored ? 1 : 0, stored);
            LevelUp(kLevelMemory);
        } else if (m.average < 40) {
            SetResultLine(1, m.average, 75, -1, stored);
            UserData.UD_MEMO = std::max(1, stored - 1);
        } else {
            SetResultLine(1, m.average, 75, 0, stored);
        }
        ShowResultLine();
    }
}

// ---- the score table

TMemScore::TMemScore(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint), owner_(owner) {
    setObjectName("MemScore");
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(500, 400);
    imgBack = new QLabel(this);
    imgBack->setObjectName("imgBack");
    imgBack->setGeometry(0, 0, 500, 400);
    imgClose = new QLabel(this);
    imgClose->setObjectName("imgClose");
    imgClose->setGeometry(464, 8, 17, 17);
    imgClose->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its mouse presses are caught in eventFilter.
    imgClose->installEventFilter(this);
}

void TMemScore::ShowModal() {
    // The cross, Escape and a close request each just set this flag; clearing it here lets the
    // same table be shown again.
    finished_ = false;
    host().RunModal(*this);
}

void TMemScore::Open() {
    FormShow();
    show();
    raise();
    activateWindow();
    // Called once the table is filled and visible, so a watcher finds it in its final state.
    if (MemScoreShown) MemScoreShown(*this);
}

void TMemScore::Close() {
    hide();
}

void TMemScore::FormShow() {
    const MemoryState& m = Memory;
    table_ = QImage(500, 400, QImage::Format_RGB32);
    // This plain colour remains as the background when the picture is missing or cannot be loaded.
    table_.fill(QColor(18, 22, 48));
    const std::filesystem::path file = paths::Resolve(StartFolder / kMemScoreBackground);
    QImage back;
    if (paths::FileExists(file) && back.load(QString::fromStdString(file.string())))
        table_ = back.convertToFormat(QImage::Format_RGB32).scaled(500, 400);

    fonts::InstallFontSubstitutions();
    // Opened only after table_ has its final image, as an image must not be replaced while a
    // painter is working on it.
    QPainter p(&table_);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(25);
    p.setFont(f);
    p.setPen(Qt::white);
    const int32_t cells = Cells();
    int32_t sumExact = 0, sumNear = 0;
    char buf[32];
    for (int32_t t = 1; t <= kMemoryTurns; ++t) {
        // Rows are 30 pixels apart, less one pixel for every three rows: turn 1 stands at 66, turn
        // 4 at 155 and turn 10 at 333. The summary row below continues the same formula and lands
        // at 363.
        const int32_t y = 30 * (t - 1) - (t - 1) / 3 + 66;
        const auto i = static_cast<size_t>(t);
        std::snprintf(buf, sizeof buf, "%2d / %2d", m.exact[i], cells);
        DrawTableText(p, 155, y, QString::fromLatin1(buf));
        std::snprintf(buf, sizeof buf, "%2d / %2d", m.near[i], cells);
        DrawTableText(p, 275, y, QString::fromLatin1(buf));
        std::snprintf(buf, sizeof buf, "%3d", m.score[i]);
        DrawTableText(p, 385, y, QString::fromLatin1(buf));
        sumExact += m.exact[i];
        sumNear += m.near[i];
    }
    f.setBold(true);
    p.setFont(f);
    const int32_t y = 30 * 10 - 10 / 3 + 66;
    // Multiplying by 0.1 spreads the sum over ten turns, so 57 hits print as 5.7. Turns not played
    // count as zero here, whereas m.average covers only the scored ones.
    std::snprintf(buf, sizeof buf, "%2.1f", sumExact * 0.1);
    DrawTableText(p, 170, y, QString::fromLatin1(buf));
    std::snprintf(buf, sizeof buf, "%2.1f", sumNear * 0.1);
    DrawTableText(p, 290, y, QString::fromLatin1(buf));
    std::snprintf(buf, sizeof buf, "%3d", m.average);
    DrawTableText(p, 385, y, QString::fromLatin1(buf));

    // The close image: a white cross in a ring.
    p.setRenderHint(QPainter::Antialiasing);
    // The cross is part of the picture; imgClose lies over it without an image of its own and only
    // provides the cursor and the click area.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(180, 40, 40));
    p.drawEllipse(QRectF(465, 9, 15, 15));
    p.drawLine(QPointF(469, 13), QPointF(476, 20));
    p.drawLine(QPointF(476, 13), QPointF(469, 20));
    // The painter has to end before the image is turned into the pixmap.
    p.end();
    imgBack->setPixmap(QPixmap::fromImage(table_));

    QWidget* panel = nullptr;
    if (TMainWindow* w = MainWindow()) panel = w->pnlScreen;
    // Without a training screen the table is placed relative to its owner, and without an owner it
    // is not moved at all.
    if (!panel) panel = owner_;
    if (panel) move(panel->mapToGlobal(QPoint(40, 40)));
}

bool TMemScore::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgClose && event->type() == QEvent::MouseButtonPress) {
        finished_ = true;
        // Returning true keeps the press from going on to the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMemScore::keyPressEvent(QKeyEvent* event) {
    // Escape closes the table, as it closes the other windows of a training.
    if (event->key() == Qt::Key_Escape) {
        finished_ = true;
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMemScore::closeEvent(QCloseEvent* event) {
    finished_ = true;
    event->accept();
}

}  // namespace lumetra
