/*
 * Turns the reading log and training history into tiles and charts once, while the window is being
 * constructed; later actions work on that snapshot. Data runs one way: the source paths are read
 * into log_ and history_, BuildChartData condenses them into data_, and the tile and chart
 * builders turn the results into child widgets. The charts share small helpers for dates, axes and
 * colours, so a day sits at the same clock time whichever chart shows it. Showing newer data takes
 * a new window, which is why opening one closes its predecessor first.
 */
#include "progress/progress_window.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFile>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPointer>
#include <QScatterSeries>
#include <QScreen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/settings/settings.h"
#include "content/pictures/progress_pictures.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "engine/peer_slots.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/picture_control.h"
#include "progress/csv_export.h"

namespace lumetra::progress {

namespace {

using namespace picture_style;

const QColor kComprehension{255, 214, 92};
const QColor kPlanned{96, 102, 150};
// One colour per level series, in key order: enough for all ten levelled exercises.
const std::array<QColor, 10> kSeriesColours{{{163, 164, 252},
                                             {0, 220, 230},
                                             {255, 214, 92},
                                             {255, 128, 150},
                                             {120, 230, 140},
                                             {255, 168, 80},
                                             {200, 140, 255},
                                             {236, 238, 255},
                                             {90, 150, 255},
                                             {190, 220, 90}}};

// A QPointer rather than a plain pointer: the window frees itself after closing, and this then
// turns null by itself instead of dangling.
QPointer<TProgressWindow> g_opened;

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

// The remainder is padded to three digits, so 1005 gives "1,005" and not "1,5"; values below 1000
// go out as they are.
QString Thousands(int32_t v) {
    return v >= 1000 ? QStringLiteral("%1,%2").arg(v / 1000).arg(v % 1000, 3, 10, QChar('0'))
                     : QString::number(v);
}

// Slot 0 is 08:00 and each further slot adds two hours: slot 1 is 10:00, slot 5 is 18:00, and slot
// 6 wraps round to 08:00. The wrap keeps a point inside its own day however many the day has.
QDateTime DayTime(const std::string& date, int slot = 0) {
    const QDate d = QDate::fromString(Utf8(date), QStringLiteral("yyyy-MM-dd"));
    // Several points of one day stand side by side rather than on top of each other.
    return QDateTime(d, QTime(8, 0)).addSecs(static_cast<qint64>(slot % 6) * 2 * 3600);
}

// The chart has no parent yet; BuildCharts hands it to a QChartView, which takes ownership.
// Anything that adds a return between the two has to free the chart itself.
QChart* MakeChart() {
    auto* chart = new QChart;
    chart->setBackgroundBrush(kGround);
    chart->setBackgroundRoundness(0);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setLabelColor(kCaption);
    chart->legend()->setFont(CaptionFont(11));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

void StyleAxis(QAbstractAxis* axis) {
    axis->setLabelsColor(kCaptionDim);
    axis->setLabelsFont(CaptionFont(10));
    axis->setLinePenColor(kAccent.darker(170));
    axis->setGridLineColor(kGroundLight.lighter(125));
    axis->setTitleBrush(kCaptionDim);
    axis->setTitleFont(CaptionFont(10));
}

// A date axis over whole days from first to last: seven spans of a whole number of days, each
// tick at midnight, so every label names one day and the points of a day stand right of it.
QDateTimeAxis* DateAxis(const std::string& first, const std::string& last) {
    // Worked example: 05/01 to 05/10 is 10 days counting both ends, perTick is (10 + 6) / 7 = 2,
    // and the axis runs 14 days from 05/01 to 05/15 with a tick every second day. The lower bound
    // of 1 keeps the range from collapsing to nothing.
    const QDate from = DayTime(first).date();
    const qint64 days = std::max<qint64>(1, from.daysTo(DayTime(last).date()) + 1);
    const qint64 perTick = (days + 6) / 7;
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("MM/dd"));
    // The end is 7 * perTick days after the start, not the last date itself. Together with the 8
    // ticks below this puts the ticks on midnights; changing one of the two numbers alone would
    // move labels into the middle of a day.
    axis->setRange(QDateTime(from, QTime(0, 0)), QDateTime(from.addDays(perTick * 7), QTime(0, 0)));
    axis->setTickCount(8);
    StyleAxis(axis);
    return axis;
}

// A rounded ceiling for an axis: the next multiple of step above v.
double Ceiling(double v, double step) {
    // The outer max covers v = 0, which would otherwise give an axis of no height: Ceiling(0, 500)
    // is 500, Ceiling(2750, 500) is 3000.
    return std::max(step, std::ceil(v / step) * step);
}

// An axis from 0 to at least top in ticks of step, widened so that there are at most seven.
QValueAxis* ValueAxis(double top, double step, const QString& title = {}) {
    while (top / step > 7) step *= 2;
    // Example: top 4400 with step 500 would need 8.8 spans, so the step has doubled to 1000, high
    // becomes 5000 and the axis gets 6 ticks, one more than its spans. Since high is a multiple of
    // the step, the labels are whole numbers for whole steps.
    const double high = Ceiling(top, step);
    auto* axis = new QValueAxis;
    axis->setRange(0, high);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickCount(static_cast<int>(std::lround(high / step)) + 1);
    if (!title.isEmpty()) axis->setTitleText(title);
    StyleAxis(axis);
    return axis;
}

// The file is used if it exists, loads and covers the whole window; failing one of these falls
// through to the drawn picture, so the window has a background either way. A larger picture is
// accepted as it is.
QImage Background() {
    const auto file = paths::Join(StartFolder / "images", "Progress.bmp");
    QImage img;
    if (paths::FileExists(file) &&
        img.load(QString::fromStdString(paths::Resolve(file).string())) &&
        img.width() >= kProgressWidth && img.height() >= kProgressHeight)
        return img.convertToFormat(QImage::Format_RGB32);
    return DrawProgressBackground();
}

}  // namespace

double StepPlannedMinutes(int32_t step) {
    // Binary mode leaves line ends untouched on every platform, hence the '\r' stripped by hand
    // below. If the file does not open, the first getline fails and the sum stays 0.
    std::ifstream in(paths::Resolve(paths::Join(StartFolder, StepMenuFileName(step))),
                     std::ios::binary);
    double minutes = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TrainingEntry e;
        // kind and param1..param8 at least: the training time is the ninth field.
        if (ParseMenuLine(line, e) < 9 || e.kind < 1 || e.kind > 20) continue;
        // Lines that are too short or have a kind outside 1..20 were skipped above, so param(8)
        // has been read from the line here.
        minutes += EntryPlannedMinutes(e.param(8));
    }
    return minutes;
}

