/*
 * Runs the training control panel: a fixed-size picture with click zones, indicators, number
 * boxes, a volume bar and command buttons laid over it. LayoutPanel arranges these for the current
 * TrainingEntry; the mouse and key handlers then write the learner's choices straight into that
 * entry's params and move the matching indicator. Commands, sounds and playback changes leave
 * through optional ControlPanelHooks. The constructor builds the widgets with the entry's controls
 * hidden, LoadButtons adds the buttons from a layout file, and IdleButtons and RunningButtons set
 * their states. Positions are panel pixels, so layout numbers and click formulas must change
 * together.
 */
#include "engine/control_panel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/real_pace.h"
#include "engine/speed_display.h"
#include "engine/speed_model.h"
#include "engine/timing/timing.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/picture_control.h"
#include "platform/sjis.h"

namespace lumetra {

namespace {

constexpr int kPanelWidth = 228;
constexpr int kPanelHeight = 494;
constexpr QPoint kKindPictureAt{13, 52};

constexpr int kIndicatorSide = 9;
constexpr int kEditWidth = 32;
constexpr int kEditHeight = 15;

// The built-in panel picture: the navy ground with the accent frame and the places of the speed
// and time bars, used when images/ControlPanel.bmp is missing.
QImage BuiltInPanel() {
    QImage img(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    img.fill(QColor(18, 22, 48));
    QPainter p(&img);
    p.setPen(QColor(163, 164, 252));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, so the
    // rectangle is shrunk by one to keep them inside the image.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    p.fillRect(kTimeBarLeft, kTimeBarTop, kBarStripWidth, 11, QColor(44, 50, 92));
    return img;
}

// Gives the marker shared by the four indicators: the bitmap from the images folder, or a drawn
// yellow diamond when that file is missing or cannot be loaded.
QImage LoadIndicator() {
    const auto file = paths::Join(StartFolder / "images", "Indicator.bmp");
    QImage img;
    if (paths::FileExists(file) &&
        img.load(QString::fromStdString(paths::Resolve(file).string()))) {
        // The corner pixel is the ground: make it see-through over the kind picture.
        img = img.convertToFormat(QImage::Format_ARGB32);
        // Read once before the loop, because the first pixel the loop clears is this one; reading
        // it again inside would compare the rest with the transparent value.
        const QRgb ground = img.pixel(0, 0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == ground) img.setPixel(x, y, qRgba(0, 0, 0, 0));
        return img;
    }
    img = QImage(kIndicatorSide, kIndicatorSide, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 92));
    // The corners touch the middle of each side of the 9-pixel square, so these numbers follow
    // kIndicatorSide.
    const QPointF pts[4] = {{4.5, 0}, {9, 4.5}, {4.5, 9}, {0, 4.5}};
    p.drawPolygon(pts, 4);
    return img;
}

// The transparent backgrounds let the panel picture show through the labels.
const char* const kSmallLabelStyle =
    "QLabel { color: rgb(236, 238, 255); background: transparent; }";
const char* const kFileLabelStyle =
    "QLabel { color: rgb(255, 214, 92); background: transparent; text-decoration: underline; }";
const char* const kEditStyle =
    "QLineEdit { background: white; color: rgb(0, 0, 128); border: 1px solid rgb(163, 164, 252);"
    " padding: 0px; }";

// The size is in pixels, not points, so that the text keeps fitting the fixed pixel boxes whatever
// the screen resolution.
QFont SmallFont(int px, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The brain level of a sub-kind row of kind 9.
struct EditRange {
    int param = 0;  // 1..10; 0: the kind has no boxes
    int32_t min = 0, max = 0;
};

// Tells which entry param a box edits and its inclusive limits; param 0 means the box has no use
// for this kind. Only kKindTests looks at the tag: its boxes 0 to 5 edit params 2 to 7, even tags
// with 30..600 and odd tags with 0..7, so tag 3 edits param 5 within 0..7.
EditRange RangeOf(int32_t kind, int tag) {
    switch (kind) {
        case kKindScat:
            return {2, 4, 30};
        case kKindBlock:
            return {2, 2, 50};
        case kKindNumber:
            return {1, 1, 10};
        case kKindBrain:
            return {1, 1, 30};
        case kKindHayamimi:
            // These limits are in tenths, as the param is: 5..60 is shown as 0.5 to 6.0.
            return {1, 5, 60};
        case kKindTests:
            if (tag < 0 || tag > 5) return {};
            return tag % 2 == 0 ? EditRange{tag + 2, 30, 600} : EditRange{tag + 2, 0, 7};
        default:
            return {};
    }
}

// A box's text as an integer, nullopt when it is not one.
std::optional<int32_t> IntegerOf(const QString& text) {
    // toInt gives 0 for bad or overflowing text, so the flag is what tells a failure from a typed
    // 0.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// Writes tenths as a decimal with one place: 25 gives "2.5". The sign needs care between -9 and
// -1, where the whole part is 0 and would lose it: -5 gives "-0.5". The part after the point is
// made positive, so -25 gives "-2.5".
std::string ListeningSpeedText(int32_t tenths) {
    const int64_t v = tenths;
    const int64_t whole = v / 10, part = std::llabs(v % 10);
    std::string s = (v < 0 && whole == 0) ? "-0" : std::to_string(whole);
    return s + "." + std::to_string(part);
}

// Turns a click's x within the BtnYomenai strip into a mode. From left to right the choices are 0,
// 3, 2, 1, not ascending, in step with UnreadableIndicatorX: a click at 100 gives mode 2, whose
// indicator stands at 132.
int32_t UnreadableModeAt(int32_t x) {
    if (x <= 35) return 0;
    if (x <= 83) return 3;
    if (x <= 131) return 2;
    return 1;
}

// Gives the panel x of the indicator for a mode, the counterpart of UnreadableModeAt. Any value
// outside 1..3 shows as mode 0, at the far left.
int32_t UnreadableIndicatorX(int32_t mode) {
    switch (mode) {
        case 1:
            return 180;
        case 2:
            return 132;
        case 3:
            return 86;
        default:
            return 38;
    }
}

// Turns a click's x within the BtnCSize strip into 0, 1 or 2. The indicator for the result stands
// at result * 48 + 38, that is 38, 86 or 134 on the panel.
int32_t CharacterSizeAt(int32_t x) {
    if (x <= 36) return 0;
    if (x <= 76) return 1;
    return 2;
}

VolumeGauge::VolumeGauge(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
}

void VolumeGauge::SetRange(int minimum, int maximum) {
    min_ = minimum;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds here and
    // in SetProgress.
    max_ = std::max(minimum, maximum);
    value_ = std::clamp(value_, min_, max_);
    update();
}

void VolumeGauge::SetProgress(int value) {
    value_ = std::clamp(value, min_, max_);
    update();
}

void VolumeGauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(44, 50, 92));
    const int span = max_ - min_;
    // An empty range draws no bar and avoids a division by zero. Otherwise the width is cut to
    // whole pixels: value 100 of 0..200 on a 95-pixel gauge fills 47.
    const int w = span > 0 ? (value_ - min_) * width() / span : 0;
    p.fillRect(0, 0, w, height(), QColor(0, 220, 230));
    // The frame comes last, as the bar would otherwise paint over its left, top and bottom edges.
    p.setPen(QColor(163, 164, 252));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Key handling of the edit boxes: some characters are never taken, every key release runs
// EditBoxKeyUp, and leaving a box shows its stored value again.
class TControlPanel::EditFilter : public QObject {
  public:
    explicit EditFilter(TControlPanel* panel) : QObject(panel), panel_(panel) {}

  protected:
    // Returning true ends the event here, false lets the box handle it as usual. One filter serves
    // all six boxes and tells them apart by the "tag" property set in the constructor.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return false;
        const int tag = box->property("tag").toInt();
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                k->key() == Qt::Key_Escape)
                return true;
            const QString t = k->text();
            if (t == "'" || t == "%") return true;
        } else if (event->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(event);
            // A key let go after its press hid the box (Escape hides the window, a new entry
            // lays the panel out without this box) is not an edit of the entry now shown.
            if (!box->isVisible()) return false;
            // For a held key, repeated releases are skipped except for Up and Down, so holding an
            // arrow keeps stepping the value where the platform sends repeated releases.
            if (!k->isAutoRepeat() || k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)
                panel_->EditBoxKeyUp(tag, k->key());
        } else if (event->type() == QEvent::FocusOut) {
            // Text that EditBoxKeyUp did not accept, such as an empty box or a number below the
            // range, is replaced by the entry's value here.
            panel_->ShowEditValue(tag);
        }
        return false;
    }

