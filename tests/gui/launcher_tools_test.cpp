// The launcher's keys, its tool fields, the button that opens the tools window and the logo area,
// driven through their controls; the tools window stands behind recording peers, and once as
// the real window through the start-up wiring.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/tools_wiring.h"
#include "curriculum/step_menu_file.h"
#include "engine/button_layout.h"
#include "launcher/tool_fields.h"
#include "launcher/top_panel.h"
#include "platform/gauge.h"
#include "tests/gui/launcher_fixture.h"
#include "tools/tools_window.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadLines;

// Takes the URLs QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Addresses are kept in the order they arrive, so a test can check its first and second click
    // by index.
    std::vector<QUrl> opened;
  public slots:
    // QDesktopServices finds this slot by the name "Open" at run time, so it has to stay a slot
    // with a single QUrl parameter. That lookup is why the class carries Q_OBJECT and why the file
    // ends by including its own moc output.
    void Open(const QUrl& url) { opened.push_back(url); }
};

// Scripted kinds first (10..13), then ordinary ones.
constexpr std::array<int, 12> kScripted = {10, 11, 12, 13, 1, 2, 3, 4, 5, 14, 8, 20};

// Fixture that builds a launcher whose peers only count calls or keep values, so each effect of a
// key or click can be read from a member here. The menu and run state are not members: StepMenu,
// MenuPosition, CurrentStep and TrainingRunning are globals that the tests write directly and the
// launcher reads.
class LauncherToolsTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        WriteImages();
        MakeUserFolder();
    }

    // The caller owns the panel, while the peers capture this fixture and panel_ keeps a bare
    // pointer to it. The panel therefore has to be held in a local of the test, and panel_ is good
    // only as long as that local lives.
    std::unique_ptr<TTopPanel> Make() {
        TopPanelPeers p;
        p.ShowTrainingWindow = [this] { ++trainingShown; };
        p.TrainingWindowVisible = [] { return false; };
        // The picture of button 1 is sampled inside the call, because a check after the key press
        // could not tell whether the button was already pressed when the training began.
        p.StartTraining = [this] {
            ++started;
            startPicture = panel_->Button(1)->ShownPicture();
        };
        p.FinishTraining = [this] { ++finished; };
        p.HideTrainingWindow = [this] { ++trainingHidden; };
        p.RefreshTools = [this] { ++toolsRefreshed; };
        p.SelectTool = [this](int t) { selectedTools.push_back(t); };
        // Fetching and handing back both go through the member values, which plays the tools
        // window's store: a test presets it, the launcher reads it, and a whole changed set comes
        // back together with the number of the field that was edited.
        p.FetchToolValues = [this] { return values; };
        p.HandBackToolValues = [this](int field, const ToolValues& v) {
            handedFields.push_back(field);
            values = v;
        };
        // Show and hide flip the same flag that this peer reports, so a toggle in the launcher
        // sees the result of its own previous click.
        p.ToolsWindowVisible = [this] { return toolsVisible; };
        p.ShowToolsWindow = [this] { toolsVisible = true; };
        p.HideToolsWindow = [this] {
            toolsVisible = false;
            ++toolsHidden;
        };
        p.ToggleGuidance = [this] { ++guidanceToggled; };
        auto panel = std::make_unique<TTopPanel>(std::move(p));
        // Stored before show(), so a peer that goes through panel_ finds it set from the first
        // event on.
        panel_ = panel.get();
        panel->show();
        return panel;
    }

    // Writes rows and position straight into the globals, which the panel does not notice by
    // itself; the redraw at the end brings the controls into line. Call it again for each case of
    // a table, since a key press changes the globals.
    void SetMenu(TTopPanel& panel, const std::array<int, 12>& kinds, int position = 0) {
        for (int i = 0; i < 12; ++i) StepMenu[i] = CatalogueRow(kinds[i]);
        MenuPosition = position;
        panel.DrawMenuList();
    }

    // Only the kind of each row is compared, so a difference in another part of a row would not
    // show up here.
    std::array<int, 12> Kinds() const {
        std::array<int, 12> k{};
        for (int i = 0; i < 12; ++i) k[i] = StepMenu[i].kind;
        return k;
    }

    // Looks a control up by its object name and by type, so a control of another type counts as
    // not found. EXPECT is used because ASSERT cannot stand in a function that returns a value; a
    // missing control is reported and null is still returned to the caller.
    template <typename T>
    T* Find(TTopPanel& panel, const char* name) {
        T* w = panel.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    TTopPanel* panel_ = nullptr;
    // In order: timer, tempo, rhythm, repetitions, pace. The tables below rely on this order in
    // their braces.
    ToolValues values{180, 60, 3, 30, 0};
    std::vector<int> selectedTools, handedFields;
    bool toolsVisible = false;
    int trainingShown = 0, started = 0, finished = 0, trainingHidden = 0, toolsHidden = 0,
        toolsRefreshed = 0, guidanceToggled = 0;
    // Stays at -1 until StartTraining has been called, so it cannot be mistaken for picture 0 or
    // 1.
    int startPicture = -1;
};

