/*
 * Builds the tools window, turns its clicks and keys into changes of the shared state_, and shows
 * the results in its own controls and, through fields_, in the launcher. PrepareTools opens it for
 * a training entry: settings are read and shown, then the entry's script is loaded. Key and mouse
 * events of the boxes pass through eventFilter, while the picture areas call ButtonClick. Mode
 * changes by click go through SelectTool, which keeps marks, focus and linked timer in step.
 * Losing activation commits an open line or else saves a changed script.
 */
#include "tools/tools_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "platform/gauge.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "tools/tools_layout.h"

namespace lumetra {

namespace {

// Set as the last step of the constructor and cleared by the destructor, so ToolsWindow() gives
// null outside that span.
TToolsWindow* g_window = nullptr;

constexpr const char* kJapaneseFace = "ＭＳ Ｐゴシック";

// The value ranges of the edit boxes by tag, for the cursor keys.
struct BoxRange {
    // EditKeyRelease applies both limits to Up and Down only; typed digits do not pass through
    // them.
    int32_t lowest;
    int32_t highest;
};
// The index is the "tag" property of the box, so a new box needs its row at the position of its
// tag.
constexpr std::array<BoxRange, 10> kBoxRanges = {{
    {10, 600},  // edtTimer
    {9, 240},   // CTempo
    {1, 8},     // CRythm
    {0, 300},   // CTimes0
    {9, 240},   // NTempo
    {1, 8},     // NRythm
    {0, 300},   // NTimes0
    {9, 240},   // edtTempo (line editor)
    {1, 8},     // edtRythm
    {1, 240},   // edtTimes
}};

// Tops of the launcher's tool marker by mode, and of the window's own marker.
constexpr std::array<int, 4> kIndiMenuTop = {18, 66, 114, 114};

// Sized in pixels, like the fixed places of the controls, so that the text does not outgrow its
// room on a screen with more dots per inch.
QFont NumberFont(int pixels) {
    QFont f("Arial");
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, int pixels,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFont(NumberFont(pixels));
    l->setAlignment(align);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

// The tag ties a box to the rest of the code: eventFilter reads it back, and it selects the row in
// kBoxRanges and the value in EditKeyRelease. The parent owns the box and deletes it.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int tag, const QRect& place) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setProperty("tag", tag);
    e->setGeometry(place);
    e->setFrame(false);
    e->setFont(NumberFont(16));
    e->setAlignment(Qt::AlignCenter);
    // Without an input method each digit arrives as a plain key press, which EditKeyPress can
    // accept or refuse.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, QColor(68, 68, 68));
    pal.setColor(QPalette::Text, Qt::white);
    e->setPalette(pal);
    e->setMaxLength(5);
    return e;
}

// A mark starts hidden; ShowMark or SelectTool brings it up when its option or mode is on.
PictureControl* MakeMark(QWidget* parent, const char* name, const QRect& place,
                         const QImage& picture) {
    auto* m = new PictureControl(parent, name);
    m->setGeometry(place);
    m->SetPicture(picture);
    m->hide();
    return m;
}

// A missing or unreadable file gives a null image and no error; DrawPace tests for that before it
// cuts a piece out.
QImage LoadImage(const char* name) {
    const auto file = paths::Resolve(StartFolder / "images" / name);
    QImage image;
    if (paths::FileExists(file)) image.load(QString::fromStdString(file.string()));
    return image;
}

QString Number(int32_t n) {
    return QString::number(n);
}

}  // namespace

TToolsWindow* ToolsWindow() {
    return g_window;
}

TToolsWindow::TToolsWindow(const QRect& trainingScreen, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("ToolsWindow");
    setWindowTitle("ツール");
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The order matters: BuildClickAreas raises its areas above the controls made so far and then
    // raises the marks, which BuildControls must have created.
    BuildControls();
    CreateListControls();
    BuildClickAreas();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(Placement(SettingsStore.BookW_posX, SettingsStore.BookW_posY, area, trainingScreen));

    if (LineEditorOpen()) CloseLineEditor();
    if (IndiCM) {
        IndiCM->move(IndiCM->x(), 275);
        IndiCM->hide();
    }
    script_.modified = 0;
    lblSW->setText("0.0");
    lblTotalTime->setText("-");
    g_window = this;
}

TToolsWindow::~TToolsWindow() {
    StopBackgroundTimer();
    if (g_window == this) g_window = nullptr;
}

// A negative coordinate means "none stored" and centres that axis on the training screen; one
// beyond the screen's size discards both. With a training screen of 1024 x 768 at 0,0 the centred
// place is (1024 - 600) / 2 = 212 and (768 - 517) / 2 = 125. A stored pair of -1 and 40 gives 212
// and 40.
QPoint TToolsWindow::Placement(int storedLeft, int storedTop, const QRect& screen,
                               const QRect& trainingScreen) {
    if (storedLeft > screen.width() || storedTop > screen.height()) storedLeft = storedTop = -1;
    const int left = storedLeft >= 0
                         ? storedLeft
                         : trainingScreen.left() + (trainingScreen.width() - kWidth) / 2;
    const int top =
        storedTop >= 0 ? storedTop : trainingScreen.top() + (trainingScreen.height() - kHeight) / 2;
    return {left, top};
}

void TToolsWindow::BuildControls() {
    imgBack = new PictureControl(this, "imgBack");
    imgBack->setGeometry(0, 0, kWidth, kHeight);
    const auto back = StartFolder / "images" / "Tools-Back.bmp";
    if (paths::FileExists(back))
        imgBack->LoadPicture(QString::fromStdString(paths::Resolve(back).string()));
    // A press on the bare background also ends line editing: the line is committed before the
    // editor closes, and only then can a drag begin.
    imgBack->OnMouseDown = [this](MouseButton button, ShiftState, int x, int y) {
        if (LineEditorOpen()) {
            CommitLine();
            CloseLineEditor();
        }
        if (button == MouseButton::Left) StartDrag(x, y);
    };
    imgBack->OnMouseMove = [this](ShiftState shift, int x, int y) {
        if (shift.left) MoveDrag(x, y);
    };
    imgBack->OnMouseUp = [this](MouseButton, ShiftState, int, int) { dragging_ = false; };

    lblSW = MakeLabel(this, "lblSW", tools_layout::kStopwatch, 24);
    // A QLabel has no click signal, so presses on this label and on TTimes are caught in
    // eventFilter.
    lblSW->installEventFilter(this);

    edtTimer = MakeEdit(this, "edtTimer", 0, tools_layout::kTimerBox);
    pnlTimerGG = new QWidget(this);
    pnlTimerGG->setObjectName("pnlTimerGG");
    pnlTimerGG->setGeometry(tools_layout::kTimerGauge);
    cgTimer = new Gauge(pnlTimerGG, "cgTimer");
    cgTimer->setGeometry(0, 0, 260, 23);
    cgTimer->SetColours(QColor(0, 255, 255), QColor(51, 51, 51));
    cgTimer->SetMaxValue(100);
    TTimes = MakeLabel(this, "TTimes", tools_layout::kTimerRuns, 19, Qt::AlignCenter);
    TTimes->installEventFilter(this);

    CTempo = MakeEdit(this, "CTempo", 1, tools_layout::kCTempo);
    CRythm = MakeEdit(this, "CRythm", 2, tools_layout::kCRythm);
    CTimes0 = MakeEdit(this, "CTimes0", 3, tools_layout::kCTimes0);
    CPace = new PictureControl(this, "CPace");
    CPace->setGeometry(tools_layout::kCPace);
    // The numbers 0 and 1 mean the current and the next block, for PaceClick as well as DrawPace.
    CPace->SetTag(0);
    CPace->SetHandCursor(true);
    CPace->OnClick = [this] { PaceClick(0); };
    CTimes1 = MakeLabel(this, "CTimes1", tools_layout::kCTimes1, 18, Qt::AlignCenter);
    CTime = MakeLabel(this, "CTime", tools_layout::kCTime, 15, Qt::AlignCenter);

    NTempo = MakeEdit(this, "NTempo", 4, tools_layout::kNTempo);
    NRythm = MakeEdit(this, "NRythm", 5, tools_layout::kNRythm);
    NTimes0 = MakeEdit(this, "NTimes0", 6, tools_layout::kNTimes0);
    NPace = new PictureControl(this, "NPace");
    NPace->setGeometry(tools_layout::kNPace);
    NPace->SetTag(1);
    NPace->SetHandCursor(true);
    NPace->OnClick = [this] { PaceClick(1); };
    NTime = MakeLabel(this, "NTime", tools_layout::kNTime, 15, Qt::AlignCenter);

    // Without the filter a box would accept letters, and its edits would never reach state_ or the
    // launcher.
    for (QLineEdit* e : {edtTimer, CTempo, CRythm, CTimes0, NTempo, NRythm, NTimes0})
        e->installEventFilter(this);

    const QImage check16 = LoadImage("Tools-Check16.bmp");
    const QImage check13 = LoadImage("Tools-Check13.bmp");
    const QImage indi = LoadImage("Tools-Indi.bmp");
    RendouChecked = MakeMark(this, "RendouChecked", tools_layout::kRendouChecked, check16);
    RythmSoundChecked =
        MakeMark(this, "RythmSoundChecked", tools_layout::kRythmSoundChecked, check13);
    PaceGuideChecked = MakeMark(this, "PaceGuideChecked", tools_layout::kPaceGuideChecked, check13);
    WarikomiChecked = MakeMark(this, "WarikomiChecked", tools_layout::kWarikomiChecked, check16);
    IndiMenu = MakeMark(this, "IndiMenu", tools_layout::kIndiMenu[0], indi);
    // This mark stays visible in all four modes; SelectTool only moves it.
    IndiMenu->show();
    IndiCstMtr = MakeMark(this, "IndiCstMtr", tools_layout::kIndiCstMtr, indi);
    // The mark is a cue only; clicks go to the click areas beneath.
    for (QWidget* m :
         {static_cast<QWidget*>(RendouChecked), static_cast<QWidget*>(RythmSoundChecked),
          static_cast<QWidget*>(PaceGuideChecked), static_cast<QWidget*>(WarikomiChecked),
          static_cast<QWidget*>(IndiMenu), static_cast<QWidget*>(IndiCstMtr)})
        m->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblMetroFile = MakeLabel(this, "lblMetroFile", tools_layout::kMetroFile, 15);
    lblTotalTime = MakeLabel(this, "lblTotalTime", tools_layout::kTotalTime, 15,
                             Qt::AlignRight | Qt::AlignVCenter);

    // Kept whole as a strip of all paces; DrawPace copies one row out of it at a time.
    pacePicture_ = LoadImage("Mtr-Pace.bmp");
}

// Lays clickable areas over the places drawn in the background picture. The index is the case
// number in ButtonClick, and areas 0..3 must stay equal to the ToolMode values, because
// ButtonClick hands the index straight to SelectTool.
void TToolsWindow::BuildClickAreas() {
    for (int i = 0; i < 10; ++i) {
        auto* c = new PictureControl(this, QString("imgButton%1").arg(i));
        c->setGeometry(tools_layout::kClickAreas[static_cast<size_t>(i)]);
        c->SetTag(i);
        c->SetHandCursor(true);
        // i is captured by value: the handler runs long after the loop variable is gone.
        c->OnClick = [this, i] { ButtonClick(i); };
        c->raise();
        clickAreas[static_cast<size_t>(i)] = c;
    }
    // The marks stay visible over the areas; they let clicks through.
    for (QWidget* m :
         {static_cast<QWidget*>(RendouChecked), static_cast<QWidget*>(RythmSoundChecked),
          static_cast<QWidget*>(PaceGuideChecked), static_cast<QWidget*>(WarikomiChecked),
          static_cast<QWidget*>(IndiMenu), static_cast<QWidget*>(IndiCstMtr)})
        m->raise();
}

// ---- Tool settings and display ----

void TToolsWindow::PrepareTools() {
    const TrainingEntry& e = CurrentEntry();
    // An entry whose catalogue row is not scripted has no use for the tools, so the window hides
    // and settings, script and displays stay as they were.
    if (CatalogueRow(e.kind).scripted == 0) {
        hide();
        return;
    }
    // The settings come first because ShowToolState draws from state_. LoadEntryScript follows,
    // since ShowToolState still shows the script name held so far and resets the list, and the
    // entry's own name and lines must win.
    LoadToolSettings();
    ShowToolState();
    LoadEntryScript();
    previousTimerLength_ = state_.timerSeconds;
    show();
    raise();
}

void TToolsWindow::LoadToolSettings() {
    ReadToolSettings(ToolSettingsFile(), state_);
}

void TToolsWindow::StoreToolSettings() {
    // The boxes are read again because an edit of tempo, beats or measures during a run is not
    // copied into state_ by EditKeyRelease. A box without a number gives the default named here.
    state_.tempo = BoxNumber(CTempo, 60);
    state_.measures = BoxNumber(CTimes0, 10);
    state_.beats = BoxNumber(CRythm, 10);
    state_.timerSeconds = BoxNumber(edtTimer, 10);
    WriteToolSettings(ToolSettingsFile(), state_, scriptName_);
}

// Gives def when the box is missing, empty or holds no whole number. The range is not checked, so
// the caller gets what was typed.
int32_t TToolsWindow::BoxNumber(const QLineEdit* box, int32_t def) const {
    if (!box) return def;
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    return ok ? v : def;
}

// Seconds of a block, rounded down: 30 measures of 3 beats at tempo 60 give 30 * 3 * 60 / 60 = 90,
// and at tempo 70 they give 5400 / 70 = 77. No measures or no tempo gives "--", which also keeps
// the division from meeting zero. The product is formed in 64 bits because five-digit boxes can
// exceed 32.
QString TToolsWindow::BlockTimeText(int32_t measures, int32_t beats, int32_t tempo) {
    if (measures <= 0 || tempo <= 0) return "--";
    return Number(static_cast<int32_t>(static_cast<int64_t>(measures) * beats * 60 / tempo));
}

void TToolsWindow::ShowMark(PictureControl* mark, int32_t on) {
    if (mark) mark->setVisible(on != 0);
}

// Setting the text of a box here does not run EditKeyRelease, which answers key events only, so
// nothing is written back to state_.
void TToolsWindow::ShowCurrentValues() {
    CTempo->setText(Number(state_.tempo));
    CRythm->setText(Number(state_.beats));
    CTimes0->setText(Number(state_.measures));
    const QString time = BlockTimeText(state_.measures, state_.beats, state_.tempo);
    CTime->setText(time);
    DrawPace(0);
    fields_->ShowMetronome(CTempo->text(), CRythm->text(), CTimes0->text());
    fields_->ShowMetronomeTime(time);
}

void TToolsWindow::ShowNextValues() {
    NTempo->setText(Number(state_.nextTempo));
    NRythm->setText(Number(state_.nextBeats));
    NTimes0->setText(Number(state_.nextMeasures));
    NTime->setText(BlockTimeText(state_.nextMeasures, state_.nextBeats, state_.nextTempo));
    DrawPace(1);
}

void TToolsWindow::ShowToolState() {
    // Runs before the marks are drawn because it can change what they show: a settings file with
    // the script mode and a linked timer of 1 leaves here with linkedTimer 0.
    SelectTool(state_.mode);
    fields_->ShowTool(state_.mode);
    ShowMark(RendouChecked, state_.linkedTimer);
    ShowMark(RythmSoundChecked, state_.offBeatSoundOff);
    ShowMark(PaceGuideChecked, state_.announcementsOff);
    ShowMark(WarikomiChecked, state_.interrupt);
    cgTimer->SetProgress(0);
    edtTimer->setText(Number(state_.timerSeconds));
    TTimes->setText(Number(state_.timerRunCount));
    fields_->ShowTimer(edtTimer->text());
    // The launcher's gauge gets the maximum together with the progress, so both gauges keep one
    // scale.
    fields_->SetGauge(0, cgTimer->MaxValue());
    ShowCurrentValues();
    CTimes1->setText("0");
    fields_->ShowCounter("0");
    ShowNextValues();
    fields_->ShowScriptName(QString::fromStdString(sjis::ToUtf8(scriptName_)));
    lblMetroFile->setText(QString::fromStdString(sjis::ToUtf8(scriptName_)));
    if (scbMLIST) scbMLIST->setEnabled(false);
    DrawList();
    if (scbMLIST) scbMLIST->setValue(0);
    update();
    fields_->Repaint();
}

void TToolsWindow::SelectTool(int32_t m) {
    // An unknown mode falls back to the script, which also keeps the index into kIndiMenuTop
    // within its four entries.
    if (m < 0 || m > 3) m = kToolScript;
    state_.mode = m;
    if (IndiCM) IndiCM->hide();
    // Metronome and script share top 114; IndiCstMtr is what tells the two apart.
    IndiMenu->move(IndiMenu->x(), kIndiMenuTop[static_cast<size_t>(m)]);
    if (m == kToolScript) {
        IndiCstMtr->show();
        // Choosing the script always starts at its first line, so the row marker goes back to the
        // top row along with the selection and scroll position.
        state_.selectedRow = 0;
        state_.scrollTop = 0;
        if (IndiCM) {
            IndiCM->move(IndiCM->x(), 275);
            IndiCM->show();
        }
    } else {
        IndiCstMtr->hide();
    }
    // Focus moves only in a visible window; PrepareTools selects the mode before it calls show(),
    // so a first opening leaves the focus alone. The stopwatch has no box and takes none.
    if (isVisible()) {
        if (m == kToolTimer) edtTimer->setFocus();
        if (m == kToolMetronome || m == kToolScript) CTempo->setFocus();
    }
    // A linked timer exists only in metronome mode. Any other choice drops it, and its mark with
    // it.
    if (m != kToolMetronome) {
        state_.linkedTimer = 0;
        ShowMark(RendouChecked, 0);
    }
    fields_->ShowTool(m);
}

void TToolsWindow::DrawPace(int which) {
    const int32_t pace = which == 0 ? state_.pace : state_.nextPace;
    PictureControl* target = which == 0 ? CPace : NPace;
    // Each pace is one row of 55 x 22: pace 2 is cut from y = 44. Without the strip, or with a
    // pace outside 0..3, the old picture is removed so that it cannot show a wrong pace.
    if (!pacePicture_.isNull() && pace >= 0 && pace <= 3)
        target->SetPicture(pacePicture_.copy(0, pace * 22, 55, 22));
    else
        target->SetPicture(QImage());
    // The launcher shows the current block only, so the next block's pace stays in this window.
    if (which == 0) fields_->ShowPace(pace);
}

void TToolsWindow::LoadEntryScript() {
    // A reference, because the entry itself may be given another script name below.
    TrainingEntry& e = CurrentEntry();
    const std::string own = paths::ReplaceExtension(e.file, ".mt6");
    scriptName_ = EntryScriptName(e.file, CurrentStep, CatalogueRow(e.kind).file);
    // The entry is rewritten only when the name found differs from its own name with the extension
    // .mt6; otherwise it keeps the file name it came with.
    if (scriptName_ != own) e.file = scriptName_;
    // Changes are saved to the learner's own copy (beside the shipped one when the run folder
    // is written in place), which later loads prefer.
    scriptPath_ = LearnersCopy(scriptName_);
    script_.ClearScript();
    script_.LoadScript(LearnersCopyOrShipped(scriptName_));
    const QString name = QString::fromStdString(sjis::ToUtf8(scriptName_));
    lblMetroFile->setText(name);
    state_.selectedRow = 0;
    state_.scrollTop = 0;
    DrawList();
    if (scbMLIST) scbMLIST->setValue(0);
    fields_->ShowScriptName(name);
}

void TToolsWindow::ResetTimerDisplays() {
    // The launcher's timer field also carries the remaining seconds of a run, so the full length
    // is put back in both places.
    edtTimer->setText(Number(state_.timerSeconds));
    fields_->ShowTimer(edtTimer->text());
    StopBackgroundTimer();
    cgTimer->SetProgress(0);
    fields_->SetGauge(0, cgTimer->MaxValue());
}

// ---- Click areas ----

void TToolsWindow::ButtonClick(int i) {
    // An open line is committed before the click acts, so that saving writes the script as edited
    // and opening another does not receive the old line.
    if (LineEditorOpen()) {
        CommitLine();
        CloseLineEditor();
    }
    // Choosing a tool, linking the timer, opening and saving are refused during a run. The two
    // sound options work at any time, and the interrupt works only during a run.
    const bool running = TrainingRunning != 0;
    switch (i) {
        case 0:
        case 1:
        case 2:
        case 3:
            if (running) return;
            CallHook(PeerSlots.PlayEffect, kClickEffect);
            // A second click on the script area leads back to the plain metronome; a click on any
            // other tool already chosen changes nothing.
            if (state_.mode == kToolScript && i == kToolScript)
                SelectTool(kToolMetronome);
            else if (i != state_.mode)
                SelectTool(i);
            // The run count belongs to the timer, so it survives a click that stays in timer mode
            // and returns to 1 in every other.
            if (state_.mode != kToolTimer) {
                state_.timerRunCount = 1;
                TTimes->setText("1");
            }
            return;
        case 4:
            if (running) return;
            // From the script one click does both steps: SelectTool moves to the metronome, and
            // linkedTimer, which is 0 in script mode, is then switched on. With the stopwatch or
            // timer chosen the click has no effect.
            if (state_.mode == kToolScript) SelectTool(kToolMetronome);
            if (state_.mode == kToolMetronome) {
                state_.linkedTimer = state_.linkedTimer ? 0 : 1;
                ShowMark(RendouChecked, state_.linkedTimer);
            }
            return;
        case 5:
            state_.offBeatSoundOff = state_.offBeatSoundOff ? 0 : 1;
            ShowMark(RythmSoundChecked, state_.offBeatSoundOff);
            return;
        case 6:
            state_.announcementsOff = state_.announcementsOff ? 0 : 1;
            ShowMark(PaceGuideChecked, state_.announcementsOff);
            return;
        case 7:
            // An interrupt needs a running metronome or script to act on.
            if (!running || (state_.mode != kToolMetronome && state_.mode != kToolScript)) return;
            state_.interrupt = state_.interrupt ? 0 : 1;
            ShowMark(WarikomiChecked, state_.interrupt);
            return;
        case 8:
            if (running) return;
            OpenScriptFile();
            return;
        case 9:
            if (running) return;
            SaveScriptFile();
            return;
        default:
            return;
    }
}

void TToolsWindow::OpenScriptFile() {
    CallHook(PeerSlots.PlayEffect, kClickEffect);
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.title = "カスタムメトロノームデータの呼び出し";
    r.filter = "カスタムメトロノームデータ|*.mt6";
    r.startFolder = StartFolder;
    r.mustExist = true;
    if (const auto chosen = host().FileDialog(r)) {
        script_.LoadScript(*chosen);
        TakeScriptFile(*chosen);
    }
    // Also reached when the dialog is cancelled: the script tool is then chosen with the lines it
    // already had.
    SelectTool(kToolScript);
    DrawList();
}

void TToolsWindow::SaveScriptFile() {
    CallHook(PeerSlots.PlayEffect, kClickEffect);
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Save;
    r.title = "カスタムメトロノームデータの保存";
    r.filter = "カスタムメトロノームデータ (*.mt6)|*.mt6";
    r.startFolder = WritableFolder();
    r.fileName = sjis::ToUtf8(scriptName_);
    r.confirmOverwrite = true;
    const auto chosen = host().FileDialog(r);
    if (!chosen) return;
    // The new name and path are taken over only after the script was saved; a cancelled or failed
    // save leaves the old ones in force.
    if (script_.SaveScript(*chosen)) TakeScriptFile(*chosen);
}

void TToolsWindow::TakeScriptFile(const std::filesystem::path& file) {
    // The file opened or saved is the one saved from now on, wherever it lies: saving the
    // learner's edits into the script of the entry left would overwrite another script.
    scriptPath_ = file;
    // The entry gets the bare file name, while scriptPath_ keeps the full path that FormDeactivate
    // saves to.
    scriptName_ = paths::ToStored(file.filename());
    CurrentEntry().file = scriptName_;
    const QString name = QString::fromStdString(sjis::ToUtf8(scriptName_));
    lblMetroFile->setText(name);
    fields_->ShowScriptName(name);
}

void TToolsWindow::PaceClick(int tag) {
    int32_t& pace = tag == 0 ? state_.pace : state_.nextPace;
    const int32_t beats = tag == 0 ? state_.beats : state_.nextBeats;
    // With one beat per measure the clicks go round 0, 1, 2, 3, 0. With more beats only 0 and 1
    // alternate, and a pace of 2 or 3 goes to 0; ParseToolSettings keeps the same rule for stored
    // values.
    if (beats == 1)
        pace = (pace + 1) % 4;
    else
        pace = pace == 0 ? 1 : 0;
    DrawPace(tag);
}

// Clicking into a box chooses a tool that uses it. Boxes 1..3 serve both metronome and script, so
// either mode stays. The timer box leads from stopwatch to timer and from script to metronome; in
// metronome mode, which can have a linked timer, nothing changes.
void TToolsWindow::EditClick(int tag) {
    if (TrainingRunning) return;
    if (tag >= 1 && tag <= 3) {
        if (state_.mode != kToolMetronome && state_.mode != kToolScript) SelectTool(kToolMetronome);
    } else if (tag == 0) {
        if (state_.mode == kToolScript)
            SelectTool(kToolMetronome);
        else if (state_.mode == kToolStopwatch)
            SelectTool(kToolTimer);
    }
}

void TToolsWindow::edtTimerDblClick() {
    if (!TrainingRunning || !BackgroundTimerActive()) return;
    // Back by the full length and one second: the countdown is over at the next tick.
    state_.timerStart -= static_cast<uint32_t>(cgTimer->MaxValue()) * 100u + 1000u;
}

// ---- Keys ----

bool TToolsWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // Returns true when the key is used up and must not reach the focused control.
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (LineEditorOpen()) {
        if (enter) return false;  // the editor's boxes commit the line
        if (key == Qt::Key_Escape) {
            CloseLineEditor();
            return true;
        }
        // These two line commands need the open editor; when it is closed the same keys go on to
        // the training like any others.
        if (shift && key == Qt::Key_Delete) {
            EditorDeleteLine();
            return true;
        }
        if (shift && key == Qt::Key_Insert) {
            EditorInsertLine();
            return true;
        }
    }
    // Only one modifier is passed on, and Shift wins over Control when both are held; Alt and the
    // rest are dropped.
    Qt::KeyboardModifiers passed = Qt::NoModifier;
    if (shift)
        passed = Qt::ShiftModifier;
    else if (modifiers.testFlag(Qt::ControlModifier))
        passed = Qt::ControlModifier;
    // A PassKeyToTraining that is set replaces the main window as receiver; without either, the
    // key is simply not passed on.
    if (PassKeyToTraining)
        PassKeyToTraining(key, passed);
    else if (TMainWindow* w = MainWindow())
        w->FormKeyDown(key, passed);
    // Enter and Escape belong to the training; the boxes get every other key.
    return enter || key == Qt::Key_Escape;
}