  private:
    TControlPanel* panel_;
};

TControlPanel::TControlPanel(QWidget* parent, ControlPanelHooks hooks)
    : QWidget(parent), hooks_(std::move(hooks)) {
    setObjectName("pnlConPane");
    imgConPane = new PictureControl(this, "imgConPane");
    const auto file = paths::Join(StartFolder / "images", "ControlPanel.bmp");
    QImage back;
    // A missing file and one that fails to load both end with the built-in picture, so background_
    // holds an image either way.
    if (!paths::FileExists(file) ||
        !back.load(QString::fromStdString(paths::Resolve(file).string())))
        back = BuiltInPanel();
    // Kept as a member because ShowKindPicture falls back on it when the picture control has no
    // image yet.
    background_ = back.convertToFormat(QImage::Format_RGB32);
    imgConPane->SetPicture(background_);
    imgConPane->setGeometry(0, 0, background_.width(), background_.height());
    // The panel takes its size from the picture, so a picture of another size changes the panel
    // but not the fixed positions used in LayoutPanel.
    resize(background_.size());

    const QImage indicator = LoadIndicator();
    auto zone = [this](const char* name) {
        auto* z = new PictureControl(this, name);
        z->SetHandCursor(true);
        return z;
    };
    auto indi = [this, &indicator](const char* name) {
        auto* i = new PictureControl(this, name);
        i->SetPicture(indicator);
        i->resize(indicator.size());
        // The indicators lie beside or over the click zones and must not catch the mouse; clicks
        // pass to the widget below.
        i->setAttribute(Qt::WA_TransparentForMouseEvents);
        return i;
    };
    BtnSubMenu = zone("BtnSubMenu");
    BtnSubMenu->OnMouseDown = [this](MouseButton b, ShiftState, int, int y) {
        if (b == MouseButton::Left) BtnSubMenuMouseDown(y);
    };
    BtnPR2 = zone("BtnPR2");
    BtnPR2->OnMouseDown = [this](MouseButton b, ShiftState, int, int y) {
        if (b == MouseButton::Left) BtnPR2MouseDown(y);
    };
    BtnYomenai = zone("BtnYomenai");
    BtnYomenai->OnMouseDown = [this](MouseButton b, ShiftState, int x, int) {
        if (b == MouseButton::Left) BtnYomenaiMouseDown(x);
    };
    BtnCSize = zone("BtnCSize");
    BtnCSize->OnMouseDown = [this](MouseButton b, ShiftState, int x, int) {
        if (b == MouseButton::Left) BtnCSizeMouseDown(x);
    };
    IndiPR1 = indi("IndiPR1");
    IndiPR2 = indi("IndiPR2");
    IndiYomenai = indi("IndiYomenai");
    IndiCS = indi("IndiCS");

    auto label = [this](const char* name) {
        auto* l = new PanelLabel(this, name);
        l->setFont(SmallFont(11, true));
        l->setStyleSheet(kSmallLabelStyle);
        l->resize(30, 14);
        // The level labels sit over the rows of the first selector and choose them too.
        l->OnMouseDown = [this, l](Qt::MouseButton b, QPoint at) {
            // The click is taken to panel coordinates and then made relative to BtnSubMenu, whose
            // handler expects that. With Label2 at y 127 and the selector at 111, a click 5 pixels
            // down the label gives 21, which is row 1.
            if (b == Qt::LeftButton) BtnSubMenuMouseDown(l->mapTo(this, at).y() - BtnSubMenu->y());
        };
        return l;
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");

    FNAME = new PanelLabel(this, "FNAME");
    FNAME->setFont(SmallFont(10));
    FNAME->setStyleSheet(kFileLabelStyle);
    FNAME->setCursor(Qt::PointingHandCursor);
    FNAME->OnMouseDown = [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton) FNAMEClick();
    };

    edit_filter_ = new EditFilter(this);
    for (int tag = 0; tag < 6; ++tag) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edt%1").arg(tag + 1));
        e->setProperty("tag", tag);
        e->setFont(SmallFont(11, true));
        e->setStyleSheet(kEditStyle);
        e->setAlignment(Qt::AlignRight);
        // With input methods off, typing arrives as plain key events, which the filter and
        // EditBoxKeyUp depend on.
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->resize(kEditWidth, kEditHeight);
        e->installEventFilter(edit_filter_);
        Edt[tag] = e;
    }

    ggVol = new VolumeGauge(this, "ggVol");
    // The gauge only draws; imgVolume is laid over the same rectangle and takes the mouse.
    ggVol->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgVolume = zone("imgVolume");
    imgVolume->OnMouseDown = [this](MouseButton b, ShiftState, int x, int) {
        if (b != MouseButton::Left) return;
        volume_drag_ = true;
        VolumeAt(x);
    };
    imgVolume->OnMouseMove = [this](ShiftState, int x, int) {
        // Moves count only after a left press on the bar, so merely passing over it changes
        // nothing.
        if (volume_drag_) VolumeAt(x);
    };
    imgVolume->OnMouseUp = [this](MouseButton b, ShiftState, int, int) {
        if (b != MouseButton::Left || !volume_drag_) return;
        volume_drag_ = false;
        // During the drag only the entry and the gauge change. The mixer gets the final volume
        // once, on release, and only while audio is playing; otherwise the value just stays in the
        // entry.
        if (hooks_.AudioPlaying && hooks_.AudioPlaying() && hooks_.SetMixVolume)
            hooks_.SetMixVolume(CurrentEntry().param(2));
    };

    speed_ = new TSpeedDisplay(this, imgConPane);
    speed_->PlayEffect = [this](int32_t n) { Effect(n); };
    lblPace = new PanelLabel(this, "lblPace");
    lblPace->setGeometry(64, 256, 90, 15);  // beside the "スピード" caption
    lblPace->setFont(SmallFont(10, true));
    lblPace->setStyleSheet("QLabel { color: rgb(0, 220, 230); background: transparent; }");
    lblPace->hide();
    speed_->OnShown = [this] { ShowRealPace(); };
    // A display that is already registered is kept; this one takes the place only when there is
    // none.
    if (!CurrentTrainingDisplay()) SetTrainingDisplay(speed_);
    // This has to stay at the end, since it touches every control created above, speed_ included.
    HideInformation();
}

