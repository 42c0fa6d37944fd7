/*
 * Turns Qt's mouse events into calls of the control's handler members and draws the stored image.
 * Press, release and double click first pass their button through ButtonOf and stop there when it
 * has no counterpart; moves skip that step. The flag left_pressed_ carries a left press over to
 * the release, which decides whether a click follows the mouse up. A handler that is not set is
 * skipped.
 */
#include "platform/picture_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <optional>

namespace lumetra {

namespace {

std::optional<MouseButton> ButtonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton: return MouseButton::Left;
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

ShiftState ShiftStateOf(const QMouseEvent& e) {
    ShiftState s;
    const auto mods = e.modifiers();
    s.shift = mods.testFlag(Qt::ShiftModifier);
    s.ctrl = mods.testFlag(Qt::ControlModifier);
    s.alt = mods.testFlag(Qt::AltModifier);
    // On a release, buttons() no longer holds the button that caused the event, so button() is
    // added: letting go of the left button alone still reports left as true. On a move button() is
    // empty and adds nothing.
    const auto buttons = e.buttons() | e.button();
    s.left = buttons.testFlag(Qt::LeftButton);
    s.right = buttons.testFlag(Qt::RightButton);
    s.middle = buttons.testFlag(Qt::MiddleButton);
    return s;
}

PictureControl::PictureControl(QWidget* parent, const QString& name) : QWidget(parent) {
    if (!name.isEmpty()) setObjectName(name);
    // Qt then leaves the area unerased before painting, so what the parent drew stays visible
    // wherever no picture covers it.
    setAttribute(Qt::WA_NoSystemBackground);
}

void PictureControl::SetPicture(const QImage& image) {
    picture_ = image;
    update();
}

bool PictureControl::LoadPicture(const QString& file) {
    QImage img;
    if (!img.load(file)) return false;
    SetPicture(img);
    return true;
}

void PictureControl::SetHandCursor(bool on) {
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

void PictureControl::mousePressEvent(QMouseEvent* e) {
    const auto b = ButtonOf(e->button());
    if (!b) return;
    if (*b == MouseButton::Left) left_pressed_ = true;
    const QPoint pos = e->position().toPoint();
    if (OnMouseDown) OnMouseDown(*b, ShiftStateOf(*e), pos.x(), pos.y());
}

void PictureControl::mouseReleaseEvent(QMouseEvent* e) {
    const auto b = ButtonOf(e->button());
    if (!b) return;
    const QPoint pos = e->position().toPoint();
    // The handler may hide or move the control; decide on the click first.
    const bool click = *b == MouseButton::Left && left_pressed_ && rect().contains(pos);
    if (*b == MouseButton::Left) left_pressed_ = false;
    if (OnMouseUp) OnMouseUp(*b, ShiftStateOf(*e), pos.x(), pos.y());
    if (click && OnClick) OnClick();
}

void PictureControl::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (OnMouseMove) OnMouseMove(ShiftStateOf(*e), pos.x(), pos.y());
}

// Qt sends a double click as press, release, double click, release. With the left button inside
// the control the handlers therefore see down, up, click, down, double click, up, click.
void PictureControl::mouseDoubleClickEvent(QMouseEvent* e) {
    const auto b = ButtonOf(e->button());
    if (!b) return;
    // The forms report the second press as a mouse down too, then the double click.
    if (*b == MouseButton::Left) left_pressed_ = true;
    const QPoint pos = e->position().toPoint();
    if (OnMouseDown) OnMouseDown(*b, ShiftStateOf(*e), pos.x(), pos.y());
    if (*b == MouseButton::Left && OnDblClick) OnDblClick();
}

}  // namespace lumetra
