/*
 * Runs the speed bar, the speed-mode selector and the time display on the control panel. The bar
 * pictures come from one strip kept in the hidden imgBars: ShowSpeed paints the speed bar into the
 * panel's background picture, while ShowTime resizes a control of its own, TimeProg. Clicks on the
 * slider and the selector go to TrainingSpeed, and the time menu writes param(8) of the current
 * entry. The widgets are children of the panel, not of this object.
 */
#include "engine/speed_display.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "engine/input_window.h"
#include "engine/speed_model.h"
#include "engine/timing/timing.h"
#include "platform/dialog_style.h"
#include "platform/paths.h"
#include "platform/picture_control.h"

namespace lumetra {

namespace {

// Rows of the strip at which the bars are cut out. A Bars.bmp must keep to the same rows.
constexpr int kTimeStripTop = 0;
constexpr int kEmptyBarTop = 22;
constexpr int kFullBarTop = 33;
constexpr int kBarHeight = 11;

const char* const kLabelStyle =
    "QLabel { color: rgb(236, 238, 255); background: transparent; }"
    "QLabel:disabled { color: rgb(110, 114, 150); }";

QFont NumberFont(int px) {
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(px);
    f.setBold(true);
    return f;
}

// The marker of a selector: a small filled diamond in the accent colour.
QImage IndicatorPicture() {
    QImage img(9, 9, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 92));
    const QPointF pts[4] = {{4.5, 0}, {9, 4.5}, {4.5, 9}, {0, 4.5}};
    p.drawPolygon(pts, 4);
    return img;
}

}  // namespace

QImage BuiltInBarStrip() {
    QImage img(kBarStripWidth, kBarStripHeight, QImage::Format_RGB32);
    img.fill(QColor(18, 22, 48));
    QPainter p(&img);
    // Time bar: cyan.
    p.fillRect(0, kTimeStripTop, kBarStripWidth, kBarHeight, QColor(0, 200, 214));
    // Empty speed bar: dark cells; full bar: cells from green to red.
    for (int level = 0; level < 10; ++level) {
        // Cells start 13 pixels apart and are 12 wide, which leaves a gap of 1; the tenth starts
        // at 117.
        const int x = level * 13;
        p.fillRect(x, kEmptyBarTop + 1, 12, kBarHeight - 2, QColor(44, 50, 92));
        // The hue falls by 12 a cell, from 120 (green) to 12 (nearly red).
        const QColor c = QColor::fromHsv(120 - level * 12, 200, 240);
        p.fillRect(x, kFullBarTop + 1, 12, kBarHeight - 2, c);
    }
    return img;
}

PanelLabel::PanelLabel(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
}

void PanelLabel::mousePressEvent(QMouseEvent* e) {
    // The callback is optional, and the base class gets the event either way.
    if (OnMouseDown) OnMouseDown(e->button(), e->position().toPoint());
    QLabel::mousePressEvent(e);
}

void PanelLabel::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
    QLabel::mouseDoubleClickEvent(e);
}

