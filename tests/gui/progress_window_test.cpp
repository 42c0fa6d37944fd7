// The history as trainings finish (the recorder's two slots), the progress window over a seeded
// user folder and an empty one, its two exports, and the report's summary.

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "content/pictures/progress_pictures.h"
#include "curriculum/report.h"
#include "curriculum/user_data.h"
#include "engine/control_panel.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/real_pace.h"
#include "engine/speed_display.h"
#include "engine/speed_model.h"
#include "engine/training_timer.h"
#include "exercises/levels.h"
#include "exercises/registry.h"
#include "launcher/top_panel.h"
#include "platform/fonts.h"
#include "platform/sjis.h"
#include "progress/csv_export.h"
#include "progress/progress_window.h"
#include "progress/training_recorder.h"
#include "tests/gui/launcher_fixture.h"
#include "text/block.h"
#include "text/chase.h"
#include "text/line_catch.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace lumetra::progress {
namespace {

using testing_support::WriteFile;

// 2026-12-01 09:00 UTC.
constexpr int64_t kDecemberFirst = 1796115600;

class ProgressTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        MakeUserFolder();
        BuildUserPaths();
        host_.SetCalendarSeconds(kDecemberFirst);
        InstallTrainingRecorder();
    }
    void TearDown() override {
        ResultLine = {};
        Chase = {};
        StartFolderTest::TearDown();
    }
    std::filesystem::path HistoryFile() const { return HistoryFileBeside(UserRecordFile); }

    // One training of the current entry from its start to its finish, minutes long; finish
    // changes what the exercise's own finish would.
    void Train(int minutes, const std::function<void()>& finish = {}) {
        RecordTrainingStarted();
        host_.RunFor(static_cast<uint64_t>(minutes) * 60000);
        if (finish) finish();
        RecordTrainingFinished();
    }
};

TEST_F(ProgressTest, EachFinishedTrainingAppendsItsLineWithLevelsAndResult) {
    MenuPosition = 2;
    CurrentStep = 5;
    TrainingEntry& e = CurrentEntry();

    // Eye movement, pattern 2: its level is stored and the pattern moves on at the finish.
    e = TrainingEntry{};
    e.kind = kKindEyeBalls;
    e.param(1) = 1;
    UserData.UD_EYE2 = 3;
    Train(2, [&] {
        UserData.UD_EYE2 = 4;
        e.param(1) = 2;
    });

    // Memory with its result line.
    e = TrainingEntry{};
    e.kind = kKindBrain;
    e.param(1) = 6;
    e.param(2) = 0;
    UserData.UD_MEMO = 6;
    Train(5, [] {
        SetResultLine(1, 82, 75, 1, 6);
        UserData.UD_MEMO = 7;
    });

    // A chase on a page of 20 x 5 at level 4 (57 ms, page pause 200): its real pace.
    e = TrainingEntry{};
    e.kind = kKindChase;
    e.param(1) = 0;
    e.param(9) = 4;
    Chase.chasePerLine = 20;
    Chase.chaseLines = 5;
    Train(10);

    // A finish without a start (Escape twice) adds nothing.
    RecordTrainingFinished();

    const auto h = ReadHistory(HistoryFile());
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].date, "2026-12-01");
    EXPECT_EQ(h[0].time, "09:02:00");
    EXPECT_EQ(h[0].step, 5);
    EXPECT_EQ(h[0].position, 3);
    EXPECT_EQ(h[0].kind, kKindEyeBalls);
    EXPECT_EQ(h[0].subkind, 1);
    EXPECT_EQ(h[0].seconds, 120);
    EXPECT_EQ(h[0].levelBefore, 3);
    EXPECT_EQ(h[0].levelAfter, 4);
    EXPECT_FALSE(h[0].paceCpm || h[0].record);

    EXPECT_EQ(h[1].subkind, 0);
    EXPECT_EQ(h[1].levelBefore, 6);
    EXPECT_EQ(h[1].levelAfter, 7);
    EXPECT_EQ(h[1].record, 82);
    EXPECT_EQ(h[1].target, 75);
    EXPECT_EQ(h[1].verdict, 1);

    EXPECT_EQ(h[2].levelAfter, 4);
    const double pageMs = (100 - 5 - 1) * 58.0 + 5 * 58.0 + 200.0;
    EXPECT_EQ(h[2].paceCpm, static_cast<int32_t>(std::lround(100 * 60000.0 / pageMs)));

    // The control panel's query answers the same for the running level.
    TrainingSpeed.LoadFromEntry();
    EXPECT_EQ(CurrentRealPace(), h[2].paceCpm);
    e.kind = kKindLineCatch;  // no line of it has been shown yet: nothing measured
    EXPECT_EQ(CurrentRealPace(), std::nullopt);
}

