/*
 * Builds the tool controls as children of the launcher and passes user changes to the peers. A
 * change follows one path: a handler fetches the current value set, alters it, updates the
 * affected text and hands the whole set back with the number of the edited field. Display calls
 * run the other way and write only to the controls, leaving the stored set own_ alone. Key and
 * mouse events for the edits and the pace label enter through one event filter, which drops
 * unwanted characters on the press, so that the release handler reads the finished text.
 */
#include "launcher/tool_fields.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "engine/timing/timing.h"
#include "launcher/tool_fields_layout.h"
#include "launcher/top_panel.h"
#include "platform/gauge.h"
#include "platform/picture_control.h"

namespace lumetra {

namespace layout = tool_fields_layout;

namespace {

const QColor kWell(layout::kWellRed, layout::kWellGreen, layout::kWellBlue);
const QColor kInk(255, 255, 255);
const QColor kMark(255, 196, 84);
// The tools window starts in script mode until it shows its own state.
constexpr int32_t kDefaultMode = 3;

QRect Place(const layout::Box& b) {
    return QRect(b.left, b.top, b.width, b.height);
}

// The size is in pixels, not points, so the digits keep fitting the fixed pixel boxes of the
// layout table whatever the screen's resolution setting.
QFont NumberFont(int pixelSize) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

void PaintWell(QWidget* w) {
    // A label fills its background only when asked to, and uses Window and WindowText; a line edit
    // draws with Base and Text. Setting both pairs lets one function serve both kinds of control.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, kWell);
    pal.setColor(QPalette::Base, kWell);
    pal.setColor(QPalette::WindowText, kInk);
    pal.setColor(QPalette::Text, kInk);
    w->setPalette(pal);
}

// The marker beside the chosen tool: a small arrow pointing at its caption.
QImage IndicatorPicture() {
    const int s = layout::kIndicatorSize;
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    // The pixels of a new QImage are uninitialised, so they must be cleared before anything is
    // blended over them.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // With the size 12 the corners are (1.5, 1.5), (10.5, 6) and (1.5, 10.5); the inset leaves
    // room for the smoothed edges.
    arrow.moveTo(1.5, 1.5);
    arrow.lineTo(s - 1.5, s / 2.0);
    arrow.lineTo(1.5, s - 1.5);
    arrow.closeSubpath();
    p.fillPath(arrow, kMark);
    return img;
}

// The tick inside the custom metronome's box (the box itself is in the background).
QImage CheckPicture() {
    const int w = layout::kCheck.width, h = layout::kCheck.height;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMark, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // In the 13 by 13 box the stroke runs from (2.5, 6.76) down to (5.46, 10) and up to (10.5,
    // 2.5), which keeps the round caps of the 2.2 pixel pen inside the picture.
    const QPointF tick[3] = {{2.5, h * 0.52}, {w * 0.42, h - 3.0}, {w - 2.5, 2.5}};
    p.drawPolyline(tick, 3);
    return img;
}

// A peer that is not set yields a default-constructed result, or nothing for a void one, so
// callers need no check of their own. The decltype is not evaluated and does not use up the
// forwarded arguments.
template <typename F, typename... Args>
auto CallPeer(const F& f, Args&&... args) {
    using R = decltype(f(std::forward<Args>(args)...));
    if (!f) return R();
    return f(std::forward<Args>(args)...);
}

// The result refers into v, so writing through it changes the caller's set. Every tag outside the
// first three lands on the repetitions, the pace tag too, so callers must rule out other tags
// beforehand.
int32_t& ValueOf(ToolValues& v, int tag) {
    switch (tag) {
        case kFieldTimer:
            return v.timer;
        case kFieldTempo:
            return v.tempo;
        case kFieldRhythm:
            return v.rhythm;
        default:
            return v.repetitions;
    }
}

}  // namespace

QString PaceText(int32_t pace) {
    static const char* kTexts[4] = {"1pg", "1ln", "2ln", "3ln"};
    return QString::fromLatin1(kTexts[pace >= 0 && pace <= 3 ? pace : 0]);
}

QString MetronomeTimeText(const ToolValues& v) {
    // A tempo of 0 (or below) has no block time. The product is taken wide: typed values are
    // not bounded.
    if (v.repetitions == 0 || v.tempo <= 0) return QStringLiteral("---");
    // Multiplying before dividing keeps the fraction until the end, where it is cut off: 30
    // repetitions of rhythm 3 at tempo 70 give 5400 / 70 = 77 seconds.
    const int64_t seconds = int64_t{v.repetitions} * v.rhythm * 60 / v.tempo;
    return QString::number(seconds);
}

// The peers are held by reference and must outlive this object. Being a QObject child of the
// launcher, it is deleted along with it.
ToolFields::ToolFields(QWidget* launcher, const TopPanelPeers& peers)
    : QObject(launcher), launcher_(launcher), peers_(peers) {
    struct ToolButton {
        // Address of the member pointer, through which the loop below stores the control it
        // creates.
        PictureControl** control;
        const char* name;
        layout::Box place;
        const char* hint;
    };
    const ToolButton buttons[4] = {
        {&btnSTW, "btnSTW", layout::kStopwatchButton, "ストップウォッチを選びます。"},
        {&btnTimer, "btnTimer", layout::kTimerButton, "タイマーを選びます。"},
        {&btnMtr, "btnMtr", layout::kMetronomeButton, "メトロノームを選びます。"},
        {&btnCMtr, "btnCMtr", layout::kCustomButton,
         "カスタムメトロノーム（スクリプト）を選びます。もう一度クリックで外します。"},
    };
    // The position in the table is the tool number: it becomes the tag, picks the marker row and
    // is what SelectTool receives, so the order of the entries must stay.
    for (int t = 0; t < 4; ++t) {
        auto* c = new PictureControl(launcher, buttons[t].name);
        c->SetTag(t);
        c->setGeometry(Place(buttons[t].place));
        c->SetHandCursor(true);
        c->setToolTip(QString::fromUtf8(buttons[t].hint));
        c->OnClick = [this, t] { ToolButtonClick(t); };
        *buttons[t].control = c;
    }

    imgToolIndi = new PictureControl(launcher, "imgToolIndi");
    imgToolIndi->SetPicture(IndicatorPicture());
    imgChecked = new PictureControl(launcher, "imgChecked");
    imgChecked->SetPicture(CheckPicture());
    imgChecked->setGeometry(Place(layout::kCheck));
    // Both calls work on the pictures created just above, so they cannot move before them.
    MoveIndicator(kDefaultMode);
    ShowCheck(kDefaultMode == 3);

    edtTimer = MakeEdit(launcher, "edtTimer", kFieldTimer);
    edtTempo = MakeEdit(launcher, "edtTempo", kFieldTempo);
    edtRythm = MakeEdit(launcher, "edtRythm", kFieldRhythm);
    edtTimes = MakeEdit(launcher, "edtTimes", kFieldRepetitions);
    edtTimer->setGeometry(Place(layout::kTimer));
    edtTempo->setGeometry(Place(layout::kTempo));
    edtRythm->setGeometry(Place(layout::kRhythm));
    edtTimes->setGeometry(Place(layout::kTimes));

    lblPL = MakeLabel(launcher, "lblPL", Qt::AlignCenter);
    lblPL->setGeometry(Place(layout::kPace));
    lblPL->setCursor(Qt::PointingHandCursor);
    lblPL->setToolTip(QString::fromUtf8("クリックでペースを切り替えます。"));
    // A plain QLabel has no click signal; the filter turns mouse releases on it into lblPLClick.
    lblPL->installEventFilter(this);

    lblMtrTime = MakeLabel(launcher, "lblMtrTime", Qt::AlignRight | Qt::AlignVCenter);
    lblMtrTime->setGeometry(Place(layout::kBlockTime));
    lblSTW = MakeLabel(launcher, "lblSTW", Qt::AlignRight | Qt::AlignVCenter);
    lblSTW->setGeometry(Place(layout::kStopwatch));
    lblSTW->setFont(NumberFont(15));
    lblTimes = MakeLabel(launcher, "lblTimes", Qt::AlignCenter);
    lblTimes->setGeometry(Place(layout::kCounter));
    lblMtrFile = MakeLabel(launcher, "lblMtrFile", Qt::AlignLeft | Qt::AlignVCenter);
    lblMtrFile->setGeometry(Place(layout::kScriptName));
    QFont nameFont(QString::fromUtf8("ＭＳ Ｐゴシック"));
    nameFont.setPixelSize(11);
    lblMtrFile->setFont(nameFont);
    lblMtrFile->setIndent(4);

    ggTimer = new Gauge(launcher, "ggTimer");
    ggTimer->setGeometry(Place(layout::kGauge));
    ggTimer->SetColours(QColor(0, 255, 255), kWell);
    ggTimer->SetProgress(0);

    // The values the tools window starts with, until it shows its own.
    edtTimer->setText(QString::number(own_.timer));
    edtTempo->setText(QString::number(own_.tempo));
    edtRythm->setText(QString::number(own_.rhythm));
    edtTimes->setText(QString::number(own_.repetitions));
    lblPL->setText(PaceText(own_.pace));
    lblMtrTime->setText(MetronomeTimeText(own_));
    lblSTW->setText(QStringLiteral("0.0"));
    lblTimes->setText(QStringLiteral("0"));
}

QLineEdit* ToolFields::MakeEdit(QWidget* parent, const char* name, int tag) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // The event filter is given only the widget, and reads this property back to learn which value
    // the edit holds.
    e->setProperty("tag", tag);
    e->setFrame(false);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(NumberFont(13));
    e->setTextMargins(0, 0, 2, 0);
    // Digits only: the key filter drops every other character, and an input method would bring
    // its text in around it.
    e->setAttribute(Qt::WA_InputMethodEnabled, false);
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    PaintWell(e);
    e->installEventFilter(this);
    return e;
}

