#include "exercises/scatter.h"

#include <QtCore/qnamespace.h>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/input_window.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/speed_model.h"
#include "engine/timing/random_numbers.h"
#include "engine/timing/timing.h"
#include "platform/file_read.h"
#include "platform/fonts.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

#if LUMETRA_HAVE_CONTROL_PANEL
#include "engine/control_panel.h"
#endif

namespace lumetra {

std::vector<std::string> ScatWords;
int32_t ScatWordCount = 0;
int32_t ScatWordIndex = 0;
std::vector<ScatItem> ScatLastDisplay;
int32_t ScatKey = 0;

namespace {

constexpr int32_t kPhraseSlots = 15;
constexpr int32_t kColours = 6;  // SetTextColour 0..4 bright, 5 the learner's own
constexpr int32_t kUserColour = 5;

ScatGrid g_grid;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The word file's bytes, read a byte at a time.
struct WordCursor {
    static constexpr int kEnd = -1;
    std::string_view bytes;
    size_t at = 0;

    int get() { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : kEnd; }
    int peek() const { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : kEnd; }
    void unget() { --at; }
};

// One piece of a line: at most 17 bytes, never ending inside a double-byte character. The line
// end is taken with the piece it closes, so a line of exactly 17 bytes is one piece. False at
// the end of the file with nothing read.
bool ReadPiece(WordCursor& in, std::string& piece) {
    piece.clear();
    bool any = false;
    for (;;) {
        const int c = in.get();
        if (c == WordCursor::kEnd) return any;
        any = true;
        if (c == '\n') return true;
        const auto byte = static_cast<unsigned char>(c);
        const size_t need = sjis::IsLeadByte(byte) ? 2 : 1;
        if (piece.size() + need > kScatWordBytes) {
            in.unget();
            return true;
        }
        piece.push_back(static_cast<char>(c));
        if (need == 2) {
            const int t = in.get();
            if (t == WordCursor::kEnd) return true;
            if (t == '\n') return true;  // a lead byte alone at the line end is dropped
            piece.push_back(static_cast<char>(t));
        }
        if (piece.size() == kScatWordBytes) {
            // A full piece: its line end (CR LF or LF) belongs to it.
            if (in.peek() == '\r') {
                in.get();
                if (in.peek() != '\n') {
                    in.unget();
                    return true;
                }
            }
            if (in.peek() == '\n') in.get();
            return true;
        }
    }
}

// The first run of non-blank bytes.
std::string FirstWord(const std::string& piece) {
    auto b = std::find_if_not(piece.begin(), piece.end(), IsBlank);
    auto e = std::find_if(b, piece.end(), IsBlank);
    return std::string(b, e);
}

// The last word read closes the list and is never shown.
int32_t ShownWordCount(size_t read) {
    return read > 0 ? static_cast<int32_t>(read) - 1 : 0;
}

QFont ItemFont(int32_t content) {
    if (content == 2) {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(60);
        f.setBold(true);
        return f;
    }
    const std::string face = UserData.UD_FONT.empty() ? DefaultFontName() : UserData.UD_FONT;
    QFont f(QString::fromStdString(sjis::ToUtf8(face)));
    f.setPixelSize(32);
    return f;
}

// The answer typed into the question: a whole decimal number, or -1.
int32_t ParseAnswer(const std::string& text) {
    auto b = std::find_if_not(text.begin(), text.end(), IsBlank);
    auto e = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    if (b >= e) return -1;
    int32_t v = -1;
    const char* first = &*b;
    const char* last = first + (e - b);
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || v < 0) return -1;
    return v;
}

// The colour held by a cell, or -1 for a free cell or one outside the row.
int32_t CellColour(const std::vector<int32_t>& cells, int32_t cx, int32_t cy) {
    if (cx < 0 || cx >= g_grid.cols || cy < 0 || cy >= g_grid.rows) return -1;
    return cells[static_cast<size_t>(cy * g_grid.cols + cx)];
}

void AskForTheLargest() {
    TrainingClock.PacedWait(TrainingSpeed.CurrentLevel());  // the display stays its normal time
    if (!TrainingRunning) return;
    ShowScreen(0);
    TInputWindow::ModalResult result;
    std::string answer;
    {
        TInputWindow dialog(MainWindow());
        dialog.edtTEXT->clear();
        result = dialog.ShowModal();
        answer = dialog.Text();
    }
    if (result == TInputWindow::ModalResult::Ok) {
        PlayEffectSlot(ParseAnswer(answer) == ScatKey ? 7 : 6);  // PinPon : BuBuu
    } else if (TrainingRunning) {
        FinishTraining();
    }
    // A dialog closed by the end of the training leaves the screen to the finish.
    if (!TrainingRunning) return;
    ShowScreen(1);
    PumpWait(1000);
}

class Scatter : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        ScatStart();
    }
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)window;
        (void)first;
        ScatShow(e.param(1), e.param(2));
        return StepResult::kPaced;
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        ScatFinish();
    }
    bool Key(TrainingEntry& e, int key, bool running) override {
        (void)running;
        if (key == Qt::Key_Up) {
            if (e.param(2) < kScatMaxCount) ++e.param(2);
            ShowCountInPanel();
            return true;
        }
        if (key == Qt::Key_Down) {
            if (e.param(2) > kScatMinCount) --e.param(2);
            ShowCountInPanel();
            return true;
        }
        return false;
    }

  private:
    // The panel's 表示数 box follows the arrow keys at once. A box with the focus is left alone:
    // the key goes on to it, and its own key release takes the count it shows and steps it, so
    // showing the new count first would step it twice.
    static void ShowCountInPanel() {
#if LUMETRA_HAVE_CONTROL_PANEL
        TMainWindow* w = MainWindow();
        if (!w || !w->controlPanel || w->controlPanel->Edt[0]->hasFocus()) return;
        w->controlPanel->ShowEditValue(0);
#endif
    }
};

}  // namespace

