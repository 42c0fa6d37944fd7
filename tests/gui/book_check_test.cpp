// The book check dialog on the offscreen platform with the simulated host: the speed arithmetic,
// the key rules of its boxes, its three modes and the reading-test log they write.

#include "exercises/book_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "exercises/reading_test.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "tests/gui/training_sandbox.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// 2024-03-05 09:00:00 UTC.
constexpr int64_t kCalendar = 1709629200;
// The dialog is expected centred over this rectangle. Both leftover margins differ from zero and
// from each other, so swapped axes or a forgotten origin would show in the position check.
const QRect kLauncher(100, 50, 800, 600);

// The dialog works on process-wide state: the host, the settings, the user figures, the menu, the
// hooks and the time zone. SetUp gives each test a known copy of these and TearDown puts back or
// clears them, so a global newly used by a test belongs in both methods.
class BookCheckTest : public ::testing::Test {
  protected:
    // The order matters here: the host comes first, the sandbox folder before the paths built from
    // it, and MenuPosition before Entry(), which uses it as its index.
    void SetUp() override {
        SetHost(&sim);
        // Qt delivers key, paint and focus events through its own queue. Processing it from the
        // simulated host's dispatch keeps the dialog alive while simulated time runs.
        sim.SetExtraDispatch([] { QCoreApplication::processEvents(); });
        sim.SetCalendarSeconds(kCalendar);
        // The value is copied into a string before setenv, since changing the environment may
        // invalidate the pointer getenv returned. Under UTC the fixed calendar second falls on
        // 2024/03/05, the date the expected log lines carry.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        sandbox.emplace("lumetra_book_");
        SettingsStore.UserFolder = (sandbox->folder / "user").string() + "/";
        fs::create_directories(sandbox->folder / "user");
        // Kept before BuildUserPaths runs, so that TearDown can put back the path that was in
        // force before the test.
        savedRecordFile_ = UserRecordFile;
        BuildUserPaths();
        BookCheckState = BookCheckRecord{};
        UserData = UserDataRecord{};
        UserData.UD_STEP = 3;
        // Positions count from 0 but the log counts from 1: step 3 and position 4 give the
        // "Step03-05" of the expected lines.
        MenuPosition = 4;
        Entry() = CatalogueRow(kKindTests);
        // The lambda holds this fixture's address. TearDown replaces the whole slot table, so a
        // later effect cannot call into a destroyed test object.
        PeerSlots.PlayEffect = [this](int32_t n) { effects.push_back(n); };
    }

    // Undoes SetUp and whatever a test registered. The host is detached last, because `sim` is a
    // member and dies with the fixture right after this.
    void TearDown() override {
        BookCheckOpened = nullptr;
        PeerSlots = PeerSlotTable{};
        CurriculumSlots.ResetBookCheckFigures = nullptr;
        ClearExercises();
        BookCheckState = BookCheckRecord{};
        UserRecordFile = savedRecordFile_;
        sandbox.reset();
        // An absent TZ and an empty one are different settings to the C library, hence the
        // optional: without a saved value the variable is removed instead of being set to an empty
        // text. tzset then makes the library read it again.
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        SetHost(nullptr);
    }

    // Looks the entry up on each call, so it follows MenuPosition, and it returns a reference, so
    // writing a parameter changes the menu row that the dialog reads.
    TrainingEntry& Entry() { return StepMenu[static_cast<size_t>(MenuPosition)]; }