TEST_F(ProgressTest, ControlPanelShowsThePaceOnlyWhileATextExerciseRuns) {
    TControlPanel panel(nullptr, {});
    TrainingEntry& e = CurrentEntry();
    e = TrainingEntry{};
    e.kind = kKindChase;
    e.param(1) = 0;
    e.param(9) = 4;
    Chase.chasePerLine = 20;
    Chase.chaseLines = 5;
    TrainingSpeed.LoadFromEntry();
    // Thousands as the panel writes them.
    const auto text = [](int32_t v) {
        const std::string n = std::to_string(v);
        return (v >= 1000 ? n.substr(0, n.size() - 3) + "," + n.substr(n.size() - 3) : n) +
               " 文字/分";
    };

    TrainingRunning = 1;
    panel.SpeedDisplay()->ShowTime(10);  // the training tick
    ASSERT_TRUE(panel.lblPace->isVisibleTo(&panel));
    EXPECT_EQ(panel.lblPace->text().toStdString(), text(*PaceAtLevel(e, 4)));
    EXPECT_EQ(panel.lblPace->text().toStdString(), "1,010 文字/分");
    TrainingSpeed.SetLevel(10);  // a level change shows the pace of the new level
    EXPECT_EQ(panel.lblPace->text().toStdString(), text(*PaceAtLevel(e, 10)));

    TrainingRunning = 0;
    panel.IdleButtons();  // the finish
    EXPECT_FALSE(panel.lblPace->isVisibleTo(&panel));
}

// Line catch and running text in the training window: the pace they show while they run and
// the one their history line keeps, both from the characters their paced steps drew.
class PacedTextTrainingTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        WriteFile(folder_ / "images" / "ControlPanel.btn",
                  "close 10 10 40 30 CPClose\nprev 60 10 40 30 CPPrev\nstop 110 10 40 30 CPStop\n"
                  "start 160 10 40 30 CPStart\nnext 210 10 40 30 CPNext\n");
        UserData.UD_FONT = DefaultFontName();
        UserData.UD_FCOL = 0xFFFFFF;
        UserData.UD_BCOL = 0;
        UserData.UD_CHR1 = 20;
        UserData.UD_CHR2 = 27;
        UserData.UD_CHR3 = 39;
        UserData.UD_BKDR = 0;
        for (TrainingEntry& e : StepMenu) e = CatalogueRow(kKindNumber);
        PreparedPosition = 0;
        ClearExercises();
        RegisterExercises();
        LauncherSlots = LauncherSlotTable{};
        InstallTrainingRecorder();
        window = std::make_unique<TMainWindow>();
        window->show();
        window->LayoutMainWindow();
    }
    void TearDown() override {
        window.reset();
        StopTrainingTimer();
        TrainingText.CloseText();
        PeerSlots = PeerSlotTable{};
        LauncherSlots = LauncherSlotTable{};
        ClearExercises();
        AttachScreen(nullptr);
        SetScreenMouseListener(nullptr);
        LineCatch = {};
        Block = {};
        ProgressTest::TearDown();
    }
    std::unique_ptr<TMainWindow> window;
};

