// The guidance browser: the page chosen for the day and the entry, the choice buttons with and
// without Shift+Ctrl, the opening-page rule, hiding, dragging and placement, and that every page
// the choice can name is shipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/peer_slots.h"
#include "guidance/guide_pages.h"
#include "guidance/lm_navi.h"
#include "launcher/top_panel.h"
#include "platform/picture_control.h"
#include "platform/simulated_host.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// The tests read the real shipped pages, not copies.
const fs::path kDist = LUMETRA_DIST_DIR;

// Builds the state the browser window reads from globals: the day, the selected entry, the kinds
// of the day's menu and the opening-page flag. Effects and pages for the desktop browser are
// collected in lists instead of being played or opened.
class GuidanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&host_);
        StartFolder = kDist;
        SettingsStore = DefaultSettings();
        // Section A of a course day: eye movement, frame, scatter, number grid, image, empty.
        StepMenu = DefaultMenu();
        const int32_t kinds[] = {kKindEyeBalls, kKindFrame, kKindScat,
                                 kKindNumber,   kKindImage, kKindEmpty};
        for (size_t i = 0; i < 6; ++i) StepMenu[i].kind = kinds[i];
        MenuPosition = 0;
        CurrentStep = 1;
        // While this is 1 a load shows the day's opening page, whatever entry is selected.
        OpeningPageFlag = 1;
        // Makes the window use a QTextBrowser, which Shown and the tests cast to.
        TLMNavi::PlainBrowser = true;
        TLMNavi::OpenExternally = [this](const QUrl& url) { external_.push_back(url); };
        PeerSlots.PlayEffect = [this](int32_t e) { effects_.push_back(e); };
    }
    void TearDown() override {
        // The effect slot captures this fixture and the host is its member, so both are taken out
        // before the fixture goes.
        PeerSlots = {};
        SetHost(nullptr);
    }

    static QString FileUrl(const fs::path& relative) {
        return QUrl::fromLocalFile(QString::fromStdString((kDist / "guide" / relative).string()))
            .toString();
    }
    static PictureControl* Control(TLMNavi& navi, const char* name) {
        auto* c = navi.findChild<PictureControl*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Empty until the browser exists, which is only after the first show.
    static QString Shown(TLMNavi& navi) {
        auto* text = qobject_cast<QTextBrowser*>(navi.Browser());
        return text ? text->source().toString() : QString();
    }
    static void Click(PictureControl* c, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(c, Qt::LeftButton, mods, QPoint(5, 5));
    }

    SimulatedHost host_;
    std::vector<QUrl> external_;
    std::vector<int32_t> effects_;
};

// The day has two digits and the entry one. Entries count from 1 on the page but from 0 in the
// menu, so position 2 is page 3; positions from 6 on have no page and give 0, the opening page.
TEST(GuidePages, AddressesAndPageNumbers) {
    EXPECT_EQ(OpeningPageAddress(7), "/hmc/day07-0.html");
    EXPECT_EQ(EntryPageAddress(7, 3), "/hmc/day07-3.html");
    EXPECT_EQ(EyeMotionAddress(1), "/hmc/eyemotion1.html");
    EXPECT_EQ(EyeMotionAddress(2), "/hmc/eyemotion2.html");
    EXPECT_EQ(HiddenPageAddress(), "/hmc/day00-0.html");
    const struct {
        int32_t position, page;
    } cases[] = {{0, 1}, {2, 3}, {5, 6}, {6, 0}, {8, 0}, {11, 0}};
    for (const auto& c : cases) EXPECT_EQ(GuidePageNumber(c.position), c.page) << c.position;
}