TControlPanel::~TControlPanel() = default;

// Loads the command buttons once; later calls return true at once. If the layout cannot be read,
// the error goes to the ShowFatalError hook and the result is false, with buttons_loaded_ still
// unset so that another call tries again. Without that hook a message is shown and the program
// exits.
bool TControlPanel::LoadButtons() {
    if (buttons_loaded_) return true;
    const auto layout = paths::Join(StartFolder / "images", "ControlPanel.btn");
    // The namespace is needed: inside this class the plain name finds the member function, which
    // takes no arguments.
    LoadedButtons loaded = lumetra::LoadButtons(layout, this, StartFolder, ShowMissingPictureBox);
    if (loaded.status != ButtonLayout::Status::Ok) {
        if (hooks_.ShowFatalError) {
            hooks_.ShowFatalError(kLayoutFileMissingText);
        } else {
            host().MessageBox(kLayoutFileMissingText, "致命的エラー", MsgIcon::Error,
                              MsgButtons::Ok);
            std::exit(1);
        }
        return false;
    }
    buttons_loaded_ = true;
    // A button's place in the layout is its index, so gaps are stored as null to keep later
    // buttons on their kButton numbers. Extra entries beyond the array are ignored.
    for (size_t n = 0; n < loaded.buttons.size() && n < buttons_.size(); ++n) {
        PictureButton* b = loaded.buttons[n];
        buttons_[n] = b;
        if (!b) continue;
        const int index = static_cast<int>(n);
        b->OnMouseDown = [this, index](MouseButton button, ShiftState, int, int) {
            ButtonMouseDown(index, button);
        };
        b->OnMouseUp = [this, index](MouseButton button, ShiftState, int x, int y) {
            ButtonMouseUp(index, button, x, y);
        };
        b->OnClick = [this, index] { ButtonClick(index); };
        b->raise();
        b->show();
    }
    return true;
}