// The history path is derived from the record path, so both belong to the same user. A record path
// without a folder part would leave the save dialogs with an empty start folder, so StartFolder
// stands in.
ProgressSources CurrentUserSources() {
    ProgressSources s;
    s.recordFile = paths::Resolve(UserRecordFile);
    s.historyFile = paths::Resolve(HistoryFileBeside(UserRecordFile));
    s.exportFolder = s.recordFile.has_parent_path() ? s.recordFile.parent_path() : StartFolder;
    s.planned = StepPlannedMinutes;
    return s;
}

// The order in the body matters: the files are read before BuildChartData and Summarise use them,
// and imgBack is created before the other children because Qt stacks later siblings on top. A
// background created last would cover the buttons, tiles and charts.
TProgressWindow::TProgressWindow(ProgressSources sources, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), sources_(std::move(sources)) {
    setObjectName("ProgressWindow");
    setWindowTitle(QString::fromUtf8("学習の記録"));
    // Closing also destroys the window, through a deferred delete. That is what lets a button's
    // own click handler call close() without the button vanishing while the handler still runs.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);

    log_ = ReadReadingLog(sources_.recordFile);
    history_ = ReadHistory(sources_.historyFile);
    data_ = BuildChartData(log_, history_, sources_.planned);

    imgBack = new PictureControl(this, "imgBack");
    imgBack->setGeometry(0, 0, kWidth, kHeight);
    imgBack->SetPicture(Background());
    // Dragging starts in the caption strip alone. imgBack sits at (0, 0), so its mouse coordinates
    // are also window coordinates.
    imgBack->OnMouseDown = [this](MouseButton b, ShiftState, int x, int y) {
        if (b != MouseButton::Left || y >= kProgressCaptionHeight) return;
        dragging_ = true;
        dragOffset_ = QPoint(x, y);
    };
    imgBack->OnMouseMove = [this](ShiftState, int x, int y) {
        // The pressed point is kept under the cursor. Pressed at (300, 10) and now at (320, 15),
        // the window moves by (20, 5), after which the cursor is at (300, 10) of the window again.
        // dragOffset_ therefore stays fixed during a drag.
        if (dragging_) move(pos() + QPoint(x, y) - dragOffset_);
    };
    imgBack->OnMouseUp = [this](MouseButton, ShiftState, int, int) { dragging_ = false; };

    imgClose = MakeButton("imgClose", kProgressCloseRect, "×", [this] { close(); });
    btnCsv = MakeButton("btnCsv", kProgressCsvRect, "履歴をCSVで保存", [this] { ExportCsv(); });
    btnPng = MakeButton("btnPng", kProgressPngRect, "グラフをPNGで保存", [this] { ExportPng(); });
    btnClose = MakeButton("btnClose", kProgressCloseButtonRect, "閉じる Esc", [this] { close(); });

    BuildTiles(Summarise(log_, history_));
    BuildCharts();
}

