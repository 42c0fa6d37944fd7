// The script list and its line editor: the lower half of the tools window. Eight rows of five
// labels show the lines scrollTop .. scrollTop + 7 of the script; the line editor (a command
// list, three number boxes, a pace list and a message box) opens over the selected row and
// writes the line back when it is committed. The window's key filter sends Enter, Escape,
// Shift+Delete and Shift+Insert of the editor's controls here.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

#include "engine/timing/timing.h"
#include "platform/dialog_style.h"
#include "platform/fonts.h"
#include "platform/sjis.h"
#include "tools/tools_layout.h"
#include "tools/tools_window.h"

namespace lumetra {

namespace {

constexpr int kListRows = 8;
constexpr int kListColumns = 5;
constexpr int kRowPitch = 28;
constexpr int kEditorTop = 268;  // the editor's and the number columns' top on row 0
constexpr int kMarkerLeft = 68;
constexpr int kMarkerTop = 275;
constexpr int kEditorHeight = 24;

struct Column {
    int left, top, width, height;
};
constexpr std::array<Column, kListColumns> kColumns = {{
    {84, 269, 149, 20},  // command (its labels are kCommandLabelWidth wide)
    {304, 268, 35, 24},  // first number: tempo or seconds
    {356, 268, 17, 24},  // beats
    {416, 268, 35, 24},  // pace
    {468, 268, 35, 24},  // measures
}};

// The background's rule between the command column and the first number column (drawn from the
// same layout), and the room kept free before a rule or a neighbouring box. The command label
// and the closed command list reach up to the rule: several command texts are longer than the
// column's nominal 149 pixels.
constexpr int kCommandRule =
    (tools_layout::kListColumns[0].right() + tools_layout::kListColumns[1].left()) / 2 + 10;
constexpr int kRuleGap = 2;
constexpr int kCommandLabelWidth = kCommandRule - kRuleGap - kColumns[0].left;
constexpr int kCommandListLeft = 82;

// A command text too long for its place at 12 points is drawn whole at the largest smaller size
// that holds it, down to this one, rather than cut.
constexpr int kJapanesePixels = 16;  // 12 points
constexpr int kSmallestCommandPixels = 11;

// Column 0 of a line whose keyword is not a command the program knows.
const char* const kUnknownCommandText = "（不明なコマンド）";
const char* const kEndText = "－－－";

// The longest message that survives saving and loading: one read of the file's line reader takes
// at most kScriptLineBuffer - 1 bytes, the newline included, and the "STPD" line spends 17 of
// them on its keyword and numbers. A longer text would come back split into a second line.
constexpr size_t kStopLinePrefix = sizeof("STPD\t-1\t-1\t-1\t-1\t") - 1;
constexpr size_t kMessageMax = std::min(kScriptTextMax, kScriptLineBuffer - 2 - kStopLinePrefix);

const char* const kNumberBoxStyle =
    "QLineEdit { background: rgb(68, 68, 68); color: white; border: none; padding: 0px; }";
const char* const kCommandListStyle =
    "QComboBox { background: black; color: white; border: none; padding-left: 2px; }"
    "QComboBox QAbstractItemView { background: black; color: white;"
    " selection-background-color: rgb(68, 68, 68); }"
    "QComboBox QAbstractItemView::item { min-height: 24px; padding: 0px 4px; }";
const char* const kPaceListStyle =
    "QComboBox { background: rgb(68, 68, 68); color: white; border: none; padding-left: 2px; }"
    "QComboBox QAbstractItemView { background: rgb(68, 68, 68); color: white;"
    " selection-background-color: black; }";
const char* const kListLabelStyle = "QLabel { color: white; background: transparent; }";

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QFont JapaneseFont(bool bold) {
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(kJapanesePixels);
    f.setBold(bold);
    return f;
}

// The pixels a text takes drawn in f from its origin: its advance, or its ink where a glyph
// reaches beyond that.
int TextWidth(const QFont& f, const QString& text) {
    const QFontMetrics m(f);
    return std::max(m.horizontalAdvance(text), m.boundingRect(text).right() + 1);
}

// f at its own size when text fits width there, else at the largest smaller size that fits.
QFont FittedFont(QFont f, const QString& text, int width) {
    for (int pixels = f.pixelSize(); pixels > kSmallestCommandPixels; --pixels) {
        f.setPixelSize(pixels);
        if (TextWidth(f, text) <= width) return f;
    }
    f.setPixelSize(kSmallestCommandPixels);
    return f;
}

// The command list. Its closed box shows the current item in a font fitted to the box's text
// room; its open list shows every item at 12 points, as wide as the longest one needs.
class CommandList : public QComboBox {
  public:
    explicit CommandList(QWidget* parent) : QComboBox(parent) {
        // A plain item delegate: the menu-style one the style sheet brings asks for less room
        // than it draws in and elides the longest item in a list wide enough for it.
        setItemDelegate(new QStyledItemDelegate(this));
        connect(this, &QComboBox::currentIndexChanged, this, [this](int) { FitCurrent(); });
    }