// Gives null for an index out of range, so callers test the result; SetButtonState then does
// nothing.
PictureButton* TControlPanel::Button(int index) const {
    if (index < 0 || index >= kControlPanelButtons) return nullptr;
    return buttons_[index];
}

void TControlPanel::SetButtonState(int index, ButtonState state) {
    if (PictureButton* b = Button(index)) b->SetButtonState(state);
}

// Reads the state back from the widget and keeps no copy. A missing button counts as disabled, and
// being disabled is tested before the picture, so a greyed button is not reported as pressed.
ButtonState TControlPanel::GetButtonState(int index) const {
    PictureButton* b = Button(index);
    if (!b) return ButtonState::Disabled;
    if (!b->isEnabled()) return ButtonState::Disabled;
    return b->ShownPicture() == 1 ? ButtonState::Pressed : ButtonState::Released;
}

// The menu position from which Next is disabled. Without the hook the drawn length counts as 3, so
// the limit is 11.
int32_t TControlPanel::NextLimit() const {
    const int32_t drawnC = hooks_.SectionCDrawnLength ? hooks_.SectionCDrawnLength() : 3;
    return 8 + drawnC;
}

// Sets the buttons for a panel with no training under way. Previous and Next depend on
// MenuPosition, so this must run again after the position changes; LayoutPanel does so as its last
// step.
void TControlPanel::IdleButtons() {
    SetButtonState(kButtonPrevious,
                   MenuPosition == 0 ? ButtonState::Disabled : ButtonState::Released);
    SetButtonState(kButtonNext,
                   MenuPosition >= NextLimit() ? ButtonState::Disabled : ButtonState::Released);
    SetButtonState(kButtonStop, ButtonState::Disabled);
    SetButtonState(kButtonStart, ButtonState::Released);
    SetButtonState(kButtonClose, ButtonState::Released);
    ShowRealPace();
}

// Shows the real pace only while a training of a kind from kKindChase to kKindBlock runs and a
// pace is known. The test relies on the numeric order of those kind constants. It runs again
// through speed_->OnShown and IdleButtons, as the answer changes with both.
void TControlPanel::ShowRealPace() {
    const int32_t kind = CurrentEntry().kind;
    const auto pace = TrainingRunning && kind >= kKindChase && kind <= kKindBlock
                          ? CurrentRealPace()
                          : std::nullopt;
    if (!pace) {
        lblPace->hide();
        return;
    }
    const int32_t v = *pace;
    // The last three digits are padded with zeros: 1005 splits into 1 and 5 and is shown as 1,005,
    // where unpadded it would read 1,5.
    const QString number =
        v >= 1000 ? QStringLiteral("%1,%2").arg(v / 1000).arg(v % 1000, 3, 10, QLatin1Char('0'))
                  : QString::number(v);
    lblPace->setText(QString::fromUtf8("%1 文字/分").arg(number));
    lblPace->setToolTip(QString::fromUtf8("いまのスピードで実際に表示される文字数（1分あたり）"));
    lblPace->show();
    lblPace->raise();
}