QLabel* ToolFields::MakeLabel(QWidget* parent, const char* name, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(align);
    l->setIndent(3);
    l->setFont(NumberFont(13));
    PaintWell(l);
    return l;
}

// Returns null for the pace and for unknown tags. EditKeyRelease relies on that check before it
// uses the tag in ValueOf and as an index into kToolKeyBounds.
QLineEdit* ToolFields::Edit(int tag) const {
    switch (tag) {
        case kFieldTimer:
            return edtTimer;
        case kFieldTempo:
            return edtTempo;
        case kFieldRhythm:
            return edtRythm;
        case kFieldRepetitions:
            return edtTimes;
        default:
            return nullptr;
    }
}

void ToolFields::SetShown(bool on) {
    shown_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{
             btnSTW, btnTimer, btnMtr, btnCMtr, imgToolIndi, edtTimer, edtTempo, edtRythm, edtTimes,
             lblPL, lblMtrTime, lblSTW, ggTimer, lblTimes, lblMtrFile}) {
        w->setVisible(on);
    }
    // The check mark is left out of the list above because it also depends on checked_; showing
    // the fields again must not bring back a mark that was taken off.
    imgChecked->setVisible(on && checked_);
}

// With a fetch peer its answer replaces own_; without one the set last handed back is used, or the
// initial values.
ToolValues ToolFields::Fetch() {
    if (peers_.FetchToolValues) own_ = peers_.FetchToolValues();
    return own_;
}