    void AddItems() {
        const QFont itemFont = JapaneseFont(true);
        for (const ScriptCommandInfo& info : kScriptCommands) {
            addItem(QString::fromUtf8(info.editorItem));
            setItemData(count() - 1, itemFont, Qt::FontRole);
        }
        FitCurrent();
    }

    void showPopup() override {
        // Measured here, where the style sheet's item margins are in force.
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
        QComboBox::showPopup();
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QComboBox::resizeEvent(e);
        FitCurrent();
    }

  private:
    void FitCurrent() {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // The label is drawn one pixel in from each side of the edit field.
        const int room =
            style()
                ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this)
                .width() -
            2;
        setFont(FittedFont(JapaneseFont(true), currentText(), room));
    }
};

QFont NumberFont(int pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// A row label: reports a mouse press of any button with its Shift state.
class ListLabel : public QLabel {
  public:
    ListLabel(QWidget* parent, std::function<void(ShiftState)> onMouseDown)
        : QLabel(parent), onMouseDown_(std::move(onMouseDown)) {}

  protected:
    // A double click arrives here as a second press too (QWidget's default), as on the forms.
    void mousePressEvent(QMouseEvent* e) override { onMouseDown_(ShiftStateOf(*e)); }

  private:
    std::function<void(ShiftState)> onMouseDown_;
};

// The number in a box, or def when it holds none.
int32_t BoxValue(const QLineEdit* box, int32_t def) {
    bool ok = false;
    const int value = box->text().trimmed().toInt(&ok);
    return ok ? value : def;
}

// Stores value in field only when it lies in lo..hi.
void TakeInRange(int32_t& field, int32_t value, int32_t lo, int32_t hi) {
    if (value >= lo && value <= hi) field = value;
}

QString NumberOrDefault(int32_t value, int32_t lo, int32_t hi, int32_t def) {
    return QString::number(value >= lo && value <= hi ? value : def);
}

QString CommandColumnText(int32_t command) {
    if (command == kCmdEND_) return QString::fromUtf8(kEndText);
    if (command >= 0 && command < kScriptCommandCount)
        return QString::fromUtf8(kScriptCommands[static_cast<size_t>(command)].editorItem);
    return QString::fromUtf8(kUnknownCommandText);
}

void ShowLabel(QLabel* label, bool shown, const QString& text) {
    if (shown) {
        label->setText(text);
        label->show();
    } else {
        label->hide();
        label->clear();
    }
}

// The closed command list reaches up to the message box while that is shown, else up to the
// command column's rule; its font follows (CommandList::resizeEvent).
void ReachCommandList(QComboBox* list, const QWidget* messageBox) {
    const int right = messageBox->isHidden() ? kCommandRule : messageBox->x();
    list->resize(right - kRuleGap - list->x(), list->height());
}

// The command label: the text whole, at 12 points where it fits.
void ShowCommandLabel(QLabel* label, bool shown, const QString& text) {
    if (shown) label->setFont(FittedFont(JapaneseFont(false), text, label->contentsRect().width()));
    ShowLabel(label, shown, text);
}

bool TakesSeconds(int32_t command) {
    return command == kCmdT_BP || command == kCmdT_NB || command == kCmdSMSP || command == kCmdRDSP;
}

}  // namespace

void TToolsWindow::CreateListControls() {
    fonts::InstallFontSubstitutions();

    for (int row = 0; row < kListRows; ++row) {
        for (int column = 0; column < kListColumns; ++column) {
            const int tag = row * kListColumns + column;
            auto* label =
                new ListLabel(this, [this, tag](ShiftState shift) { ListClick(tag, shift); });
            label->setObjectName(QStringLiteral("lblList%1").arg(tag));
            label->setProperty("tag", tag);
            const Column& c = kColumns[static_cast<size_t>(column)];
            label->setGeometry(c.left, c.top + kRowPitch * row,
                               column == 0 ? kCommandLabelWidth : c.width, c.height);
            label->setFont(column == 0 ? JapaneseFont(false) : NumberFont(20));
            label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignBottom : Qt::AlignCenter);
            label->setStyleSheet(kListLabelStyle);
            label->setCursor(Qt::PointingHandCursor);
            label->hide();
            listLabels[static_cast<size_t>(row)][static_cast<size_t>(column)] = label;
        }
    }