    // Opens the dialog as the script player does (mode in param1, measuring time in param2) and
    // runs `act` on it 10 ms after it opened; act must close it with Enter or Escape.
    void Run(int32_t mode, int32_t seconds, const std::function<void(TBookInputWindow&)>& act) {
        Entry().param(1) = mode;
        Entry().param(2) = seconds;
        bool opened = false;
        // The callback gets the dialog once it is open and can only schedule work, since the
        // dialog's own loop has to run first. It refers to locals of Run, which stay alive because
        // RunBookCheckDialog returns after the dialog has closed.
        BookCheckOpened = [&](TBookInputWindow& d) {
            opened = true;
            QPointer<TBookInputWindow> dialog(&d);
            sim.ScheduleAfter(10, [dialog, &act] {
                if (dialog) act(*dialog);
            });
            // A guard in simulated time: if act leaves the dialog open, the test fails here and
            // the dialog is closed, instead of the loop running on. The lambda holds nothing but a
            // QPointer by value, so it may still fire after Run has returned; by then the pointer
            // is null or the dialog finished.
            sim.ScheduleAfter(60000, [dialog] {
                if (!dialog || dialog->Finished()) return;
                ADD_FAILURE() << "the dialog was left open";
                dialog->CloseWithOk();
            });
        };
        RunBookCheckDialog(kLauncher);
        // The callback refers to locals of this call and must not outlive it.
        BookCheckOpened = nullptr;
        // Without this check a dialog that never opened would pass, because none of the
        // expectations inside act would have run.
        EXPECT_TRUE(opened);
    }

