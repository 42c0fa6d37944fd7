#pragma once
// The progress window TProgressWindow: what the learner has achieved, one click from the
// launcher's report button. A borderless window of 1000 x 680 pixels over the launcher, in the
// launcher's navy and accent, with four summary tiles (reading speed now, on day one, at best,
// days trained) and four charts drawn by Qt Charts:
//
//   chartReading   reading speed per measurement (characters per minute) with comprehension,
//                  from the reading-test log
//   chartChase     the chase measurements of the reading tests
//   chartLevels    each levelled exercise's level over the days, from the history; its
//                  legend (lblLevelLegend) in rows under it, every name whole
//   chartMinutes   minutes trained per day against the minutes the day's menus plan
//
// A chart without data gives way to a line that says how to fill it. Two buttons export the
// history as CSV and the charts as a PNG picture, through save dialogs of the host; a failure is
// shown in a warning box. Escape, the close box or the close button close the window, which is
// freed then; it is dragged by its caption strip.
//
// The background is "images/Progress.bmp" when it exists (drawn at build time), else the same
// picture drawn at opening. Non-modal: the launcher stays usable. UI thread only.

#include <QRect>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "progress/chart_data.h"

class QLabel;
class QChartView;

namespace lumetra {

class PictureControl;

namespace progress {

// Where the window reads from.
struct ProgressSources {
    std::filesystem::path recordFile;    // the reading-test log (".lcs")
    std::filesystem::path historyFile;   // the training history (".hst")
    std::filesystem::path exportFolder;  // where the save dialogs start
    PlannedMinutes planned;              // planned minutes of a step's menu
};

// The sources of the current user: the per-user files and the step files of the run folder.
ProgressSources CurrentUserSources();
// Planned minutes of a step's shipped menu in StartFolder ("step%02d.sr6"): the training times
// of its entries; 0 when the file cannot be read.
double StepPlannedMinutes(int32_t step);

// The empty-state texts of the four charts.
inline constexpr std::array<const char*, 4> kEmptyTexts{
    "読書速度テストを行うと、ここに記録が表示されます。",
    "読書速度テストの追跡測定を行うと、ここに記録が表示されます。",
    "レベルのあるトレーニングを終えると、レベルの移り変わりが表示されます。",
    "トレーニングを終えると、日ごとの時間がここに表示されます。"};

class TProgressWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 680;

    // Reads the sources and builds the charts; owner is the launcher (the window is its child,
    // freed with it at the latest).
    TProgressWindow(ProgressSources sources, QWidget* owner);
    ~TProgressWindow() override;

    // Places the window centred over the owner and shows it in front.
    void Open();

    const ChartData& Data() const { return data_; }
    // Whether a chart (0..3) shows data; false when it shows its empty-state text.
    bool ChartShown(int index) const;

    // The save-dialog commands; true when the file was written.
    bool ExportCsv();
    bool ExportPng();
    // The charts and tiles as one picture (what ExportPng saves).
    QImage ChartsPicture();

    PictureControl* imgBack = nullptr;
    PictureControl* imgClose = nullptr;
    PictureControl* btnCsv = nullptr;
    PictureControl* btnPng = nullptr;
    PictureControl* btnClose = nullptr;
    std::array<QLabel*, 4> lblTile{};
    std::array<QLabel*, 4> lblTileNote{};
    std::array<QChartView*, 4> chartViews{};
    std::array<QLabel*, 4> lblEmpty{};
    std::vector<QLabel*> lblLevelLegend;  // the levels chart's series names, in series order

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The save dialog of an export, in the export folder, asking before overwriting.
    std::optional<std::filesystem::path> AskExportFile(const char* title, const char* filter,
                                                       const char* fileName) const;
    void BuildTiles(const ProgressSummary& summary);
    void BuildCharts();
    // Lays out the levels chart's legend at the bottom of area; returns the height it takes.
    int BuildLevelLegend(const QRect& area);
    PictureControl* MakeButton(const char* name, const QRect& place, const char* caption,
                               std::function<void()> command);

    ProgressSources sources_;
    ReadingLog log_;
    std::vector<HistoryRecord> history_;
    ChartData data_;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// Launcher button 2, after the clipboard report: opens the progress window of the current user
// over owner, replacing one that is still open.
void OpenProgressWindow(QWidget* owner);
// The window opened last, while it is open (tests).
TProgressWindow* OpenedProgressWindow();

}  // namespace progress
}  // namespace lumetra