    scbMLIST = new QScrollBar(Qt::Vertical, this);
    scbMLIST->setObjectName("scbMLIST");
    scbMLIST->setPalette(DialogPalette());  // dark like the window around it
    scbMLIST->setGeometry(536, 264, 17, 223);
    scbMLIST->setRange(0, 0);
    scbMLIST->setPageStep(kListRows);
    // Only the learner's moves scroll the list; the positions the program sets do not come back.
    connect(scbMLIST, &QAbstractSlider::actionTriggered, this,
            [this](int) { scbMLISTChange(scbMLIST->sliderPosition()); });

    const auto numberBox = [this](const char* name, int left, int width, int tag) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setGeometry(left, kEditorTop, width, kEditorHeight);
        box->setFrame(false);
        box->setFont(NumberFont(18));
        box->setStyleSheet(kNumberBoxStyle);
        box->setAlignment(Qt::AlignCenter);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setProperty("tag", tag);
        box->installEventFilter(this);
        box->hide();
        return box;
    };

    auto* commandList = new CommandList(this);
    cmbMTR1 = commandList;
    cmbMTR1->setObjectName("cmbMTR1");
    cmbMTR1->setGeometry(kCommandListLeft, kEditorTop, kCommandRule - kRuleGap - kCommandListLeft,
                         kEditorHeight);
    cmbMTR1->setStyleSheet(kCommandListStyle);
    cmbMTR1->setMaxVisibleItems(kScriptCommandCount);
    commandList->AddItems();
    cmbMTR1->setProperty("tag", 10);
    cmbMTR1->installEventFilter(this);
    cmbMTR1->hide();
    connect(cmbMTR1, &QComboBox::activated, this, [this](int) { CommandChanged(); });

    edtTempo = numberBox("edtTempo", 303, 37, 7);
    edtRythm = numberBox("edtRythm", 357, 16, 8);

    cmbPace = new QComboBox(this);
    cmbPace->setObjectName("cmbPace");
    cmbPace->setGeometry(405, kEditorTop, 47, kEditorHeight);
    cmbPace->setFont(JapaneseFont(true));
    cmbPace->setStyleSheet(kPaceListStyle);
    for (int32_t pace = 0; pace < 4; ++pace) cmbPace->addItem(FromUtf8(PaceEditorItem(pace)));
    cmbPace->setProperty("tag", 11);
    cmbPace->installEventFilter(this);
    cmbPace->hide();

    edtTimes = numberBox("edtTimes", 468, 37, 9);

    edtMessage = new QLineEdit(this);
    edtMessage->setObjectName("edtMessage");
    edtMessage->setGeometry(244, kEditorTop, 277, kEditorHeight);
    edtMessage->setFrame(false);
    edtMessage->setFont(JapaneseFont(true));
    edtMessage->setStyleSheet(kNumberBoxStyle);
    edtMessage->setAttribute(Qt::WA_InputMethodEnabled, true);
    edtMessage->setProperty("tag", 12);
    edtMessage->installEventFilter(this);
    edtMessage->hide();

    setTabOrder(cmbMTR1, edtTempo);
    setTabOrder(edtTempo, edtRythm);
    setTabOrder(edtRythm, cmbPace);
    setTabOrder(cmbPace, edtTimes);
    setTabOrder(edtTimes, edtMessage);

    IndiCM = new QWidget(this);
    IndiCM->setObjectName("IndiCM");
    IndiCM->setGeometry(kMarkerLeft, kMarkerTop, 10, 10);
    IndiCM->setAutoFillBackground(true);
    QPalette pal = IndiCM->palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    IndiCM->setPalette(pal);
    IndiCM->hide();
}

