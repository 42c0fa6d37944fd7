// The launcher's list, selection, full list and button bar, driven through its controls.

#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/startup.h"
#include "curriculum/step_menu_file.h"
#include "engine/button_layout.h"
#include "launcher/top_panel.h"
#include "tests/gui/launcher_fixture.h"

namespace lumetra {
namespace {

using testing_support::ReadLines;
using testing_support::RowColour;
namespace fs = std::filesystem;

// Drives a real TTopPanel with simulated mouse events and checks the menu, the painted pictures
// and the calls it makes to the rest of the program. Make wires those calls to counters in the
// fixture, so no training, sound or info panel is needed. Tests then fill the shared StepMenu
// through SetMenu, press on child widgets found by object name, and compare MenuPosition, StepMenu
// and pixels with the expected values. Because row colours differ by kind, a single pixel tells
// which kind a row shows. StepMenu, MenuPosition and TrainingRunning are globals, which the base
// fixture resets before each test.
class LauncherTest : public testing_support::StartFolderTest {
  protected:
    // The base comes first: it creates folder_ and resets the settings, which would otherwise undo
    // the user folder named by MakeUserFolder. The pictures must be on disk before a test builds
    // its panel.
    void SetUp() override {
        StartFolderTest::SetUp();
        WriteImages();
        MakeUserFolder();
    }

    // The callbacks capture the fixture, so a panel must not outlive it; each test holds its panel
    // in a local variable, which ends earlier. The panel is shown at once because isVisible on a
    // child is false as long as its window is hidden.
    std::unique_ptr<TTopPanel> Make() {
        TopPanelPeers p;
        p.PlayEffect = [this](int e) { effects.push_back(e); };
        p.SwitchSoundEffects = [this](int on) { sound.push_back(on); };
        p.ShowTrainingWindow = [this] { ++trainingShown; };
        // Fixed at false, so the panel takes the training window as not yet open, however often
        // trainingShown has counted.
        p.TrainingWindowVisible = [] { return false; };
        p.RefreshInfoPanel = [this] { ++infoRefreshed; };
        p.StartTraining = [this] { ++started; };
        p.FinishTraining = [this] { ++finished; };
        p.Closed = [this] { ++closed; };
        auto panel = std::make_unique<TTopPanel>(std::move(p));
        panel->show();
        return panel;
    }

    // A menu of the given kinds at positions 0..11, drawn.
    void SetMenu(TTopPanel& panel, const std::array<int, 12>& kinds) {
        // Kinds outside the catalogue's ordinary range, such as 0, 21 and 99, are passed on
        // purpose by some tests. DrawMenuList turns them into empty slots and may also move
        // MenuPosition, so a test that needs a certain selection sets it with this in mind.
        for (int i = 0; i < 12; ++i) StepMenu[i] = CatalogueRow(kinds[i]);
        panel.DrawMenuList();
    }