// The counterpart of IdleButtons: Start stays pressed, Stop is free, and the menu cannot be moved
// on or back. The close button is left as it is.
void TControlPanel::RunningButtons() {
    SetButtonState(kButtonStart, ButtonState::Pressed);
    SetButtonState(kButtonStop, ButtonState::Released);
    SetButtonState(kButtonNext, ButtonState::Disabled);
    SetButtonState(kButtonPrevious, ButtonState::Disabled);
}

void TControlPanel::SetTimePopupAuto(bool on) {
    speed_->SetTimePopupAuto(on);
}

void TControlPanel::Effect(int32_t n) {
    if (hooks_.PlayEffect) hooks_.PlayEffect(n);
}

void TControlPanel::ButtonMouseDown(int index, MouseButton button) {
    if (button == MouseButton::Right) return;
    SetButtonState(index, ButtonState::Pressed);
    Effect(10);
}

void TControlPanel::ButtonMouseUp(int index, MouseButton button, int x, int y) {
    if (button == MouseButton::Right) return;
    PictureButton* b = Button(index);
    if (!b) return;
    switch (index) {
        case kButtonClose:
        case kButtonStop:
            SetButtonState(index, ButtonState::Released);
            break;
        case kButtonPrevious:
            if (MenuPosition > 1) SetButtonState(index, ButtonState::Released);
            break;
        case kButtonStart:
            // Let go over the button, the start command keeps it pressed.
            if (x >= b->width() || y >= b->height()) SetButtonState(index, ButtonState::Released);
            break;
        case kButtonNext:
            // The same bound as in IdleButtons, so a click does not bring Next back once the last
            // position is reached.
            if (MenuPosition < NextLimit()) SetButtonState(index, ButtonState::Released);
            break;
        default:
            break;
    }
}

void TControlPanel::ButtonClick(int index) {
    // A pointer to the hook avoids copying it. Every case that gets past the switch has set it,
    // and the test below is for a hook that was left empty.
    const std::function<void()>* command = nullptr;
    switch (index) {
        case kButtonClose:
            command = &hooks_.Close;
            break;
        case kButtonPrevious:
            command = &hooks_.Previous;
            break;
        case kButtonStop:
            command = &hooks_.Stop;
            break;
        case kButtonStart:
            command = &hooks_.Start;
            break;
        case kButtonNext:
            command = &hooks_.Next;
            break;
        default:
            return;
    }
    if (*command) (*command)();
}

// Hides every control that depends on the kind. LayoutPanel starts from here and shows just what
// the entry needs, and ShowEditValue relies on unused boxes being hidden.
void TControlPanel::HideInformation() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             BtnSubMenu, IndiPR1, BtnPR2, IndiPR2, BtnYomenai, IndiYomenai, BtnCSize, IndiCS,
             Label1, Label2, Label3, FNAME, imgVolume, ggVol})
        w->hide();
    for (QLineEdit* e : Edt) e->hide();
    speed_->ShowSpeedModeSelector(false);
}

void TControlPanel::ShowKindPicture() {
    const std::string& name = CatalogueRow(CurrentEntry().kind).name;
    const auto file = paths::Join(StartFolder / "images", name + ".bmp");
    QImage kind;
    if (!paths::FileExists(file) ||
        !kind.load(QString::fromStdString(paths::Resolve(file).string())))
        return;  // the panel keeps its previous picture
    // The kind picture is painted over a copy of what is shown now, so the area outside it carries
    // over from earlier entries.
    QImage panel = imgConPane->Picture();
    if (panel.isNull()) panel = background_;
    QPainter p(&panel);
    p.drawImage(kKindPictureAt, kind);
    // Painting ends before the image is handed on, because an image with an active painter cannot
    // be shared and would be copied in full.
    p.end();
    imgConPane->SetPicture(panel);
}

// Stored names are in Shift-JIS and are converted for display. The label has room for the bare
// file name, so the stored path goes into the tooltip.
void TControlPanel::ShowFileName() {
    const std::string& file = CurrentEntry().file;
    FNAME->setText(Utf8(sjis::ToUtf8(paths::FileNamePart(file))));
    FNAME->setToolTip(Utf8(sjis::ToUtf8(file)));
}

void TControlPanel::ShowListeningSpeed() {
    Edt[0]->setText(Utf8(ListeningSpeedText(CurrentEntry().param(1))));
}