struct MeasuredPaceCase {
    const char* name;
    int32_t kind;
    int32_t variant;
    int32_t level;
    const char* sentence;  // the text is this, over and over
    const char* shown;     // lblPace while it runs
    int32_t cpm;           // the history line's pace
};

TEST_F(PacedTextTrainingTest, LineCatchAndBlockShowAndRecordThePaceTheyDraw) {
    const MeasuredPaceCase cases[] = {
        // Level 5 waits 300 ms: a step lasts 301. Every line is one sentence, its closing
        // bracket hung inside the markers: 6 characters, 6 x 60000 / 301.
        {"lineCatchHangingBracket", kKindLineCatch, 0, 5, "「あいう。」", "1,196 文字/分", 1196},
        // Level 10: 50 ms, 51 a step; 11 characters a line, 11 x 60000 / 51.
        {"lineCatchFastest", kKindLineCatch, 1, 10, "あいうえおかきくけこ。", "12,941 文字/分",
         12941},
        // Level 3: 400 ms, 401 a step. Running text of S = 20 takes 21 characters a line, three
        // sentences of 7 exactly, so no sentence is parted at a page end: 7 x 60000 / 401.
        {"runningText", kKindBlock, 1, 3, "あいうえおか。", "1,047 文字/分", 1047},
        // Block lines of S = 20 at level 3: 20 characters a shown line, 20 x 60000 / 401.
        {"blockLines", kKindBlock, 0, 3, "あいうえおかきくけこさしすせそたちつてと",
         "2,993 文字/分", 2993},
    };
    size_t lines = 0;
    for (const MeasuredPaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (int i = 0; i < 300; ++i) text += c.sentence;
        const auto file = folder_ / (std::string(c.name) + ".tav");
        WriteFile(file, sjis::FromUtf8(text));
        UserData.UD_TEXT = file.string();
        TrainingEntry& e = StepMenu[0];
        e = CatalogueRow(c.kind);
        e.param(1) = c.variant;
        e.param(3) = 0;
        e.param(8) = 0;  // 30 seconds
        e.param(9) = c.level;
        e.param(10) = 2;  // the level stays
        PrepareEntry();

        const uint64_t start = host_.NowMs();
        std::string shown;
        bool hiddenAtStart = false;
        // The training starts after a second's pause; its first timer tick comes a second later.
        host_.ScheduleAt(start + 1000,
                         [&] { hiddenAtStart = !window->controlPanel->lblPace->isVisible(); });
        host_.ScheduleAt(start + 5500, [&] {
            if (window->controlPanel->lblPace->isVisible())
                shown = window->controlPanel->lblPace->text().toStdString();
        });
        host_.ScheduleAt(start + 6000, [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
        QTest::keyClick(window.get(), Qt::Key_Return);

        EXPECT_EQ(TrainingRunning, 0);
        EXPECT_TRUE(hiddenAtStart) << "nothing drawn yet, nothing to show";
        EXPECT_EQ(shown, c.shown);
        const auto h = ReadHistory(HistoryFile());
        ASSERT_EQ(h.size(), ++lines);
        EXPECT_EQ(h.back().kind, c.kind);
        EXPECT_EQ(h.back().levelAfter, c.level);
        EXPECT_EQ(h.back().paceCpm, c.cpm);
    }
}

TEST_F(ProgressTest, AnUnwritableHistoryIsReportedOnceAndTrainingGoesOn) {
    std::filesystem::create_directories(HistoryFile());  // a folder where the file should be
    CurrentEntry().kind = kKindNumber;
    Train(1);
    Train(1);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].text, "トレーニングの履歴を保存できませんでした。");
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Warning);
}