TProgressWindow::~TProgressWindow() = default;

// Both looks are drawn once here and captured by the handlers; QImage shares its pixels, so the
// captures are cheap. The button is a child of the window, and its handlers live inside it, so the
// raw pointer they capture is valid as long as they exist.
PictureControl* TProgressWindow::MakeButton(const char* name, const QRect& place,
                                            const char* caption, std::function<void()> command) {
    auto* b = new PictureControl(this, name);
    b->setGeometry(place);
    b->SetHandCursor(true);
    const QImage released =
        DrawButton(place.size(), QString::fromUtf8(caption), ButtonState::Released, kGround);
    const QImage pressed =
        DrawButton(place.size(), QString::fromUtf8(caption), ButtonState::Pressed, kGround);
    b->SetPicture(released);
    b->OnMouseDown = [b, pressed](MouseButton button, ShiftState, int, int) {
        if (button != MouseButton::Left) return;
        b->SetPicture(pressed);
        PlayEffectSlot(10);  // the click of the launcher and its windows
    };
    // Any button's release restores the picture, not just the left one's, so the pressed look
    // cannot outlast the press. The command hangs on OnClick, apart from this change of picture.
    b->OnMouseUp = [b, released](MouseButton, ShiftState, int, int) { b->SetPicture(released); };
    b->OnClick = [command = std::move(command)] {
        if (command) command();
    };
    return b;
}

