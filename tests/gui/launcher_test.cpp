// The launcher's list, selection, full list and button bar, driven through its controls.

#include <QTest>
#include <memory>

#include "curriculum/step_menu_file.h"
#include "engine/button_layout.h"
#include "launcher/top_panel.h"
#include "tests/gui/launcher_fixture.h"

namespace lumetra {
namespace {

using testing_support::ReadLines;
using testing_support::RowColour;

class LauncherTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        WriteImages();
        MakeUserFolder();
    }

    std::unique_ptr<TTopPanel> Make() {
        TopPanelPeers p;
        p.PlayEffect = [this](int e) { effects.push_back(e); };
        p.SwitchSoundEffects = [this](int on) { sound.push_back(on); };
        p.ShowTrainingWindow = [this] { ++trainingShown; };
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
        for (int i = 0; i < 12; ++i) StepMenu[i] = CatalogueRow(kinds[i]);
        panel.DrawMenuList();
    }

    template <typename T>
    T* Find(TTopPanel& panel, const char* name) {
        T* w = panel.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void Press(QWidget* w, int x, int y, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(w, Qt::LeftButton, mods, QPoint(x, y));
        QTest::mouseRelease(w, Qt::LeftButton, mods, QPoint(x, y));
    }

    // The colour painted in the middle of row `row` of section s.
    QColor RowPixel(TTopPanel& panel, int section, int row) {
        static const int tops[3] = {104, 206, 266};
        static const double scale[3] = {84.0 / 83.0, 42.0 / 41.0, 42.0 / 41.0};
        const int y = tops[section] + 1 + static_cast<int>((row * 14 + 6) * scale[section]);
        return panel.Background().pixelColor(120, y);
    }

    std::vector<int> effects, sound;
    int trainingShown = 0, infoRefreshed = 0, started = 0, finished = 0, closed = 0;
};

constexpr std::array<int, 12> kFull = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 10, 20};

TEST_F(LauncherTest, CreationBuildsTheButtonBarWithButtonThreeHidden) {
    auto panel = Make();
    ASSERT_FALSE(panel->LayoutFileMissing());
    EXPECT_EQ(panel->size(), QSize(640, 386));
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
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
        auto panel = Make();
        EXPECT_EQ(sound, std::vector<int>{1});
    }
    EXPECT_EQ(sound, (std::vector<int>{1, 0}));
}

TEST_F(LauncherTest, WindowIsCentredWithoutAStoredPlaceAndKeepsAPlaceBeyondTheScreen) {
    SettingsStore.TW_X = -1;
    SettingsStore.TW_Y = 5000;
    auto panel = Make();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(panel->x(), (screen.width() - 640) / 2);
    EXPECT_EQ(panel->y(), 5000);
}

TEST_F(LauncherTest, MarkerFollowsTheClickedRowInEachSection) {
    auto panel = Make();
    SetMenu(*panel, kFull);
    auto* marker = Find<QWidget>(*panel, "Selected");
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
        MenuPosition = 1;
        SetMenu(*panel, c.kinds);
        EXPECT_EQ(panel->SectionLength(0), c.a) << c.name;
        EXPECT_EQ(panel->SectionLength(1), c.b) << c.name;
        EXPECT_EQ(panel->SectionLength(2), c.c) << c.name;
        const char* names[3] = {"imgTrNamesA", "imgTrNamesB", "imgTrNamesC"};
        const int lengths[3] = {c.a, c.b, c.c};
        for (int s = 0; s < 3; ++s) {
            auto* area = Find<QWidget>(*panel, names[s]);
            EXPECT_EQ(lengths[s] ? area->height() : 0, std::max(0, 14 * lengths[s] - 1))
                << c.name << " " << names[s];
        }
        // Every row shows its kind's row of the list picture; empty slots the blank row.
        for (int i = 0; i < 12; ++i) {
            const int s = i < 6 ? 0 : i < 9 ? 1 : 2;
            const int first = s == 0 ? 0 : s == 1 ? 6 : 9;
            const int kind = c.kinds[i] >= 1 && c.kinds[i] <= 20 ? c.kinds[i] : 21;
            EXPECT_EQ(RowPixel(*panel, s, i - first), RowColour(kind))
                << c.name << " position " << i;
            EXPECT_EQ(StepMenu[i].kind, kind) << c.name << " position " << i;
        }
    }
}