// Entry pages are kept per kind of exercise and not per day: page 3 of day 7 looks up menu[2],
// finds scatter and gives its page. Addresses that fit no known form, or whose day number is too
// long, end at the blank page.
TEST(GuidePages, AddressesMapOntoShippedFiles) {
    StepMenuType menu = DefaultMenu();
    menu[2].kind = kKindScat;
    menu[4].kind = kKindEmpty;
    const fs::path root = "/g";
    const struct {
        const char* address;
        const char* file;
    } cases[] = {
        {"/hmc/day07-0.html", "/g/hmc/day07-0.html"},
        {"/hmc/day07-3.html", "/g/kinds/scat.html"},
        {"/hmc/day07-5.html", "/g/kinds/empty.html"},
        {"/hmc/day45-0.html", "/g/hmc/day31-0.html"},  // past the course: the last day
        {"/hmc/day00-0.html", "/g/hmc/day00-0.html"},  // the blank page of hiding
        {"/hmc/day03-9.html", "/g/hmc/day03-0.html"},  // no page of its own
        {"/hmc/eyemotion2.html", "/g/hmc/eyemotion2.html"},
        {"/hmc/../../etc/passwd", "/g/hmc/day00-0.html"},
        {"/hmc/day99999999999-1.html", "/g/hmc/day00-0.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuideFile(c.address, menu, root), fs::path(c.file)) << c.address;
}

TEST(GuidePages, EveryPageTheChoiceCanNameIsShipped) {
    const auto files = AllGuideFiles(kDist / "guide");
    // 32 day pages, from the blank day00 to day31, two eye movement pages and 21 pages for the
    // kinds.
    EXPECT_EQ(files.size(), 32u + 2u + 21u);
    for (const auto& f : files) {
        // Stops here if the file is missing, since the text checks below would then run on an
        // empty string.
        ASSERT_TRUE(fs::is_regular_file(f)) << f;
        std::ifstream in(f);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos) << f;
        EXPECT_EQ(text.find("<script"), std::string::npos) << f;
        EXPECT_EQ(text.find("http"), std::string::npos) << f;  // nothing remote
    }
    EXPECT_TRUE(fs::is_regular_file(kDist / "guide" / "guide.css"));
}

TEST_F(GuidanceTest, ControlsSitAtTheirPlacesAndTheBrowserComesWithTheFirstShow) {
    TLMNavi navi;
    EXPECT_EQ(navi.Browser(), nullptr);
    EXPECT_EQ(Control(navi, "CloseButton")->geometry(), QRect(714, 16, 19, 18));
    const char* names[] = {"imgOpn", "imgTrn", "imgEye1", "imgEye2"};
    const int lefts[] = {38, 207, 376, 543};
    for (int i = 0; i < 4; ++i) {
        PictureControl* c = Control(navi, names[i]);
        EXPECT_EQ(c->geometry(), QRect(lefts[i], 467, 163, 18));
        // The tag is the button's place in this row.
        EXPECT_EQ(c->Tag(), i);
        EXPECT_FALSE(c->Picture().isNull()) << names[i];
    }
    EXPECT_EQ(navi.findChild<QWidget*>("pnlNavi")->geometry(), QRect(10, 45, 726, 411));
    navi.show();
    ASSERT_NE(navi.Browser(), nullptr);
    EXPECT_EQ(navi.Browser()->objectName(), "NaviBrowser");
    // Three pixels inside the panel on each side: 726 - 6 = 720 and 411 - 6 = 405.
    EXPECT_EQ(navi.Browser()->geometry(), QRect(3, 3, 720, 405));
}

TEST_F(GuidanceTest, OpeningRightAfterStartShowsTheDaysOpeningPageAndHidingTheBlankPage) {
    CurrentStep = 12;
    // An entry with a page of its own, so the opening page below comes from the flag and not from
    // the position.
    MenuPosition = 3;
    TLMNavi navi;
    navi.show();
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day12-0.html");
    EXPECT_EQ(Shown(navi), FileUrl("hmc/day12-0.html"));
    EXPECT_FALSE(qobject_cast<QTextBrowser*>(navi.Browser())->toPlainText().isEmpty());
    navi.hide();
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day00-0.html");
}

TEST_F(GuidanceTest, FollowingTheLauncherShowsEntryPagesAfterTheFirstSelection) {
    CurrentStep = 7;
    TLMNavi navi;
    navi.show();
    // The launcher's selection change: load while the flag is still 1, then clear it.
    MenuPosition = 2;
    // The position is already 2, but the flag still holds the opening page. The order matters:
    // with the flag cleared first, this load would give day07-3.
    navi.LoadGuidancePage();
    OpeningPageFlag = 0;
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day07-0.html");
    MenuPosition = 1;
    navi.LoadGuidancePage();
    // Position 1 is page 2, and the second entry of the menu is the frame.
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day07-2.html");
    EXPECT_EQ(Shown(navi), FileUrl("kinds/frame.html"));
    MenuPosition = 8;
    navi.LoadGuidancePage();
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day07-0.html");
}

TEST_F(GuidanceTest, ChoiceButtonsLoadTheirPagesWithEffectAndPressedPicture) {
    CurrentStep = 7;
    MenuPosition = 2;
    OpeningPageFlag = 0;
    TLMNavi navi;
    navi.show();
    PictureControl* trn = Control(navi, "imgTrn");
    // Kept to show that the picture changes while the button is held and comes back afterwards.
    const QImage normal = trn->Picture();
    QTest::mousePress(trn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(trn->Picture(), normal);
    // The press itself takes at least 300 ms on the simulated clock.
    EXPECT_GE(host_.NowMs(), 300u);
    QTest::mouseRelease(trn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(trn->Picture(), normal);
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day07-3.html");
    EXPECT_EQ(Shown(navi), FileUrl("kinds/scat.html"));
    EXPECT_EQ(effects_, std::vector<int32_t>{10});

    const struct {
        const char* button;
        const char* address;
    } cases[] = {{"imgOpn", "/hmc/day07-0.html"},
                 {"imgEye1", "/hmc/eyemotion1.html"},
                 {"imgEye2", "/hmc/eyemotion2.html"}};
    for (const auto& c : cases) {
        Click(Control(navi, c.button));
        EXPECT_EQ(navi.BrowserAddress(), c.address) << c.button;
    }
    // The opening button shows its page without setting the flag again, so later selections still
    // lead to entry pages.
    EXPECT_EQ(OpeningPageFlag, 0);
    EXPECT_TRUE(external_.empty());
}

TEST_F(GuidanceTest, ShiftCtrlOpensThePageInTheDesktopBrowserAndLeavesTheEmbeddedOne) {
    TLMNavi navi;
    navi.show();
    // The embedded browser must keep this address when the page goes to the desktop browser.
    const std::string before = navi.BrowserAddress();
    Click(Control(navi, "imgEye2"), Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(external_.size(), 1u);
    EXPECT_EQ(external_[0].toString(), FileUrl("hmc/eyemotion2.html"));
    EXPECT_EQ(navi.BrowserAddress(), before);
    // Shift alone is not enough; the flag is taken again at every press.
    Click(Control(navi, "imgEye1"), Qt::ShiftModifier);
    EXPECT_EQ(external_.size(), 1u);
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/eyemotion1.html");
}

TEST_F(GuidanceTest, CloseButtonHidesTheWindow) {
    TLMNavi navi;
    navi.show();
    PictureControl* close = Control(navi, "CloseButton");
    const QImage normal = close->Picture();
    QTest::mousePress(close, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_NE(close->Picture(), normal);
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(close->Picture(), normal);
    EXPECT_FALSE(navi.isVisible());
    // Closing takes the same way as hiding and leaves the blank page behind.
    EXPECT_EQ(navi.BrowserAddress(), "/hmc/day00-0.html");
}

// From the grip at (200, 10) to (230, 25) the mouse goes 30 right and 15 down, so the window moves
// from (100, 80) to (130, 95), and the settings follow during the drag.
TEST_F(GuidanceTest, DraggingTheBackgroundMovesTheWindowAndStoresItsPlace) {
    SettingsStore.Navi_X = 100;
    SettingsStore.Navi_Y = 80;
    TLMNavi navi;
    EXPECT_EQ(navi.pos(), QPoint(100, 80));
    QWidget* back = navi.findChild<PictureControl*>("imgBack");
    QTest::mousePress(back, Qt::LeftButton, {}, QPoint(200, 10));
    // Built by hand so that it carries the left button as held.
    QMouseEvent move(QEvent::MouseMove, QPointF(230, 25), back->mapToGlobal(QPointF(230, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(back, &move);
    EXPECT_EQ(navi.pos(), QPoint(130, 95));
    EXPECT_EQ(SettingsStore.Navi_X, 130);
    EXPECT_EQ(SettingsStore.Navi_Y, 95);
    QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(230, 25));
    // The same event again, still with the button marked as held. The window must stay, so it is
    // the release that ends the drag.
    QApplication::sendEvent(back, &move);
    EXPECT_EQ(navi.pos(), QPoint(130, 95));
}

// Each axis is handled by itself: -1 across gives (1280 - 750) / 2 = 265 and keeps the 20 down. A
// place beyond the screen, such as 5000, is returned unchanged.
TEST_F(GuidanceTest, NegativeStoredPlaceCentres) {
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_EQ(TLMNavi::Placement(-1, 20, screen), QPoint((1280 - 750) / 2, 20));
    EXPECT_EQ(TLMNavi::Placement(5000, -1, screen), QPoint(5000, (1024 - 500) / 2));
}

}  // namespace
}  // namespace lumetra
