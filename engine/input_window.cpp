#include "engine/input_window.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegion>
#include <QScreen>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "engine/timing/timing.h"
#include "platform/paths.h"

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
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint), owner_(owner) {
    setObjectName("InputWindow");
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    imgBack = new QLabel(this);
    imgBack->setObjectName("imgBack");
    imgBack->move(0, 0);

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
    edtTEXT->installEventFilter(this);
}

TInputWindow::~TInputWindow() {
    if (end_check_timer_) host().StopTimer(end_check_timer_);
}

TInputWindow::ModalResult TInputWindow::ShowModal() {
    result_ = ModalResult::None;
    host().RunModal(*this);
    return result_;
}

std::string TInputWindow::Text() const {
    return edtTEXT->text().toStdString();
}

void TInputWindow::Open() {
    FormShow();
    show();
    raise();
    activateWindow();
    edtTEXT->setFocus();
    edtTEXT->selectAll();
    end_check_timer_ = host().StartTimer(1000, [this] { EndCheckTimerTimer(); });
}

void TInputWindow::Close() {
    if (end_check_timer_) host().StopTimer(end_check_timer_);
    end_check_timer_ = 0;
    hide();
}

void TInputWindow::FormShow() {
    const auto& e = CurrentEntry();
    const auto file =
        paths::Resolve(StartFolder / InputWindowBackground(e.kind, TrainingRunning != 0));
    QPixmap back;
    if (paths::FileExists(file) && back.load(QString::fromStdString(file.string()))) {
        imgBack->setPixmap(back);
        imgBack->resize(back.size());
        imgBack->show();
    } else {
        imgBack->hide();  // the dialog stays black with only the edit box
    }
    edtTEXT->raise();
    setMask(QRegion(0, 0, kWidth, kHeight, QRegion::Ellipse));
    // Centred on the owner (the training window), or on the screen without one.
    QRect area = owner_ ? owner_->frameGeometry()
                        : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
    move(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void TInputWindow::EndCheckTimerTimer() {
    // The scatter training's time ran out while the question was open.
    if (CurrentEntry().kind == kKindScat && !TrainingRunning && result_ == ModalResult::None)
        result_ = ModalResult::Cancel;
}

bool TInputWindow::HandleKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            result_ = ModalResult::Ok;
            return true;
        case Qt::Key_Escape:
            result_ = ModalResult::Cancel;
            return true;
        default:
            break;
    }
    const QString t = event->text();
    // Characters the edit box never takes.
    if (t == "\r" || t == "\x1b" || t == "&" || t == "(") return true;
    return false;
}

bool TInputWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtTEXT && event->type() == QEvent::KeyPress)
        return HandleKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void TInputWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QWidget::keyPressEvent(event);
}

}  // namespace lumetra