ScatGrid ScatGridFor(int32_t screenWidth, int32_t screenHeight) {
    ScatGrid g;
    g.cols = std::max<int32_t>(screenWidth / kScatCellSize, 0);
    g.rows = std::max<int32_t>(screenHeight / kScatCellSize, 0);
    g.offsetX = (screenWidth - g.cols * kScatCellSize) / 2;
    g.offsetY = (screenHeight - g.rows * kScatCellSize) / 2;
    return g;
}

size_t ParseScatWords(std::string_view bytes, std::vector<std::string>& words) {
    WordCursor in{bytes};
    std::string piece;
    while (static_cast<int32_t>(words.size()) < kScatMaxWords && ReadPiece(in, piece)) {
        std::string word = FirstWord(piece);
        if (word.empty()) break;
        words.push_back(std::move(word));
    }
    return words.size();
}

int32_t ScatCellsFor(size_t bytes) {
    return bytes > 12 ? 3 : bytes > 6 ? 2 : 1;
}

int32_t LoadScatWords(const std::string& storedFileName) {
    ScatWords.clear();
    ScatWordCount = 0;
    const FileRead read =
        storedFileName.empty()
            ? FileRead{}
            : ReadFileCapped(paths::Resolve(paths::Join(StartFolder, storedFileName)),
                             kScatFileMaxBytes);
    if (!read.HasBytes()) {
        host().MessageBox(sjis::ToUtf8(storedFileName), "データに異常があります！",
                          MsgIcon::Warning, MsgButtons::Ok);
        return 0;
    }
    ScatWordCount = ShownWordCount(ParseScatWords(read.bytes, ScatWords));
    return ScatWordCount;
}

int32_t CountScatWords(const std::filesystem::path& file) {
    const FileRead read = ReadFileCapped(paths::Resolve(file), kScatFileMaxBytes);
    if (!read.HasBytes()) return 0;
    std::vector<std::string> words;
    return ShownWordCount(ParseScatWords(read.bytes, words));
}

void ScatStart() {
    TrainingEntry& e = CurrentEntry();
    LoadScatWords(e.file);
    if (PeerSlots.OpenTrainingText && !PeerSlots.OpenTrainingText(UserData.UD_TEXT)) {
        TrainingRunning = 0;  // the reader has said why
        return;
    }
    SetReaderDirection(0);
    g_grid = ScatGridFor(ScreenWidth, ScreenHeight);
    ScatWordIndex = 0;
    fonts::InstallFontSubstitutions();
    SetupWriter(ScreenWidth / 32);
    ShowScreen(1);
    SeedRandom();
}