// Returns true to swallow the key. The digits 0 to 9 and keys without printable text pass, so '7'
// reaches the box and 'a' or '-' does not.
bool TToolsWindow::EditKeyPress(QLineEdit* box, int tag, QKeyEvent* event) {
    (void)box;
    const int key = event->key();
    // With the line editor closed FormKeyDown has already used up Enter, so this is met while it
    // is open: boxes 7..9 then commit the line, and the others only swallow the key.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (tag > 6) EditorEnter();
        return true;
    }
    if (key == Qt::Key_Backspace) return false;
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;  // cursor and editing keys
    return !(text.size() == 1 && text.at(0) >= '0' && text.at(0) <= '9');
}

void TToolsWindow::EditKeyRelease(QLineEdit* box, int tag, QKeyEvent* event) {
    // An emptied box changes nothing: while 60 is deleted to type 90, the tempo stays 60.
    if (box->text().isEmpty() || tag < 0 || tag > 9) return;
    const BoxRange range = kBoxRanges[static_cast<size_t>(tag)];
    // The value each box stands for; the line editor's boxes (7..9) have none of their own.
    int32_t* const values[] = {&state_.timerSeconds, &state_.tempo,     &state_.beats,
                               &state_.measures,     &state_.nextTempo, &state_.nextBeats,
                               &state_.nextMeasures};
    int32_t* value = tag <= 6 ? values[tag] : nullptr;
    const int32_t previous = value ? *value : BoxNumber(box, range.lowest);
    const int32_t shown = BoxNumber(box, previous);
    // The result is also pulled into the range from outside: with tempo 5 typed, Up gives max(6,
    // 9) = 9, and with 300 typed, Down gives min(299, 240) = 240.
    if (event->key() == Qt::Key_Up && shown < range.highest) {
        box->setText(Number(std::max(shown + 1, range.lowest)));
    } else if (event->key() == Qt::Key_Down && shown > range.lowest) {
        box->setText(Number(std::min(shown - 1, range.highest)));
    }
    if (!value) return;  // the line editor's boxes are taken when the line is committed
    const int32_t number = BoxNumber(box, previous);
    // While a tool runs, the current values change at the next measure end, where the
    // metronome compares them with the boxes (and announces the change).
    const bool liveBox = tag >= 1 && tag <= 3 && TrainingRunning;
    if (!liveBox) *value = number;

    // Paces 2 and 3 need one beat per measure: raising beats from 1 to 2 with pace 3 sets pace 1
    // at once, during a run too.
    if (tag == 2 && number != 1 && state_.pace > 1) {
        state_.pace = 1;
        DrawPace(0);
    }
    if (tag == 5 && number != 1 && state_.nextPace > 1) {
        state_.nextPace = 1;
        DrawPace(1);
    }
    if (tag >= 1 && tag <= 3) {
        // Computed from the boxes and not from state_, which lags behind them during a run. The
        // defaults of 0 for measures and tempo make an empty box show "--".
        const QString time =
            BlockTimeText(BoxNumber(CTimes0, 0), BoxNumber(CRythm, 1), BoxNumber(CTempo, 0));
        CTime->setText(time);
        fields_->ShowMetronomeTime(time);
        fields_->ShowMetronome(CTempo->text(), CRythm->text(), CTimes0->text());
    } else if (tag >= 4 && tag <= 6) {
        NTime->setText(
            BlockTimeText(BoxNumber(NTimes0, 0), BoxNumber(NRythm, 1), BoxNumber(NTempo, 0)));
    } else if (tag == 0) {
        fields_->ShowTimer(edtTimer->text());
    }
}