// ---- Shift+Insert and Shift+Delete ----

TEST_F(LauncherToolsTest, ShiftInsertDuplicatesInsideTheSectionAndChangesNothingOnItsLastRow) {
    auto panel = Make();
    // The twelve rows form three sections: A is rows 0 to 5, B rows 6 to 8, C rows 9 to 11. A
    // duplicate pushes the rest of its own section down and the section's last entry drops out: on
    // row 0 the kinds 1 2 3 4 5 6 become 1 1 2 3 4 5, and 7 in row 6 stays where it is. On a
    // section's last row there is nothing below to push, so the menu stays as it was.
    constexpr std::array<int, 12> menu = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 10, 20};
    const struct {
        const char* name;
        int position;
        std::array<int, 12> after;
    } cases[] = {
        {"A first row", 0, {1, 1, 2, 3, 4, 5, 7, 8, 9, 19, 10, 20}},
        {"B middle row", 7, {1, 2, 3, 4, 5, 6, 7, 8, 8, 19, 10, 20}},
        {"A last row", 5, menu},
        {"B last row", 8, menu},
        {"C last row", 11, menu},
    };
    for (const auto& c : cases) {
        SetMenu(*panel, menu, c.position);
        QTest::keyClick(panel.get(), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(Kinds(), c.after) << c.name;
        EXPECT_EQ(MenuPosition, c.position) << c.name;
    }
    // Insert alone is no command.
    SetMenu(*panel, menu, 0);
    QTest::keyClick(panel.get(), Qt::Key_Insert);
    EXPECT_EQ(Kinds(), menu);
}

// Rows below the removed one move up within the section and kind 21 fills the freed last row: B
// with 7 8 21 becomes 8 21 21. A section that is too short refuses: A keeps its entries at two and
// gives one up at three, B keeps its single entry and gives one up at two.
TEST_F(LauncherToolsTest, ShiftDeleteRemovesWhileTheSectionKeepsEnoughEntries) {
    auto panel = Make();
    const struct {
        const char* name;
        std::array<int, 12> before;
        int position;
        std::array<int, 12> after;
        // The position moves only when the removed entry was the last one in use in its section,
        // because the selection would otherwise rest on a filler row. Removing row 7 from 7 8 21
        // leaves the selection on row 6; removing row 0 or 1 of a longer section leaves it in
        // place, on the entry that moved up.
        int positionAfter;
    } cases[] = {
        {"B with two entries",
         {1, 2, 3, 4, 5, 6, 7, 8, 21, 9, 19, 20},
         6,
         {1, 2, 3, 4, 5, 6, 8, 21, 21, 9, 19, 20},
         6},
        {"B with one entry",
         {1, 2, 3, 4, 5, 6, 7, 21, 21, 9, 19, 20},
         6,
         {1, 2, 3, 4, 5, 6, 7, 21, 21, 9, 19, 20},
         6},
        {"A with two entries",
         {1, 2, 21, 21, 21, 21, 7, 8, 9, 9, 19, 20},
         0,
         {1, 2, 21, 21, 21, 21, 7, 8, 9, 9, 19, 20},
         0},
        {"A with three entries",
         {1, 2, 3, 21, 21, 21, 7, 8, 9, 9, 19, 20},
         1,
         {1, 3, 21, 21, 21, 21, 7, 8, 9, 9, 19, 20},
         1},
        {"last drawn entry of B",
         {1, 2, 3, 4, 5, 6, 7, 8, 21, 9, 19, 20},
         7,
         {1, 2, 3, 4, 5, 6, 7, 21, 21, 9, 19, 20},
         6},
        {"last row of a full A",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 19, 20},
         5,
         {1, 2, 3, 4, 5, 21, 7, 8, 9, 9, 19, 20},
         4},
        {"last row of a full C",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 19, 20},
         11,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 19, 21},
         10},
    };
    for (const auto& c : cases) {
        SetMenu(*panel, c.before, c.position);
        QTest::keyClick(panel.get(), Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(Kinds(), c.after) << c.name;
        EXPECT_EQ(MenuPosition, c.positionAfter) << c.name;
        // Rows are 14 pixels apart, and each section starts 18 pixels further down than the row
        // count alone would give. Position 4 lies at 56 + 108 = 164, position 6 at 84 + 126 = 210
        // and position 10 at 140 + 144 = 284.
        EXPECT_EQ(Find<QWidget>(*panel, "Selected")->y(),
                  14 * c.positionAfter + (c.positionAfter < 6   ? 108
                                          : c.positionAfter < 9 ? 126
                                                                : 144))
            << c.name;
    }
}