TEST_F(LauncherTest, EmptySelectionMovesToTheStartOfItsGroup) {
    auto panel = Make();
    const struct { int before, after; } cases[] = {{5, 0}, {6, 0}, {8, 7}, {11, 10}};
    for (const auto& c : cases) {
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
    EXPECT_EQ(MenuPosition, 7);
    EXPECT_EQ(marker->y(), 210);
    // A second click on the selected ordinary entry shows the training window.
    Press(b, 10, 5);
    Press(b, 10, 5);
    EXPECT_EQ(trainingShown, 1);
    // A scripted entry that is already selected does nothing.
    SetMenu(*panel, {10, 2, 3, 4, 5, 6, 7, 21, 8, 9, 19, 2});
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
    const struct {
        int row, top, kind;
    } cases[] = {{0, 2, 1}, {4, 58, 5}, {18, 254, 19}, {19, 268, 20}, {20, 282, 20}};
    for (const auto& c : cases) {
        MenuPosition = 2;
        Press(a, 10, 2 * 14 + 5, Qt::ShiftModifier);
        ASSERT_TRUE(list->isVisible());
        Press(all, 30, c.row * 14 + 7);
        EXPECT_TRUE(shape->isVisible());
        EXPECT_EQ(shape->y(), c.top) << "row " << c.row;
        Press(shape, 5, 5);
        EXPECT_EQ(StepMenu[2].kind, c.kind) << "row " << c.row;
        EXPECT_EQ(StepMenu[2].scripted, CatalogueRow(c.kind).scripted);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(RowPixel(*panel, 0, 2), RowColour(c.kind)) << "row " << c.row;
    }
    // A click on the background closes the list without a pick.
    Press(a, 10, 2 * 14 + 5, Qt::ShiftModifier);
    ASSERT_TRUE(list->isVisible());
    QTest::mouseClick(Find<QWidget>(*panel, "imgBack"), Qt::LeftButton, {}, QPoint(600, 20));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(LauncherTest, WhileATrainingRunsOnlyButtonOneReacts) {
    auto panel = Make();
    SetMenu(*panel, {10, 2, 3, 4, 5, 6, 7, 8, 9, 19, 9, 20});
    StepMenu[0].scripted = 1;
    TrainingRunning = 1;
    Press(Find<QWidget>(*panel, "imgTrNamesA"), 10, 3 * 14 + 5);
    EXPECT_EQ(MenuPosition, 0);
    QTest::mouseClick(panel->Button(0), Qt::LeftButton);
    EXPECT_EQ(closed, 0);
    // Button 1 of a running scripted entry stops it and keeps its released picture meanwhile.
    QTest::mousePress(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
    QTest::mouseRelease(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(finished, 1);
    TrainingRunning = 0;
    QTest::mousePress(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 1);
    QTest::mouseRelease(panel->Button(1), Qt::LeftButton);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 1);  // a scripted entry keeps the start pressed
    panel->DrawStartReleased();
    EXPECT_EQ(panel->Button(1)->ShownPicture(), 0);
}

TEST_F(LauncherTest, ButtonOneShowsTheTrainingWindowForAnOrdinaryKind) {
    auto panel = Make();
    SetMenu(*panel, kFull);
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
    EXPECT_EQ(ReadLines(folder_ / "tav2012.ini").size(), 39u);
    EXPECT_EQ(ReadLines(UserDataFile).size(), 24u);
    EXPECT_EQ(ReadLines(UserMenuFile).size(), 12u);
    EXPECT_EQ(UserDataFile.parent_path(), folder_ / "user");
}

TEST_F(LauncherTest, ACloseFromOutsideSavesLikeTheExitButton) {
    auto panel = Make();
    panel->close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ReadLines(folder_ / "tav2012.ini").size(), 39u);
    EXPECT_EQ(ReadLines(UserMenuFile).size(), 12u);
}

TEST_F(LauncherTest, StepNumberTileIsCappedAtThirty) {
    QImage strip(26, 780, QImage::Format_RGB32);
    QPainter p(&strip);
    for (int n = 1; n <= 30; ++n) p.fillRect(0, (n - 1) * 26, 26, 26, RowColour(n % 21 + 1));
    p.end();
    strip.save(QString::fromStdString((folder_ / "images" / "StepNum.bmp").string()));
    auto panel = Make();
    for (int step : {1, 17, 30, 31}) {
        CurrentStep = step;
        panel->DrawStepNumber();
        const int tile = std::min(step, 30);
        EXPECT_EQ(panel->Background().pixelColor(89, 78), RowColour(tile % 21 + 1)) << step;
    }
}

TEST_F(LauncherTest, TitleBarDragMovesTheWindowAndStoresItsPlace) {
    SettingsStore.TW_X = 100;
    SettingsStore.TW_Y = 80;
    auto panel = Make();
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
    EXPECT_EQ(host_.FileDialogs().size(), 2u);
}

}  // namespace
}  // namespace lumetra