// Lays the panel out for the current entry: the kind picture, everything hidden, default
// positions, then the first selector and the controls of the kind. It also corrects the entry,
// since a selector value past its last row is set back to 0. Run it whenever the entry or its file
// changes.
void TControlPanel::LayoutPanel() {
    TrainingEntry& e = CurrentEntry();
    ShowKindPicture();

    HideInformation();
    IndiYomenai->move(38, 175);
    IndiCS->move(38, 206);
    speed_->IndiSMD->move(32, kSpeedModeY);
    // These positions are set before the switch below, which shows BtnYomenai and BtnCSize at
    // whatever x and y they have by then.
    BtnYomenai->setGeometry(44, 171, 172, 17);
    BtnCSize->setGeometry(44, 202, 125, 17);
    speed_->BtnSpeedC->setGeometry(39, 231, 133, 17);
    ggVol->SetRange(0, 200);
    ggVol->SetProgress(0);

    speed_->ShowTime(0);
    TrainingSpeed.LoadFromEntry();
    if (CurrentTrainingDisplay() != speed_) speed_->ShowSpeed(TrainingSpeed.CurrentLevel());

    // First selector.
    int rows = 0;
    // Points at the param that holds the chosen row. For kKindBrain that is param 2, as param 1
    // holds the level there.
    int* selected = nullptr;
    switch (e.kind) {
        case kKindImage:
        case kKindEyeBalls:
        case kKindScat:
        case kKindLineCatch:
        case kKindBlock:
        case kKindTests:
            if (e.param(1) > 2) e.param(1) = 0;
            rows = 3;
            selected = &e.param(1);
            break;
        case kKindFrame:
        case kKindChase:
            if (e.param(1) > 1) e.param(1) = 0;
            rows = 2;
            selected = &e.param(1);
            break;
        case kKindBrain:
            if (e.param(2) > 2) e.param(2) = 0;
            rows = 3;
            selected = &e.param(2);
            break;
        default:
            break;
    }
    if (rows > 0) {
        // Rows are 15 pixels high with 2 to spare, matching (y - 2) / 15 in BtnSubMenuMouseDown.
        // Three rows give a height of 47: y 0 still gives row 0, as the division cuts towards
        // zero, and the lowest y, 46, gives row 2.
        BtnSubMenu->setGeometry(50, 111, 95, rows * 15 + 2);
        IndiPR1->move(38, *selected * 15 + 115);
        BtnSubMenu->show();
        IndiPR1->show();
    }

    // Moves, optionally resizes, shows and raises a widget. A width of -1 keeps the size. Because
    // each call raises, the widget placed last lies on top.
    auto place = [](QWidget* w, int x, int y, int width = -1, int height = -1) {
        w->move(x, y);
        if (width >= 0) w->resize(width, height >= 0 ? height : w->height());
        w->show();
        w->raise();
    };
    auto showNumber = [](QLabel* l, int32_t v) { l->setText(QString::number(v)); };
    // The size is given each time because kKindHayamimi makes box 0 narrower.
    auto showEdit = [this, &place](int tag, int x, int y, int32_t v) {
        Edt[tag]->setText(QString::number(v));
        place(Edt[tag], x, y, kEditWidth, kEditHeight);
    };
    auto speedMode = [this](int base) {
        // Param 10 picks the column in steps of 48 pixels: value 1 with base 38 puts the indicator
        // at 86.
        speed_->ShowSpeedModeSelector(true, CurrentEntry().param(10) * 48 + base);
    };
    auto sizeSelector = [this, &e, &place] {
        place(BtnCSize, BtnCSize->x(), BtnCSize->y());
        place(IndiCS, e.param(3) * 48 + 38, 206);
    };

    switch (e.kind) {
        case kKindImage:
            ShowFileName();
            place(FNAME, 150, 128, 64, 12);
            break;
        case kKindEyeBalls:
            showNumber(Label1, UserData.UD_EYE1);
            showNumber(Label2, UserData.UD_EYE2);
            showNumber(Label3, UserData.UD_EYE3);
            place(Label1, 110, 112);
            place(Label2, 110, 127);
            place(Label3, 110, 142);
            if (e.param(2) > 2) e.param(2) = 0;
            place(BtnPR2, 50, 171, 120, 47);
            place(IndiPR2, 40, e.param(2) * 15 + 175);
            // This kind shows a fixed 2, replacing a level drawn from TrainingSpeed above.
            speed_->ShowSpeed(2);
            break;
        case kKindFrame:
            speedMode(38);
            break;
        case kKindScat: {
            showEdit(0, 85, 157, e.param(2));
            ShowFileName();
            place(FNAME, 66, 188, 70, 12);
            const int32_t count =
                hooks_.ScatWordCount ? hooks_.ScatWordCount(paths::Join(StartFolder, e.file)) : 0;
            showNumber(Label1, count);
            place(Label1, 158, 186);
            speedMode(40);
            break;
        }
        case kKindChase:
            sizeSelector();
            speedMode(38);
            break;
        case kKindBlock:
            showEdit(0, 155, 142, e.param(2));
            // kKindBlock has all the controls of kKindLineCatch and one number box more.
            [[fallthrough]];
        case kKindLineCatch:
            place(BtnYomenai, BtnYomenai->x(), BtnYomenai->y());
            place(IndiYomenai, UnreadableIndicatorX(e.param(4)), 175);
            sizeSelector();
            speedMode(38);
            break;
        case kKindNumber:
            showEdit(0, 123, 97, e.param(1));
            break;
        case kKindBrain:
            // The level box stands on the chosen row, covering that row's label: row 1 puts it at
            // y 127.
            showEdit(0, 184, e.param(2) * 15 + 112, e.param(1));
            showNumber(Label1, UserData.UD_MEMO);
            showNumber(Label2, UserData.UD_KIMO);
            showNumber(Label3, UserData.UD_IMAG);
            place(Label1, 186, 111);
            place(Label2, 186, 126);
            place(Label3, 186, 141);
            // Placing the labels raised them above the box, so it is brought back to the front.
            Edt[0]->raise();
            break;
        case kKindHayamimi:
            ggVol->SetProgress(e.param(2));
            place(ggVol, 111, 144, 95, 11);
            // Placed after the gauge so that it lies on top and receives the clicks.
            place(imgVolume, 111, 144, 95, 11);
            ShowFileName();
            place(FNAME, 111, 114, 100, 12);
            ShowListeningSpeed();
            place(Edt[0], 111, 128, 23, 15);
            break;
        case kKindTests: {
            // Two columns by three rows in tag order. Tag n shows param n + 2, the same pairing as
            // in RangeOf.
            const QPoint at[6] = {{134, 112}, {184, 112}, {134, 127},
                                  {184, 127}, {134, 142}, {184, 142}};
            for (int tag = 0; tag < 6; ++tag)
                showEdit(tag, at[tag].x(), at[tag].y(), e.param(tag + 2));
            break;
        }
        default:
            break;
    }

    IdleButtons();
    update();
}