    // Replaces a box's text by typing, as the learner does after selecting it.
    static void Type(QLineEdit* box, const QString& keys) {
        // With the old text selected, the first key replaces it. Keys are sent one by one instead
        // of calling setText, so the dialog's key rules see each of them and the figures are
        // updated as during real typing.
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

    // Binary mode keeps CR LF as two bytes for the comparison. A log that does not exist reads as
    // an empty string.
    std::string Log() const {
        std::ifstream in(UserRecordFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The expected log: the lines (UTF-8) in Shift-JIS, each with CR LF.
    static std::string SjisLines(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += sjis::FromUtf8(l) + "\r\n";
        return s;
    }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    // Numbers of the sound effects asked for, in order; a test that counts them clears the list
    // just before the action it looks at.
    std::vector<int32_t> effects;

  private:
    std::optional<std::string> savedTz_;
    fs::path savedRecordFile_;
};

TEST(BookCheckFigures, SpeedOfABookMeasurement) {
    struct Case {
        const char* name;
        int32_t pages, lines, perLine, perPage, density, seconds, expected;
    };
    // The first row in full: a page holds 40 x 16 x 8 / 10 = 512 characters, so three pages and 5
    // x 40 x 8 / 10 = 160 make 1696 a minute, rounded down to 1650. A result already on a multiple
    // of fifty stays: 70 characters in 42 s give 100. Without a positive time the speed is 0. The
    // last two rows are capped at 2147483647 and then rounded down to fifty; in the final one even
    // a 64-bit product of the format figures would overflow.
    const Case cases[] = {
        {"three pages and five lines in a minute", 3, 5, 40, 16, 8, 60, 1650},
        // 37 x 14 x 7 / 10 = 362 per page, 3 x 37 x 7 / 10 = 77: 3697 chars, 2464 a minute.
        {"each division truncates", 10, 3, 37, 14, 7, 90, 2450},
        {"rounded down to fifty", 0, 1, 6, 6, 6, 60, 0},
        {"just below a multiple of fifty", 1, 0, 10, 10, 7, 42, 100},
        {"lines only", 0, 10, 42, 16, 9, 30, 750},
        {"no measuring time", 3, 5, 40, 16, 8, 0, 0},
        {"a negative measuring time", 3, 5, 40, 16, 8, -60, 0},
        {"beyond the integer range", 2147483647, 0, 60, 60, 9, 1, 2147483600},
        {"a hand-edited huge format", 1, 0, 2147483647, 2147483647, 9, 60, 2147483600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookCharsPerMinute(c.pages, c.lines, c.perLine, c.perPage, c.density, c.seconds),
                  c.expected)
            << c.name;
    // The chase speed is characters x 60 / seconds, cut to a whole number but not rounded to
    // fifty: 301 x 60 / 45 = 401.3 gives 401. A time of zero gives 0 instead of a division by
    // zero.
    EXPECT_EQ(ChaseCharsPerMinute(300, 30), 600);
    EXPECT_EQ(ChaseCharsPerMinute(301, 45), 401);
    EXPECT_EQ(ChaseCharsPerMinute(300, 0), 0);
}

TEST(BookCheckFigures, SpeedAndDensityTexts) {
    EXPECT_EQ(SpeedText(0), "0");
    EXPECT_EQ(SpeedText(950), "950");
    EXPECT_EQ(SpeedText(1000), "1,000");
    EXPECT_EQ(SpeedText(1650), "1,650");
    EXPECT_EQ(SpeedText(12050), "12,050");
    // One separator is set, before the last three digits; the digits in front of it are not
    // grouped further, so seven digits still show a single comma.
    EXPECT_EQ(SpeedText(1234567), "1234,567");
    EXPECT_EQ(DensityText(6), "0.6");
    EXPECT_EQ(DensityText(9), "0.9");
    EXPECT_EQ(DensityText(12), "1.2");
    // The density is held in tenths. For -3 the whole part is 0, which has no sign of its own, so
    // the minus has to be written separately.
    EXPECT_EQ(DensityText(-3), "-0.3");
}

TEST_F(BookCheckTest, ControlsAtTheirPlacesCentredOverTheLauncher) {
    // An installed picture is shown; the dialog draws its own without one.
    fs::create_directories(sandbox->folder / "images");
    // The picture has the dialog's size and one plain colour. BMP stores it without loss, so a
    // single pixel is enough to tell it from the drawn background.
    QImage back(350, 265, QImage::Format_RGB32);
    back.fill(QColor(10, 200, 30));
    ASSERT_TRUE(back.save(
        QString::fromStdString((sandbox->folder / "images/BookInput.bmp").string()), "BMP"));
    Run(kBookModeBook, 60, [](TBookInputWindow& d) {
        EXPECT_EQ(d.size(), QSize(350, 265));
        EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        // The offset is half of what the launcher leaves over: (800 - 350) / 2 = 225 across and
        // (600 - 265) / 2 = 167 down, the half pixel being dropped.
        EXPECT_EQ(d.pos(), QPoint(100 + 225, 50 + 167));
        EXPECT_EQ(d.imgBack->pixmap().toImage().pixel(5, 5), QColor(10, 200, 30).rgb());
        const std::pair<const char*, QPoint> places[] = {
            {"edtJISU", {62, 61}},    {"edtGYOSU", {139, 61}},        {"edtMITSUDO", {203, 61}},
            {"edtPAGES", {64, 104}},  {"edtLINES", {148, 104}},       {"edtRikai", {280, 104}},
            {"edtChase", {64, 158}},  {"lblMOJISUperMIN", {213, 83}}, {"cbYomu", {80, 214}},
            {"cbWakaru", {182, 214}}, {"cbKanjiru", {280, 214}},      {"IndiBookData", {21, 47}},
        };
        // Controls are looked up by object name, so renaming one breaks this table. A failed
        // ASSERT leaves just the lambda: the Escape below is then not sent, and the guard in Run
        // closes the dialog.
        for (const auto& [name, at] : places) {
            auto* w = d.findChild<QWidget*>(name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->pos(), at) << name;
        }
        EXPECT_EQ(d.edtPAGES->font().family(), "Arial");
        EXPECT_EQ(d.edtPAGES->font().pixelSize(), 15);
        EXPECT_TRUE(d.edtPAGES->font().bold());
        EXPECT_EQ(d.lblMOJISUperMIN->font().pixelSize(), 16);
        EXPECT_TRUE(d.lblMOJISUperMIN->alignment() & Qt::AlignRight);
        EXPECT_EQ(d.cbYomu->count(), 4);
        EXPECT_EQ(d.cbYomu->itemText(3), "×");
        QTest::keyClick(d.edtPAGES, Qt::Key_Escape);
    });
    // The picture is looked for at each opening, so deleting the file between the two runs is
    // enough to get the drawn background, which must have the same size.
    fs::remove(sandbox->folder / "images/BookInput.bmp");
    Run(kBookModeRating, 60, [](TBookInputWindow& d) {
        EXPECT_EQ(d.imgBack->pixmap().size(), QSize(350, 265));
        EXPECT_NE(d.imgBack->pixmap().toImage().pixel(5, 5), QColor(10, 200, 30).rgb());
        QTest::keyClick(d.cbYomu, Qt::Key_Escape);
    });
}

TEST_F(BookCheckTest, EachModeMarksItsSectionAndEnablesOnlyItsControls) {
    struct Case {
        int32_t mode;
        int markerTop;
        bool bookData;
        const char* focused;
        std::vector<const char*> enabled;
    };
    const Case cases[] = {
        {kBookModeChase, 142, false, "edtChase", {"edtChase"}},
        {kBookModeBook,
         90,
         true,
         "edtPAGES",
         {"edtJISU", "edtGYOSU", "edtMITSUDO", "edtPAGES", "edtLINES", "edtRikai"}},
        {kBookModeRating, 195, false, "cbYomu", {"cbYomu", "cbWakaru", "cbKanjiru"}},
    };
    const char* all[] = {"edtJISU",  "edtGYOSU", "edtMITSUDO", "edtPAGES", "edtLINES",
                         "edtRikai", "edtChase", "cbYomu",     "cbWakaru", "cbKanjiru"};
    // Each pass opens a new dialog, so what one mode enabled or focused cannot carry over into the
    // next.
    for (const Case& c : cases) {
        Run(c.mode, 60, [&](TBookInputWindow& d) {
            // isVisibleTo asks whether the marker would show whenever the dialog does, which makes
            // the answer independent of the state of the dialog's own window.
            EXPECT_TRUE(d.IndiKind->isVisibleTo(&d)) << c.mode;
            EXPECT_EQ(d.IndiKind->y(), c.markerTop) << c.mode;
            EXPECT_EQ(d.IndiBookData->isVisibleTo(&d), c.bookData) << c.mode;
            ASSERT_NE(d.focusWidget(), nullptr) << c.mode;
            EXPECT_EQ(d.focusWidget()->objectName(), c.focused) << c.mode;
            // All ten controls are looked at, not just the expected ones, so that a control left
            // enabled by mistake fails too.
            for (const char* name : all) {
                const bool on =
                    std::find_if(c.enabled.begin(), c.enabled.end(), [&](const char* e) {
                        // Compared as strings, since comparing the two char pointers would compare
                        // addresses.
                        return std::string(e) == name;
                    }) != c.enabled.end();
                EXPECT_EQ(d.findChild<QWidget*>(name)->isEnabled(), on) << c.mode << " " << name;
            }
            EXPECT_EQ(d.edtChase->text(), "0");
            // The key goes to whichever control has the focus, so closing with Escape is tried
            // from each of the three sections.
            QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
        });
    }
}

TEST_F(BookCheckTest, DigitsOnlyBoxesTakeDigitsAndBackspaceAndSwallowTheRest) {
    struct Case {
        int32_t mode;
        // A pointer to member, because the table is built before a dialog exists; each run applies
        // it to its own dialog.
        QLineEdit* TBookInputWindow::*box;
        const char* name;
    };
    const Case cases[] = {
        {kBookModeBook, &TBookInputWindow::edtPAGES, "edtPAGES"},
        {kBookModeBook, &TBookInputWindow::edtLINES, "edtLINES"},
        {kBookModeBook, &TBookInputWindow::edtRikai, "edtRikai"},
        {kBookModeChase, &TBookInputWindow::edtChase, "edtChase"},
    };
    // The lines box is limited to one less than this figure: with 16, a typed 20 becomes 15. The
    // 1234 typed below therefore needs a far larger page.
    UserData.UD_BKGY = 100000;  // so the lines box keeps what was typed
    for (const Case& c : cases) {
        Run(c.mode, 60, [&](TBookInputWindow& d) {
            QLineEdit* box = d.*c.box;
            box->clear();
            // Of these keys 1, 2 and 3 remain. Ctrl+V adds nothing, the 9 is taken back by
            // Backspace, and the 4 of the keypad counts as a digit despite its modifier, which
            // makes 1234.
            QTest::keyClicks(box, "1a-2. +x3");
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_9);
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_4, Qt::KeypadModifier);
            EXPECT_EQ(box->text(), "1234") << c.name;
            // Enter never reaches the box: it closes the dialog.
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(box->text(), "1234") << c.name;
            EXPECT_TRUE(d.Finished()) << c.name;
        });
    }
    // The last one was the chase box: 1234 characters in 60 s.
    EXPECT_EQ(BookCheckState.chaseResults[0], 1234);
}

TEST_F(BookCheckTest, BookModeComputesTheSpeedAndWritesItsLine) {
    UserData.UD_BKJS = 40;
    UserData.UD_BKGY = 16;
    UserData.UD_BKDN = 8;
    // With no pages or lines entered yet the speed starts at 0. The density figure 8 is shown as
    // 0.8, while the other two format figures appear as they are.
    Run(kBookModeBook, 60, [](TBookInputWindow& d) {
        EXPECT_EQ(d.edtJISU->text(), "40");
        EXPECT_EQ(d.edtGYOSU->text(), "16");
        EXPECT_EQ(d.edtMITSUDO->text(), "0.8");
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "0");
        Type(d.edtPAGES, "3");
        // 1536 characters in a minute, rounded down to fifty.
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "1,500");  // 3 x 512 chars so far
        Type(d.edtLINES, "5");
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "1,650");
        Type(d.edtRikai, "80");
        // A changed format is kept but the shown speed waits for the next pages or lines.
        Type(d.edtJISU, "30");
        // The figure is stored while typing, not at closing. It is set back to 40 afterwards
        // because the second opening calculates with it again.
        EXPECT_EQ(UserData.UD_BKJS, 30);
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "1,650");
        Type(d.edtJISU, "40");
        QTest::keyClick(d.edtRikai, Qt::Key_Enter);
    });
    EXPECT_EQ(BookCheckState.pages, 3);
    EXPECT_EQ(BookCheckState.lines, 5);
    EXPECT_EQ(BookCheckState.charsPerMinute, 1650);
    EXPECT_EQ(BookCheckState.comprehension, 80);
    // The log pads the measuring time to three digits and gives the speed without the separator
    // that the label shows.
    EXPECT_EQ(Log(),
              SjisLines({"2024/03/05\tStep03-05\t読書［測定：060 s］ >> 1650 文字/分［80％］"}));

    // The next opening shows the pages, lines and speed entered last; a second line follows.
    Run(kBookModeBook, 120, [](TBookInputWindow& d) {
        EXPECT_EQ(d.edtPAGES->text(), "3");
        EXPECT_EQ(d.edtLINES->text(), "5");
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "1,650");
        Type(d.edtPAGES, "7");  // 7 x 512 + 160 chars in two minutes
        // 3584 + 160 = 3744 characters in two minutes are 1872 a minute, rounded down to 1850.
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "1,850");
        QTest::keyClick(d.edtPAGES, Qt::Key_Escape);
    });
    // Escape stores and logs just as Enter does, and the new line is appended behind the first.
    // The comprehension of 80 was not typed again; it comes from the opening before.
    EXPECT_EQ(Log(),
              SjisLines({"2024/03/05\tStep03-05\t読書［測定：060 s］ >> 1650 文字/分［80％］",
                         "2024/03/05\tStep03-05\t読書［測定：120 s］ >> 1850 文字/分［80％］"}));
    EXPECT_EQ(BookCheckState.openCount, (std::array<int32_t, 3>{0, 0, 0}));
}

