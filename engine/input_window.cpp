#include "engine/input_window.h"

#include <QFont>
#include <QLineEdit>
#include <QRegion>
#include <QScreen>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "engine/timing/timing.h"

namespace lumetra {

namespace {
constexpr int kWidth = 215;
constexpr int kHeight = 140;
}  // namespace

const char* InputWindowBackground(int32_t kind, bool trainingRunning) {
    if (kind == kKindScat && trainingRunning) return "images/NumberInput.bmp";
    if (kind < 14) return "images/TimeInput.bmp";
    return "images/SecTimeInput.bmp";
}

TInputWindow::TInputWindow(QWidget* owner)
    : FramelessDialog(owner, "InputWindow", QSize(kWidth, kHeight)), owner_(owner) {
    // The desktop's close (Alt+F4) cancels; a hidden dialog would otherwise still be waited for.
    SetCloseAsEscape(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    edtTEXT = new QLineEdit(this);
    edtTEXT->setObjectName("edtTEXT");
    edtTEXT->setGeometry(78, 60, 60, 30);
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(24);
    edtTEXT->setFont(f);
    edtTEXT->setStyleSheet("QLineEdit { background: white; color: navy; border: none; }");
    edtTEXT->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtTEXT->setAlignment(Qt::AlignCenter);
    edtTEXT->setText("30");
    WatchKeys(edtTEXT, KeepOut::Marks);
}

TInputWindow::~TInputWindow() {
    if (end_check_timer_) host().StopTimer(end_check_timer_);
}

std::string TInputWindow::Text() const {
    return edtTEXT->text().toStdString();
}

void TInputWindow::Opening() {
    const auto& e = CurrentEntry();
    // Without the picture the dialog stays black with only the edit box.
    ShowBackground(StartFolder / InputWindowBackground(e.kind, TrainingRunning != 0));
    edtTEXT->raise();
    setMask(QRegion(0, 0, kWidth, kHeight, QRegion::Ellipse));
    // Centred on the owner (the training window), or on the screen without one.
    QRect area = owner_ ? owner_->frameGeometry()
                        : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
    move(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void TInputWindow::Opened() {
    edtTEXT->setFocus();
    edtTEXT->selectAll();
    end_check_timer_ = host().StartTimer(1000, [this] { EndCheckTimerTimer(); });
}

void TInputWindow::Closed() {
    if (end_check_timer_) host().StopTimer(end_check_timer_);
    end_check_timer_ = 0;
}

void TInputWindow::EndCheckTimerTimer() {
    // The scatter training's time ran out while the question was open.
    if (CurrentEntry().kind == kKindScat && !TrainingRunning && !Finished())
        Finish(ModalResult::Cancel);
}

}  // namespace lumetra