    template <typename T>
    T* Find(TTopPanel& panel, const char* name) {
        // The type must fit as well as the object name. The check is a non-fatal one because the
        // fatal gtest macros cannot be used in a function that returns a value.
        T* w = panel.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Coordinates are relative to the widget w. The events go straight to w, even if another
    // widget covers that point, so a press here says nothing about what the learner could reach.
    void Press(QWidget* w, int x, int y, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(w, Qt::LeftButton, mods, QPoint(x, y));
        QTest::mouseRelease(w, Qt::LeftButton, mods, QPoint(x, y));
    }

    // The colour painted in the middle of row `row` of section s.
    QColor RowPixel(TTopPanel& panel, int section, int row) {
        // Reads the panel's background picture, not the screen, so overlays such as the marker do
        // not disturb it. Rows are 14 pixels high, and a section of 83 or 41 pixels is stretched
        // by one pixel, which the scale follows. For section 1, row 2: (28 + 6) * 42 / 41 gives
        // 34, so y = 206 + 1 + 34 = 241.
        static const int tops[3] = {104, 206, 266};
        static const double scale[3] = {84.0 / 83.0, 42.0 / 41.0, 42.0 / 41.0};
        const int y = tops[section] + 1 + static_cast<int>((row * 14 + 6) * scale[section]);
        return panel.Background().pixelColor(120, y);
    }

    std::vector<int> effects, sound;
    int trainingShown = 0, infoRefreshed = 0, started = 0, finished = 0, closed = 0;
};

// Twelve different kinds and no empty slot, so every section has its full length of 6, 3 and 3
// rows. Position 10 holds kind 10, a scripted one, while position 0 holds an ordinary one.
constexpr std::array<int, 12> kFull = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 10, 20};

TEST_F(LauncherTest, CreationBuildsTheButtonBarWithButtonThreeHidden) {
    auto panel = Make();
    ASSERT_FALSE(panel->LayoutFileMissing());
    EXPECT_EQ(panel->size(), QSize(640, 386));
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    // Indexes start at 0. Button 1 is btnStart, the second line of kLayout, and its rectangle is
    // exactly the four numbers of that line.
    for (int n = 0; n < 5; ++n) ASSERT_NE(panel->Button(n), nullptr) << n;
    EXPECT_EQ(panel->Button(1)->objectName(), "btnStart");
    EXPECT_EQ(panel->Button(1)->geometry(), QRect(468, 62, 152, 50));
    EXPECT_FALSE(panel->Button(3)->isVisible());
    EXPECT_TRUE(panel->Button(4)->isVisible());
    EXPECT_FALSE(Find<QWidget>(*panel, "pnlList")->isVisible());
    EXPECT_EQ(OpeningPageFlag, 1);
}

TEST_F(LauncherTest, SoundEffectsOpenWithTheLauncherAndCloseWithIt) {
    {
        // The inner scope ends the panel's life, which is what must switch the sound off; the
        // second check therefore stands after the brace.
        auto panel = Make();
        EXPECT_EQ(sound, std::vector<int>{1});
    }
    EXPECT_EQ(sound, (std::vector<int>{1, 0}));
}

TEST_F(LauncherTest, WindowKeepsAStoredPlaceOnTheScreenAndIsCentredOtherwise) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int centredX = (screen.width() - 640) / 2, centredY = (screen.height() - 386) / 2;
    // A lone -1 centres its own axis and keeps the other. The limit for a stored place is half the
    // window: 320 of 640 pixels across, 193 of 386 down. If either axis shows less, both are
    // centred, so 20 is dropped along with screen.width() - 100.
    const struct {
        int storedX, storedY, x, y;
    } cases[] = {
        {-1, -1, centredX, centredY},
        {-1, 40, centredX, 40},
        {10, 20, 10, 20},
        // Half of it or more still on the screen: kept where the learner put it.
        {screen.width() - 320, 20, screen.width() - 320, 20},
        {10, screen.height() - 193, 10, screen.height() - 193},
        // Less than half (a monitor that is gone, a larger one before): centred.
        {screen.width() - 100, 20, centredX, centredY},
        {-1, 5000, centredX, centredY},
        {1500 + screen.width(), 900 + screen.height(), centredX, centredY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedX << "," << c.storedY);
        SettingsStore.TW_X = c.storedX;
        SettingsStore.TW_Y = c.storedY;
        auto panel = Make();
        EXPECT_EQ(panel->pos(), QPoint(c.x, c.y));
    }
}

TEST_F(LauncherTest, MarkerFollowsTheClickedRowInEachSection) {
    auto panel = Make();
    SetMenu(*panel, kFull);
    auto* marker = Find<QWidget>(*panel, "Selected");
    // The marker's top is the section's first top plus 14 per row: 108 for A, 210 for B, 270 for
    // C, so row 5 of A gives 108 + 70 = 178. The position is the row plus 0, 6 or 9. The last case
    // goes back from C to A, to show that the marker moves up as well.
    const struct {
        const char* section;
        int row, position, top;
    } cases[] = {
        {"imgTrNamesA", 0, 0, 108}, {"imgTrNamesA", 5, 5, 178}, {"imgTrNamesB", 0, 6, 210},
        {"imgTrNamesB", 2, 8, 238}, {"imgTrNamesC", 0, 9, 270}, {"imgTrNamesC", 2, 11, 298},
        {"imgTrNamesA", 3, 3, 150},
    };
    for (const auto& c : cases) {
        Press(Find<QWidget>(*panel, c.section), 10, c.row * 14 + 5);
        EXPECT_EQ(MenuPosition, c.position) << c.section << " row " << c.row;
        EXPECT_EQ(marker->y(), c.top) << c.section << " row " << c.row;
    }
    EXPECT_FALSE(effects.empty());
    EXPECT_EQ(effects.back(), 10);
}

TEST_F(LauncherTest, SidePanelFollowsTheKind) {
    auto panel = Make();
    SetMenu(*panel, {5, 1, 10, 7, 20, 2, 3, 4, 6, 8, 9, 19});
    auto* ini = Find<QWidget>(*panel, "pnlINI");
    auto* noInfo = Find<QWidget>(*panel, "pnlNoInfo");
    auto* a = Find<QWidget>(*panel, "imgTrNamesA");
    // Kinds 5 and 7 open the INI panel, kinds 1 and 2 the no-info panel, and kinds 10 and 20
    // neither. The order mixes them so that each click has to hide what the one before it showed.
    const struct {
        int row;
        bool ini, noInfo;
    } cases[] = {{0, true, false}, {1, false, true},  {2, false, false},
                 {3, true, false}, {4, false, false}, {5, false, true}};
    for (const auto& c : cases) {
        Press(a, 10, c.row * 14 + 5);
        EXPECT_EQ(ini->isVisible(), c.ini) << "row " << c.row;
        EXPECT_EQ(noInfo->isVisible(), c.noInfo) << "row " << c.row;
    }
}

TEST_F(LauncherTest, DrawnSectionLengthsWithEmptySlots) {
    auto panel = Make();
    // Each row gives twelve kinds and the expected lengths of the three sections. A section
    // normally ends at a gap, but two cases stand out: a section B without any entry keeps its
    // full length 3, and an empty first row of A gives length 0 unless a later gap follows, as at
    // position 3, which gives 3.
    const struct {
        const char* name;
        std::array<int, 12> kinds;
        int a, b, c;
    } cases[] = {
        {"full", kFull, 6, 3, 3},
        {"A ends after four", {1, 2, 3, 4, 21, 21, 5, 6, 7, 8, 9, 19}, 4, 3, 3},
        {"B all empty", {1, 2, 3, 4, 5, 6, 21, 0, 99, 8, 9, 19}, 6, 3, 3},
        {"B ends after two", {1, 2, 3, 4, 5, 6, 7, 8, 21, 8, 9, 19}, 6, 2, 3},
        {"C ends after one", {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 0, 0}, 6, 3, 1},
        {"empty first row", {0, 2, 3, 4, 5, 6, 7, 8, 9, 19, 9, 9}, 0, 3, 3},
        {"empty first row, later gap", {0, 2, 3, 21, 5, 6, 7, 8, 9, 19, 9, 9}, 3, 3, 3},
    };
    for (const auto& c : cases) {
        // Position 1 is filled in all the cases, so drawing has no reason to move the selection.
        MenuPosition = 1;
        SetMenu(*panel, c.kinds);
        EXPECT_EQ(panel->SectionLength(0), c.a) << c.name;
        EXPECT_EQ(panel->SectionLength(1), c.b) << c.name;
        EXPECT_EQ(panel->SectionLength(2), c.c) << c.name;
        const char* names[3] = {"imgTrNamesA", "imgTrNamesB", "imgTrNamesC"};
        const int lengths[3] = {c.a, c.b, c.c};
        for (int s = 0; s < 3; ++s) {
            auto* area = Find<QWidget>(*panel, names[s]);
            // The area ends one pixel short of its rows: 6 rows give 83, 3 give 41 and 1 gives 13.
            // For length 0 both sides are 0, so the widget's real height is left unchecked.
            EXPECT_EQ(lengths[s] ? area->height() : 0, std::max(0, 14 * lengths[s] - 1))
                << c.name << " " << names[s];
        }
        // Every row shows its kind's row of the list picture; empty slots the blank row.
        for (int i = 0; i < 12; ++i) {
            const int s = i < 6 ? 0 : i < 9 ? 1 : 2;
            const int first = s == 0 ? 0 : s == 1 ? 6 : 9;
            // Anything outside 1 to 20 counts as empty and is expected as 21, the white row.
            // Drawing must also write this into StepMenu: a slot set up with 99 holds 21
            // afterwards.
            const int kind = c.kinds[i] >= 1 && c.kinds[i] <= 20 ? c.kinds[i] : 21;
            EXPECT_EQ(RowPixel(*panel, s, i - first), RowColour(kind))
                << c.name << " position " << i;
            EXPECT_EQ(StepMenu[i].kind, kind) << c.name << " position " << i;
        }
    }
}

TEST_F(LauncherTest, EmptySelectionMovesToTheStartOfItsGroup) {
    auto panel = Make();
    // The groups are not the drawn sections. Position 6 is the first row of section B but goes
    // back to 0, while 8 goes to 7 and 11 to 10, so the starts used here are 0, 7 and 10.
    const struct { int before, after; } cases[] = {{5, 0}, {6, 0}, {8, 7}, {11, 10}};
    for (const auto& c : cases) {
        // A fresh copy for each case, so that only the slot under the selection is empty and the
        // start of its group is filled.
        std::array<int, 12> kinds = kFull;
        kinds[c.before] = 21;
        MenuPosition = c.before;
        SetMenu(*panel, kinds);
        EXPECT_EQ(MenuPosition, c.after) << "from " << c.before;
    }
}

TEST_F(LauncherTest, SelectingAnEmptySlotLeavesTheMarkerAndASecondClickOpensTraining) {
    auto panel = Make();
    SetMenu(*panel, {1, 2, 3, 4, 5, 6, 7, 21, 8, 9, 19, 2});
    auto* b = Find<QWidget>(*panel, "imgTrNamesB");
    auto* marker = Find<QWidget>(*panel, "Selected");
    Press(b, 10, 5);  // position 6
    ASSERT_EQ(marker->y(), 210);
    Press(b, 10, 14 + 5);  // position 7, empty
    // The position and the marker part company here: MenuPosition takes the empty slot 7, while
    // the marker stays at 210 on the row of position 6.
    EXPECT_EQ(MenuPosition, 7);
    EXPECT_EQ(marker->y(), 210);
    // A second click on the selected ordinary entry shows the training window.
    Press(b, 10, 5);
    // The press before this one only brings the selection back from 7 to 6. The count of 1 shows
    // that it did not open the training window and that this one did.
    Press(b, 10, 5);
    EXPECT_EQ(trainingShown, 1);
    // A scripted entry that is already selected does nothing.
    SetMenu(*panel, {10, 2, 3, 4, 5, 6, 7, 21, 8, 9, 19, 2});
    // Set directly, so that the single press below already counts as a click on the selected
    // entry.
    MenuPosition = 0;
    Press(Find<QWidget>(*panel, "imgTrNamesA"), 10, 5);
    EXPECT_EQ(trainingShown, 1);
}

TEST_F(LauncherTest, FullListPicksAKindAndItsLastTwoRowsBothGiveKindTwenty) {
    auto panel = Make();
    SetMenu(*panel, kFull);
    auto* a = Find<QWidget>(*panel, "imgTrNamesA");
    auto* list = Find<QWidget>(*panel, "pnlList");
    auto* all = Find<QWidget>(*panel, "AllMenuList");
    auto* shape = Find<QWidget>(*panel, "shpSelected");
    // Rows of 12 pixels from (20,4) of the list, which lies on the list card at (32,58).
    const struct {
        int row, top, kind;
    } cases[] = {{0, 3, 1}, {4, 51, 5}, {18, 219, 19}, {19, 231, 20}, {20, 243, 20}};
    for (const auto& c : cases) {
        MenuPosition = 2;
        // Shift with a click on a menu row opens the full list for that slot, here position 2.
        Press(a, 10, 2 * 14 + 5, Qt::ShiftModifier);
        ASSERT_TRUE(list->isVisible());
        Press(all, 30, 4 + c.row * 12 + 6);
        EXPECT_TRUE(shape->isVisible());
        EXPECT_EQ(shape->y(), c.top) << "row " << c.row;
        // Choosing takes two clicks: the one in AllMenuList only places the shape over a row, and
        // this one on the shape takes the kind over and closes the list.
        Press(shape, 5, 5);
        EXPECT_EQ(StepMenu[2].kind, c.kind) << "row " << c.row;
        // The slot must take over the catalogue's scripted flag with the kind, since the start
        // button acts on that flag.
        EXPECT_EQ(StepMenu[2].scripted, CatalogueRow(c.kind).scripted);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(RowPixel(*panel, 0, 2), RowColour(c.kind)) << "row " << c.row;
    }
    // A click on the background closes the list without a pick.
    Press(a, 10, 2 * 14 + 5, Qt::ShiftModifier);
    ASSERT_TRUE(list->isVisible());
    // The point (600, 20) lies outside the list, the side panels and the buttons.
    QTest::mouseClick(Find<QWidget>(*panel, "imgBack"), Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_FALSE(list->isVisible());
}

// The full list covers the list card and nothing else: the step number and the marker under it do
// not show through, the hint lines below stay; it is the card itself, its corners as the
// background draws them, with every kind's row.
TEST_F(LauncherTest, TheFullListFitsTheListCard) {
    // A substitute background with landmarks, saved before Make so that the panel finds it. The
    // red patch lies under the list and must vanish; the green strip lies below the card and must
    // stay. The painter's block ends before the picture is saved.
    QImage back(640, 386, QImage::Format_RGB32);
    back.fill(QColor(18, 22, 48));
    {
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(163, 164, 252));
        p.setPen(QPen(Qt::white, 1.5));
        p.drawRoundedRect(QRectF(32, 58, 176, 258), 8, 8);
        p.fillRect(40, 70, 12, 14, Qt::red);      // the "S" of STEP
        p.fillRect(32, 330, 400, 30, Qt::green);  // the hint lines
    }
    back.save(QString::fromStdString((folder_ / "images" / "TopWindow.bmp").string()));
    auto panel = Make();
    SetMenu(*panel, kFull);
    MenuPosition = 3;
    // MenuPosition was set directly, so the marker has to be moved by hand before the picture with
    // the list closed is taken.
    panel->PlaceSelection();
    // The reference for everything the open list must not change. The corner and edge colours are
    // taken from here because antialiasing blends them, and fixed values would be fragile.
    const QImage closed = panel->grab().toImage();
    Press(Find<QWidget>(*panel, "imgTrNamesA"), 10, 3 * 14 + 5, Qt::ShiftModifier);
    auto* list = Find<QWidget>(*panel, "pnlList");
    ASSERT_TRUE(list->isVisible());
    const QImage open = panel->grab().toImage();

    // The card ends at y = 58 + 258 = 316, which is why the comparison of the area below it can
    // start at 317.
    const QRect card(32, 58, 176, 258);
    EXPECT_TRUE(card.contains(list->geometry())) << "the list lies within the card";
    const QColor panelColour(163, 164, 252);
    const struct {
        const char* what;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"the S of STEP", {45, 77}, panelColour},
        {"the old marker", {44, 3 * 14 + 108 + 6}, panelColour},
        {"the card's corner", {32, 58}, closed.pixelColor(32, 58)},
        {"the card's edge", {120, 58}, closed.pixelColor(120, 58)},
        {"the hint lines", {120, 340}, Qt::green},
        {"the side panel", {300, 200}, closed.pixelColor(300, 200)},
    };
    for (const auto& c : cases) EXPECT_EQ(open.pixelColor(c.at), c.expected) << c.what;
    // Samples the middle of each 12-pixel row, from y = 68 for kind 1 to y = 296 for kind 20. The
    // list's own top is at 62, four pixels into the card.
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(open.pixelColor(120, 62 + (k - 1) * 12 + 6), RowColour(k)) << "kind " << k;
    // Below the card nothing changed.
    for (int y = 317; y < 386; y += 3)
        for (int x = 0; x < 640; x += 7)
            ASSERT_EQ(open.pixelColor(x, y), closed.pixelColor(x, y)) << x << "," << y;
}

