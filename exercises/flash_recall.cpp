/*
 * Flashes a random choice of words one after another, then asks for them in the same order and
 * compares the typed answers. FlashRecallRun does the whole exercise in one call; the waits inside
 * it handle messages, and that is how a click reaches FlashRecallClick and cuts a word short. The
 * chosen word numbers and the count of right answers are kept in FlashRecall, while the words
 * themselves stay in ScatWords until the run ends.
 */
#include "exercises/flash_recall.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <filesystem>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/timing/random_numbers.h"
#include "engine/timing/timing.h"
#include "exercises/kimorimi.h"
#include "exercises/levels.h"
#include "exercises/scatter.h"
#include "platform/fonts.h"
#include "platform/host.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"

namespace lumetra {

FlashRecallState FlashRecall;

namespace {

// The row number is the level, and a row gives the words shown, the right answers needed and the
// display time in ms. Level 20 shows 70 words for 2000 ms each and needs 65.
constexpr FlashLevelRow kLevelTable[31] = {
    {10, 10, 10000},                                   // 0: unused
    {10, 10, 10000}, {10, 10, 5000}, {10, 10, 3000},   // 1-3
    {20, 18, 5000},  {20, 18, 3000}, {20, 18, 2000},   // 4-6
    {30, 27, 5000},  {30, 27, 3000}, {30, 27, 2000},   // 7-9
    {40, 36, 5000},  {40, 36, 3000}, {40, 36, 2000},   // 10-12
    {50, 45, 5000},  {50, 45, 3000}, {50, 45, 2000},   // 13-15
    {60, 55, 5000},  {60, 55, 3000}, {60, 55, 1500},   // 16-18
    {70, 65, 3000},  {70, 65, 2000}, {70, 65, 1000},   // 19-21
    {80, 75, 2000},  {80, 75, 1000}, {80, 75, 500},    // 22-24
    {90, 85, 2000},  {90, 85, 1000}, {90, 90, 500},    // 25-27
    {100, 95, 1000}, {100, 95, 500}, {100, 100, 300},  // 28-30
};

void CountIn() {
    if (PeerSlots.StartSignal) {
        PeerSlots.StartSignal();
    } else {
        PlayEffectSlot(1);
        PumpWait(4500);
    }
}

// Waits until ms have passed on the training clock, the screen was clicked or the training
// stopped.
void WaitFlash(uint32_t ms) {
    Host& h = host();
    TrainingClock.Start();
    // The deadline only wakes the loop; the training clock decides when the time is up.
    const int64_t deadline = h.CountAfterMs(h.NowCount(), ms);
    for (;;) {
        h.ProcessMessages();
        if (!TrainingRunning || FlashRecall.clicked) return;
        if (TrainingClock.ElapsedMs() >= ms) return;
        h.WaitForMessages(deadline);
    }
}

// Picks the run's distinct words. A list shorter than the level asks for gives each word once.
void ChooseWords(int32_t wanted, int32_t available) {
    std::vector<int32_t>& chosen = FlashRecall.chosen;
    chosen.clear();
    const int32_t count = std::min(wanted, available);
    std::vector<bool> taken(static_cast<size_t>(available), false);
    while (static_cast<int32_t>(chosen.size()) < count) {
        if (!TrainingRunning) return;
        // A word already taken moves the draw on to the next free one, wrapping at the end: of 5
        // words with 3 and 4 taken, a draw of 3 gives 0. As count is at most available, a free
        // word is left and the search ends.
        int32_t d = RandomBelow(available);
        while (taken[static_cast<size_t>(d)]) d = d + 1 < available ? d + 1 : 0;
        taken[static_cast<size_t>(d)] = true;
        chosen.push_back(d);
    }
}

}  // namespace

FlashLevelRow FlashLevel(int32_t level) {
    // Levels outside the table use its nearest row: 0 becomes 1 and 45 becomes 30.
    return kLevelTable[std::clamp(level, 1, 30)];
}

void FlashWord(const std::string& word, uint32_t ms) {
    SetupWriter(15);
    ClearScreen(kBackSurface);
    if (fonts::ScreenFont* font = WriterFont()) {
        const int32_t c = font->CellSize();
        const QString text = QString::fromStdU16String(sjis::ToUtf16(word));
        const QList<uint> points = text.toUcs4();
        int32_t width = 0;
        // ASCII takes half a cell, other characters a full one. With a cell of 40, two letters and
        // one kanji are 80 wide and start at (640 - 80) / 2 = 280 on a 640 wide screen, before the
        // cell origin is subtracted.
        for (uint ch : points) width += ch < 0x80 ? c / 2 : c;
        const QRect origin = font->CellAt(0, 0);
        int32_t x = (ScreenWidth - width) / 2 - origin.left();
        const int32_t y = ScreenHeight / 2 - c / 2 - origin.top();
        QPainter p(&BackBuffer);
        for (uint ch : points) {
            font->Draw(p, x, y, static_cast<char32_t>(ch), TextColour());
            x += ch < 0x80 ? c / 2 : c;
        }
    }
    CopyToScreen(-1, 0, 0, 0);

    // Cleared once the word is on the screen, so an earlier click doesn't skip it.
    FlashRecall.clicked = false;
    WaitFlash(ms);
    ClearScreen(kBothSurfaces);
    RepaintScreen();
    PumpWait(500);
}

void FlashRecallClick() {
    FlashRecall.clicked = true;
}

void FlashRecallRun() {
    FlashRecallState& st = FlashRecall;
    TrainingEntry& e = CurrentEntry();
    const FlashLevelRow row = FlashLevel(e.param(1));
    const int32_t savedDirection = ReaderDirection();
    // The run uses direction 0; both ways out put the learner's own setting back.
    SetReaderDirection(0);

    const auto restore = [&] {
        std::error_code ec;
        std::filesystem::current_path(StartFolder, ec);
        ShowScreen(0);
        ClearScreen(kBothSurfaces);
        ScatWords.clear();
        SetReaderDirection(savedDirection);
    };

    const int32_t available = LoadScatWords(kFlashWordFile);
    if (available <= 0) {
        // The reader has warned; the loop must not start the exercise again.
        if (TrainingRunning) FinishTraining();
        SetReaderDirection(savedDirection);
        return;
    }
    fonts::InstallFontSubstitutions();
    SeedRandom();
    ChooseWords(row.words, available);
    const int32_t shown = static_cast<int32_t>(st.chosen.size());
    // With 50 words in the file, level 16 shows 50 instead of 60, and its goal of 55 drops to 50
    // so that it can still be reached.
    st.goal = std::min(row.goal, shown);

    ShowScreen(1);
    ClearScreen(kBothSurfaces);
    CountIn();
    for (int32_t d : st.chosen) {
        if (!TrainingRunning) break;
        FlashWord(ScatWords[static_cast<size_t>(d)], static_cast<uint32_t>(row.displayMs));
    }

    st.correctCount = 0;
    ShowBrainMessage(0, 0, st.goal);
    SetResultLine(3, 0, st.goal, 0, UserData.UD_IMAG);
    for (int32_t i = 0; i < shown && TrainingRunning; ++i) {
        TKimorimiWindow dialog(MainWindow(), 2);
        if (dialog.ShowModal()) {
            const std::string& right =
                ScatWords[static_cast<size_t>(st.chosen[static_cast<size_t>(i)])];
            // The typed text is converted to the encoding of the word list, and only an exact
            // match counts.
            if (sjis::FromUtf8(dialog.Text()) == right) {
                ++st.correctCount;
                PlayEffectSlot(7);  // PinPon
            } else {
                PlayEffectSlot(6);  // BuBuu
                host().MessageBox(sjis::ToUtf8(right), "正解確認", MsgIcon::None, MsgButtons::Ok);
            }
        } else {
            FinishTraining();
        }
        ShowBrainMessage(st.correctCount, i + 1, st.goal);
    }

    // The test for shown matters when no word was chosen: the goal is then 0 and would count as
    // reached.
    if (st.correctCount < st.goal || shown == 0) {
        SetResultLine(3, st.correctCount, st.goal, 0, UserData.UD_IMAG);
    } else {
        SetResultLine(3, st.correctCount, st.goal, e.param(1) == UserData.UD_IMAG ? 1 : 0,
                      UserData.UD_IMAG);
        LevelUp(kLevelFlashRecall);
    }
    // Closing the dialog without an answer has already finished the training, so it is not
    // finished twice.
    if (TrainingRunning) FinishTraining();
    restore();
}

}  // namespace lumetra