// Values and notes are filled as two parallel arrays in tile order: latest speed, first speed,
// best speed, days trained. A speed that was not measured shows a dash, and its date note, where
// the tile has one, says that there is no measurement yet.
void TProgressWindow::BuildTiles(const ProgressSummary& s) {
    const auto cpm = [](const std::optional<int32_t>& v) {
        return v ? Thousands(*v) + QString::fromUtf8(" 文字/分") : QStringLiteral("—");
    };
    const auto date = [](const std::optional<std::string>& d) {
        return d ? QDate::fromString(Utf8(*d), QStringLiteral("yyyy-MM-dd"))
                       .toString(QStringLiteral("yyyy/MM/dd"))
                 : QString::fromUtf8("まだ測定がありません");
    };
    std::array<QString, 4> values{cpm(s.latestCharsPerMinute), cpm(s.firstCharsPerMinute),
                                  cpm(s.bestCharsPerMinute),
                                  QString::fromUtf8("%1 日").arg(s.daysTrained)};
    // The second note starts empty and is filled below when both speeds are known. Total minutes
    // are rounded to the nearest whole number by adding 0.5 before the cast: 12.5 shows as 13.
    std::array<QString, 4> notes{
        date(s.latestDate), QString(), date(s.bestDate),
        s.minutesTrained > 0
            ? QString::fromUtf8("合計 %1 分").arg(static_cast<int>(s.minutesTrained + 0.5))
            : QString()};
    // The check for a first speed above 0 guards the division. From 600 to 900 the change is 300 *
    // 100.0 / 600 = 50, shown as "+50"; from 900 to 600 it is -33, where the number brings its own
    // minus sign and so gets no prefix.
    if (s.firstCharsPerMinute && s.latestCharsPerMinute && *s.firstCharsPerMinute > 0) {
        const int change = static_cast<int>(std::lround(
            (*s.latestCharsPerMinute - *s.firstCharsPerMinute) * 100.0 / *s.firstCharsPerMinute));
        notes[1] = QString::fromUtf8("いまは %1%2 %").arg(change >= 0 ? "+" : "").arg(change);
    }
    for (size_t i = 0; i < lblTile.size(); ++i) {
        const QRect& r = kProgressTiles[i];
        auto* value = new QLabel(values[i], this);
        value->setObjectName(QStringLiteral("lblTile%1").arg(i + 1));
        value->setGeometry(r.left() + 20, r.top() + 26, r.width() - 28, 30);
        value->setFont(CaptionFont(20, true));
        value->setStyleSheet(QStringLiteral("color: rgb(236, 238, 255); background: transparent;"));
        lblTile[i] = value;
        auto* note = new QLabel(notes[i], this);
        note->setObjectName(QStringLiteral("lblTileNote%1").arg(i + 1));
        note->setGeometry(r.left() + 110, r.top() + 6, r.width() - 118, 24);
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        note->setFont(CaptionFont(11));
        note->setStyleSheet(QStringLiteral("color: rgb(150, 154, 190); background: transparent;"));
        lblTileNote[i] = note;
    }
}

