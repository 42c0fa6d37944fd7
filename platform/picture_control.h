#pragma once
// A picture control with the events of the forms' picture controls: mouse down and up with the
// button, the Shift/Ctrl state and the position inside the control, mouse move, click and double
// click, each a std::function so a window's handlers read as `imgBack->OnMouseDown = ...`.
//
// It shows its picture at (0, 0) in its own size (no scaling), clipped to the control. Without a
// picture it paints nothing, so it also serves as a transparent click area over another picture.
// A click is a left press and release inside the control, as on the forms.

#include <QImage>
#include <QWidget>
#include <functional>

namespace lumetra {

// The modifier and button state of a mouse event, as the forms report it.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
};

enum class MouseButton { Left, Right, Middle };

class PictureControl : public QWidget {
    Q_OBJECT
public:
    using MouseHandler = std::function<void(MouseButton button, ShiftState shift, int x, int y)>;
    using MoveHandler = std::function<void(ShiftState shift, int x, int y)>;
    using NotifyHandler = std::function<void()>;

    explicit PictureControl(QWidget* parent = nullptr, const QString& name = {});

    // The picture shown; an empty image shows nothing.
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return picture_; }
    // Loads a BMP (or any Qt-readable picture) from a file; false leaves the picture unchanged.
    bool LoadPicture(const QString& file);

    // The index of the control among its siblings (the forms' Tag).
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Shows the pointing-hand cursor over the control.
    void SetHandCursor(bool on);

    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;
    MoveHandler OnMouseMove;
    NotifyHandler OnClick;
    NotifyHandler OnDblClick;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QImage picture_;
    int tag_ = 0;
    bool left_pressed_ = false;
};

// The Shift state of a Qt mouse event.
ShiftState ShiftStateOf(const QMouseEvent& e);

}  // namespace lumetra