bool TToolsWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        const QVariant tagValue = watched->property("tag");
        // -1 stands for a control without a tag, so the checks for 0..9 below pass it by.
        const int tag = tagValue.isValid() ? tagValue.toInt() : -1;
        if (type == QEvent::KeyPress) {
            // The window's own keys come first; what FormKeyDown does not use up is then judged
            // for the box.
            if (FormKeyDown(key->key(), key->modifiers())) return true;
            if (tag > 9 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                EditorEnter();  // Enter in the editor's lists
                return true;
            }
            if (box && tag >= 0 && tag <= 9 && EditKeyPress(box, tag, key)) return true;
            // The cursor keys change the number on release; the box must not move its caret.
            if (box && tag >= 0 && tag <= 9 &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
                return true;
        } else if (box && tag >= 0 && tag <= 9 && !key->isAutoRepeat()) {
            // Auto-repeat releases are left out, so holding Up or Down changes the number by one
            // step, when the key is let go.
            EditKeyRelease(box, tag, key);
        }
        return false;
    }
    // Mouse events are acted on but not consumed, so a clicked box still gets its focus and caret.
    if (type == QEvent::MouseButtonPress) {
        if (watched == lblSW) {
            lblSW->setText("0.0");
        } else if (watched == TTimes) {
            state_.timerRunCount = 1;
            TTimes->setText("1");
        } else if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            const int tag = box->property("tag").toInt();
            // Boxes 4..6 describe the next block and do not choose a tool.
            if (tag >= 0 && tag <= 3) EditClick(tag);
        }
    } else if (type == QEvent::MouseButtonDblClick && watched == edtTimer) {
        edtTimerDblClick();
    }
    return QWidget::eventFilter(watched, event);
}