// The side panels are rounded cards on the side area: around their corners the background
// shows, not a square of the panel colour.
TEST_F(LauncherTest, SidePanelsAreRoundedCardsOnTheBackground) {
    auto panel = Make();
    // No TopWindow.bmp is written in this test, so ground is the colour of the background the
    // panel has without that picture.
    const QColor ground(18, 22, 48), panelColour(163, 164, 252);
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"pnlINI", 5}, {"pnlNoInfo", 2}};
    for (const auto& c : cases) {
        SetMenu(*panel, {c.kind, 2, 3, 4, 5, 6, 7, 8, 9, 19, 10, 20});
        MenuPosition = 0;
        panel->PlaceSelection();
        ASSERT_TRUE(Find<QWidget>(*panel, c.name)->isVisible()) << c.name;
        const QImage shown = panel->grab().toImage();
        // One pixel in from each corner of the card, whose top left is (213, 59). A square panel
        // would cover these points.
        for (const QPoint corner :
             {QPoint(214, 60), QPoint(451, 60), QPoint(214, 313), QPoint(451, 313)})
            EXPECT_EQ(shown.pixelColor(corner), ground)
                << c.name << " " << corner.x() << "," << corner.y();
        // The point (333, 187) is well inside the card and makes sure that something is painted
        // there; otherwise the corner checks would pass for a panel that draws nothing.
        EXPECT_NE(shown.pixelColor(213 + 120, 59 + 128), ground) << c.name;
        EXPECT_NE(shown.pixelColor(213 + 8, 59 + 8), panelColour) << c.name << " square corner";
    }
}

