// The tools window's script list and line editor, driven by mouse presses on the row labels and
// keys in the editor's controls, on the offscreen platform with the simulated host.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "engine/timing/timing.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "tests/gui/training_sandbox.h"
#include "tools/tools_window.h"

namespace lumetra {
namespace {

// Builds small scripts, puts them into a real tools window and works the list and the line editor
// with synthetic mouse, key and input method events. The fixture's SetScript fills the script
// slots and redraws the list; Edit opens the editor on a visible row, and Choose, Type and Compose
// change its controls. The tests then compare the script slots, the window's state and the row
// labels, which must agree after a commit, a scroll or a cancel. The host and the global
// TrainingRunning are shared with the window, so the fixture sets them before each test and clears
// them afterwards.
ScriptLine Line(int32_t command, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1,
                const std::string& utf8Text = {}) {
    ScriptLine l;
    l.command = command;
    l.numbers = {a, b, c, d};
    l.text = sjis::FromUtf8(utf8Text);
    return l;
}

// The arguments stand in the order of the four number slots, so pace comes before measures
// although its box is not a text field. Commands with a single value use slot 0, and -1 marks a
// slot without a value.
ScriptLine Metronome(int32_t tempo, int32_t beats, int32_t pace, int32_t measures) {
    return Line(kCmdMTRN, tempo, beats, pace, measures);
}

class ToolsEditorTest : public ::testing::Test {
  protected:
    // The host and the sandbox are in place before the window is built, so its construction
    // already runs against them. The window has a fixed size because the tests compare absolute
    // pixel positions.
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_tools_editor_");
        TrainingRunning = 0;
        window = std::make_unique<TToolsWindow>(QRect(0, 0, 1024, 768));
        window->show();
        window->SelectTool(kToolScript);
    }

    // The window goes first, while its host and sandbox folder still exist. TrainingRunning is a
    // global that some tests leave at 1, so it is cleared here for the next one.
    void TearDown() override {
        window.reset();
        TrainingRunning = 0;
        SetHost(nullptr);
        sandbox.reset();
    }

    // The script: these lines, then "END_"; the list at its top.
    void SetScript(const std::vector<ScriptLine>& lines) {
        MetronomeScript& s = window->Script();
        // Clearing first empties the slots behind a shorter script; the tests rely on that when
        // they expect the slot after "END_" to be empty.
        s.ClearScript();
        // There is no bounds check, and "END_" needs a slot of its own, so at most kScriptSlots -
        // 1 lines may be passed.
        for (size_t i = 0; i < lines.size(); ++i) s.lines[i] = lines[i];
        s.TerminateScript();
        s.NormaliseScript();
        // Scroll position and selection are written straight into the state, so the labels show
        // the new script only after DrawList. An open editor is not closed here, which is why
        // several loops press Escape before their next script.
        window->State().scrollTop = 0;
        window->State().selectedRow = 0;
        window->DrawList();
    }
    // n "MTRN" lines whose tempo is 100 + their index.
    void SetLongScript(int n) {
        std::vector<ScriptLine> lines;
        for (int i = 0; i < n; ++i) lines.push_back(Metronome(100 + i, 1, 0, 10));
        SetScript(lines);
    }

    // The labels are numbered row by row with five to a row: row 2, column 4 is lblList14. Callers
    // use the result unchecked, so the row must be 0 to 7 and the column 0 to 4.
    QLabel* Label(int row, int column) const {
        return window->findChild<QLabel*>(QStringLiteral("lblList%1").arg(row * 5 + column));
    }
    // The label's text when it is shown, nullopt when hidden.
    std::optional<QString> Shown(int row, int column) const {
        QLabel* l = Label(row, column);
        if (l->isHidden()) return std::nullopt;
        return l->text();
    }
    // The index counts from the start of the script, not from the first visible row: with
    // scrollTop at 1, row 7 of the list is At(8).
    const ScriptLine& At(int i) { return window->Script().lines[static_cast<size_t>(i)]; }

    // The row is the visible one, and a press without a release is enough for the list to react.
    void Press(int row, Qt::KeyboardModifiers mods = Qt::NoModifier, int column = 0) {
        QTest::mousePress(Label(row, column), Qt::LeftButton, mods);
    }
    // Opens the editor on a row, as Shift and a press on its label do.
    void Edit(int row) {
        Press(row, Qt::ShiftModifier);
        // A failed ASSERT leaves just this helper; the calling test goes on with the editor
        // closed.
        ASSERT_TRUE(window->LineEditorOpen());
    }
    // Picks the command with the keyboard, as the learner does in the closed list.
    void Choose(int32_t command) {
        // Home and then command times Down works because an item's index equals its command code.
        // The selection passes through the commands in between, so the boxes are refilled on the
        // way and their final values must come from the line, not from what the last command
        // showed.
        QTest::keyClick(window->cmbMTR1, Qt::Key_Home);
        for (int32_t i = 0; i < command; ++i) QTest::keyClick(window->cmbMTR1, Qt::Key_Down);
        ASSERT_EQ(window->cmbMTR1->currentIndex(), command);
    }
    // The characters go in as single key events, so the box's own input rules apply. An empty text
    // sends no keys and leaves the box empty.
    void Type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    // Japanese text arrives from the input method as a committed string.
    void Compose(QLineEdit* box, const QString& text) {
        // The text is added at the cursor without clearing the box, so it can follow keys sent by
        // Type. sendEvent delivers at once, which lets the event live on the stack.
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(box, &e);
    }
    // The command list stands for the whole editor, as it is shown for all commands. On row r it
    // is expected at 268 + 28 * r.
    int EditorTop() const { return window->cmbMTR1->y(); }