TEST_F(LauncherToolsTest, EditingKeysLeaveTheMenuAloneWhileATrainingRuns) {
    auto panel = Make();
    // Row 1 sits in a full section A, where both keys would work if no training ran. One check
    // after both presses is enough, since they would not cancel out: a delete followed by an
    // insert would leave 10 12 12 13 1 2.
    SetMenu(*panel, kScripted, 1);
    TrainingRunning = 1;
    QTest::keyClick(panel.get(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(panel.get(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Kinds(), kScripted);
}

// ---- Enter and Escape ----

TEST_F(LauncherToolsTest, EnterStartsAScriptedEntryWithButtonOnePressedAndStopsItWhenRunning) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    // The launcher sees Enter before the edit that has the focus.
    auto* tempo = Find<QLineEdit>(*panel, "edtTempo");
    QTest::keyClick(tempo, Qt::Key_Return);
    EXPECT_EQ(started, 1);
    // Picture 1 is the pressed one, and it was already showing when StartTraining was called.
    EXPECT_EQ(startPicture, 1);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 1);
    EXPECT_EQ(trainingShown, 0);

    // The recording peer does not start anything, so the running state is set by hand before the
    // second press.
    TrainingRunning = 1;
    // Key_Enter is the key on the number pad and Key_Return the main one; the test uses one for
    // each direction so that both are covered.
    QTest::keyClick(panel.get(), Qt::Key_Enter);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
}

TEST_F(LauncherToolsTest, EnterOnAnOrdinaryEntryShowsTheTrainingWindow) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 4);  // kind 1
    QTest::keyClick(panel.get(), Qt::Key_Return);
    EXPECT_EQ(trainingShown, 1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
}

TEST_F(LauncherToolsTest, EscapeWhileRunningOnlyFinishes) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 2);
    std::error_code ec;
    // With the file gone beforehand, its absence at the end shows that Escape saved nothing. The
    // error_code form keeps a file that was never there from throwing.
    fs::remove(UserDataFile, ec);
    TrainingRunning = 1;
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(toolsHidden, 0);
    EXPECT_EQ(trainingHidden, 0);
    EXPECT_FALSE(fs::exists(UserDataFile));
    EXPECT_EQ(MenuPosition, 2);
}

TEST_F(LauncherToolsTest, EscapeIdleSavesReloadsAndHidesBothWindows) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 2);
    // A value to follow through the save and the reload.
    CurrentStep = 5;
    toolsVisible = true;
    // Drawing the menu may already have refreshed the tools window, so the count is compared with
    // its value just before the key.
    const int refreshedBefore = toolsRefreshed;
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(toolsHidden, 1);
    EXPECT_EQ(trainingHidden, 1);
    EXPECT_FALSE(toolsVisible);
    // Saved, then read back: the menu from the user's menu file, the step from the user data.
    EXPECT_EQ(ReadLines(UserDataFile).size(), 24u);
    EXPECT_EQ(ReadLines(UserMenuFile).size(), 12u);
    EXPECT_EQ(Kinds(), kScripted);
    EXPECT_EQ(CurrentStep, 5);
    // The reload puts the selection back on the first row, although it stood on row 2.
    EXPECT_EQ(MenuPosition, 0);
    EXPECT_GT(toolsRefreshed, refreshedBefore);  // the list redrawn, the tools window following
}

