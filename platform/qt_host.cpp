#include "platform/qt_host.h"

#include <time.h>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "platform/dialog_style.h"
#include "platform/font_dialog.h"
#include "platform/pacing_priority.h"
#include "platform/spin_margin.h"
#include "platform/wake_latency.h"

namespace lumetra {

namespace {

int64_t MonotonicNanos() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void SleepUntilNanos(int64_t deadline) {
    timespec ts;
    ts.tv_sec = deadline / 1000000000;
    ts.tv_nsec = deadline % 1000000000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// "Description|*.a;*.b|Other|*.c" as Qt's "Description (*.a *.b);;Other (*.c)".
QString QtFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString desc = parts[i];
        out << (desc.contains(parts[i + 1]) ? desc.replace(parts[i + 1], patterns)
                                            : desc + " (" + patterns + ")");
    }
    return out.join(";;");
}

// Waits longer than this plus the spin margin sleep in the event loop until that close to the
// deadline; Qt's precise timers fire to the millisecond. Within it the thread sleeps until the
// spin margin before the deadline, then dispatches in a loop. The margin grows with how late
// the thread's sleeps have lately ended (SpinMargin).
constexpr int64_t kEventLoopMarginNs = 1500000;

// The least width of a message box's contents, in pixels, and the room its title bar needs
// beside the caption for the desktop's icon and buttons.
constexpr int kMessageBoxMinWidth = 280;
constexpr int kTitleBarRoom = 200;

}  // namespace

struct QtHost::Impl {
    int next_id = 1;
    std::map<int, QTimer*> timers;
    QTimer wake;
    SpinMargin spin;
    // Made on the first paced training.
    std::unique_ptr<PacingPriority> pacing;
    // The wait in progress: its deadline and its length when it began.
    int64_t waitDeadline = 0;
    int64_t waitNs = 0;
};

QtHost::QtHost() : impl_(std::make_unique<Impl>()) {
    // The final stretch of a wait must start when asked, even on a busy machine.
    RequestPromptWakeups();
    impl_->wake.setSingleShot(true);
    impl_->wake.setTimerType(Qt::PreciseTimer);
}

QtHost::~QtHost() {
    for (auto& [id, t] : impl_->timers) delete t;
}

uint32_t QtHost::TickMs() {
    return static_cast<uint32_t>(MonotonicNanos() / 1000000);
}

bool QtHost::PerfCount(int64_t* count) {
    *count = MonotonicNanos();
    return true;
}

int64_t QtHost::NowSeconds() {
    return static_cast<int64_t>(::time(nullptr));
}

void QtHost::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::WaitForMessages(int64_t deadline) {
    Impl& d = *impl_;
    const int64_t now = MonotonicNanos();
    const int64_t remaining = deadline - now;
    if (deadline != d.waitDeadline) {
        d.waitDeadline = deadline;
        d.waitNs = remaining;
    }
    const int64_t margin = d.spin.MarginNs(d.waitNs);
    if (remaining <= margin) return;
    if (remaining > kEventLoopMarginNs + margin) {
        // Sleep in the event loop; any input or timer wakes it, the wake timer at the latest.
        const int64_t ms = (remaining - kEventLoopMarginNs - margin + 999999) / 1000000;
        d.wake.start(static_cast<int>(std::min<int64_t>(ms, INT32_MAX)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const bool timerWoke = !d.wake.isActive();
        d.wake.stop();
        if (timerWoke) d.spin.Record(MonotonicNanos() - (now + ms * 1000000));
        return;
    }
    const int64_t until = deadline - margin;
    SleepUntilNanos(until);
    d.spin.Record(MonotonicNanos() - until);
}

void QtHost::SetPacing(bool on) {
    if (!impl_->pacing) {
        if (!on) return;
        impl_->pacing = std::make_unique<PacingPriority>(PacingPriority::SystemWays());
    }
    if (on) {
        impl_->pacing->Begin();
    } else {
        impl_->pacing->End();
    }
}

std::string QtHost::PacingHow() const {
    return impl_->pacing ? impl_->pacing->How() : std::string("ordinary");
}

void QtHost::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

Host::TimerId QtHost::StartTimer(uint32_t intervalMs, std::function<void()> callback) {
    const int id = impl_->next_id++;
    auto* t = new QTimer();
    t->setTimerType(Qt::PreciseTimer);
    QObject::connect(t, &QTimer::timeout, t, std::move(callback));
    t->start(static_cast<int>(std::min<uint32_t>(intervalMs, INT32_MAX)));
    impl_->timers[id] = t;
    return id;
}

void QtHost::StopTimer(TimerId id) {
    auto it = impl_->timers.find(id);
    if (it == impl_->timers.end()) return;
    it->second->stop();
    it->second->deleteLater();  // it may be stopping itself from its own timeout
    impl_->timers.erase(it);
}

MsgResult QtHost::MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                             MsgButtons buttons) {
    QMessageBox box(dialog_parent_);
    ApplyDialogStyle(box);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case MsgIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
        case MsgButtons::Ok:
            set = QMessageBox::Ok;
            break;
        case MsgButtons::OkCancel:
            set = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case MsgButtons::YesNo:
            set = QMessageBox::Yes | QMessageBox::No;
            break;
        case MsgButtons::YesNoCancel:
            set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        case MsgButtons::RetryCancel:
            set = QMessageBox::Retry | QMessageBox::Cancel;
            break;
    }
    box.setStandardButtons(set);
    // A one-word answer ("正解確認" shows the right word) would make a box narrower than its
    // own title: the box keeps a width its caption and buttons fit in.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth =
            box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
        grid->addItem(new QSpacerItem(std::max(kMessageBoxMinWidth, captionWidth), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MsgResult::Ok;
        case QMessageBox::Yes:
            return MsgResult::Yes;
        case QMessageBox::No:
            return MsgResult::No;
        case QMessageBox::Retry:
            return MsgResult::Retry;
        default:
            return MsgResult::Cancel;
    }
}

std::optional<std::filesystem::path> QtHost::FileDialog(const FileDialogRequest& r) {
    QFileDialog dlg(dialog_parent_, QString::fromStdString(r.title),
                    QString::fromStdString(r.startFolder.string()), QtFilter(r.filter));
    ApplyFileDialogStyle(dlg);
    if (r.mode == FileDialogRequest::Mode::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!r.confirmOverwrite) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!r.fileName.empty()) dlg.selectFile(QString::fromStdString(r.fileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dlg.selectedFiles().first().toStdString());
}

std::optional<FontChoice> QtHost::FontDialog(const FontChoice& initial) {
    const std::unique_ptr<QFontDialog> dialog = MakeTrainingFontDialog(initial, dialog_parent_);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QFont chosen = dialog->selectedFont();
    int px = chosen.pixelSize() > 0 ? chosen.pixelSize()
                                    : static_cast<int>(chosen.pointSizeF() * 96.0 / 72.0 + 0.5);
    return FontChoice{chosen.family().toStdString(), px};
}

std::optional<uint32_t> QtHost::ColourDialog(uint32_t initialColour) {
    // Colours are stored with red in the low byte.
    QColor init(initialColour & 0xFF, (initialColour >> 8) & 0xFF, (initialColour >> 16) & 0xFF);
    QColorDialog dlg(init, dialog_parent_);
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    ApplyDialogStyle(dlg);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    const QColor c = dlg.selectedColor();
    if (!c.isValid()) return std::nullopt;
    return static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

}  // namespace lumetra