void TToolsWindow::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

void TToolsWindow::changeEvent(QEvent* event) {
    // Qt sends this event for gaining and for losing activation; only the loss must commit or
    // save.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) FormDeactivate();
    QWidget::changeEvent(event);
}

void TToolsWindow::FormDeactivate() {
    if (LineEditorOpen()) {
        CommitLine();
        CloseLineEditor();
    } else if (script_.modified) {
        // LoadEntryScript and TakeScriptFile set scriptPath_; while it is empty, the learner's
        // copy under the script name is written instead.
        script_.SaveScript(scriptPath_.empty() ? LearnersCopy(scriptName_) : scriptPath_);
    }
}

// ---- Dragging ----

void TToolsWindow::StartDrag(int x, int y) {
    dragging_ = true;
    // The picture lies at 0,0 of the window, so this is the grabbed point in window coordinates.
    dragPoint_ = QPoint(x, y);
}

void TToolsWindow::MoveDrag(int x, int y) {
    if (!dragging_) return;
    // The window follows until the grabbed point is under the pointer again, so dragPoint_ stays
    // valid for the whole drag: grabbed at 50,20 with the pointer now at 57,18, the window moves
    // by 7,-2.
    move(pos() + QPoint(x, y) - dragPoint_);
    // Kept for Placement in the next constructor, where a negative value counts as no stored
    // place.
    SettingsStore.BookW_posX = this->x();
    SettingsStore.BookW_posY = this->y();
}

}  // namespace lumetra