TSpeedDisplay::TSpeedDisplay(QWidget* panel, PictureControl* background)
    : QObject(panel), background_(background) {
    imgBars = new PictureControl(panel, "imgBars");
    const auto strip = paths::Join(StartFolder / "images", "Bars.bmp");
    QImage bars;
    // The tests run in order, so the size is read only after a successful load. A strip smaller
    // than the built-in one is refused, because the cuts would reach past its edge.
    if (!paths::FileExists(strip) ||
        !bars.load(QString::fromStdString(paths::Resolve(strip).string())) ||
        bars.width() < kBarStripWidth || bars.height() < kBarStripHeight)
        bars = BuiltInBarStrip();
    imgBars->SetPicture(bars.convertToFormat(QImage::Format_RGB32));
    // The size matters although the control stays hidden: ShowTime passes this width to
    // TimeBarWidth.
    imgBars->setGeometry(0, 0, bars.width(), bars.height());
    imgBars->hide();

    imgSpSlider = new PictureControl(panel, "imgSpSlider");
    imgSpSlider->setGeometry(kSliderLeft, kSliderTop, kSliderWidth, kSliderHeight);
    imgSpSlider->SetHandCursor(true);
    imgSpSlider->OnMouseDown = [this](MouseButton b, ShiftState, int x, int) {
        if (b != MouseButton::Left) return;
        // Moves count only while this flag is set, so passing over the slider without a press
        // changes nothing.
        slider_drag_ = true;
        imgSpSliderMouse(x);
    };
    imgSpSlider->OnMouseMove = [this](ShiftState, int x, int) {
        if (slider_drag_) imgSpSliderMouse(x);
    };
    imgSpSlider->OnMouseUp = [this](MouseButton b, ShiftState, int x, int) {
        // Releasing another button does not end the drag. The final position is applied before the
        // flag is cleared.
        if (b != MouseButton::Left || !slider_drag_) return;
        imgSpSliderMouse(x);
        slider_drag_ = false;
    };

    lblSpeed = new PanelLabel(panel, "lblSpeed");
    lblSpeed->setGeometry(156, 268, 56, 24);
    lblSpeed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSpeed->setFont(NumberFont(20));
    lblSpeed->setStyleSheet(kLabelStyle);
    lblSpeed->setText("-");
    // A double click gives the level back to the automatic changes.
    lblSpeed->OnDblClick = [] { TrainingSpeed.SetHeld(false); };

    BtnSpeedC = new PictureControl(panel, "BtnSpeedC");
    BtnSpeedC->setGeometry(39, 231, 133, 17);
    BtnSpeedC->SetHandCursor(true);
    BtnSpeedC->OnMouseDown = [this](MouseButton b, ShiftState, int x, int) {
        if (b == MouseButton::Left) BtnSpeedCMouseDown(x);
    };
    IndiSMD = new PictureControl(panel, "IndiSMD");
    IndiSMD->SetPicture(IndicatorPicture());
    IndiSMD->setGeometry(32, kSpeedModeY, 9, 9);
    // The marker's right edge overlaps BtnSpeedC; presses there go through to the selector.
    IndiSMD->setAttribute(Qt::WA_TransparentForMouseEvents);
    BtnSpeedC->hide();
    IndiSMD->hide();

    lblTime = new PanelLabel(panel, "lblTime");
    lblTime->setGeometry(156, 294, 56, 24);
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTime->setFont(NumberFont(20));
    lblTime->setStyleSheet(kLabelStyle);
    lblTime->setText("-");
    // Makes Qt deliver the right press to the label as a mouse press, so that lblTimeMouseDown can
    // open pmTime itself.
    lblTime->setContextMenuPolicy(Qt::PreventContextMenu);
    lblTime->OnMouseDown = [this](Qt::MouseButton b, QPoint at) { lblTimeMouseDown(b, at); };

    TimeProg = new PictureControl(panel, "TimeProg");
    // Needs the picture set in imgBars above. The width stays 0 until ShowTime is called.
    TimeProg->SetPicture(imgBars->Picture().copy(0, kTimeStripTop, kBarStripWidth, kBarHeight));
    TimeProg->setGeometry(kTimeBarLeft, kTimeBarTop, 0, kBarHeight);
    TimeProg->setAttribute(Qt::WA_TransparentForMouseEvents);

    pmTime = new QMenu(panel);
    pmTime->setObjectName("pmTime");
    // Dark like the boxes and dialogs over the training screen.
    pmTime->setPalette(DialogPalette());
    for (const TimeMenuItem& item : kTimeMenuItems) {
        QAction* a = pmTime->addAction(QString::fromUtf8(item.caption));
        a->setObjectName(item.name);
        // Copied, so the lambda holds the number itself and not a reference to the loop's item.
        const int32_t value = item.value;
        connect(a, &QAction::triggered, this, [this, value] {
            if (value == kAskValue)
                more1Click();
            else
                TimeItemClick(value);
        });
    }
    // Opening the menu shows every item.
    connect(pmTime, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : pmTime->actions()) a->setVisible(true);
    });
}

TSpeedDisplay::~TSpeedDisplay() {
    // Leaves another display in place if one has been installed since.
    if (CurrentTrainingDisplay() == this) SetTrainingDisplay(nullptr);
}