// A month: a reading test every week, levels rising, a training every day.
void SeedMonth() {
    std::string log;
    for (int week = 0; week < 4; ++week) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "2026/12/%02d\tStep%02d-03\t読書［測定：060 s］ >> %d 文字/分［%d％］",
                      1 + week * 7, 1 + week * 7, 600 + week * 250, 70 + week * 5);
        log += sjis::FromUtf8(line) + "\r\n";
    }
    log += sjis::FromUtf8("2026/12/01\tStep01-05\t追跡 >> 700\t720\t760\t800\t810") + "\r\n";
    WriteFile(UserRecordFile, log);
    for (int day = 1; day <= 28; ++day) {
        HistoryRecord r;
        char date[16];
        std::snprintf(date, sizeof date, "2026-12-%02d", day);
        r.date = date;
        r.time = "08:00:00";
        r.step = day;
        r.position = 1;
        r.kind = day % 2 ? kKindChase : kKindBrain;
        r.seconds = 600;
        r.levelAfter = 1 + day / 4;
        ASSERT_TRUE(AppendHistory(HistoryFileBeside(UserRecordFile), r));
    }
}

TEST_F(ProgressTest, SeededMonthFillsEveryChartAndExportsBothFiles) {
    SeedMonth();
    // Step 1's menu plans 10 + 0.5 minutes.
    WriteFile(folder_ / "step01.sr6",
              "5\t0\t10\t0\t-1\t-1\t-1\t-1\t10\t3\t0\tChase\t\r\n"
              "8\t1\t-1\t-1\t-1\t-1\t-1\t-1\t0\t-1\t-1\tNumber\t\r\n");
    EXPECT_DOUBLE_EQ(StepPlannedMinutes(1), 10.5);

    TProgressWindow w(CurrentUserSources(), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w.ChartShown(i)) << i;
        EXPECT_FALSE(w.lblEmpty[static_cast<size_t>(i)]->isVisibleTo(&w)) << i;
    }
    EXPECT_EQ(w.Data().reading.size(), 4u);
    EXPECT_EQ(w.Data().chase.size(), 5u);
    EXPECT_EQ(w.Data().minutes.size(), 28u);
    EXPECT_DOUBLE_EQ(w.Data().minutes[0].planned, 10.5);
    EXPECT_EQ(w.lblTile[0]->text().toStdString(), "1,350 文字/分");
    EXPECT_EQ(w.lblTile[1]->text().toStdString(), "600 文字/分");
    EXPECT_EQ(w.lblTile[3]->text().toStdString(), "28 日");

    const auto csv = folder_ / "export.csv";
    host_.QueueFileAnswer(csv);
    ASSERT_TRUE(w.ExportCsv());
    std::ifstream in(csv, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(ParseHistoryCsv(text), ReadHistory(HistoryFileBeside(UserRecordFile)));
    EXPECT_EQ(host_.FileDialogs().back().mode, FileDialogRequest::Mode::Save);

    const auto png = folder_ / "charts.png";
    host_.QueueFileAnswer(png);
    ASSERT_TRUE(w.ExportPng());
    QImage saved(QString::fromStdString(png.string()));
    EXPECT_EQ(saved.width(), TProgressWindow::kWidth);

    host_.QueueFileAnswer(std::nullopt);  // cancelled: nothing written, nothing said
    EXPECT_FALSE(w.ExportCsv());
    host_.QueueFileAnswer(folder_ / "no-such-folder" / "x.csv");
    EXPECT_FALSE(w.ExportCsv());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].text, "CSVファイルの保存に失敗しました。");
}