void TControlPanel::BtnSubMenuMouseDown(int y) {
    TrainingEntry& e = CurrentEntry();
    const int row = (y - 2) / 15;
    if (e.kind == kKindBrain) {
        // The row and level of this kind are locked during a training; the click has no effect and
        // makes no sound.
        if (TrainingRunning) return;
        e.param(2) = row;
        IndiPR1->move(38, row * 15 + 115);
        const int32_t* level = BrainLevel(row);
        // Changing the row brings in the level kept for it, or 1, the lowest allowed, when there
        // is none.
        e.param(1) = level ? *level : 1;
        Edt[0]->setText(QString::number(e.param(1)));
        Edt[0]->move(184, row * 15 + 112);
        Edt[0]->show();
        Edt[0]->raise();
        Edt[0]->setFocus();
    } else {
        e.param(1) = row;
        IndiPR1->move(38, row * 15 + 115);
    }
    Effect(10);
}

void TControlPanel::BtnPR2MouseDown(int y) {
    TrainingEntry& e = CurrentEntry();
    if (e.kind == kKindEyeBalls) {
        const int row = (y - 2) / 15;
        e.param(2) = row;
        IndiPR2->move(40, row * 15 + 175);
    }
    Effect(10);
}

void TControlPanel::BtnYomenaiMouseDown(int x) {
    Effect(10);
    const int32_t mode = UnreadableModeAt(x);
    if (mode == 0) {
        SwitchUnreadableOff();
        return;
    }
    IndiYomenai->move(UnreadableIndicatorX(mode), 175);
    // Stored before the hook runs, so the hook already finds the new mode in the entry.
    CurrentEntry().param(4) = mode;
    if (hooks_.SelectUnreadableMode) hooks_.SelectUnreadableMode(mode);
}

void TControlPanel::SwitchUnreadableOff() {
    IndiYomenai->move(UnreadableIndicatorX(0), 175);
    if (hooks_.SelectUnreadableMode) hooks_.SelectUnreadableMode(0);
}

void TControlPanel::BtnCSizeMouseDown(int x) {
    Effect(10);
    TrainingEntry& e = CurrentEntry();
    e.param(3) = CharacterSizeAt(x);
    IndiCS->move(e.param(3) * 48 + 38, 206);
    // Only kKindChase is laid out again at once; the size is already in the entry by then.
    if (e.kind == kKindChase && hooks_.RelayoutChase) hooks_.RelayoutChase();
}

void TControlPanel::FNAMEClick() {
    TrainingEntry& e = CurrentEntry();
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.mustExist = true;
    r.fileName = sjis::ToUtf8(paths::FileNamePart(e.file));
    switch (e.kind) {
        case kKindImage:
            r.title = "イメージトレーニング音声";
            r.filter = "音声ファイル|*.WAV;*.WMA";
            r.startFolder = ContentsFolder;
            // Opening the dialog also selects the second row, even if the dialog is cancelled; the
            // LayoutPanel call at the end runs either way and moves the indicator.
            e.param(1) = 1;
            break;
        case kKindScat:
            r.title = "分散把握トレのデータ";
            r.filter = "すべて表示|*.*";
            r.startFolder = StartFolder;
            break;
        case kKindHayamimi:
            r.title = "音声ファイル";
            r.filter =
                "音声ファイル|*.wav;*.ogg;*.aif*;*.au;*.snd;*.asf;*.wma;*.avi;*.mpg;*.mpe*;*.m1v;"
                "*.asf;*.wmv;*.qt;*.mov;*.cda";
            r.startFolder = ContentsFolder;
            break;
        default:
            return;
    }
    if (const auto chosen = host().FileDialog(r)) {
        // The entry keeps the name when the file lies in the dialog's folder (and the path
        // below that folder for a file deeper down, or the whole path for one elsewhere), so
        // the training finds the file that was chosen.
        const std::filesystem::path rel = chosen->lexically_relative(r.startFolder);
        std::filesystem::path stored;
        // This kind keeps a relative path even when it climbs out of the folder, so ../b.wav is
        // stored like that, while the others store the whole path then. With no relative path at
        // all, as between two drives, the whole path is stored for every kind.
        if (e.kind == kKindHayamimi && !rel.empty())
            stored = rel;
        else if (!rel.empty() && *rel.begin() != "..")
            stored = rel;
        else
            stored = *chosen;
        e.file = paths::ToStored(stored);
        ShowFileName();
    }
    LayoutPanel();
}