TEST_F(BookCheckTest, FormatBoxesKeepTheirBoundsAndDefaults) {
    struct Case {
        const char* name;
        QLineEdit* TBookInputWindow::*box;
        const char* typed;
        std::vector<Qt::Key> keys;
        const char* shown;
        // The user figure the box edits, or null for the lines box, whose value is kept in
        // BookCheckState.
        int32_t UserDataRecord::*figure;
        int32_t value;
    };
    // The arrow rows stop at 6 and 60 for the format boxes and at 0.6 and 0.9 for the density. A
    // density may be typed as .7, 9 or 0.9. Text that is no number brings in a default, 42
    // characters or 16 lines, while a density outside the range stays in the box and leaves the
    // figure as it was.
    const Case cases[] = {
        {"lines over the page", &TBookInputWindow::edtLINES, "20", {}, "15", nullptr, 0},
        {"lines on the page", &TBookInputWindow::edtLINES, "13", {}, "13", nullptr, 0},
        {"characters up",
         &TBookInputWindow::edtJISU,
         "40",
         {Qt::Key_Up},
         "41",
         &UserDataRecord::UD_BKJS,
         41},
        {"characters up at 60",
         &TBookInputWindow::edtJISU,
         "60",
         {Qt::Key_Up},
         "60",
         &UserDataRecord::UD_BKJS,
         60},
        {"characters down at 6",
         &TBookInputWindow::edtJISU,
         "6",
         {Qt::Key_Down},
         "6",
         &UserDataRecord::UD_BKJS,
         6},
        {"characters not a number",
         &TBookInputWindow::edtJISU,
         "x",
         {},
         "42",
         &UserDataRecord::UD_BKJS,
         42},
        {"lines per page down",
         &TBookInputWindow::edtGYOSU,
         "16",
         {Qt::Key_Down, Qt::Key_Down},
         "14",
         &UserDataRecord::UD_BKGY,
         14},
        {"lines per page up at 60",
         &TBookInputWindow::edtGYOSU,
         "60",
         {Qt::Key_Up},
         "60",
         &UserDataRecord::UD_BKGY,
         60},
        {"lines per page not a number",
         &TBookInputWindow::edtGYOSU,
         "-",
         {},
         "16",
         &UserDataRecord::UD_BKGY,
         16},
        {"density .7", &TBookInputWindow::edtMITSUDO, ".7", {}, "0.7", &UserDataRecord::UD_BKDN, 7},
        {"density 9", &TBookInputWindow::edtMITSUDO, "9", {}, "0.9", &UserDataRecord::UD_BKDN, 9},
        {"density up at 0.9",
         &TBookInputWindow::edtMITSUDO,
         "0.9",
         {Qt::Key_Up},
         "0.9",
         &UserDataRecord::UD_BKDN,
         9},
        {"density down",
         &TBookInputWindow::edtMITSUDO,
         "0.8",
         {Qt::Key_Down},
         "0.7",
         &UserDataRecord::UD_BKDN,
         7},
        {"density down at 0.6",
         &TBookInputWindow::edtMITSUDO,
         "6",
         {Qt::Key_Down},
         "0.6",
         &UserDataRecord::UD_BKDN,
         6},
        {"density not accepted",
         &TBookInputWindow::edtMITSUDO,
         "5",
         {},
         "5",
         &UserDataRecord::UD_BKDN,
         8},
    };
    for (const Case& c : cases) {
        // Figures outlive a dialog, so each case starts from the same ones. The 37 differs from
        // the default of 42, which is how the test tells a default from a value merely kept.
        UserData.UD_BKJS = 37;
        UserData.UD_BKGY = 16;
        UserData.UD_BKDN = 8;
        Run(kBookModeBook, 60, [&](TBookInputWindow& d) {
            QLineEdit* box = d.*c.box;
            Type(box, QString::fromUtf8(c.typed));
            for (Qt::Key k : c.keys) QTest::keyClick(box, k);
            EXPECT_EQ(box->text().toStdString(), c.shown) << c.name;
            // An empty box changes nothing.
            box->clear();
            // The box is emptied before the figures are compared, so the comparison also shows
            // that neither clearing it nor an arrow key in an empty box changed the stored value.
            QTest::keyClick(box, Qt::Key_Up);
            EXPECT_EQ(box->text(), "") << c.name;
            QTest::keyClick(d.edtPAGES, Qt::Key_Escape);
        });
        if (c.figure) {
            EXPECT_EQ(UserData.*c.figure, c.value) << c.name;
        }
    }
    // Left over from the case that typed 13: emptying the box did not store 0, and the later cases
    // did not touch the lines.
    EXPECT_EQ(BookCheckState.lines, 13);
}

