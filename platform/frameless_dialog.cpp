/*
 * Runs a borderless window as a modal session: RunModal passes it to the host and returns the
 * result that a handler stored meanwhile. Enter and Escape arrive either at the window itself or
 * through the event filter on a watched box, and both routes meet in DialogKey. A left press is
 * offered to PicturePressed before it can start a drag.
 */
#include "platform/frameless_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "platform/paths.h"

namespace lumetra {

namespace {

constexpr const char* kKeepOutProperty = "dialogKeepOut";

}  // namespace

FramelessDialog::FramelessDialog(QWidget* owner, const char* objectName, QSize size,
                                 Qt::WindowFlags extraFlags)
    : QWidget(owner, Qt::Dialog | Qt::FramelessWindowHint | extraFlags) {
    setObjectName(objectName);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(size);
    imgBack = new QLabel(this);
    imgBack->setObjectName("imgBack");
    imgBack->setGeometry(0, 0, size.width(), size.height());
    imgBack->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

FramelessDialog::~FramelessDialog() = default;

FramelessDialog::ModalResult FramelessDialog::RunModal() {
    // Cleared here as well as in Open, so a run that never opens the dialog returns None and not
    // the previous result.
    result_ = ModalResult::None;
    host().RunModal(*this);
    return result_;
}

void FramelessDialog::Open() {
    result_ = ModalResult::None;
    dragging_ = false;
    Opening();
    show();
    raise();
    activateWindow();
    Opened();
}

void FramelessDialog::Close() {
    // A window hidden in mid-drag may not get the button's release, so the drag ends here.
    dragging_ = false;
    hide();
    Closed();
}

bool FramelessDialog::ShowBackground(const std::filesystem::path& file, const QPixmap& fallback) {
    const auto found = paths::Resolve(file);
    QPixmap picture;
    const bool loaded =
        paths::FileExists(found) && picture.load(QString::fromStdString(found.string()));
    if (!loaded) picture = fallback;
    imgBack->setPixmap(picture);
    imgBack->setVisible(!picture.isNull());
    return loaded;
}

void FramelessDialog::CentreOver(const QWidget& area) {
    const QPoint topLeft = area.mapToGlobal(QPoint(0, 0));
    // A dialog wider than the area overhangs it: 400 pixels over 300 starts 50 to its left.
    move(topLeft.x() + (area.width() - width()) / 2, topLeft.y() + (area.height() - height()) / 2);
}

void FramelessDialog::WatchKeys(QWidget* box, KeepOut keepOut) {
    box->setProperty(kKeepOutProperty, static_cast<int>(keepOut));
    box->installEventFilter(this);
}

bool FramelessDialog::DialogKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EnterPressed();
            return true;
        case Qt::Key_Escape:
            EscapePressed();
            return true;
        default:
            return false;
    }
}

bool FramelessDialog::eventFilter(QObject* watched, QEvent* event) {
    // The property doubles as the mark of a watched box; other objects have none and go straight
    // to the base class.
    const QVariant keepOut = watched->property(kKeepOutProperty);
    if (keepOut.isValid() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (DialogKey(key)) return true;
        if (keepOut.toInt() == static_cast<int>(KeepOut::Marks)) {
            // The text is compared, not the key, so these characters are dropped whichever key
            // combination produced them.
            const QString t = key->text();
            if (t == "\r" || t == "\x1b" || t == "&" || t == "(") return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FramelessDialog::keyPressEvent(QKeyEvent* event) {
    if (!DialogKey(event)) QWidget::keyPressEvent(event);
}

void FramelessDialog::closeEvent(QCloseEvent* event) {
    // Once a result is set the request closes normally, so Escape's handler cannot replace an Ok
    // with Cancel.
    if (closeAsEscape_ && !Finished()) {
        // The modal run hides the dialog once it has ended.
        EscapePressed();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FramelessDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // PicturePressed comes first in the condition, so it is called even when dragging is off.
    if (PicturePressed(event->position().toPoint()) || !draggable_) return;
    dragging_ = true;
    // Pressed at (510, 320) on a window at (500, 300), the offset is (10, 20); a pointer at (600,
    // 400) then puts the window at (590, 380).
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void FramelessDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace lumetra