TEST_F(LauncherToolsTest, EscapeKeepsEverythingWhenTheUserDataCannotBeWritten) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 2);
    std::error_code ec;
    fs::remove(UserDataFile, ec);
    fs::create_directories(UserDataFile);  // a folder in the file's place
    StepMenu[3] = CatalogueRow(15);
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    // The failed save is reported to the user, and Escape goes no further: no reload and no
    // hiding.
    EXPECT_FALSE(host_.MessageBoxes().empty());
    EXPECT_EQ(StepMenu[3].kind, 15);  // not reloaded over
    // After a successful save and reload this would be 0, as in the test before.
    EXPECT_EQ(MenuPosition, 2);
    EXPECT_EQ(toolsHidden, 0);
    EXPECT_EQ(trainingHidden, 0);
}

// ---- The tool fields ----

TEST_F(LauncherToolsTest, ToolFieldsShowOnlyForScriptedKinds) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    auto* tempo = Find<QWidget>(*panel, "edtTempo");
    // isVisible() is true only when the parents are shown too, so these checks depend on Make()
    // having shown the panel.
    EXPECT_TRUE(tempo->isVisible());
    EXPECT_FALSE(Find<QWidget>(*panel, "pnlINI")->isVisible());
    EXPECT_FALSE(Find<QWidget>(*panel, "pnlNoInfo")->isVisible());
    for (int position : {4, 8}) {  // kind 1 (cover), kind 5 (display settings)
        MenuPosition = position;
        // Moving the global alone changes nothing on screen; this call makes the fields follow the
        // newly selected kind.
        panel->PlaceSelection();
        EXPECT_FALSE(tempo->isVisible()) << position;
        EXPECT_FALSE(Find<QWidget>(*panel, "imgChecked")->isVisible()) << position;
    }
}

TEST_F(LauncherToolsTest, ArrowKeysStopAtTheBoundsAndTypedValuesAreTakenUnchanged) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    // Each row gives the edit, the values before the key, the key, and the value expected
    // afterwards. Up stops at 240 for the tempo, 600 for the timer, 8 for the rhythm and 300 for
    // the repetitions; Down stops at 10 for the timer, 1 for the rhythm and 0 for the repetitions,
    // and a tempo of 9 goes no lower.
    const struct {
        const char* edit;
        ToolValues start;
        Qt::Key key;
        // A pointer to member names the field under test, so one loop can read it from both the
        // start set and the stored values.
        int32_t ToolValues::*value;
        int32_t expected;
    } cases[] = {
        {"edtTempo", {180, 240, 3, 30, 0}, Qt::Key_Up, &ToolValues::tempo, 240},
        {"edtTempo", {180, 239, 3, 30, 0}, Qt::Key_Up, &ToolValues::tempo, 240},
        {"edtTempo", {180, 9, 3, 30, 0}, Qt::Key_Down, &ToolValues::tempo, 9},
        {"edtTimer", {600, 60, 3, 30, 0}, Qt::Key_Up, &ToolValues::timer, 600},
        {"edtTimer", {10, 60, 3, 30, 0}, Qt::Key_Down, &ToolValues::timer, 10},
        {"edtTimer", {11, 60, 3, 30, 0}, Qt::Key_Down, &ToolValues::timer, 10},
        {"edtRythm", {180, 60, 8, 30, 1}, Qt::Key_Up, &ToolValues::rhythm, 8},
        {"edtRythm", {180, 60, 1, 30, 0}, Qt::Key_Down, &ToolValues::rhythm, 1},
        {"edtTimes", {180, 60, 3, 300, 0}, Qt::Key_Up, &ToolValues::repetitions, 300},
        {"edtTimes", {180, 60, 3, 0, 0}, Qt::Key_Down, &ToolValues::repetitions, 0},
    };
    for (const auto& c : cases) {
        auto* e = Find<QLineEdit>(*panel, c.edit);
        values = c.start;
        // The text has to agree with the stored value, because the launcher takes the number from
        // the edit when a key is released.
        e->setText(QString::number(c.start.*c.value));
        handedFields.clear();
        QTest::keyClick(e, c.key);
        EXPECT_EQ(values.*c.value, c.expected) << c.edit << " from " << c.start.*c.value;
        EXPECT_EQ(e->text(), QString::number(c.expected)) << c.edit;
        // One key press hands the values back exactly once, even when the bound kept the number
        // the same.
        EXPECT_EQ(handedFields.size(), 1u) << c.edit;
    }

    // A held key counts once, at its last release.
    auto* timer = Find<QLineEdit>(*panel, "edtTimer");
    values = {100, 60, 3, 30, 0};
    timer->setText("100");
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the release as an auto-repeat, which is what a held key
        // produces. The three repeats are ignored and the real release steps once, so 100 becomes
        // 101 and not 104.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(timer, &repeat);
    }
    QTest::keyRelease(timer, Qt::Key_Up);
    EXPECT_EQ(values.timer, 101);

    // Typing past the key's bound is taken as typed.
    auto* tempo = Find<QLineEdit>(*panel, "edtTempo");
    values = {180, 240, 3, 30, 0};
    tempo->clear();
    // Each digit is taken on its own release, so the value passes through 3 and 30 before it
    // reaches 300; the bound of 240 holds only for the arrow key.
    QTest::keyClicks(tempo, "300");
    EXPECT_EQ(values.tempo, 300);
    EXPECT_EQ(tempo->text(), "300");
    EXPECT_EQ(handedFields.back(), kFieldTempo);
}