void TToolsWindow::DrawList() {
    for (int row = 0; row < kListRows; ++row) DrawRow(row);
    const int32_t maximum =
        script_.endIndex > kListRows - 1 ? script_.endIndex - (kListRows - 1) : 0;
    scbMLIST->setMaximum(maximum);
    // While a tool runs the player keeps the running line in view; the learner cannot scroll.
    scbMLIST->setEnabled(script_.endIndex > kListRows - 1 && !TrainingRunning);
    scbMLIST->setValue(std::clamp(state_.scrollTop, 0, maximum));
}

void TToolsWindow::DrawRow(int row) {
    if (row < 0 || row >= kListRows) return;
    // Normalised first, so the row shows the numbers the line will be played and saved with.
    const int32_t minutes = script_.NormaliseScript();
    static const ScriptLine kNoLine;
    const int32_t index = state_.scrollTop + row;
    const ScriptLine& line =
        index >= 0 && index < kScriptSlots ? script_.lines[static_cast<size_t>(index)] : kNoLine;
    const auto& labels = listLabels[static_cast<size_t>(row)];
    const auto number = [](int32_t n) { return QString::number(n); };
    ShowCommandLabel(labels[0], !line.Empty(),
                     line.Empty() ? QString() : CommandColumnText(line.command));
    ShowLabel(labels[1], line.numbers[0] != -1, number(line.numbers[0]));
    ShowLabel(labels[2], line.numbers[1] != -1, number(line.numbers[1]));
    const std::string_view pace = PaceColumnText(line.numbers[2]);
    ShowLabel(labels[3], line.numbers[2] != -1,
              pace.empty() ? number(line.numbers[2]) : FromUtf8(pace));
    ShowLabel(labels[4], line.numbers[3] != -1, number(line.numbers[3]));
    if (lblTotalTime) lblTotalTime->setText(QString::number(minutes));
}

bool TToolsWindow::LineEditorOpen() const {
    return cmbMTR1 && !cmbMTR1->isHidden();
}

void TToolsWindow::OpenLineEditor() {
    const int top = kEditorTop + kRowPitch * state_.selectedRow;
    for (QWidget* w : std::initializer_list<QWidget*>{cmbMTR1, edtTempo, edtRythm, cmbPace,
                                                      edtTimes, edtMessage}) {
        w->move(w->x(), top);
        w->hide();
        w->raise();
    }
    const int32_t index = state_.scrollTop + state_.selectedRow;
    if (index < 0 || index >= kScriptSlots) return;
    const ScriptLine& line = script_.lines[static_cast<size_t>(index)];
    if (!line.Empty()) {
        // A line the program does not know shows no command; committing it keeps it as it is.
        const bool known = line.command >= 0 && line.command < kScriptCommandCount;
        cmbMTR1->setCurrentIndex(known ? line.command : -1);
        cmbMTR1->show();
        if (known) {
            if (line.numbers[0] != -1) {
                edtTempo->setText(QString::number(line.numbers[0]));
                edtTempo->show();
            }
            if (line.numbers[1] != -1) {
                edtRythm->setText(QString::number(line.numbers[1]));
                edtRythm->show();
            }
            if (line.numbers[2] != -1) {
                cmbPace->setCurrentIndex(
                    line.numbers[2] >= 0 && line.numbers[2] < 4 ? line.numbers[2] : 0);
                cmbPace->show();
            }
            if (line.numbers[3] != -1) {
                edtTimes->setText(QString::number(line.numbers[3]));
                edtTimes->show();
            }
            if (line.command == kCmdSTPD) {
                edtMessage->setText(FromUtf8(sjis::ToUtf8(line.text)));
                edtMessage->home(false);  // a long message shows from its start
                edtMessage->show();
            }
        }
    }
    ReachCommandList(cmbMTR1, edtMessage);
    for (QLabel* label : listLabels[static_cast<size_t>(state_.selectedRow)]) label->hide();
    cmbMTR1->setFocus();
    script_.modified = 1;
}