// Every levelled exercise trained, so the levels chart has all its series, the three eye-movement
// patterns with the longest names among them.
TEST_F(ProgressTest, LevelsLegendShowsEveryExerciseNameWholeUnderTheChart) {
    const std::vector<std::pair<int32_t, int32_t>> exercises{
        {kKindEyeBalls, 0},  {kKindEyeBalls, 1}, {kKindEyeBalls, 2}, {kKindChase, 0},
        {kKindLineCatch, 0}, {kKindBlock, 0},    {kKindNumber, 0},   {kKindBrain, 0},
        {kKindBrain, 1},     {kKindBrain, 2}};
    for (int day = 1; day <= 3; ++day)
        for (const auto& [kind, subkind] : exercises) {
            HistoryRecord r;
            r.date = "2026-12-0" + std::to_string(day);
            r.time = "08:00:00";
            r.step = day;
            r.kind = kind;
            r.subkind = subkind;
            r.seconds = 60;
            r.levelAfter = day + subkind;
            ASSERT_TRUE(AppendHistory(HistoryFile(), r));
        }

    TProgressWindow w(CurrentUserSources(), nullptr);
    ASSERT_TRUE(w.ChartShown(2));
    ASSERT_EQ(w.Data().levels.size(), exercises.size());
    ASSERT_EQ(w.lblLevelLegend.size(), exercises.size());
    const QChartView* view = w.chartViews[2];
    EXPECT_FALSE(view->chart()->legend()->isVisible());  // not a second, shortened legend
    const QRect area = picture_style::ProgressChartRect(picture_style::kProgressCards[2]);
    std::set<QRgb> colours;
    std::vector<QRect> placed;
    for (size_t i = 0; i < w.lblLevelLegend.size(); ++i) {
        const QLabel* label = w.lblLevelLegend[i];
        SCOPED_TRACE(w.Data().levels[i].name);
        EXPECT_EQ(label->text().toStdString(), w.Data().levels[i].name);
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width());
        EXPECT_TRUE(area.contains(label->geometry())) << label->geometry().x();
        EXPECT_FALSE(label->geometry().intersects(view->geometry()));
        for (const QRect& other : placed) EXPECT_FALSE(label->geometry().intersects(other));
        placed.push_back(label->geometry());
        const auto* line = qobject_cast<const QLineSeries*>(view->chart()->series()[i]);
        ASSERT_NE(line, nullptr);
        colours.insert(line->pen().color().rgb());
    }
    EXPECT_EQ(colours.size(), exercises.size());  // no two series share a colour

    // The room the legend takes leaves the axes theirs: Qt Charts shortens their labels to "..."
    // when the plot gets too low.
    w.grab();
    int labels = 0;
    for (const QGraphicsItem* item : view->scene()->items())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible()) {
            ++labels;
            EXPECT_FALSE(text->toPlainText().contains("...") ||
                         text->toPlainText().contains(QChar(0x2026)))
                << text->toPlainText().toStdString();
        }
    EXPECT_GT(labels, 0);
}

TEST_F(ProgressTest, EmptyUserFolderShowsWhatToDoInEveryChart) {
    TProgressWindow w(CurrentUserSources(), nullptr);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(w.ChartShown(static_cast<int>(i)));
        EXPECT_TRUE(w.lblEmpty[i]->isVisibleTo(&w));
        EXPECT_EQ(w.lblEmpty[i]->text().toStdString(), kEmptyTexts[i]);
    }
    EXPECT_EQ(w.lblEmpty[0]->text().toStdString(),
              "読書速度テストを行うと、ここに記録が表示されます。");
    EXPECT_EQ(w.lblTile[0]->text().toStdString(), "—");
    EXPECT_EQ(w.lblTile[3]->text().toStdString(), "0 日");
}

TEST_F(ProgressTest, ReportEndsWithTheSummaryAndTheButtonOpensTheWindow) {
    SeedMonth();
    WriteImages();
    auto panel = std::make_unique<TTopPanel>();
    host_.ClearRecords();
    panel->ButtonClick(2);
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_NE(text.find("【これまでのトレーニング記録】"), std::string::npos);
    const std::string tail =
        "\r\n\r\n【これまでの成果】\r\n最高の読書速度：1350 文字/分（2026-12-22）\r\n"
        "最新の読書速度：1350 文字/分（2026-12-22）\r\nトレーニングした日数：28 日（合計 280 "
        "分）";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);  // the report's confirmation
    ASSERT_NE(OpenedProgressWindow(), nullptr);
    EXPECT_TRUE(OpenedProgressWindow()->isVisible());
    EXPECT_TRUE(OpenedProgressWindow()->ChartShown(0));
}

}  // namespace
}  // namespace lumetra::progress