TEST_F(LauncherToolsTest, EditsDropEverythingButDigitsAndKeepTheValueOfANonNumber) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    auto* tempo = Find<QLineEdit>(*panel, "edtTempo");
    tempo->clear();
    // The letters, the minus sign and the point are swallowed, which leaves 1 and 2.
    QTest::keyClicks(tempo, "1a2-b.");
    EXPECT_EQ(tempo->text(), "12");
    EXPECT_EQ(values.tempo, 12);
    QTest::keyClick(tempo, Qt::Key_Backspace);
    EXPECT_EQ(tempo->text(), "1");
    EXPECT_EQ(values.tempo, 1);

    // Text that is not a number (pasted) leaves the value and stays shown.
    tempo->setText("x9");
    // setText() goes past the digit filter, as pasted text would. The Right key then makes the
    // launcher read the edit without changing its text.
    QTest::keyClick(tempo, Qt::Key_Right);
    EXPECT_EQ(values.tempo, 1);
    EXPECT_EQ(tempo->text(), "x9");

    // An empty edit changes nothing.
    handedFields.clear();
    tempo->clear();
    QTest::keyClick(tempo, Qt::Key_Up);
    EXPECT_TRUE(handedFields.empty());
    EXPECT_EQ(tempo->text(), "");
}

TEST_F(LauncherToolsTest, RhythmAboveOneSwitchesThePaceToOneLine) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    auto* rhythm = Find<QLineEdit>(*panel, "edtRythm");
    auto* pace = Find<QLabel>(*panel, "lblPL");
    values = {180, 60, 1, 30, 0};
    rhythm->setText("1");
    // Writing to values does not reach the label, so it is brought to the matching text by hand.
    pace->setText(PaceText(0));
    QTest::keyClick(rhythm, Qt::Key_Up);
    EXPECT_EQ(values.rhythm, 2);
    // With more than one beat the pace cannot stay at 0, so it is set to 1 in the same step that
    // raises the rhythm.
    EXPECT_EQ(values.pace, 1);
    EXPECT_EQ(pace->text(), "1ln");
    EXPECT_EQ(handedFields.back(), kFieldRhythm);
}

TEST_F(LauncherToolsTest, BlockTimeFollowsTempoRhythmAndRepetitions) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    auto* time = Find<QLabel>(*panel, "lblMtrTime");
    // The time in seconds is repetitions * rhythm * 60 / tempo: 30 * 4 * 60 / 120 = 60, and 300 *
    // 8 * 60 / 7 = 20571 with the rest cut off. A tempo or a repetition count of 0 gives dashes,
    // which also avoids the division by zero. The last row reaches 960000000000, far beyond 32
    // bits, so the product has to be formed in a wider type.
    const struct {
        const char* edit;
        ToolValues v;
        QString shown;
    } cases[] = {
        {"edtTimes", {180, 120, 4, 30, 1}, "60"},
        {"edtTempo", {180, 120, 4, 30, 1}, "60"},
        {"edtTempo", {180, 0, 4, 30, 1}, "---"},
        {"edtTimes", {180, 90, 3, 0, 0}, "---"},
        {"edtTimes", {180, 7, 8, 300, 0}, "20571"},  // integer division
        {"edtTempo", {180, 1, 8, 2000000000, 0}, "960000000000"},
    };
    for (const auto& c : cases) {
        auto* e = Find<QLineEdit>(*panel, c.edit);
        values = c.v;
        const int32_t shownValue = QString(c.edit) == "edtTimes" ? c.v.repetitions : c.v.tempo;
        e->setText(QString::number(shownValue));
        // End alters no text; its release is enough to make the launcher take the value and work
        // out the time.
        QTest::keyClick(e, Qt::Key_End);
        EXPECT_EQ(time->text(), c.shown) << c.edit << " " << c.v.tempo << "/" << c.v.repetitions;
    }
    // The timer's edit leaves the block time alone.
    time->setText("keep");
    auto* timer = Find<QLineEdit>(*panel, "edtTimer");
    timer->setText("200");
    QTest::keyClick(timer, Qt::Key_End);
    // A marker text that no calculation could produce, so any rewrite of the label would be seen.
    EXPECT_EQ(time->text(), "keep");
    EXPECT_EQ(values.timer, 200);
}