void TToolsWindow::CommandChanged() {
    const int32_t index = state_.scrollTop + state_.selectedRow;
    if (index < 0 || index >= kScriptSlots) return;
    const ScriptLine& line = script_.lines[static_cast<size_t>(index)];
    const int item = cmbMTR1->currentIndex();
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtTempo, edtRythm, cmbPace, edtTimes, edtMessage})
        w->hide();
    if (item == kCmdMTRN) {
        edtTempo->setText(NumberOrDefault(line.numbers[0], 10, 240, 60));
        edtRythm->setText(NumberOrDefault(line.numbers[1], 1, 8, 1));
        edtTimes->setText(NumberOrDefault(line.numbers[3], 1, 240, 30));
        cmbPace->setCurrentIndex(line.numbers[2] >= 0 && line.numbers[2] <= 3 ? line.numbers[2]
                                                                              : 0);
        edtTempo->show();
        edtRythm->show();
        cmbPace->show();
        edtTimes->show();
        edtTempo->setFocus();
        edtTempo->selectAll();
    } else if (TakesSeconds(item)) {
        edtTempo->setText(NumberOrDefault(line.numbers[0], 10, 2400, 60));
        edtTempo->show();
        edtTempo->setFocus();
        edtTempo->selectAll();
    } else if (item == kCmdSTPD) {
        edtMessage->setText(FromUtf8(sjis::ToUtf8(line.text)));
        edtMessage->home(false);
        edtMessage->show();
    }
    ReachCommandList(cmbMTR1, edtMessage);
}

void TToolsWindow::CommitLine() {
    if (!LineEditorOpen()) return;
    const int32_t index = state_.scrollTop + state_.selectedRow;
    if (index < 0 || index >= kScriptSlots) return;
    ScriptLine& line = script_.lines[static_cast<size_t>(index)];
    const int item = cmbMTR1->currentIndex();
    if (item >= 0 && item < kScriptCommandCount) {
        line.command = item;
        if (item == kCmdMTRN) {
            TakeInRange(line.numbers[0], BoxValue(edtTempo, 60), 10, 240);
            TakeInRange(line.numbers[1], BoxValue(edtRythm, 1), 1, 8);
            TakeInRange(line.numbers[3], BoxValue(edtTimes, 30), 1, 240);
            if (cmbPace->currentIndex() >= 0) line.numbers[2] = cmbPace->currentIndex();
        } else if (item == kCmdM_ON || item == kCmdM_OF) {
            // No numbers: the check of the script clears what is left of another command.
        } else if (TakesSeconds(item)) {
            TakeInRange(line.numbers[0], BoxValue(edtTempo, 60), 10, 1200);
            line.numbers[1] = line.numbers[2] = line.numbers[3] = -1;
        } else {
            line.numbers = {-1, -1, -1, -1};
            if (item == kCmdSTPD) {
                const std::string text = sjis::FromUtf8(edtMessage->text().toStdString());
                line.text = std::string(sjis::CutToBytes(text, kMessageMax));
            }
        }
    }
    script_.TerminateScript();
    DrawList();
    if (lblTotalTime) lblTotalTime->setText(QString::number(script_.TotalMinutes()));
}

void TToolsWindow::CloseLineEditor() {
    const int32_t index = state_.scrollTop + state_.selectedRow;
    if (index >= 0 && index < kScriptSlots &&
        script_.lines[static_cast<size_t>(index)].command == kCmdEND_) {
        state_.selectedRow = 0;
        state_.scrollTop = 0;
        scbMLIST->setValue(0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbMTR1, edtTempo, edtRythm, cmbPace,
                                                      edtTimes, edtMessage})
        w->hide();
    DrawList();
    IndiCM->move(kMarkerLeft, kMarkerTop + kRowPitch * state_.selectedRow);
    IndiCM->show();
}