TEST_F(LauncherTest, WhileATrainingRunsOnlyButtonOneReacts) {
    auto panel = Make();
    SetMenu(*panel, {10, 2, 3, 4, 5, 6, 7, 8, 9, 19, 9, 20});
    // Set by hand so that the stop and start paths of button 1 do not depend on the catalogue's
    // entry for this kind.
    StepMenu[0].scripted = 1;
    TrainingRunning = 1;
    Press(Find<QWidget>(*panel, "imgTrNamesA"), 10, 3 * 14 + 5);
    EXPECT_EQ(MenuPosition, 0);
    QTest::mouseClick(panel->Button(0), Qt::LeftButton);
    EXPECT_EQ(closed, 0);
    // Button 1 of a running scripted entry stops it and keeps its released picture meanwhile.
    QTest::mousePress(panel->Button(1), Qt::LeftButton);
    // With a training running, the press must not show the pressed picture; picture 0 is the
    // released one and 1 the pressed one.
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
    QTest::mouseRelease(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(finished, 1);
    // The FinishTraining callback in Make only counts, so the test has to end the training itself
    // before it can try a start.
    TrainingRunning = 0;
    QTest::mousePress(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 1);
    QTest::mouseRelease(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 1);  // a scripted entry keeps the start pressed
    // After a scripted start the button does not come up by itself; this call is what brings back
    // the released picture.
    panel->DrawStartReleased();
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
}

TEST_F(LauncherTest, ButtonOneShowsTheTrainingWindowForAnOrdinaryKind) {
    auto panel = Make();
    SetMenu(*panel, kFull);
    // MenuPosition is 0 and kFull has the ordinary kind 1 there. The button shows the training
    // window, does not call StartTraining, and comes back up on release.
    QTest::mouseClick(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(trainingShown, 1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
}

TEST_F(LauncherTest, ExitButtonSavesSettingsUserDataAndMenuThenCloses) {
    auto panel = Make();
    SetMenu(*panel, kFull);
    QTest::mouseClick(panel->Button(0), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->isVisible());
    // All three files must be complete when the launcher closes: 39 settings lines, 24 lines of
    // user data, and one menu line for each of the 12 positions.
    EXPECT_EQ(ReadLines(folder_ / "tav2012.ini").size(), 39u);
    EXPECT_EQ(ReadLines(UserDataFile).size(), 24u);
    EXPECT_EQ(ReadLines(UserMenuFile).size(), 12u);
    EXPECT_EQ(UserDataFile.parent_path(), folder_ / "user");
}

TEST_F(LauncherTest, ACloseFromOutsideSavesLikeTheExitButton) {
    auto panel = Make();
    panel->close();
    // Exactly one call: closing the window directly takes the same saving path and must report the
    // end once, not twice.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ReadLines(folder_ / "tav2012.ini").size(), 39u);
    EXPECT_EQ(ReadLines(UserMenuFile).size(), 12u);
}

// Whatever the layout file holds, the learner can leave: without a usable exit button the
// launcher ends the program like a missing file would, with the fatal box and exit code 1; with
// one, the launcher comes up and its exit button is on top and closes it.
TEST_F(LauncherTest, ABrokenLayoutEitherGivesAWayOutOrEndsTheProgram) {
    const std::string exitLine = "btnExit 468 272 152 36 TW-Exit\r\n";
    const std::string others =
        "btnStart 468 62 152 50 TW-Start\r\nbtnReport 468 172 152 36 TW-Report\r\n"
        "btnSpare 468 218 152 36 TW-Spare\r\nbtnStep 468 124 152 36 TW-Step\r\n";
    std::string random;
    // A fixed seed gives the same 900 bytes on every run. The unsigned arithmetic wraps around by
    // definition, and the cast keeps the low 8 of the 9 bits left after the shift.
    uint32_t seed = 12345;
    for (int i = 0; i < 900; ++i) {
        seed = seed * 1103515245u + 12345u;
        random += static_cast<char>(seed >> 23);
    }
    // Longer than the 255 bytes that common Linux file systems allow for a file name, so no
    // picture of this name can exist there.
    const std::string longName(300, 'p');
    enum class Put { File, Folder, DanglingLink, Pipe };
    // The field runs tells whether a usable exit button can be made. Damage to other lines is
    // tolerated, as with the wide report button, but an exit line that is cut short, too wide,
    // without height, without pictures or nearly off the window is not. At x = 636 only 4 of the
    // 640 pixels would show.
    const struct Case {
        const char* name;
        Put put;
        std::string bytes;
        bool runs;  // the launcher comes up with a way out
    } cases[] = {
        {"empty file", Put::File, "", false},
        {"random bytes", Put::File, random, false},
        {"a folder in its place", Put::Folder, "", false},
        {"a dangling link in its place", Put::DanglingLink, "", false},
        {"a named pipe in its place", Put::Pipe, "", false},
        {"exit 99 999 pixels wide", Put::File, "btnExit 468 272 99999 36 TW-Exit\r\n" + others,
         false},
        {"exit with a 300-character picture name", Put::File,
         "btnExit 468 272 152 36 " + longName + "\r\n" + others, false},
        {"exit without its pictures", Put::File, "btnExit 468 272 152 36 TW-None\r\n" + others,
         false},
        {"exit off the window", Put::File, "btnExit 700 272 152 36 TW-Exit\r\n" + others, false},
        {"exit four pixels on the window", Put::File, "btnExit 636 272 152 36 TW-Exit\r\n" + others,
         false},
        {"exit of no height", Put::File, "btnExit 468 272 152 0 TW-Exit\r\n" + others, false},
        {"a broken first line", Put::File, "btnExit 468 272\r\n" + others, false},
        {"a report button 99 999 pixels wide", Put::File,
         exitLine + "btnStart 468 62 152 50 TW-Start\r\nbtnReport 468 172 99999 36 TW-Report\r\n",
         true},
        {"a 300-character picture name on the last line", Put::File,
         exitLine +
             "btnStart 468 62 152 50 TW-Start\r\nbtnReport 468 172 152 36 TW-Report\r\n"
             "btnSpare 468 218 152 36 TW-Spare\r\nbtnStep 468 124 152 36 " +
             longName + "\r\n",
         true},
        {"exit under the side panel", Put::File, "btnExit 250 100 152 36 TW-Exit\r\n" + others,
         true},
        {"exit under the guide button", Put::File, "btnExit 470 220 100 20 TW-Exit\r\n" + others,
         true},
        {"the exit line alone", Put::File, exitLine, true},
    };
    const fs::path layout = folder_ / "images" / "TWButtons.btn";
    for (const Case& c : cases) {
        // Clears what the case before left, whether file, folder, link or pipe. A link is removed
        // itself and not followed.
        fs::remove_all(layout);
        switch (c.put) {
            case Put::File:
                testing_support::WriteFile(layout, c.bytes);
                break;
            case Put::Folder:
                fs::create_directory(layout);
                break;
            case Put::DanglingLink:
                fs::create_symlink(folder_ / "images" / "gone.btn", layout);
                break;
            case Put::Pipe:
                // Opening a named pipe for reading normally waits until someone opens it for
                // writing, and nobody does here. A launcher that simply opened the layout file
                // would hang in this case and not fail.
                ASSERT_EQ(mkfifo(layout.c_str(), 0600), 0);
                break;
        }
        // The host keeps its records over all the cases, so each case counts from the number of
        // boxes already there.
        const size_t boxes = host_.MessageBoxes().size();
        closed = 0;
        // Only Closed is set. The panel must come up and close with the other callbacks left
        // empty.
        TopPanelPeers peers;
        peers.Closed = [this] { ++closed; };
        TTopPanel panel(std::move(peers));
        EXPECT_EQ(panel.LayoutFileMissing(), !c.runs) << c.name;
        if (!c.runs) {
            ASSERT_EQ(host_.MessageBoxes().size(), boxes + 1) << c.name;
            const MessageBoxRecord& box = host_.MessageBoxes()[boxes];
            EXPECT_EQ(box.text, kLayoutFileMissingText) << c.name;
            EXPECT_EQ(box.caption, "致命的エラー") << c.name;
            EXPECT_EQ(box.icon, MsgIcon::Error) << c.name;
            EXPECT_EQ(panel.Button(0), nullptr) << c.name;
            continue;
        }
        // Other boxes are allowed for a damaged button line; only the fatal one would contradict a
        // launcher that runs.
        for (size_t i = boxes; i < host_.MessageBoxes().size(); ++i)
            EXPECT_NE(host_.MessageBoxes()[i].caption, "致命的エラー") << c.name;
        panel.show();
        PictureButton* exit = panel.Button(0);
        ASSERT_NE(exit, nullptr) << c.name;
        EXPECT_TRUE(exit->isVisible()) << c.name;
        // The click below goes straight to the button even if something covers it, so this check
        // is the one that proves the learner can reach it. It matters for the two cases that put
        // the exit under the side panel or the guide button.
        EXPECT_EQ(panel.childAt(exit->geometry().center()), exit) << c.name;
        QTest::mouseClick(exit, Qt::LeftButton);
        EXPECT_EQ(closed, 1) << c.name;
    }
    // The program ends with exit code 1 for a broken layout as for a missing one.
    testing_support::WriteFile(layout, random);
    // The last case left a layout that works, so the random bytes are written again first; the
    // exit code then comes from the same path as for a missing file.
    EXPECT_EQ(RunTrainer(*qApp, folder_), 1);
}

TEST_F(LauncherTest, StepNumberTileShowsEachDayOfTheStrip) {
    // The shipped strip has a tile for each of the 31 days; one of thirty shows 30 for day 31.
    for (int tiles : {31, 30}) {
        SCOPED_TRACE(tiles);
        QImage strip(26, 26 * tiles, QImage::Format_RGB32);
        QPainter p(&strip);
        // There are only 21 colours, so they repeat, but neighbouring tiles always differ: tile 30
        // gets colour 10 and tile 31 colour 11, which is enough to tell the two strips apart.
        for (int n = 1; n <= tiles; ++n) p.fillRect(0, (n - 1) * 26, 26, 26, RowColour(n % 21 + 1));
        p.end();
        strip.save(QString::fromStdString((folder_ / "images" / "StepNum.bmp").string()));
        auto panel = Make();
        for (int step : {1, 17, 30, 31, 40}) {
            CurrentStep = step;
            panel->DrawStepNumber();
            // A step beyond the strip shows its last tile: step 40 gives tile 31 on the long strip
            // and tile 30 on the short one.
            const int tile = std::min(step, tiles);
            EXPECT_EQ(panel->Background().pixelColor(89, 78), RowColour(tile % 21 + 1)) << step;
        }
    }
}

TEST_F(LauncherTest, TitleBarDragMovesTheWindowAndStoresItsPlace) {
    SettingsStore.TW_X = 100;
    SettingsStore.TW_Y = 80;
    auto panel = Make();
    // The point is relative to the window and stays the anchor of the drag. Moving to (50, 4)
    // shifts the window by (30, -6), from (100, 80) to (130, 74).
    panel->TitileBarMouseDown(20, 10);
    panel->TitileBarMouseMove(50, 4);
    panel->TitileBarMouseUp();
    panel->TitileBarMouseMove(90, 90);  // no drag any more
    EXPECT_EQ(panel->pos(), QPoint(130, 74));
    EXPECT_EQ(SettingsStore.TW_X, 130);
    EXPECT_EQ(SettingsStore.TW_Y, 74);
}

TEST_F(LauncherTest, CtrlOnTheBackgroundImportsAMenuAndShiftExportsIt) {
    auto panel = Make();
    SetMenu(*panel, kFull);
    // Export to a chosen file.
    const auto exported = folder_ / "mine.sr6";
    // The simulated host answers the next file dialog with this path, so the answer has to be
    // queued before the click that opens the dialog.
    host_.QueueFileAnswer(exported);
    QTest::mouseClick(Find<QWidget>(*panel, "imgBack"), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(600, 20));
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(ReadLines(exported).size(), 12u);
    // Change the menu, import the file back: the list shows the file's kinds again.
    SetMenu(*panel, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    host_.QueueFileAnswer(exported);
    QTest::mouseClick(Find<QWidget>(*panel, "imgBack"), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(600, 20));
    ASSERT_EQ(host_.FileDialogs().size(), 2u);
    EXPECT_EQ(StepMenu[0].kind, 1);
    EXPECT_EQ(RowPixel(*panel, 0, 0), RowColour(1));
    // Ignored while a training runs.
    TrainingRunning = 1;
    QTest::mouseClick(Find<QWidget>(*panel, "imgBack"), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(600, 20));
    // The count still at 2 shows that no third dialog was opened; no answer was queued for one
    // either.
    EXPECT_EQ(host_.FileDialogs().size(), 2u);
}

}  // namespace
}  // namespace lumetra