TEST_F(LauncherToolsTest, PaceLabelCyclesAllUnitsForOneBeatAndTwoForMore) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    auto* pace = Find<QLabel>(*panel, "lblPL");
    const QPoint middle = pace->rect().center();
    values = {180, 60, 1, 30, 0};
    QStringList shown;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(pace, Qt::LeftButton, {}, middle);
        shown << pace->text();
    }
    // After 1pg the cycle begins again at 1ln, so the fifth click shows the same as the first.
    EXPECT_EQ(shown, (QStringList{"1ln", "2ln", "3ln", "1pg", "1ln"}));
    EXPECT_EQ(values.pace, 1);
    EXPECT_EQ(handedFields.back(), kFieldPace);

    values = {180, 60, 3, 30, 0};
    shown.clear();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(pace, Qt::LeftButton, {}, middle);
        shown << pace->text();
    }
    // With three beats, 2ln and 3ln are skipped and the clicks alternate between the two remaining
    // units.
    EXPECT_EQ(shown, (QStringList{"1ln", "1pg", "1ln"}));
}

TEST_F(LauncherToolsTest, ToolButtonsMoveTheMarkerAndASecondCustomClickTakesTheCheckOff) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    // Gives the marker and the check a known start, since the clicks below build on one another.
    panel->Fields().ShowTool(0);
    auto* indicator = Find<QWidget>(*panel, "imgToolIndi");
    auto* check = Find<QWidget>(*panel, "imgChecked");
    // Both metronome buttons put the marker at 176, so only the check tells the custom one from
    // the plain one. It goes on and off with repeated clicks on btnCMtr, and choosing another tool
    // takes it off.
    const struct {
        const char* button;
        int top;
        bool checked;
    } clicks[] = {{"btnTimer", 128, false}, {"btnCMtr", 176, true}, {"btnCMtr", 176, false},
                  {"btnCMtr", 176, true},   {"btnSTW", 104, false}, {"btnMtr", 176, false}};
    for (const auto& c : clicks) {
        QTest::mouseClick(Find<QWidget>(*panel, c.button), Qt::LeftButton);
        EXPECT_EQ(indicator->y(), c.top) << c.button;
        EXPECT_EQ(check->isVisible(), c.checked) << c.button;
    }
    // The second click on btnCMtr is still reported as tool 3 and not as 2; the launcher takes off
    // its own check and leaves the meaning of the repeat to the receiver.
    EXPECT_EQ(selectedTools, (std::vector<int>{1, 3, 3, 3, 0, 2}));

    // No tool change under a running training.
    TrainingRunning = 1;
    QTest::mouseClick(Find<QWidget>(*panel, "btnTimer"), Qt::LeftButton);
    EXPECT_EQ(indicator->y(), 176);
    EXPECT_EQ(selectedTools.size(), 6u);
}