void ToolFields::HandBack(int field, const ToolValues& v) {
    // Storing the set first lets the next Fetch find the change even when no peer takes it.
    own_ = v;
    CallPeer(peers_.HandBackToolValues, field, v);
}

void ToolFields::ShowCheck(bool on) {
    // The wish is remembered while the fields are hidden, so that SetShown can restore the mark
    // later.
    checked_ = on;
    imgChecked->setVisible(shown_ && on);
}

void ToolFields::MoveIndicator(int32_t mode) {
    // Any mode outside 0..3 is treated as 3, which also keeps the index inside the four marker
    // rows.
    if (mode < 0 || mode > 3) mode = 3;
    imgToolIndi->setGeometry(layout::kIndicatorLeft, layout::kIndicatorTops[mode],
                             layout::kIndicatorSize, layout::kIndicatorSize);
}

void ToolFields::ToolButtonClick(int tag) {
    // As in the tools window: the tool is not changed under a running training.
    if (TrainingRunning || tag < 0 || tag > 3) return;
    MoveIndicator(tag);
    // A second click on the custom metronome takes its check mark off again.
    ShowCheck(tag == 3 && !checked_);
    // The peer receives 3 both when the click sets the check mark and when it clears it.
    CallPeer(peers_.SelectTool, tag);
}

void ToolFields::EditKeyRelease(int tag, int key) {
    QLineEdit* e = Edit(tag);
    // An emptied field stores nothing, so a number can be erased and retyped while the old value
    // stays in force.
    if (!e || e->text().isEmpty()) return;
    ToolValues v = Fetch();
    int32_t& value = ValueOf(v, tag);
    const KeyBounds bounds = kToolKeyBounds[tag];
    if (key == Qt::Key_Up) {
        // The limits only stop the step and do not pull a value into range: a typed tempo of 500
        // stays at 500 on Up and becomes 499 on Down, while a typed 5 stays at 5 on Down.
        if (value < bounds.highest) ++value;
        e->setText(QString::number(value));
    } else if (key == Qt::Key_Down) {
        if (value > bounds.lowest) --value;
        e->setText(QString::number(value));
    }
    bool ok = false;
    // After an arrow key this reads back the number just written. Text that does not fit an int,
    // such as 3000000000, fails to convert and the fetched value stays.
    const int typed = e->text().toInt(&ok);
    if (ok) value = typed;

    // With several beats per measure the pace is set to 1 whatever it was before, 0 included. The
    // set is handed back under the rhythm's tag and carries the new pace with it.
    if (tag == kFieldRhythm && v.rhythm > 1) {
        v.pace = 1;
        lblPL->setText(PaceText(1));
    }
    // The timer length does not enter the block time, so its edit leaves that label alone.
    if (tag != kFieldTimer) lblMtrTime->setText(MetronomeTimeText(v));
    HandBack(tag, v);
}