// Repaints the bar from scratch: the empty cells over the full length, then the full ones over the
// left part, so a falling level leaves no old cells behind. With a null background picture only
// the slider and the label change.
void TSpeedDisplay::ShowSpeed(int32_t level) {
    if (OnShown) OnShown();
    const QImage& bars = imgBars->Picture();
    QImage panel = background_->Picture();
    if (!panel.isNull()) {
        QPainter p(&panel);
        p.drawImage(kSliderLeft, kSliderTop, bars, 0, kEmptyBarTop, kSliderWidth, kBarHeight);
        const int full = SpeedBarWidth(level);
        if (full > 0) p.drawImage(kSliderLeft, kSliderTop, bars, 0, kFullBarTop, full, kBarHeight);
        // The painter must let go of the image before it is handed on.
        p.end();
        background_->SetPicture(panel);
    }
    // Outside 1 to 10 there is no level to show: the label gets a greyed dash, and hiding the
    // slider keeps it from being dragged.
    if (level < 1 || level > 10) {
        imgSpSlider->hide();
        lblSpeed->setText("-");
        lblSpeed->setEnabled(false);
        return;
    }
    // The eye movement shows its level but takes it from its own rules.
    imgSpSlider->setVisible(CurrentEntry().kind != kKindEyeBalls);
    lblSpeed->setText(QString::number(level));
    lblSpeed->setEnabled(true);
}

void TSpeedDisplay::ShowTime(int32_t percent) {
    TimeProg->resize(TimeBarWidth(percent, imgBars->width()), TimeProg->height());
    ShowTimeLabel();
    if (OnShown) OnShown();
}

void TSpeedDisplay::ShowTimeLabel() {
    if (!KindHasTime()) {
        lblTime->setText("-");
        lblTime->setEnabled(false);
        return;
    }
    lblTime->setEnabled(true);
    // The setting is changed only between trainings, so the progress shown during one does not
    // open the menu again.
    if (!TrainingRunning) popup_auto_ = true;
    lblTime->setText(QString::fromStdString(TimeLabelText(CurrentEntry().param(8))));
}

void TSpeedDisplay::ShowSpeedModeSelector(bool on, int indicatorX) {
    BtnSpeedC->setVisible(on);
    IndiSMD->setVisible(on);
    if (on) {
        IndiSMD->move(indicatorX, kSpeedModeY);
        // Keeps the marker above BtnSpeedC where the two overlap.
        IndiSMD->raise();
    }
}

void TSpeedDisplay::imgSpSliderMouse(int x) {
    const int32_t level = SliderLevelAt(x);
    // Many moves of a drag stay within one level; only a change of level reaches SlideTo.
    if (level != TrainingSpeed.CurrentLevel()) TrainingSpeed.SlideTo(x);
}

void TSpeedDisplay::BtnSpeedCMouseDown(int x) {
    if (PlayEffect) PlayEffect(10);
    const int32_t mode = TrainingSpeed.ChooseSpeedMode(x);
    // A negative result means that no mode was chosen, so the marker stays where it is. The sound
    // has been played by then.
    if (mode < 0) return;
    IndiSMD->move(SpeedModeIndicatorX(mode), kSpeedModeY);
}

void TSpeedDisplay::lblTimeMouseDown(Qt::MouseButton button, QPoint at) {
    // The label is disabled for kinds without a time, so there is nothing to set.
    if (button != Qt::RightButton || !popup_auto_ || !lblTime->isEnabled()) return;
    // This returns at once. The choice arrives later in TimeItemClick or more1Click, which test
    // TrainingRunning themselves because a training may have started meanwhile.
    pmTime->popup(lblTime->mapToGlobal(at));
}

void TSpeedDisplay::TimeItemClick(int32_t value) {
    if (TrainingRunning) return;
    CurrentEntry().param(8) = value;
    ShowTimeLabel();
}

void TSpeedDisplay::more1Click() {
    if (TrainingRunning) return;
    QWidget* owner = DialogOwner ? DialogOwner() : lblTime->window();
    auto* dialog = new TInputWindow(owner);
    // Waits for the answer. The dialog has to outlive this call because its text is read
    // afterwards; it is deleted at the end on either result.
    const TInputWindow::ModalResult r = dialog->ShowModal();
    if (r == TInputWindow::ModalResult::Ok) {
        // A negative time would silently make the entry untimed; it counts as no number.
        const int32_t minutes = TimeFromInputText(dialog->Text());
        // A result of -5 stores 30, while 0 is stored as it is.
        CurrentEntry().param(8) = minutes < 0 ? 30 : minutes;
        ShowTimeLabel();
    }
    delete dialog;
}

}  // namespace lumetra