TEST_F(LauncherToolsTest, ToolsWindowViewShowsItsValuesInTheFields) {
    auto panel = Make();
    SetMenu(*panel, kScripted, 0);
    // This is the other direction of the traffic: values are pushed into the launcher through the
    // view, and no key or click is involved.
    ToolFieldsView& view = panel->Fields();
    view.ShowTool(1);
    view.ShowStopwatch("12.3");
    view.ShowTimer("95");
    // Progress comes first, then the maximum.
    view.SetGauge(30, 120);
    view.ShowMetronome("72", "4", "16");
    // The running count goes to the label lblTimes, while the number of repetitions set above goes
    // to the edit edtTimes.
    view.ShowCounter("5");
    view.ShowMetronomeTime("53");
    view.ShowPace(3);
    view.ShowScriptName("Step05-CON.mt6");
    EXPECT_EQ(Find<QWidget>(*panel, "imgToolIndi")->y(), 128);
    EXPECT_FALSE(Find<QWidget>(*panel, "imgChecked")->isVisible());
    EXPECT_EQ(Find<QLabel>(*panel, "lblSTW")->text(), "12.3");
    EXPECT_EQ(Find<QLineEdit>(*panel, "edtTimer")->text(), "95");
    EXPECT_EQ(Find<Gauge>(*panel, "ggTimer")->Progress(), 30);
    EXPECT_EQ(Find<Gauge>(*panel, "ggTimer")->MaxValue(), 120);
    EXPECT_EQ(Find<QLineEdit>(*panel, "edtTempo")->text(), "72");
    EXPECT_EQ(Find<QLineEdit>(*panel, "edtRythm")->text(), "4");
    EXPECT_EQ(Find<QLineEdit>(*panel, "edtTimes")->text(), "16");
    EXPECT_EQ(Find<QLabel>(*panel, "lblTimes")->text(), "5");
    EXPECT_EQ(Find<QLabel>(*panel, "lblMtrTime")->text(), "53");
    EXPECT_EQ(Find<QLabel>(*panel, "lblPL")->text(), "3ln");
    EXPECT_EQ(Find<QLabel>(*panel, "lblMtrFile")->text(), "Step05-CON.mt6");
    view.ShowTool(3);
    // The marker's place is the same as for tool 2; the check is what marks tool 3.
    EXPECT_EQ(Find<QWidget>(*panel, "imgToolIndi")->y(), 176);
    EXPECT_TRUE(Find<QWidget>(*panel, "imgChecked")->isVisible());
}

// ---- The tools window button and the logo ----

TEST_F(LauncherToolsTest, ToolWindowButtonTogglesTheToolsWindowWithShiftAndTheGuidanceWithout) {
    auto panel = Make();
    auto* button = Find<QWidget>(*panel, "btnToolWindowOpen");
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(toolsVisible);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(toolsVisible);
    // The clicks with Shift must not reach the guidance as well; the plain click below, in turn,
    // leaves the tools window alone.
    EXPECT_EQ(guidanceToggled, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(guidanceToggled, 1);
    EXPECT_FALSE(toolsVisible);
}

TEST_F(LauncherToolsTest, LogoAreaOpensTheDaysShippedOpeningPageInTheSystemBrowser) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "Open");
    // The web schemes are caught too, so that a page opened from the web instead of the local
    // folder would be recorded and fail the comparison rather than reach a real browser.
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    QDesktopServices::setUrlHandler("http", &catcher, "Open");
    auto panel = Make();
    int effects = 0;
    // Replacing the peer on a finished panel works because it is looked up at the time of the
    // call. Only effect 10 is counted, since the comparison adds 1 or 0.
    panel->Peers().PlayEffect = [&](int effect) { effects += effect == 10; };
    auto* logo = Find<QWidget>(*panel, "LogoArea");
    EXPECT_EQ(logo->geometry(), QRect(456, 336, 169, 33));
    // The day as it stands at the click; a step past the course shows its last day.
    CurrentStep = 7;
    QTest::mouseClick(logo, Qt::LeftButton);
    CurrentStep = 40;
    QTest::mouseClick(logo, Qt::LeftButton);
    // Handlers belong to the whole process and point at the local catcher. They are removed ahead
    // of the ASSERT, which leaves the test at once when it fails.
    for (const char* scheme : {"file", "https", "http"}) QDesktopServices::unsetUrlHandler(scheme);
    ASSERT_EQ(catcher.opened.size(), 2u);
    const auto guide = folder_ / "guide" / "hmc";
    EXPECT_EQ(catcher.opened[0],
              QUrl::fromLocalFile(QString::fromStdString((guide / "day07-0.html").string())));
    EXPECT_EQ(catcher.opened[1],
              QUrl::fromLocalFile(QString::fromStdString((guide / "day31-0.html").string())));
    EXPECT_TRUE(catcher.opened[0].isLocalFile());
    EXPECT_EQ(effects, 2);
}