TEST_F(BookCheckTest, FiveChaseOpeningsWriteOneLineAndTheSixthStartsANewSet) {
    // The steps at the end use the registered exercise and the reset slot; TearDown clears both
    // again.
    RegisterReadingTest();
    // With 30 s to measure, each count is doubled: 300 gives 600, and the sixth, 500, gives 1000.
    const int chars[] = {300, 310, 320, 330, 340, 500};
    for (int i = 0; i < 6; ++i) {
        Run(kBookModeChase, 30, [&](TBookInputWindow& d) {
            EXPECT_EQ(d.lblMOJISUperMIN->text(), "---");
            Type(d.edtChase, QString::number(chars[i]));
            QTest::keyClick(d.edtChase, Qt::Key_Return);
        });
        // Until the fifth opening the results stay in memory, and the log file is not even
        // created.
        if (i < 4) {
            EXPECT_FALSE(fs::exists(UserRecordFile)) << i;
        }
    }
    EXPECT_EQ(Log(), SjisLines({"2024/03/05\tStep03-05\t追跡 >> 600\t620\t640\t660\t680"}));
    // The count went back to 0 after the fifth opening, so the sixth is number 1 of the new set
    // and its result overwrites the first place.
    EXPECT_EQ(BookCheckState.openCount[0], 1);
    EXPECT_EQ(BookCheckState.chaseResults[0], 1000);

    // A new kind-20 run starts the set again.
    BookCheckState.openCount = {3, 1, 2};
    // Start needs a window to talk to; this one ignores the calls, so the test sees nothing but
    // the changes to the state.
    struct NoWindow : ExerciseWindow {
        void ShowInstructions(const std::string&, const std::string&) override {}
        void HideInstructions() override {}
        void ShowBrainMessage(const std::string&) override {}
        void HideBrainMessage() override {}
        void SetFirstEditVisible(bool) override {}
    } window;
    ExerciseFor(kKindTests).Start(Entry(), window);
    EXPECT_EQ(BookCheckState.openCount, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(BookCheckState.chaseResults, (std::array<int32_t, 5>{0, 0, 0, 0, 0}));

    // The user reload clears the book figures through its slot.
    BookCheckState.pages = 4;
    BookCheckState.lines = 2;
    BookCheckState.charsPerMinute = 900;
    CallHook(CurriculumSlots.ResetBookCheckFigures);
    EXPECT_EQ(BookCheckState.pages, 0);
    EXPECT_EQ(BookCheckState.lines, 0);
    EXPECT_EQ(BookCheckState.charsPerMinute, 0);
}

TEST_F(BookCheckTest, SelfRatingWritesTheThreeMarksInOrder) {
    Run(kBookModeRating, 60, [](TBookInputWindow& d) {
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "---");
        QTest::keyClick(d.cbYomu, Qt::Key_Down);  // ◎ to ○
        // The three boxes are moved in different ways and end at 1, 0 and 3, so mixed-up boxes
        // would show in the stored order.
        d.cbWakaru->setCurrentIndex(0);
        for (int i = 0; i < 4; ++i) QTest::keyClick(d.cbKanjiru, Qt::Key_Down);  // stops at ×
        QTest::keyClick(d.cbKanjiru, Qt::Key_Escape);
    });
    EXPECT_EQ(BookCheckState.ratings, (std::array<int32_t, 3>{1, 0, 3}));
    const std::string log = Log();
    EXPECT_EQ(log,
              SjisLines({"2024/03/05\tStep03-05\t入力レベル >> 読む：○　分かる：◎　感じる：×"}));
    // The marks and the wide spaces as Shift-JIS bytes, the line ended by CR LF.
    EXPECT_NE(log.find("\x81\x46\x81\x9B\x81\x40"), std::string::npos);  // ：○　
    // Raw bytes are compared here because the expected line above goes through sjis::FromUtf8
    // itself; an error in that table could otherwise cancel out if the dialog uses it too.
    EXPECT_NE(log.find("\x81\x46\x81\x9D\x81\x40"), std::string::npos);  // ：◎　
    EXPECT_EQ(log.substr(log.size() - 4), "\x81\x7E\r\n");               // ×
    // The next opening starts from the ratings given.
    Run(kBookModeRating, 60, [](TBookInputWindow& d) {
        EXPECT_EQ(d.cbYomu->currentIndex(), 1);
        EXPECT_EQ(d.cbKanjiru->currentIndex(), 3);
        QTest::keyClick(d.cbYomu, Qt::Key_Enter);
    });
}