void TToolsWindow::ListClick(int tag, ShiftState shift) {
    if (TrainingRunning) return;
    const int row = tag / kListColumns;
    if (row < 0 || row >= kListRows) return;
    if (state_.mode != kToolScript) {
        // Choosing script mode puts the list at its top: an editor still open would otherwise be
        // committed into another line.
        if (LineEditorOpen()) {
            CommitLine();
            CloseLineEditor();
        }
        SelectTool(kToolScript);
        DrawList();  // the rows follow the list's new top
    }
    if (shift.shift) {
        IndiCM->hide();
        // The row left by the editor shows its labels again.
        if (LineEditorOpen()) DrawRow(state_.selectedRow);
        state_.selectedRow = row;
        OpenLineEditor();
    } else if (LineEditorOpen()) {
        CommitLine();
        if (state_.scrollTop + row > script_.endIndex) {
            // Committing an "END_" ended the script above the clicked row.
            CloseLineEditor();
            return;
        }
        state_.selectedRow = row;
        OpenLineEditor();
    } else {
        state_.selectedRow = row;
        IndiCM->move(kMarkerLeft, kMarkerTop + kRowPitch * row);
        IndiCM->show();
        const int32_t index = state_.scrollTop + row;
        if (index >= kScriptSlots) return;
        const ScriptLine& line = script_.lines[static_cast<size_t>(index)];
        if (line.command != kCmdMTRN) return;
        state_.tempo = line.Tempo();
        state_.beats = line.Beats();
        state_.measures = line.Measures();
        state_.pace = line.Pace();
        ShowCurrentValues();
    }
}

void TToolsWindow::scbMLISTChange(int position) {
    if (state_.mode != kToolScript) {
        // A tool running in another mode keeps its mode; the list stays where it was.
        if (TrainingRunning) {
            scbMLIST->setValue(state_.scrollTop);
            return;
        }
        SelectTool(kToolScript);
    }
    // The editor belongs to the line under it: written back before another line moves there.
    if (LineEditorOpen()) {
        CommitLine();
        CloseLineEditor();
    }
    state_.scrollTop = std::max(position, 0);
    DrawList();
}

void TToolsWindow::EditorEnter() {
    if (!LineEditorOpen()) return;
    CommitLine();
    const int32_t index = state_.scrollTop + state_.selectedRow;
    // The last slot has no line below it to move on to.
    if (script_.lines[static_cast<size_t>(index)].command == kCmdEND_ ||
        index + 1 >= kScriptSlots) {
        CloseLineEditor();
        return;
    }
    if (state_.selectedRow < kListRows - 1) {
        ++state_.selectedRow;
    } else {
        ++state_.scrollTop;
        DrawList();
    }
    OpenLineEditor();
}

void TToolsWindow::EditorDeleteLine() {
    if (!LineEditorOpen()) return;
    const int32_t index = state_.scrollTop + state_.selectedRow;
    if (index < 0 || index >= kScriptSlots) return;
    auto& lines = script_.lines;
    const int32_t command = lines[static_cast<size_t>(index)].command;
    if (command < 0 || command >= kCmdEND_) return;  // "END_" and unknown lines stay
    std::move(lines.begin() + index + 1, lines.end(), lines.begin() + index);
    lines.back().Clear();
    DrawList();
    OpenLineEditor();
}

void TToolsWindow::EditorInsertLine() {
    if (!LineEditorOpen()) return;
    const int32_t index = state_.scrollTop + state_.selectedRow;
    if (index < 0 || index >= kScriptSlots - 1) return;
    auto& lines = script_.lines;
    // A copy of "END_" would end the script twice, and a full script would lose its last line
    // (its "END_") to the shift.
    if (lines[static_cast<size_t>(index)].command == kCmdEND_ || !lines.back().Empty()) return;
    const ScriptLine copy = lines[static_cast<size_t>(index)];
    std::move_backward(lines.begin() + index, lines.end() - 1, lines.end());
    lines[static_cast<size_t>(index)] = copy;
    DrawList();
    OpenLineEditor();
}

}  // namespace lumetra