// A chart is built only when its data is not empty; otherwise its entry stays null, which the
// closing loop reads as "show the empty text". The blocks also rely on this test when they take
// the first, smallest or largest element.
void TProgressWindow::BuildCharts() {
    std::array<QChart*, 4> charts{};

    // Reading speed with comprehension on a second axis.
    if (!data_.reading.empty()) {
        QChart* chart = MakeChart();
        auto* speed = new QLineSeries;
        speed->setName(QString::fromUtf8("読書速度"));
        speed->setPen(QPen(kAccent, 2.5));
        speed->setPointsVisible(true);
        auto* comprehension = new QLineSeries;
        comprehension->setName(QString::fromUtf8("理解度（％）"));
        comprehension->setPen(QPen(kComprehension, 1.5, Qt::DashLine));
        comprehension->setPointsVisible(true);
        double top = 0;
        std::string day;
        int slot = 0;
        for (const ReadingMeasurement& m : data_.reading) {
            // The slot counts up through a run of equal dates and restarts at a new one: two
            // measurements on one day and one on the next get slots 0, 1, 0, that is 08:00, 10:00
            // and 08:00. This works on neighbours, so a day's measurements must stand together in
            // the data.
            slot = m.date == day ? slot + 1 : 0;
            day = m.date;
            const qint64 x = DayTime(m.date, slot).toMSecsSinceEpoch();
            speed->append(static_cast<qreal>(x), m.charsPerMinute);
            // Clamped because the right-hand axis is fixed at 0..100; a value outside would be
            // drawn beyond the plot's scale.
            comprehension->append(static_cast<qreal>(x), std::clamp(m.comprehension, 0, 100));
            top = std::max<double>(top, m.charsPerMinute);
        }
        // Series and axes must be in the chart before attachAxis, which fails for one the chart
        // does not know. Adding them also gives the chart their ownership, so nothing here is
        // freed by hand.
        chart->addSeries(speed);
        chart->addSeries(comprehension);
        // Comparing the dates as text is enough, since "yyyy-mm-dd" sorts in calendar order.
        // Searching for both ends means the axis does not depend on the order of the measurements.
        const auto [first, last] =
            std::minmax_element(data_.reading.begin(), data_.reading.end(),
                                [](const auto& a, const auto& b) { return a.date < b.date; });
        auto* x = DateAxis(first->date, last->date);
        // Ten percent of headroom keeps the highest point off the upper edge: a best of 1800 asks
        // for 1980 and gets an axis to 2000.
        auto* y = ValueAxis(top * 1.1, 500, QString::fromUtf8("文字/分"));
        auto* y2 = ValueAxis(100, 25, QString::fromUtf8("％"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        chart->addAxis(y2, Qt::AlignRight);
        speed->attachAxis(x);
        speed->attachAxis(y);
        comprehension->attachAxis(x);
        comprehension->attachAxis(y2);
        charts[0] = chart;
    }

    // Chase measurements, each one a point.
    if (!data_.chase.empty()) {
        QChart* chart = MakeChart();
        auto* points = new QScatterSeries;
        points->setName(QString::fromUtf8("追跡測定"));
        points->setColor(kGauge);
        points->setBorderColor(kGauge.darker(140));
        points->setMarkerSize(9);
        double top = 0;
        std::string day;
        int slot = 0;
        for (const ChaseMeasurement& m : data_.chase) {
            // Same slot rule as for the reading chart, again counted over neighbouring
            // measurements.
            slot = m.date == day ? slot + 1 : 0;
            day = m.date;
            points->append(static_cast<qreal>(DayTime(m.date, slot).toMSecsSinceEpoch()),
                           m.charsPerMinute);
            top = std::max<double>(top, m.charsPerMinute);
        }
        chart->addSeries(points);
        // With a single series the legend would add nothing to the card, and hiding it leaves its
        // height to the plot.
        chart->legend()->hide();
        const auto [first, last] =
            std::minmax_element(data_.chase.begin(), data_.chase.end(),
                                [](const auto& a, const auto& b) { return a.date < b.date; });
        auto* x = DateAxis(first->date, last->date);
        auto* y = ValueAxis(top * 1.1, 500, QString::fromUtf8("文字/分"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        points->attachAxis(x);
        points->attachAxis(y);
        charts[1] = chart;
    }

    // Levels: one line per levelled exercise.
    if (!data_.levels.empty()) {
        QChart* chart = MakeChart();
        // Starts from a real date so that the min and max below have something to compare with;
        // this needs the first series to hold at least one point. The range spans all series,
        // because they share one date axis.
        std::string first = data_.levels.front().points.front().date, last = first;
        int top = 10;
        for (const LevelSeries& s : data_.levels)
            for (const LevelPoint& p : s.points) {
                first = std::min(first, p.date);
                last = std::max(last, p.date);
                top = std::max(top, p.level);
            }
        auto* x = DateAxis(first, last);
        // Up to level 10 the axis is fixed at 0..10 in steps of 2, so low levels do not fill the
        // whole height. Above that it goes in fives: a top level of 12 gives an axis to 15.
        auto* y = top > 10 ? ValueAxis(top, 5) : ValueAxis(10, 2);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        for (size_t i = 0; i < data_.levels.size(); ++i) {
            const LevelSeries& s = data_.levels[i];
            auto* line = new QLineSeries;
            line->setName(Utf8(s.name));
            // The colour follows from the index in data_.levels, and BuildLevelLegend uses the
            // same formula. Change both together, or the legend will name the wrong lines.
            line->setPen(QPen(kSeriesColours[i % kSeriesColours.size()], 2));
            line->setPointsVisible(true);
            // No slot is passed, so points stand at 08:00 of their day and different exercises
            // trained on one day line up vertically.
            for (const LevelPoint& p : s.points)
                line->append(static_cast<qreal>(DayTime(p.date).toMSecsSinceEpoch()), p.level);
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        chart->legend()->hide();  // in rows under the chart (BuildLevelLegend)
        charts[2] = chart;
    }

    // Minutes per day against the plan.
    if (!data_.minutes.empty()) {
        QChart* chart = MakeChart();
        auto* trained = new QBarSet(QString::fromUtf8("トレーニング"));
        trained->setColor(kAccent);
        trained->setBorderColor(kAccent);
        auto* planned = new QBarSet(QString::fromUtf8("予定"));
        planned->setColor(kPlanned);
        planned->setBorderColor(kPlanned);
        double top = 0;
        // About eight dates fit under the bars, each under its own day's bars.
        const int n = static_cast<int>(data_.minutes.size());
        // Rounded up so that there are at most eight labels: 30 days give (30 + 7) / 8 = 4, with
        // labels at indexes 0, 4, up to 28. Up to 8 days each get their own. n is at least 1 here,
        // so the step is not 0 and the modulo below is valid.
        const int every = (n + 7) / 8;
        auto* x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Bars are centred on whole numbers, so half a unit is added at both ends to show the
        // outer ones in full. Three days give a range of -0.5 to 6.5, thirty days -0.5 to 29.5.
        x->setRange(-0.5, std::max(n, 7) - 0.5);  // a few days keep the width of a week's bars
        for (int i = 0; i < n; ++i) {
            const DayMinutes& d = data_.minutes[static_cast<size_t>(i)];
            // A bar's place is its index in the set, not its date, so both sets must get exactly
            // one value per day or the pairs would drift apart. The label uses the same index as
            // its position.
            trained->append(d.trained);
            planned->append(d.planned);
            if (i % every == 0) x->append(DayTime(d.date).toString(QStringLiteral("MM/dd")), i);
            top = std::max({top, d.trained, d.planned});
        }
        auto* bars = new QBarSeries;
        bars->append(trained);
        bars->append(planned);
        bars->setBarWidth(0.8);
        chart->addSeries(bars);
        x->setGridLineVisible(false);
        StyleAxis(x);
        // The same ten percent of headroom as for the speeds, in steps of ten minutes: 45 minutes
        // ask for 49.5 and get an axis to 50.
        auto* y = ValueAxis(top * 1.1, 10, QString::fromUtf8("分"));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        bars->attachAxis(x);
        bars->attachAxis(y);
        charts[3] = chart;
    }

    // One index ties together charts, names, kProgressCards, kEmptyTexts, lblEmpty and chartViews;
    // a reordering has to be made in all of them, and in the test for index 2 below.
    static const std::array<const char*, 4> names{"chartReading", "chartChase", "chartLevels",
                                                  "chartMinutes"};
    for (size_t i = 0; i < charts.size(); ++i) {
        const QRect area = ProgressChartRect(kProgressCards[i]);
        // The empty text is created for every card, even under a chart, so lblEmpty has no null
        // entries after construction; with a chart it is merely hidden.
        auto* empty = new QLabel(QString::fromUtf8(kEmptyTexts[i]), this);
        empty->setObjectName(QStringLiteral("lblEmpty%1").arg(i + 1));
        empty->setGeometry(area);
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setFont(CaptionFont(13));
        empty->setStyleSheet(
            QStringLiteral("color: rgb(150, 154, 190); background: transparent; padding: 24px;"));
        lblEmpty[i] = empty;
        if (!charts[i]) continue;
        empty->hide();
        // The view takes ownership of the chart and is itself a child of the window, so closing
        // the window frees both.
        auto* view = new QChartView(charts[i], this);
        view->setObjectName(names[i]);
        // The levels chart gives up the strip that its legend takes at the bottom. The call
        // creates the legend labels as well as measuring them, so it must run once per window.
        view->setGeometry(i == 2 ? area.adjusted(0, 0, 0, -BuildLevelLegend(area)) : area);
        view->setRenderHint(QPainter::Antialiasing);
        view->setFrameShape(QFrame::NoFrame);
        view->setStyleSheet(QStringLiteral("background: transparent;"));
        view->setBackgroundBrush(kGround);
        chartViews[i] = view;
    }
}

// QLegend keeps its names on one row and shortens them to fit, and the names of up to ten
// levelled exercises need two or three rows: so the levels chart has its own legend at the
// bottom of its area, in the look of the other charts' legends, each row centred.
int TProgressWindow::BuildLevelLegend(const QRect& area) {
    // Works in two passes: names are first packed into rows, because the number of rows decides
    // the height and with it where the first row starts; then the labels are placed.
    constexpr int kMarker = 9, kMarkerGap = 5, kItemGap = 14, kTopGap = 2, kBottomGap = 3;
    const QFont font = CaptionFont(11);
    const QFontMetrics metrics(font);
    const int rowHeight = metrics.height();
    struct Item {
        QString name;
        QColor colour;
        int textWidth;
        int Width() const { return kMarker + kMarkerGap + textWidth; }
    };
    std::vector<std::vector<Item>> rows;
    int rowWidth = 0;
    for (size_t i = 0; i < data_.levels.size(); ++i) {
        const QString name = Utf8(data_.levels[i].name);
        // A pixel more than the advance: some glyphs reach past it.
        const Item item{name, kSeriesColours[i % kSeriesColours.size()],
                        metrics.horizontalAdvance(name) + 2};
        // A name goes to a new row when it would not fit with its gap. In a width of 460 with
        // items of 150, two take 314 and a third would need 478, so it opens the next row. The
        // first item opens a row unconditionally, and an item wider than the area gets a row of
        // its own.
        if (rows.empty() || rowWidth + kItemGap + item.Width() > area.width()) {
            rows.emplace_back();
            rowWidth = item.Width();
        } else {
            rowWidth += kItemGap + item.Width();
        }
        rows.back().push_back(item);
    }
    const int height = kTopGap + static_cast<int>(rows.size()) * rowHeight + kBottomGap;
    // QRect::bottom() is the last row inside the area, hence the + 1. With an area from 0 to 299
    // and two rows of 16, height is 2 + 32 + 3 = 37 and the first row starts at 300 - 37 + 2 =
    // 265; the second ends at 297, leaving the bottom gap of 3.
    int y = area.bottom() + 1 - height + kTopGap;
    for (const auto& row : rows) {
        // Starting at minus one gap cancels the gap added before the first item: two items of 150
        // give -14 + 164 + 164 = 314, which leaves 73 pixels on either side of a 460 area.
        int width = -kItemGap;
        for (const Item& item : row) width += kItemGap + item.Width();
        int x = area.left() + (area.width() - width) / 2;
        for (const Item& item : row) {
            auto* marker = new QLabel(this);
            marker->setGeometry(x, y + (rowHeight - kMarker) / 2, kMarker, kMarker);
            marker->setStyleSheet(
                QStringLiteral("background: %1; border-radius: 1px;").arg(item.colour.name()));
            auto* label = new QLabel(item.name, this);
            // Numbered from the labels stored so far, so the count runs on across rows and starts
            // at 1. The label must be pushed back after this line. The colour markers are not
            // stored; the window owns them as children.
            label->setObjectName(QStringLiteral("lblLevelLegend%1").arg(lblLevelLegend.size() + 1));
            label->setGeometry(x + kMarker + kMarkerGap, y, item.textWidth, rowHeight);
            label->setFont(font);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setStyleSheet(
                QStringLiteral("color: %1; background: transparent;").arg(kCaption.name()));
            lblLevelLegend.push_back(label);
            x += item.Width() + kItemGap;
        }
        y += rowHeight;
    }
    return height;
}

// The range is tested before the cast, since a negative index would turn into a huge unsigned one.
bool TProgressWindow::ChartShown(int index) const {
    return index >= 0 && index < 4 && chartViews[static_cast<size_t>(index)] != nullptr;
}

void TProgressWindow::Open() {
    QWidget* owner = parentWidget();
    const QRect around = owner && owner->isVisible()
                             ? owner->frameGeometry()
                             : (QGuiApplication::primaryScreen()
                                    ? QGuiApplication::primaryScreen()->availableGeometry()
                                    : QRect(0, 0, kWidth, kHeight));
    move(around.x() + (around.width() - kWidth) / 2, around.y() + (around.height() - kHeight) / 2);
    show();
    raise();
    activateWindow();
}

// Escape is used up here; other keys go on to QWidget so that its normal handling stays in place.
void TProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// An empty result means that there is no file to write; both exports then return false without a
// warning, as nothing has failed.
std::optional<std::filesystem::path> TProgressWindow::AskExportFile(const char* title,
                                                                    const char* filter,
                                                                    const char* fileName) const {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = title;
    request.filter = filter;
    request.startFolder = sources_.exportFolder;
    request.fileName = fileName;
    request.confirmOverwrite = true;
    return host().FileDialog(request);
}

bool TProgressWindow::ExportCsv() {
    const auto file =
        AskExportFile("履歴をCSVで保存", "CSV ファイル (*.csv)|*.csv", "training-history.csv");
    if (!file) return false;
    // Writes the history read when the window was built. A training finished while the window is
    // open is missing from the export until the window is opened again.
    if (WriteHistoryCsv(*file, history_)) return true;
    host().MessageBox("CSVファイルの保存に失敗しました。", "確認", MsgIcon::Warning,
                      MsgButtons::Ok);
    return false;
}

QImage TProgressWindow::ChartsPicture() {
    // Takes the full width from 2 pixels under the caption strip to just below the last card,
    // leaving out the strip and its close box. The height is the lower edge minus the upper one,
    // so the caption height and the 2 appear in both terms; change them in pairs.
    const QRect area(0, kProgressCaptionHeight + 2, kWidth,
                     kProgressCards[3].bottom() + 8 - kProgressCaptionHeight - 2);
    // grab() paints the widget and its visible children into a pixmap instead of copying the
    // screen, so windows lying over this one do not get into the picture.
    return grab(area).toImage();
}

bool TProgressWindow::ExportPng() {
    const auto file = AskExportFile("グラフをPNGで保存", "PNG 画像 (*.png)|*.png", "progress.png");
    if (!file) return false;
    // The picture is taken after the dialog has returned a file, so no work is done without one.
    // The format is given outright: the content is PNG whatever extension the learner types.
    if (ChartsPicture().save(QString::fromStdString(file->string()), "PNG")) return true;
    host().MessageBox("グラフの保存に失敗しました。", "確認", MsgIcon::Warning, MsgButtons::Ok);
    return false;
}

void OpenProgressWindow(QWidget* owner) {
    // The old window is destroyed later, from the event loop, so for a moment both exist. g_opened
    // is pointed at the new one below and then follows that; the late destruction of the old one
    // does not clear it.
    if (g_opened) g_opened->close();  // freed on close; the new one reads the files again
    auto* w = new TProgressWindow(CurrentUserSources(), owner);
    g_opened = w;
    w->Open();
}

// Gives null before the first opening and once the window has been destroyed, so callers have to
// test the result and should not keep it.
TProgressWindow* OpenedProgressWindow() {
    return g_opened.data();
}

}  // namespace lumetra::progress