TEST_F(BookCheckTest, NoMeasuringTimeShowsADashAndStoresZero) {
    UserData.UD_BKJS = 40;
    UserData.UD_BKGY = 16;
    UserData.UD_BKDN = 8;
    // A speed left from before must be neither shown nor kept when there is no time to divide by.
    BookCheckState.charsPerMinute = 1650;  // from an earlier measurement
    Run(kBookModeBook, 0, [](TBookInputWindow& d) {
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "---");
        Type(d.edtPAGES, "3");
        EXPECT_EQ(d.lblMOJISUperMIN->text(), "---");
        QTest::keyClick(d.edtPAGES, Qt::Key_Return);
    });
    EXPECT_EQ(BookCheckState.charsPerMinute, 0);
    EXPECT_EQ(Log(), SjisLines({"2024/03/05\tStep03-05\t読書［測定：000 s］ >> 0 文字/分［0％］"}));

    // The chase mode follows the same rule: 450 characters in no time are stored as 0.
    Run(kBookModeChase, 0, [](TBookInputWindow& d) {
        Type(d.edtChase, "450");
        QTest::keyClick(d.edtChase, Qt::Key_Return);
    });
    EXPECT_EQ(BookCheckState.chaseResults[0], 0);
}

TEST_F(BookCheckTest, AnUnwritableLogWarnsAndWritesNothing) {
    // Opening a file for writing does not create its folder, so the save is bound to fail.
    UserRecordFile = sandbox->folder / "missing" / "TAV2010.lcs";
    // A chase set is under way here. It must be back at zero after a rating, even when the line
    // could not be saved.
    BookCheckState.openCount = {2, 0, 0};
    Run(kBookModeRating, 60,
        [](TBookInputWindow& d) { QTest::keyClick(d.cbYomu, Qt::Key_Return); });
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "ログファイルへの保存に失敗しました。");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "確認");
    EXPECT_EQ(sim.MessageBoxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(BookCheckState.openCount, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_FALSE(fs::exists(UserRecordFile));
}

TEST_F(BookCheckTest, WorksWithTheMouse) {
    Run(kBookModeBook, 60, [this](TBookInputWindow& d) {
        QTest::mouseClick(d.edtLINES, Qt::LeftButton);
        EXPECT_EQ(d.focusWidget(), d.edtLINES);
        // A disabled section takes no click.
        QTest::mouseClick(d.edtChase, Qt::LeftButton);
        EXPECT_EQ(d.focusWidget(), d.edtLINES);
        // The picture answers with the click sound and drags the window.
        effects.clear();
        // The drag is measured as a difference: from (5, 250) to (25, 260) the window has to move
        // by 20 and 10. The picture moves with it, so the release at the same local point lies
        // further on the screen and must not move the window again.
        const QPoint before = d.pos();
        QTest::mousePress(d.imgBack, Qt::LeftButton, {}, QPoint(5, 250));
        QTest::mouseMove(d.imgBack, QPoint(25, 260));
        QTest::mouseRelease(d.imgBack, Qt::LeftButton, {}, QPoint(25, 260));
        EXPECT_EQ(effects, std::vector<int32_t>{10});
        EXPECT_EQ(d.pos(), before + QPoint(20, 10));
        EXPECT_FALSE(d.Finished());  // only Enter and Escape close it
        QTest::keyClick(d.edtLINES, Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace lumetra