    SimulatedHost sim;
    // Optional, so that the sandbox can be created in SetUp after the host is set and dropped in
    // TearDown after the window.
    std::optional<TrainingSandbox> sandbox;
    std::unique_ptr<TToolsWindow> window;
};

TEST_F(ToolsEditorTest, NewScriptGetsAMetronomeLineAndANewEnd) {
    SetScript({});
    Edit(0);
    EXPECT_EQ(window->cmbMTR1->currentIndex(), kCmdEND_);
    EXPECT_TRUE(window->edtTempo->isHidden());
    // Opening the editor is enough to mark the script as modified; nothing has been changed yet.
    EXPECT_EQ(window->Script().modified, 1);

    Choose(kCmdMTRN);
    // The "END_" line has no values to offer, so the metronome starts from its defaults.
    EXPECT_EQ(window->edtTempo->text(), "60");
    EXPECT_EQ(window->edtRythm->text(), "1");
    EXPECT_EQ(window->edtTimes->text(), "30");
    EXPECT_EQ(window->cmbPace->currentIndex(), 0);
    EXPECT_FALSE(window->edtTempo->isHidden());
    EXPECT_TRUE(window->edtMessage->isHidden());

    QTest::keyClick(window->edtTempo, Qt::Key_Return);
    EXPECT_EQ(At(0).command, kCmdMTRN);
    // Pace sits in slot 2, so the 30 measures are the last number.
    EXPECT_EQ(At(0).numbers, (std::array<int32_t, 4>{60, 1, 0, 30}));
    // The metronome has overwritten the old "END_" in slot 0, so the commit must write a new one
    // behind it or the script would have no end.
    EXPECT_EQ(At(1).command, kCmdEND_);
    EXPECT_TRUE(At(2).Empty());
    // 1 beat x 30 measures x 60 / 60 is 30 s, and the metronome line counts 2 s more. The label
    // shows minutes, and a part of a minute is not simply dropped: 32 s gives 1.
    EXPECT_EQ(window->lblTotalTime->text(), "1");  // 32 seconds
    // The editor moved on to the new "END_" line; the committed row shows its values.
    EXPECT_TRUE(window->LineEditorOpen());
    EXPECT_EQ(window->State().selectedRow, 1);
    EXPECT_EQ(EditorTop(), 268 + 28);
    EXPECT_EQ(window->cmbMTR1->currentIndex(), kCmdEND_);
    EXPECT_EQ(Shown(0, 0), "メトロノーム");
    EXPECT_EQ(Shown(0, 1), "60");
    EXPECT_EQ(Shown(0, 2), "1");
    EXPECT_EQ(Shown(0, 4), "30");
    EXPECT_TRUE(Label(1, 0)->isHidden());  // under the editor

    // Enter on "END_" closes the editor and goes back to the top.
    QTest::keyClick(window->cmbMTR1, Qt::Key_Return);
    EXPECT_FALSE(window->LineEditorOpen());
    EXPECT_EQ(window->State().selectedRow, 0);
    EXPECT_EQ(Shown(1, 0), "－－－");
}

TEST_F(ToolsEditorTest, ChangingTheCommandFillsTheBoxesFromTheLineWithinTheirRanges) {
    struct Case {
        const char* name;
        ScriptLine line;
        int32_t choose;
        // No value means that the box has to be hidden for the chosen command.
        std::optional<QString> tempo, beats, measures;
        bool message;
    };
    // The number in slot 0 is carried over if the new command accepts it. 300 seconds is no valid
    // tempo and becomes 60, 120 is valid both as tempo and as seconds, and the reading check
    // accepts 2400.
    const std::vector<Case> cases = {
        {"timer300ToMetronome", Line(kCmdT_BP, 300), kCmdMTRN, "60", "1", "30", false},
        {"metronomeKeepsItsValues", Metronome(120, 4, 1, 20), kCmdMTRN, "120", "4", "20", false},
        {"metronomeToTimer", Metronome(120, 4, 1, 20), kCmdT_NB, "120", {}, {}, false},
        {"timer2400ToReadingCheck", Line(kCmdT_BP, 2400), kCmdRDSP, "2400", {}, {}, false},
        {"metronomeToStopDialog", Metronome(120, 4, 1, 20), kCmdSTPD, {}, {}, {}, true},
        {"timerToSwitch", Line(kCmdT_BP, 300), kCmdM_OF, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScript({c.line});
        Edit(0);
        Choose(c.choose);
        const auto shown = [](QLineEdit* box) -> std::optional<QString> {
            if (box->isHidden()) return std::nullopt;
            return box->text();
        };
        EXPECT_EQ(shown(window->edtTempo), c.tempo);
        EXPECT_EQ(shown(window->edtRythm), c.beats);
        EXPECT_EQ(shown(window->edtTimes), c.measures);
        // The pace list has no column in the table: it is shown exactly when the beats box is.
        EXPECT_EQ(window->cmbPace->isHidden(), !c.beats.has_value());
        EXPECT_EQ(window->edtMessage->isHidden(), !c.message);
        if (c.choose == kCmdMTRN) {
            // The metronome line in the table has pace 1, which must survive; a timer line has no
            // pace, so the first entry is chosen.
            EXPECT_EQ(window->cmbPace->currentIndex(), c.line.command == kCmdMTRN ? 1 : 0);
        }
        QTest::keyClick(window->cmbMTR1, Qt::Key_Escape);
        EXPECT_FALSE(window->LineEditorOpen());
        EXPECT_EQ(At(0).numbers, c.line.numbers);  // Escape writes nothing back
    }
}

TEST_F(ToolsEditorTest, CommittedNumbersOutsideTheirRangesKeepThePreviousOnes) {
    struct Case {
        const char* name;
        ScriptLine line;
        // A null pointer leaves the box as the editor filled it, while an empty string clears it;
        // the two give different results on commit.
        const char *tempo, *beats, *measures;
        std::array<int32_t, 4> expected;
    };
    // The values sit close to the limits: 1200 seconds is taken and 1500 refused, 8 beats and 240
    // measures are taken, 9 and 241 refused. An empty box is not treated as out of range: it gives
    // 60, not the previous 300.
    const std::vector<Case> cases = {
        {"seconds1500Refused", Line(kCmdT_BP, 300), "1500", nullptr, nullptr, {300, -1, -1, -1}},
        {"seconds1200Taken", Line(kCmdT_BP, 300), "1200", nullptr, nullptr, {1200, -1, -1, -1}},
        {"seconds9Refused", Line(kCmdSMSP, 90), "9", nullptr, nullptr, {90, -1, -1, -1}},
        {"emptySecondsAre60", Line(kCmdT_NB, 300), "", nullptr, nullptr, {60, -1, -1, -1}},
        {"tempo250Refused", Metronome(120, 4, 1, 20), "250", "9", "241", {120, 4, 1, 20}},
        {"metronomeTaken", Metronome(120, 4, 1, 20), "10", "8", "240", {10, 8, 1, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScript({c.line, Line(kCmdM_ON)});
        Edit(0);
        Type(window->edtTempo, c.tempo);
        if (c.beats) Type(window->edtRythm, c.beats);
        if (c.measures) Type(window->edtTimes, c.measures);
        // Seconds and tempo share one box and slot 0, so the same keys serve timers and
        // metronomes. Return moves on to the next line even when the numbers were refused.
        QTest::keyClick(window->edtTempo, Qt::Key_Return);
        EXPECT_EQ(At(0).numbers, c.expected);
        EXPECT_EQ(window->State().selectedRow, 1);
    }
}

TEST_F(ToolsEditorTest, ShiftDeleteRemovesTheLineAndEditsTheFollowingOne) {
    SetScript({Metronome(100, 2, 1, 10), Line(kCmdT_BP, 120), Line(kCmdM_ON)});
    Edit(1);
    // The key goes to a text box on purpose: Shift and Delete must reach the editor and not just
    // delete text in the box.
    QTest::keyClick(window->edtTempo, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(At(0).numbers[0], 100);
    EXPECT_EQ(At(1).command, kCmdM_ON);
    EXPECT_EQ(At(2).command, kCmdEND_);
    EXPECT_TRUE(At(3).Empty());
    // Three lines and "END_" filled slots 0 to 3; after the deletion "END_" is in slot 2, and
    // endIndex has to follow it.
    EXPECT_EQ(window->Script().endIndex, 2);
    EXPECT_TRUE(window->LineEditorOpen());
    EXPECT_EQ(window->State().selectedRow, 1);
    EXPECT_EQ(window->cmbMTR1->currentIndex(), kCmdM_ON);
    // The editor stays on row 1 but now holds the switch command that moved up, which has no
    // number.
    EXPECT_TRUE(window->edtTempo->isHidden());
    EXPECT_EQ(Shown(2, 0), "－－－");
    EXPECT_EQ(Shown(3, 0), std::nullopt);
}

TEST_F(ToolsEditorTest, EndAndUnknownLinesCannotBeDeleted) {
    // The numbers are there to show that a commit keeps them, even though no item of the command
    // list stands for this line.
    ScriptLine unknown = Line(kCmdUnknown, 5, 5, -1, -1);
    // Row 0 is the unknown line and row 1 is "END_".
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        SetScript({unknown});
        Edit(row);
        QTest::keyClick(window->cmbMTR1, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(At(0).command, kCmdUnknown);
        EXPECT_EQ(At(1).command, kCmdEND_);
        // Committing an unknown line, which the command list cannot show, leaves it as it was.
        QTest::keyClick(window->cmbMTR1, Qt::Key_Return);
        EXPECT_EQ(At(0).command, kCmdUnknown);
        EXPECT_EQ(At(0).numbers, unknown.numbers);
        // Return on row 0 has moved the editor to "END_"; it has to be closed before the next
        // round sets its script.
        QTest::keyClick(window->cmbMTR1, Qt::Key_Escape);
    }
}

TEST_F(ToolsEditorTest, ShiftInsertCopiesTheLineAndPushesTheRestDown) {
    SetScript({Metronome(100, 2, 1, 10), Line(kCmdT_BP, 120)});
    Edit(0);
    QTest::keyClick(window->cmbMTR1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(At(0).numbers, (std::array<int32_t, 4>{100, 2, 1, 10}));
    // The timer has moved from slot 1 to slot 2 and "END_" from 2 to 3, with the copy in between.
    // The editor stays on the first of the two equal lines.
    EXPECT_EQ(At(1).numbers, (std::array<int32_t, 4>{100, 2, 1, 10}));
    EXPECT_EQ(At(2).command, kCmdT_BP);
    EXPECT_EQ(At(3).command, kCmdEND_);
    EXPECT_TRUE(window->LineEditorOpen());
    EXPECT_EQ(window->State().selectedRow, 0);
    EXPECT_EQ(window->edtTempo->text(), "100");
    EXPECT_EQ(Shown(1, 1), "100");
}

TEST_F(ToolsEditorTest, ShiftInsertIsRefusedOnEndAndInAFullScript) {
    SetScript({Line(kCmdM_ON)});
    Edit(1);
    QTest::keyClick(window->cmbMTR1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(At(1).command, kCmdEND_);
    EXPECT_TRUE(At(2).Empty());
    QTest::keyClick(window->cmbMTR1, Qt::Key_Escape);

    SetLongScript(kScriptSlots - 1);  // "END_" in the last slot
    ASSERT_EQ(At(kScriptSlots - 1).command, kCmdEND_);
    Edit(0);
    QTest::keyClick(window->cmbMTR1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(At(1).numbers[0], 101);
    EXPECT_EQ(At(kScriptSlots - 1).command, kCmdEND_);
}

TEST_F(ToolsEditorTest, EnterOnTheLastRowScrollsByOneLine) {
    SetLongScript(20);
    // Row 7 is the last of the eight visible rows, so the editor has no row below it to move to.
    Edit(7);
    EXPECT_EQ(EditorTop(), 268 + 7 * 28);
    QTest::keyClick(window->edtTimes, Qt::Key_Return);
    // The list moves under the editor instead: the row stays 7 while the line goes from 7 to 8,
    // hence tempo 108 in the box and 101 in the top row.
    EXPECT_EQ(window->State().scrollTop, 1);
    EXPECT_EQ(window->State().selectedRow, 7);
    EXPECT_EQ(window->scbMLIST->value(), 1);
    EXPECT_EQ(EditorTop(), 268 + 7 * 28);
    EXPECT_EQ(window->edtTempo->text(), "108");
    EXPECT_EQ(Shown(0, 1), "101");
    EXPECT_EQ(Shown(6, 1), "107");
}

TEST_F(ToolsEditorTest, EscapeOnTheEndLineGoesBackToTheTop) {
    SetLongScript(20);
    QTest::keyClick(window->scbMLIST, Qt::Key_End);
    ASSERT_EQ(window->State().scrollTop, 13);
    EXPECT_EQ(Shown(7, 0), "－－－");
    Edit(7);
    QTest::keyClick(window->cmbMTR1, Qt::Key_Escape);
    EXPECT_FALSE(window->LineEditorOpen());
    EXPECT_EQ(window->State().scrollTop, 0);
    EXPECT_EQ(window->State().selectedRow, 0);
    EXPECT_EQ(window->scbMLIST->value(), 0);
    // The marker sits 7 pixels below the top of its row, so row 0 puts it at 275.
    EXPECT_EQ(window->IndiCM->geometry(), QRect(68, 275, 10, 10));
    EXPECT_FALSE(window->IndiCM->isHidden());
    EXPECT_EQ(Shown(0, 1), "100");

    // Escape on another line keeps the place.
    QTest::keyClick(window->scbMLIST, Qt::Key_Down);
    Edit(3);
    QTest::keyClick(window->edtTempo, Qt::Key_Escape);
    EXPECT_EQ(window->State().scrollTop, 1);
    EXPECT_EQ(window->State().selectedRow, 3);
    EXPECT_EQ(window->IndiCM->geometry(), QRect(68, 275 + 3 * 28, 10, 10));
}

TEST_F(ToolsEditorTest, RowsShowOnlyWhatTheLineHas) {
    // One line of each kind: all four numbers, one number, none, and a command the program does
    // not know.
    SetScript({Metronome(60, 4, 2, 30), Line(kCmdT_BP, 90), Line(kCmdM_ON),
               Line(kCmdUnknown, 7, -1, -1, -1)});
    EXPECT_EQ(Shown(0, 0), "メトロノーム");
    EXPECT_EQ(Shown(0, 1), "60");
    EXPECT_EQ(Shown(0, 2), "4");
    // The pace is stored as an index and shown as a short text, here "2L" for index 2.
    EXPECT_EQ(Shown(0, 3), "2L");
    EXPECT_EQ(Shown(0, 4), "30");
    EXPECT_EQ(Shown(1, 0), "タイマー（合図あり）");
    EXPECT_EQ(Shown(1, 1), "90");
    // Columns without a value are hidden rather than emptied, which is why nullopt is expected and
    // not an empty string.
    for (int c : {2, 3, 4}) EXPECT_EQ(Shown(1, c), std::nullopt);
    EXPECT_EQ(Shown(2, 0), "MTR:メッセージオン");
    for (int c : {1, 2, 3, 4}) EXPECT_EQ(Shown(2, c), std::nullopt);
    EXPECT_EQ(Shown(3, 0), "（不明なコマンド）");
    // An unknown command still shows the number it carries, so the learner can see that the line
    // is not empty.
    EXPECT_EQ(Shown(3, 1), "7");
    EXPECT_EQ(Shown(4, 0), "－－－");
    for (int r = 5; r < 8; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(Shown(r, c), std::nullopt) << r << "," << c;
    // 4 x 30 x 60 / 60 + 2 = 122 s, and 95 s of the timer: 217 s.
    EXPECT_EQ(window->lblTotalTime->text(), "4");

    // The command label is 20 high and starts one pixel lower than the other columns, which are 24
    // high. It ends at 84 + 192 = 276, short of the rule.
    const QLabel* command = Label(2, 0);
    // As wide as the room up to the rule after the command column (x 278).
    EXPECT_EQ(command->geometry(), QRect(84, 269 + 2 * 28, 192, 20));
    // This label is hidden, as the line has no measures; its place is still fixed by row and
    // column.
    EXPECT_EQ(Label(2, 4)->geometry(), QRect(468, 268 + 2 * 28, 35, 24));
    EXPECT_EQ(command->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ToolsEditorTest, ScrollBarCoversTheLinesBeyondTheEighth) {
    struct Case {
        int lines;  // before "END_"
        int maximum;
        bool enabled;
    };
    // The maximum is lines + 1 for "END_" less 8 rows, and not below 0: 7 gives 0, 8 gives 1, 20
    // gives 13. At 0 there is nothing to scroll and the bar is disabled.
    for (const Case c :
         {Case{0, 0, false}, Case{7, 0, false}, Case{8, 1, true}, Case{20, 13, true}}) {
        SCOPED_TRACE(c.lines);
        SetLongScript(c.lines);
        EXPECT_EQ(window->scbMLIST->maximum(), c.maximum);
        EXPECT_EQ(window->scbMLIST->isEnabled(), c.enabled);
    }
    // The learner's scrolling moves the rows.
    QTest::keyClick(window->scbMLIST, Qt::Key_Down);
    QTest::keyClick(window->scbMLIST, Qt::Key_Down);
    // The 20 lines of the last case are still loaded; of the cases above, it is the one with room
    // for two steps.
    EXPECT_EQ(window->State().scrollTop, 2);
    EXPECT_EQ(Shown(0, 1), "102");
}

TEST_F(ToolsEditorTest, ScrollingFromAnotherToolChoosesTheScriptAndCommitsTheEditor) {
    SetLongScript(20);
    Edit(2);
    Type(window->edtTempo, "77");
    QTest::keyClick(window->scbMLIST, Qt::Key_Down);
    EXPECT_FALSE(window->LineEditorOpen());
    EXPECT_EQ(At(2).numbers[0], 77);  // written back into its own line
    EXPECT_EQ(window->State().scrollTop, 1);
    EXPECT_EQ(Shown(1, 1), "77");

    window->SelectTool(kToolMetronome);
    QTest::keyClick(window->scbMLIST, Qt::Key_PageDown);
    EXPECT_EQ(window->State().mode, kToolScript);
    // A page is eight rows, and the list continues from where it was: 1 + 8 = 9. Scrolling from
    // another tool does not go back to the top, unlike a press on a row.
    EXPECT_EQ(window->State().scrollTop, 9);

    // While a training runs in another mode the list stays.
    window->SelectTool(kToolMetronome);
    TrainingRunning = 1;
    QTest::keyClick(window->scbMLIST, Qt::Key_Down);
    // Without a training, the same key switched the mode to the script a moment ago.
    EXPECT_EQ(window->State().mode, kToolMetronome);
}

TEST_F(ToolsEditorTest, PressOnAMetronomeLineMakesItTheCurrentMetronome) {
    SetScript({Line(kCmdM_ON), Metronome(90, 2, 1, 12)});
    // Column 3 is the pace; a press on a value column selects the line just as one on the command
    // does. Without Shift the line is selected and the editor stays closed.
    Press(1, Qt::NoModifier, 3);
    EXPECT_FALSE(window->LineEditorOpen());
    EXPECT_EQ(window->State().selectedRow, 1);
    EXPECT_EQ(window->IndiCM->geometry(), QRect(68, 275 + 28, 10, 10));
    EXPECT_FALSE(window->IndiCM->isHidden());
    // The line's four numbers are copied into the state, and the metronome's own labels follow
    // them.
    EXPECT_EQ(window->State().tempo, 90);
    EXPECT_EQ(window->State().beats, 2);
    EXPECT_EQ(window->State().pace, 1);
    EXPECT_EQ(window->State().measures, 12);
    EXPECT_EQ(window->CTempo->text(), "90");
    EXPECT_EQ(window->CRythm->text(), "2");
    EXPECT_EQ(window->CTimes0->text(), "12");
    EXPECT_EQ(window->CTime->text(), "16");  // 12 x 2 x 60 / 90
}

TEST_F(ToolsEditorTest, PressWhileEditingCommitsAndMovesTheEditor) {
    SetScript({Metronome(100, 2, 1, 10), Line(kCmdT_BP, 120)});
    Edit(0);
    Type(window->edtTempo, "90");
    // No Shift is needed here: while the editor is open, a plain press moves it to the pressed
    // row. The press is on a value column, which makes no difference.
    Press(1, Qt::NoModifier, 1);
    EXPECT_EQ(At(0).numbers[0], 90);
    EXPECT_TRUE(window->LineEditorOpen());
    EXPECT_EQ(window->State().selectedRow, 1);
    EXPECT_EQ(window->edtTempo->text(), "120");
    EXPECT_EQ(Shown(0, 1), "90");
    // The marker is hidden while the editor is open.
    EXPECT_TRUE(window->IndiCM->isHidden());
}

TEST_F(ToolsEditorTest, PressFromAnotherToolChoosesTheScriptAtItsTop) {
    SetLongScript(20);
    QTest::keyClick(window->scbMLIST, Qt::Key_PageDown);
    window->SelectTool(kToolStopwatch);
    Press(4, Qt::ShiftModifier);
    EXPECT_EQ(window->State().mode, kToolScript);
    EXPECT_EQ(window->State().scrollTop, 0);
    EXPECT_EQ(window->edtTempo->text(), "104");
}

TEST_F(ToolsEditorTest, NothingHappensWhileATrainingRuns) {
    SetScript({Metronome(100, 2, 1, 10)});
    TrainingRunning = 1;
    Press(0, Qt::ShiftModifier);
    Press(0);
    EXPECT_FALSE(window->LineEditorOpen());
    // 60 is the tempo from before any line was chosen; a press that got through would have made it
    // 100.
    EXPECT_EQ(window->State().tempo, 60);
    // Opening the editor sets modified to 1, so 0 shows that the press with Shift was ignored as
    // well.
    EXPECT_EQ(window->Script().modified, 0);
}

TEST_F(ToolsEditorTest, ALongStopMessageOpensAtItsStart) {
    const std::string message =
        "ここで一度止まって、読んだ内容を思い出してから、次へ進んでください";
    SetScript({Line(kCmdSTPD, -1, -1, -1, -1, message)});
    Edit(0);
    ASSERT_FALSE(window->edtMessage->isHidden());
    EXPECT_EQ(window->edtMessage->text().toStdString(), message);
    // Setting the text of a QLineEdit leaves the cursor at its end, which would show the tail of a
    // long message, so the editor has to move it back.
    EXPECT_EQ(window->edtMessage->cursorPosition(), 0);
}

TEST_F(ToolsEditorTest, StopMessageIsCutToWhatTheFileCarries) {
    struct Case {
        const char* name;
        QString keys;      // typed on the keyboard
        QString composed;  // then committed by the input method
        QString stored;
    };
    // Each of these characters takes two bytes in Shift_JIS, so the 40 make 80 bytes.
    const QString a40 = QString(40, QChar(u'あ'));
    // The limit is 81 bytes. "a" and 40 characters fit exactly. With "ab" in front, the 40th would
    // take bytes 81 and 82, so it is dropped whole and 80 bytes remain. 300 characters are cut to
    // 40, which is 80 bytes.
    const std::vector<Case> cases = {
        {"short", "Stop1", "止まって下さい", "Stop1止まって下さい"},
        {"81BytesKept", "a", a40, "a" + a40},
        {"cutBeforeAHalfCharacter", "ab", QString(50, QChar(u'あ')),
         "ab" + QString(39, QChar(u'あ'))},
        {"over255Bytes", "", QString(300, QChar(u'い')), QString(40, QChar(u'い'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScript({Line(kCmdSTPD)});
        Edit(0);
        ASSERT_FALSE(window->edtMessage->isHidden());
        Type(window->edtMessage, c.keys);
        Compose(window->edtMessage, c.composed);
        // The box itself accepts the full text; the cut happens when Return commits the line.
        ASSERT_EQ(window->edtMessage->text(), c.keys + c.composed);
        QTest::keyClick(window->edtMessage, Qt::Key_Return);
        EXPECT_EQ(QString::fromStdString(sjis::ToUtf8(At(0).text)), c.stored);

        // Saved and read back, the message is still one line.
        const auto file = sandbox->folder / "message.mt6";
        ASSERT_TRUE(window->Script().SaveScript(file));
        MetronomeScript loaded;
        loaded.LoadScript(file);
        EXPECT_EQ(loaded.lines[0].command, kCmdSTPD);
        EXPECT_EQ(loaded.lines[0].text, At(0).text);
        // A message that spilled over its line in the file would have put something else here
        // instead of "END_".
        EXPECT_EQ(loaded.lines[1].command, kCmdEND_);

        // Return has moved the editor to the "END_" row; it is closed so that Edit(0) opens the
        // stored message anew.
        QTest::keyClick(window->cmbMTR1, Qt::Key_Escape);
        // Opening it again shows the message.
        Edit(0);
        EXPECT_EQ(window->edtMessage->text(), c.stored);
        QTest::keyClick(window->cmbMTR1, Qt::Key_Escape);
    }
}

// The pixels text takes in f, ink included.
int TextWidth(const QFont& f, const QString& text) {
    // The advance is how far the pen moves, but the ink of the last character can reach further.
    // right() is the last pixel inside the rectangle, so one is added to get a width.
    const QFontMetrics m(f);
    return std::max(m.horizontalAdvance(text), m.boundingRect(text).right() + 1);
}

// Where a command text does not fit at 12 points it may be drawn a little smaller, never cut.
void ExpectWholeText(const QFont& f, const QString& text, int room) {
    EXPECT_LE(TextWidth(f, text), room) << f.family().toStdString() << " " << f.pixelSize();
    // The copy keeps family and weight, so the widths differ by size alone. If the text fits at 16
    // pixels it must be drawn at 16, which rules out needless shrinking; otherwise 12 is the
    // smallest size allowed.
    QFont full = f;
    full.setPixelSize(16);
    if (TextWidth(full, text) <= room)
        EXPECT_EQ(f.pixelSize(), 16);
    else
        EXPECT_GE(f.pixelSize(), 12);
}

// The options an item of the open list is drawn with: its text and font.
void ItemOption(QStyleOptionViewItem& opt, const QModelIndex& index) {
    // initStyleOption is protected in QStyledItemDelegate; the using declaration makes it callable
    // from outside.
    struct Delegate : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    };
    Delegate().initStyleOption(&opt, index);
}

TEST_F(ToolsEditorTest, EveryCommandTextIsShownWholeInTheListTheEditorAndItsOpenList) {
    QComboBox* list = window->cmbMTR1;
    for (int32_t command = 0; command < kScriptCommandCount; ++command) {
        const QString item = list->itemText(command);
        SCOPED_TRACE(item.toStdString());
        // SetScript adds "END_" by itself, so that command is tested with an empty script, where
        // it lands in row 0.
        SetScript(command == kCmdEND_ ? std::vector<ScriptLine>{}
                                      : std::vector<ScriptLine>{Line(command)});
        QLabel* label = Label(0, 0);
        // The list shows "END_" as dashes, while the editor shows the item's own text, so the two
        // checks below measure different strings.
        const QString shown = command == kCmdEND_ ? QString("－－－") : item;
        ASSERT_EQ(Shown(0, 0), shown);
        {
            SCOPED_TRACE("list");
            ExpectWholeText(label->font(), shown, label->contentsRect().width());
        }
        EXPECT_EQ(label->x(), 84);

        Edit(0);
        ASSERT_EQ(list->currentIndex(), command);
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.subControls = QStyle::SC_All;
        opt.currentText = item;
        // The style is asked for the text field because the frame and the arrow take part of the
        // list's width; the check leaves two more pixels free.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                          QStyle::SC_ComboBoxEditField, list);
        {
            SCOPED_TRACE("closed editor");
            ExpectWholeText(list->font(), item, field.width() - 2);
        }
        EXPECT_TRUE(list->font().bold());
        // The open message box keeps clear of the list.
        if (!window->edtMessage->isHidden())
            EXPECT_LT(list->geometry().right(), window->edtMessage->x());
        QTest::keyClick(list, Qt::Key_Escape);
    }

    SetScript({Line(kCmdPGSP)});
    Edit(0);
    // The list has to be open before its items are measured, since visualRect depends on the
    // laid-out view.
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    // The items are measured as a plain item delegate draws them.
    ASSERT_NE(qobject_cast<QStyledItemDelegate*>(view->itemDelegate()), nullptr);
    for (int i = 0; i < list->count(); ++i) {
        const QModelIndex index = view->model()->index(i, 0);
        SCOPED_TRACE(index.data().toString().toStdString());
        QStyleOptionViewItem opt;
        opt.initFrom(view);
        opt.font = view->font();
        opt.rect = view->visualRect(index);
        // This comes after the view's font is set, because the delegate starts from that font and
        // applies what the item itself asks for.
        ItemOption(opt, index);
        EXPECT_EQ(opt.font.pixelSize(), 16);
        EXPECT_TRUE(opt.font.bold());
        // The style elides a text whose advance exceeds its text room less the margins; the
        // ink is clipped at the item.
        const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, view) + 1;
        EXPECT_LE(QFontMetrics(opt.font).horizontalAdvance(opt.text), text.width() - 2 * margin);
        EXPECT_LE(TextWidth(opt.font, opt.text), opt.rect.width());
        // The item must also end inside the viewport, or its right edge would be cut off there
        // although the text fits the item.
        EXPECT_LT(opt.rect.right(), view->viewport()->width());
    }
    list->hidePopup();
}

TEST_F(ToolsEditorTest, EditorControlsCarryTheirTagsAndLook) {
    struct Case {
        QWidget* widget;
        int tag;
        QRect place;  // on row 0
    };
    // No editor has been opened yet, so the controls are hidden at their places for row 0. The
    // message box starts at 244, inside the command list's 82 to 275; the list therefore has to be
    // narrower while the message box is open, as the test of the command texts expects.
    for (const Case& c : {Case{window->edtTempo, 7, QRect(303, 268, 37, 24)},
                          Case{window->edtRythm, 8, QRect(357, 268, 16, 24)},
                          Case{window->edtTimes, 9, QRect(468, 268, 37, 24)},
                          // Up to the rule after the command column (x 278).
                          Case{window->cmbMTR1, 10, QRect(82, 268, 194, 24)},
                          Case{window->cmbPace, 11, QRect(405, 268, 47, 24)},
                          Case{window->edtMessage, 12, QRect(244, 268, 277, 24)}}) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_EQ(c.widget->property("tag").toInt(), c.tag);
        EXPECT_EQ(c.widget->geometry(), c.place);
        EXPECT_TRUE(c.widget->isHidden());
    }
    // The number boxes take plain keys, so the input method is off for them; the message needs it
    // for Japanese text.
    EXPECT_FALSE(window->edtTempo->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(window->edtMessage->testAttribute(Qt::WA_InputMethodEnabled));
    ASSERT_EQ(window->cmbMTR1->count(), kScriptCommandCount);
    EXPECT_EQ(window->cmbMTR1->itemText(16), "停止ダイアログ表示");
    // The entry's index is what a metronome line stores as its pace, so the order of the four
    // entries matters.
    ASSERT_EQ(window->cmbPace->count(), 4);
    EXPECT_EQ(window->cmbPace->itemText(0), "１頁");
    EXPECT_EQ(window->cmbPace->itemText(3), "３行");
    EXPECT_EQ(window->scbMLIST->geometry().topLeft(), QPoint(536, 264));
    EXPECT_EQ(window->scbMLIST->height(), 223);
    window->IndiCM->show();
    // Pixel (5, 5) lies in the middle of the 10 x 10 marker, away from its edge.
    EXPECT_EQ(window->IndiCM->grab().toImage().pixelColor(5, 5), QColor(Qt::yellow));
    SetScript({Metronome(100, 2, 1, 10)});
    Edit(0);
    // The box is emptied so that the sampled pixel shows the background and not a digit.
    window->edtTempo->clear();
    EXPECT_EQ(window->edtTempo->grab().toImage().pixelColor(2, 2), QColor(68, 68, 68));
}

}  // namespace
}  // namespace lumetra