void TControlPanel::VolumeAt(int x) {
    const int width = std::max(1, imgVolume->width());
    // The clamp covers drags beyond either end, where x is negative or past the width. On a
    // 95-pixel bar x 47 gives 98 and the last pixel, 94, gives 197; dragging past the right edge
    // gives 200.
    const int32_t v = std::clamp(x * 200 / width, 0, 200);
    CurrentEntry().param(2) = v;
    ggVol->SetProgress(v);
}

void TControlPanel::ShowEditValue(int tag) {
    // isHidden, not isVisible: a box of the laid-out entry keeps its value right also while the
    // window is away.
    if (tag < 0 || tag > 5 || Edt[tag]->isHidden()) return;
    const TrainingEntry& e = CurrentEntry();
    const EditRange range = RangeOf(e.kind, tag);
    if (range.param == 0) return;
    if (e.kind == kKindHayamimi)
        ShowListeningSpeed();
    else
        Edt[tag]->setText(QString::number(e.param(range.param)));
}

// Takes a box's text into the entry after a key is let go, applies an arrow step, clamps the
// result, and rewrites the box only where that does not disturb typing. The value is changed
// through a reference, so the entry is up to date on return.
void TControlPanel::EditBoxKeyUp(int tag, int key) {
    TrainingEntry& e = CurrentEntry();
    const EditRange range = RangeOf(e.kind, tag);
    if (range.param == 0) {
        host().MessageBox("バグの可能性があります。制作元へお知らせください！\n\nトレの種類 = " +
                              std::to_string(e.kind) + " / Box Number = " + std::to_string(tag),
                          "確認", MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    QLineEdit* box = Edt[tag];
    const QString text = box->text();
    // An emptied box leaves the entry alone, so the learner can delete the number and type a new
    // one.
    if (text.trimmed().isEmpty()) return;
    int32_t& value = e.param(range.param);
    bool stored = false;

    if (e.kind == kKindHayamimi) {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d)) {
            host().MessageBox("'" + text.toStdString() + "' は有効な数値ではありません。", "エラー",
                              MsgIcon::Error, MsgButtons::Ok);
            return;
        }
        // Further decimals are cut, not rounded: 2.57 becomes 25 tenths. The range is tested on
        // the double, so a huge number is rejected before the cast could overflow.
        const double tenths = std::trunc(d * 10.0);
        if (tenths >= range.min && tenths <= range.max) {
            value = static_cast<int32_t>(tenths);
            stored = true;
            if (hooks_.SetPlaybackSpeed) hooks_.SetPlaybackSpeed(value);
        }
    } else {
        // Text that is not an integer counts as the present value, and the box is then rewritten
        // with it below.
        const int32_t v = IntegerOf(text).value_or(value);
        // Only the lower limit is tested here. With 4..30, a typed 1 is left waiting because it
        // may become 12, whereas 70 is taken and then clamped to 30, as more digits could not
        // bring it back into range.
        if (v >= range.min) {
            value = v;
            stored = true;
        }
    }

    bool arrow = false;
    if (key == Qt::Key_Up) {
        ++value;
        arrow = true;
    } else if (key == Qt::Key_Down) {
        --value;
        arrow = true;
    }
    // Taken after the arrow step. When nothing was stored or stepped, a difference means the entry
    // itself was out of range, and the corrected value is then shown.
    const int32_t before = value;
    value = std::clamp(value, range.min, range.max);
    if (!stored && !arrow && value == before) return;  // a number still being typed stays

    if (e.kind == kKindHayamimi) {
        // Typing 2 stores 20, shown as "2.0", which starts with "2", so the box is left alone.
        // Typing 2.57 stores 25, and "2.5" does not start with that, so the box is rewritten.
        const QString shown = Utf8(ListeningSpeedText(value));
        // "2" and "2." are on the way to "2.x": keep what the learner is typing.
        if (arrow || !shown.startsWith(text.trimmed())) box->setText(shown);
    } else {
        const QString shown = QString::number(value);
        // Equal numbers are left as typed, "07" for 7 included, because setText would move the
        // cursor to the end.
        if (arrow || IntegerOf(text) != value) box->setText(shown);
    }
}

}  // namespace lumetra