// With a rhythm of 1 or less, clicks step through 0, 1, 2, 3 and back to 0. With a rhythm of 3
// they alternate between 0 and 1, and a pace of 2 or 3 left from before goes to 0.
void ToolFields::lblPLClick() {
    ToolValues v = Fetch();
    // With one beat per measure every unit can be chosen; with more, a beat is at most one line
    // (the announcements and the player know no other), as in the tools window.
    if (v.rhythm > 1)
        v.pace = v.pace == 0 ? 1 : 0;
    else
        v.pace = v.pace >= 0 && v.pace < 3 ? v.pace + 1 : 0;
    lblPL->setText(PaceText(v.pace));
    HandBack(kFieldPace, v);
}

bool ToolFields::eventFilter(QObject* watched, QEvent* event) {
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        const int tag = e->property("tag").toInt();
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            // Keys that type no character (cursor and editing keys, Tab, the control
            // shortcuts) work as usual; of the characters only digits are typed.
            const QString text = k->text();
            if (k->key() == Qt::Key_Backspace || text.isEmpty() || !text.at(0).isPrint())
                return false;
            // Comparing with '0' to '9' instead of asking for any digit also keeps out full-width
            // digits, which toInt would not be given here. Returning true swallows the key before
            // the edit sees it.
            const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
            return !digit;
        }
        // The edit has handled the press by the time the release arrives, so its text already
        // contains the new digit.
        if (event->type() == QEvent::KeyRelease) {
            // A held key releases once, however often it repeated.
            const auto* k = static_cast<QKeyEvent*>(event);
            if (!k->isAutoRepeat()) EditKeyRelease(tag, k->key());
            return false;
        }
        return false;
    }
    if (watched == lblPL && event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // The position is relative to the label, so a press that is dragged off before the release
        // changes nothing.
        if (m->button() == Qt::LeftButton && lblPL->rect().contains(m->position().toPoint())) {
            lblPLClick();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- What the tools window shows here ----

void ToolFields::ShowTool(int32_t mode) {
    MoveIndicator(mode);
    // Modes out of range count as 3, in step with MoveIndicator. Unlike a click, showing mode 3
    // again does not toggle the mark, and SelectTool is not called.
    ShowCheck(mode == 3 || mode < 0 || mode > 3);
}

void ToolFields::ShowStopwatch(const QString& text) {
    lblSTW->setText(text);
}

void ToolFields::ShowTimer(const QString& text) {
    edtTimer->setText(text);
}

void ToolFields::SetGauge(int32_t progress, int32_t maximum) {
    // The maximum is set first so that the progress is applied to the new range, not the previous
    // one.
    ggTimer->SetMaxValue(maximum);
    ggTimer->SetProgress(progress);
}

void ToolFields::ShowMetronome(const QString& tempo, const QString& beats,
                               const QString& measures) {
    // Setting text from code produces no key event, so none of these writes is handed back. The
    // block time is not recalculated here either; it comes through ShowMetronomeTime.
    edtTempo->setText(tempo);
    edtRythm->setText(beats);
    edtTimes->setText(measures);
}

void ToolFields::ShowCounter(const QString& text) {
    lblTimes->setText(text);
}

void ToolFields::ShowMetronomeTime(const QString& text) {
    lblMtrTime->setText(text);
}

void ToolFields::ShowPace(int32_t pace) {
    // Only the label changes; the next click starts from the fetched pace, not from the text
    // shown.
    lblPL->setText(PaceText(pace));
}

void ToolFields::ShowScriptName(const QString& name) {
    lblMtrFile->setText(name);
}

void ToolFields::Repaint() {
    // Unlike update(), repaint() draws at once instead of waiting for the event loop, so the new
    // state appears even if the caller keeps the thread busy.
    launcher_->repaint();
}

}  // namespace lumetra