TEST_F(LauncherToolsTest, LogoAreaSaysSoWhenNoBrowserOpens) {
    // The offscreen platform opens no address: as a desktop without a browser.
    auto panel = Make();
    CurrentStep = 7;
    // Cleared after the panel is built, so that the count of one below belongs to the click alone.
    host_.ClearRecords();
    QTest::mouseClick(Find<QWidget>(*panel, "LogoArea"), Qt::LeftButton);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    // rfind() from position 0 matches only at the very start, so this checks the opening line of
    // the message; the check after it looks for the page's name in the rest.
    EXPECT_EQ(host_.MessageBoxes()[0].text.rfind("ブラウザを開けませんでした。\n", 0), 0u);
    EXPECT_NE(host_.MessageBoxes()[0].text.find("day07-0.html"), std::string::npos);
}

// ---- With the real tools window ----

TEST_F(LauncherToolsTest, WiredToTheToolsWindowTheFieldsWriteItsValuesAndBoxes) {
    TopPanelPeers none;
    TTopPanel launcher(std::move(none));
    TToolsWindow tools(QRect(0, 0, 1024, 768));
    // Starting from empty peers, this call links the two windows, so what follows checks the real
    // path from a field to the tools window and back.
    ConnectLauncherAndTools(launcher, tools);
    launcher.show();
    for (int i = 0; i < 12; ++i) StepMenu[i] = CatalogueRow(kScripted[i]);
    MenuPosition = 0;
    launcher.PlaceSelection();

    // A reference to the live state: the checks below see each change without fetching it again.
    // Here beats is the launcher's rhythm and measures its repetitions.
    ToolState& s = tools.State();
    s.tempo = 239;
    s.beats = 1;
    s.measures = 30;
    s.pace = 0;
    auto* tempo = launcher.findChild<QLineEdit*>("edtTempo");
    ASSERT_NE(tempo, nullptr);
    tempo->setText("239");
    QTest::keyClick(tempo, Qt::Key_Up);
    // An idle launcher writes both places, the state the metronome works from and the box that
    // shows it.
    EXPECT_EQ(s.tempo, 240);
    ASSERT_NE(tools.CTempo, nullptr);
    EXPECT_EQ(tools.CTempo->text(), "240");

    auto* rhythm = launcher.findChild<QLineEdit*>("edtRythm");
    rhythm->setText("1");
    QTest::keyClick(rhythm, Qt::Key_Up);
    EXPECT_EQ(s.beats, 2);
    EXPECT_EQ(s.pace, 1);
    EXPECT_EQ(tools.CRythm->text(), "2");
    EXPECT_EQ(launcher.findChild<QLabel*>("lblPL")->text(), "1ln");

    // During a run the metronome takes a new value from its box at the end of the measure.
    TrainingRunning = 1;
    tempo->setText("90");
    QTest::keyClick(tempo, Qt::Key_End);
    EXPECT_EQ(tools.CTempo->text(), "90");
    // Still the value from before the run, although the box already reads 90.
    EXPECT_EQ(s.tempo, 240);
    // Needed for the rest of the test, because the tool buttons do nothing during a run and Escape
    // would only finish the training.
    TrainingRunning = 0;

    // A tool chosen in the launcher is chosen in the tools window; a second click on the custom
    // metronome leaves script mode.
    QTest::mouseClick(launcher.findChild<QWidget*>("btnTimer"), Qt::LeftButton);
    EXPECT_EQ(s.mode, 1);
    QTest::mouseClick(launcher.findChild<QWidget*>("btnCMtr"), Qt::LeftButton);
    EXPECT_EQ(s.mode, 3);
    QTest::mouseClick(launcher.findChild<QWidget*>("btnCMtr"), Qt::LeftButton);
    // The launcher reports tool 3 both times, so the change from 3 to 2 happens on the receiving
    // side.
    EXPECT_EQ(s.mode, 2);
    EXPECT_FALSE(launcher.findChild<QWidget*>("imgChecked")->isVisible());

    // Shift on the tools button shows the window, Escape hides it again.
    QTest::mouseClick(launcher.findChild<QWidget*>("btnToolWindowOpen"), Qt::LeftButton,
                      Qt::ShiftModifier);
    EXPECT_TRUE(tools.isVisible());
    QTest::keyClick(&launcher, Qt::Key_Escape);
    EXPECT_FALSE(tools.isVisible());
}

}  // namespace
}  // namespace lumetra

#include "launcher_tools_test.moc"