void ScatShow(int32_t content, int32_t count) {
    std::vector<int32_t> cells(static_cast<size_t>(g_grid.cols * g_grid.rows), -1);
    ScatLastDisplay.clear();

    std::array<std::array<char, kPhraseSlotSize>, kPhraseSlots> phrases{};
    if (content == 1) {
        for (auto& slot : phrases)
            if (TrainingText.ReadPhrase(slot) == 1) break;
        count = std::min(count, kPhraseSlots);
    }
    ClearScreen(kBackSurface);
    ScatKey = 10 + RandomBelow(90);

    const QFont font = ItemFont(content);
    const QFontMetrics metrics(font);
    QPainter p(&BackBuffer);
    p.setFont(font);
    for (int32_t i = 0; i < count; ++i) {
        std::string text;
        if (content == 0) {
            if (ScatWordIndex >= 0 && ScatWordIndex < ScatWordCount)
                text = ScatWords[static_cast<size_t>(ScatWordIndex)];
        } else if (content == 1) {
            text = phrases[static_cast<size_t>(i)].data();
        } else {
            text = std::to_string(i == 0 ? ScatKey : RandomBelow(ScatKey));
        }
        if (text.empty()) break;

        // A free run of cells in one row; a display that finds none gives up its other items.
        const int32_t span = ScatCellsFor(text.size());
        if (span > g_grid.cols || g_grid.rows < 1) break;
        int32_t cx = 0, cy = 0;
        bool placed = false;
        for (int32_t tries = 0; tries < kScatPlacementTries && !placed; ++tries) {
            cx = RandomBelow(g_grid.cols);
            cy = RandomBelow(g_grid.rows);
            if (g_grid.cols - cx < span) cx = g_grid.cols - span;
            placed = true;
            for (int32_t k = 0; k < span; ++k)
                if (CellColour(cells, cx + k, cy) != -1) placed = false;
        }
        if (!placed) break;

        // A colour unlike the items directly left and right of it.
        const int32_t left = CellColour(cells, cx - 1, cy);
        const int32_t right = CellColour(cells, cx + span, cy);
        int32_t c = RandomBelow(kColours);
        for (int32_t tries = 0; (c == left || c == right) && tries < 50; ++tries)
            c = RandomBelow(kColours);
        while (c == left || c == right) c = (c + 1) % kColours;
        for (int32_t k = 0; k < span; ++k)
            cells[static_cast<size_t>(cy * g_grid.cols + cx + k)] = c;

        const int32_t x = g_grid.offsetX + cx * kScatCellSize;
        const int32_t y = g_grid.offsetY + cy * kScatCellSize;
        SetTextColour(content == 0 ? c : kUserColour);
        p.setPen(TextColour());
        const int32_t dx = content == 0 ? 0 : 26;
        const QString shown = QString::fromStdString(sjis::ToUtf8(text));
        // A long phrase is drawn smaller rather than over its neighbours' cells.
        const int32_t room = span * kScatCellSize - dx - 2;
        const int32_t width = metrics.horizontalAdvance(shown);
        if (width > room) {
            QFont smaller = font;
            smaller.setPixelSize(std::max(12, font.pixelSize() * room / width));
            p.setFont(smaller);
            p.drawText(x + dx, y + 32 + QFontMetrics(smaller).ascent(), shown);
            p.setFont(font);
        } else {
            p.drawText(x + dx, y + 32 + metrics.ascent(), shown);
        }
        ScatLastDisplay.push_back({text, cx, cy, span, c});
        if (content == 0 && ++ScatWordIndex >= ScatWordCount) ScatWordIndex = 0;
    }
    p.end();

    ClearScreen(kScreenSurface);
    CopyToScreen(-1, 0, 0, 0);

    if (content == 2 && RandomBelow(5) == 3 && TrainingRunning) AskForTheLargest();
}

void ScatFinish() {
    SetTextColour(kUserColour);
    ScatWords.clear();
    ScatWordCount = 0;
    ScatWordIndex = 0;
    CallHook(PeerSlots.CloseTrainingText);
    SetReaderDirection(SavedDirection);
}

void RegisterScatter() {
    RegisterExercise(kKindScat, std::make_unique<Scatter>());
}

}  // namespace lumetra
