/*
 * Lays out a grid of character cells, draws text into it and shows it on a panel. Glyphs mostly
 * gather on BackBuffer; the copy functions bring them to ScreenImage, which an event filter on the
 * panel paints while the screen is shown. SetScreenSize has to come before SetupWriter, which
 * derives the grid and font from the surface size, and SetupWriter before any drawing, since
 * PutGlyph does nothing without a font. The surfaces, the grid and one WriterState are shared by
 * all functions here, so a new size or direction takes effect in the grid only at the next
 * SetupWriter.
 */
#include "text/screen_writer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "platform/fonts.h"
#include "platform/sjis.h"
#include "text/training_text.h"

namespace lumetra {

// Both surfaces are made in one size by SetScreenSize. The copies between them do nothing when the
// sizes differ.
QImage ScreenImage;
QImage BackBuffer;
CharGrid ScreenGrid;

namespace {

// Red is in the lowest byte and blue in the third: 0x0000FF is red, 0xFF0000 is blue.
QColor FromColourRef(int32_t c) {
    const auto v = static_cast<uint32_t>(c);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QColor Background() {
    return FromColourRef(UserData.UD_BCOL);
}

const QColor kGuideFrameColour(0, 128, 0);

// The fonts of recent layouts with their rendered characters. The exercises lay the grid out
// again at every page and size change; keeping the few fonts in use spares shaping and drawing
// every character anew each time.
std::shared_ptr<fonts::ScreenFont> SharedScreenFont(const QString& name, int32_t cell,
                                                    int escapement) {
    struct Entry {
        QString name;
        int32_t cell;
        int escapement;
        std::shared_ptr<fonts::ScreenFont> font;
    };
    constexpr size_t kKept = 8;
    // Most recently used last. Never destroyed: fonts must not outlive the application object,
    // and the process ends right after it.
    static auto& recent = *new std::vector<Entry>;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (it->name == name && it->cell == cell && it->escapement == escapement) {
            // The entry is moved out before the erase, which would destroy it, and goes to the end
            // as the most recently used.
            Entry e = std::move(*it);
            recent.erase(it);
            recent.push_back(std::move(e));
            return recent.back().font;
        }
    }
    // The least recently used font goes first. If the writer still draws with it, the writer's own
    // shared_ptr keeps it alive.
    if (recent.size() >= kKept) recent.erase(recent.begin());
    recent.push_back({name, cell, escapement,
                      std::make_shared<fonts::ScreenFont>(name, cell, escapement)});
    return recent.back().font;
}

// vertical and upsideDown are copies taken by SetupWriter, so that positions keep to the grid that
// was laid out even if TrainingText changes afterwards.
struct WriterState {
    std::shared_ptr<fonts::ScreenFont> font;
    QColor colour = Qt::white;
    bool vertical = false;
    bool upsideDown = false;
    bool shown = false;
    QPointer<QWidget> panel;
    ScreenMouseListener* listener = nullptr;
    QPoint downPoint;
    bool leftPressedOnScreen = false;
    int pressedButtons = 0;  // buttons whose press began on the screen
};

WriterState& State() {
    static WriterState s;
    return s;
}

void EnsureFontNames() {
    static bool done = false;
    if (!done) {
        fonts::InstallFontSubstitutions();
        done = true;
    }
}

// Shift-JIS character codes (lead << 8 | trail, or the one byte) to code points, decoded once.
constexpr char32_t kNotDecoded = 0xFFFFFFFF;
// The code is the index into the table: the bytes 82 A0 give 0x82A0, whose slot then holds あ
// (U+3042). A lead byte with nothing after it is looked up as a single byte. Whatever does not
// decode to exactly one UTF-16 unit becomes U+FFFD, while empty input gives 0.
char32_t Decode(std::string_view bytes) {
    static std::vector<char32_t> table(0x10000, kNotDecoded);
    if (bytes.empty()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const bool pair = sjis::IsLeadByte(lead) && bytes.size() >= 2;
    const unsigned code = pair ? (lead << 8) | static_cast<unsigned char>(bytes[1]) : lead;
    char32_t& slot = table[code];
    if (slot == kNotDecoded) {
        const std::u16string u = sjis::ToUtf16(bytes.substr(0, pair ? 2 : 1));
        slot = u.size() == 1 ? char32_t{u[0]} : 0xFFFD;
    }
    return slot;
}

QRect SurfaceRect() {
    return QRect(0, 0, ScreenImage.width(), ScreenImage.height());
}

// Where the surfaces sit in the panel: centred, so inside a bevel of (panel - W) / 2.
QPoint PanelOffset() {
    // Painting, partial repaints and mouse positions all use this offset and so agree. A 660 wide
    // panel around a 640 wide surface gives 10; a panel smaller than the surface gives 0, not a
    // negative offset.
    const WriterState& s = State();
    if (!s.panel) return {};
    return QPoint(std::max(0, (s.panel->width() - ScreenImage.width()) / 2),
                  std::max(0, (s.panel->height() - ScreenImage.height()) / 2));
}

// The bits of both images are combined, so what is already on the screen stays, and black areas of
// the back buffer change nothing. ReplaceCopy overwrites instead.
void OrCopy(const QRect& area) {
    const QRect r = area.intersected(SurfaceRect());
    if (r.isEmpty() || BackBuffer.size() != ScreenImage.size()) return;
    {
        QPainter p(&ScreenImage);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(r.topLeft(), BackBuffer, r);
    }
    RepaintScreen(r);
}

void ReplaceCopy(const QRect& area) {
    const QRect r = area.intersected(SurfaceRect());
    if (r.isEmpty() || BackBuffer.size() != ScreenImage.size()) return;
    {
        QPainter p(&ScreenImage);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(r.topLeft(), BackBuffer, r);
    }
    RepaintScreen(r);
}

QImage NewSurface(int32_t w, int32_t h) {
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    img.fill(Background());
    return img;
}

void DrawGuideFrame(int32_t x, int32_t y, int32_t chars) {
    // (x, y) is the corner CharPosition gives for the first character, which depends on the
    // writing direction. In plain horizontal writing, three cells of 40 at (10, 10) give a frame
    // at (7, 7), 126 wide and 46 high.
    const int32_t c = ScreenGrid.cellSize;
    const WriterState& s = State();
    QRect frame;
    if (s.vertical) {
        frame = s.upsideDown ? QRect(x - 3, y - chars * c - 3, c + 6, chars * c + 6)
                             : QRect(x - c - 3, y - 3, c + 6, chars * c + 6);
    } else {
        frame = s.upsideDown ? QRect(x - chars * c - 3, y - c - 3, chars * c + 6, c + 6)
                             : QRect(x - 3, y - 3, chars * c + 6, c + 6);
    }
    {
        QPainter p(&ScreenImage);
        p.setPen(QPen(kGuideFrameColour, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(frame);
    }
    // The pen is 3 wide and centred on the outline, so it paints past the rectangle; the repaint
    // area is widened to cover that.
    RepaintScreen(frame.adjusted(-2, -2, 2, 2));
}

// Paints the panel and passes its mouse on to the listener.
class ScreenView : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        WriterState& s = State();
        if (watched != s.panel) return false;
        switch (event->type()) {
            // Calling event() directly does not go through event filters, so this does not come
            // back here. Returning true afterwards keeps the panel from painting itself again over
            // the screen.
            case QEvent::Paint: {
                // The panel's own look (frame, black ground) first, then the screen over it.
                static_cast<QObject*>(s.panel.data())->event(event);
                QPainter p(s.panel.data());
                const QRect area(PanelOffset(), ScreenImage.size());
                if (s.shown)
                    p.drawImage(area.topLeft(), ScreenImage);
                else
                    p.fillRect(area, Qt::black);
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
                Mouse(event->type(), *static_cast<QMouseEvent*>(event));
                return true;  // the panel itself does nothing with the mouse
            default:
                return false;
        }
    }

  private:
    static MouseButton ButtonOf(Qt::MouseButton b) {
        switch (b) {
            case Qt::RightButton:
                return MouseButton::Right;
            case Qt::MiddleButton:
                return MouseButton::Middle;
            default:
                return MouseButton::Left;
        }
    }

    void Mouse(QEvent::Type type, const QMouseEvent& e) {
        WriterState& s = State();
        const QPoint at = e.position().toPoint() - PanelOffset();
        const bool inside = s.shown && SurfaceRect().contains(at);
        ScreenMouseListener* l = s.listener;
        switch (type) {
            case QEvent::MouseButtonPress:
                if (!inside) return;
                s.downPoint = at;
                s.pressedButtons |= static_cast<int>(e.button());
                // Pressing another button while the left one is held clears the flag, so that the
                // left release gives no click.
                s.leftPressedOnScreen = e.button() == Qt::LeftButton;
                if (l) l->ScreenMouseDown(ButtonOf(e.button()), ShiftStateOf(e), at.x(), at.y());
                break;
            case QEvent::MouseButtonDblClick:
                // The second press of a double click: a mouse down and the double click, no click.
                if (!inside) return;
                s.downPoint = at;
                s.pressedButtons |= static_cast<int>(e.button());
                s.leftPressedOnScreen = false;
                if (l) l->ScreenMouseDown(ButtonOf(e.button()), ShiftStateOf(e), at.x(), at.y());
                if (l && e.button() == Qt::LeftButton) l->ScreenDoubleClick(at.x(), at.y());
                break;
            case QEvent::MouseButtonRelease: {
                // Only a press that began on the screen has its release reported there.
                const int bit = static_cast<int>(e.button());
                const bool pressedHere = (s.pressedButtons & bit) != 0;
                s.pressedButtons &= ~bit;
                const bool click = e.button() == Qt::LeftButton && s.leftPressedOnScreen && inside;
                if (e.button() == Qt::LeftButton) s.leftPressedOnScreen = false;
                // A release is passed on if its press began on the screen, even when the pointer
                // has left it since, or if the pointer is inside now. Nothing is passed on while
                // the screen is hidden.
                if (!s.shown || !(pressedHere || inside)) return;
                // A handler may wait (and so dispatch further mouse events) before the click.
                const QPoint down = s.downPoint;
                if (l) l->ScreenMouseUp(ButtonOf(e.button()), ShiftStateOf(e), at.x(), at.y());
                // The listener is read again because the handler above may have changed or removed
                // it. The click reports where the button went down, not where it was released.
                if (click && s.listener) s.listener->ScreenClick(down.x(), down.y());
                break;
            }
            case QEvent::MouseMove:
                if (inside && l) l->ScreenMouseMove(ShiftStateOf(e), at.x(), at.y());
                break;
            default:
                break;
        }
    }
};

class WriterPages : public PageDrawer {
  public:
    // The lumetra:: prefix is needed: inside the class the plain name means the member, which
    // would call itself.
    void SetupWriter(int32_t perLine) override { lumetra::SetupWriter(perLine); }
    int32_t PerLine() const override { return ScreenGrid.perLine; }
    int32_t LineCount() const override { return ScreenGrid.lineCount; }
    void ShowScreen(int32_t show) override { lumetra::ShowScreen(show); }
    void ClearScreen(int32_t which) override { lumetra::ClearScreen(which); }
    void DrawChar(int32_t line, int32_t column) override { lumetra::DrawChar(line, column); }
    void CopyWholeToScreen() override { CopyToScreen(-1, 0, 0, 0); }
};

}  // namespace

void AttachScreen(QWidget* pnlScreen) {
    EnsureFontNames();
    WriterState& s = State();
    static ScreenView* view = nullptr;
    if (s.panel && view) s.panel->removeEventFilter(view);
    s.panel = pnlScreen;
    if (!pnlScreen) return;
    if (!view) view = new ScreenView(nullptr);
    // Without tracking, Qt sends move events only while a button is held.
    pnlScreen->setMouseTracking(true);
    pnlScreen->installEventFilter(view);
    TrainingText.SetPageDrawer(&WriterPageDrawer());
    pnlScreen->update();
}

// Drawn content is lost, the screen stays hidden until ShowScreen(1), and ScreenGrid still
// describes the old size until SetupWriter runs.
void SetScreenSize(int32_t w, int32_t h) {
    ScreenImage = NewSurface(w, h);
    BackBuffer = NewSurface(w, h);
    State().shown = false;
    RepaintScreen();
}

void ClearScreen(int32_t which) {
    if (which == kScreenSurface || which == kBothSurfaces) {
        ScreenImage.fill(Background());
        RepaintScreen();
    }
    if (which == kBackSurface || which == kBothSurfaces) BackBuffer.fill(Background());
}

// right and bottom are exclusive: left 10 and right 30 fill 20 columns. An unknown surface number
// draws nothing.
void FillRect(int32_t left, int32_t top, int32_t surface, int32_t right, int32_t bottom) {
    if (right <= left || bottom <= top) return;
    QImage* target = surface == kScreenSurface ? &ScreenImage
                     : surface == kBackSurface ? &BackBuffer
                                               : nullptr;
    if (!target || target->isNull()) return;
    const QRect r(left, top, right - left, bottom - top);
    {
        QPainter p(target);
        p.fillRect(r, Background());
    }
    if (target == &ScreenImage) RepaintScreen(r);
}

void CopyToScreen(int32_t x, int32_t y, int32_t right, int32_t bottom) {
    // An x of -1 asks for the whole back buffer, which replaces the screen. Other calls combine an
    // area with what is shown.
    if (x == -1) {
        if (BackBuffer.size() != ScreenImage.size()) return;
        ScreenImage = BackBuffer.copy();
        RepaintScreen();
        return;
    }
    // In vertical writing x is the right edge of a cell, so the area starts one cell further left:
    // x 600 with cells of 40 starts at 560.
    const int32_t left = TrainingText.direction == 1 ? x - ScreenGrid.cellSize : x;
    if (right <= left || bottom <= y) return;
    OrCopy(QRect(left, y, right - left, bottom - y));
}

void ShowScreen(int32_t show) {
    if (show != 0 && show != 1) return;
    State().shown = show == 1;
    RepaintScreen();
}

bool ScreenShown() {
    return State().shown;
}

void RepaintScreen(const QRect& area) {
    const WriterState& s = State();
    if (!s.panel || area.isEmpty()) return;
    s.panel->update(area.translated(PanelOffset()));
}

void RepaintScreen() {
    const WriterState& s = State();
    if (s.panel) s.panel->update();
}

// For a 640 by 480 surface, horizontal writing and perLine 20, the gap is 10 and the cell 620 / 20
// - 1 = 30. The characters take 600, leaving originX 20. Lines of 30 + 10 fit 460 / 40 = 11 times
// and take 430 with their 10 gaps, leaving originY 25. Vertical writing swaps the roles of width
// and height. A surface too small for a line gives lineCount 0, and DrawChar then draws nothing.
void SetupWriter(int32_t perLine) {
    EnsureFontNames();
    WriterState& s = State();
    const int32_t n = std::max<int32_t>(perLine, 1);
    const int32_t w = ScreenImage.width();
    const int32_t h = ScreenImage.height();
    CharGrid g;
    g.perLine = n;
    g.lineGap = n >= 20 ? 10 : 15;
    s.vertical = TrainingText.direction == 1;
    s.upsideDown = TrainingText.unreadableOn == 1 && TrainingText.unreadableMode == 3;
    if (s.vertical) {
        g.cellSize = std::max<int32_t>((h - 20) / n - 1, 1);
        g.originY = (h - g.cellSize * n) / 2;
        g.lineCount = std::max<int32_t>((w - 20) / (g.cellSize + g.lineGap), 0);
        g.originX = (w - (g.cellSize * g.lineCount + (g.lineCount - 1) * g.lineGap)) / 2;
    } else {
        g.cellSize = std::max<int32_t>((w - 20) / n - 1, 1);
        g.originX = (w - g.cellSize * n) / 2;
        g.lineCount = std::max<int32_t>((h - 20) / (g.cellSize + g.lineGap), 0);
        g.originY = (h - (g.cellSize * g.lineCount + (g.lineCount - 1) * g.lineGap)) / 2;
    }
    ScreenGrid = g;

    std::string face = UserData.UD_FONT.empty() ? DefaultFontName() : UserData.UD_FONT;
    QString name = QString::fromStdString(sjis::ToUtf8(face));
    int escapement = 0;
    if (s.vertical) {
        // By the Windows convention a leading @ names the vertical form of a font, whose
        // characters lie on their side; the escapement turns the line of text downwards, or
        // upwards when upside down.
        name.prepend('@');
        escapement = s.upsideDown ? 90 : 270;
    } else {
        escapement = s.upsideDown ? 180 : 0;
    }
    s.font = SharedScreenFont(name, g.cellSize, escapement);
    // Each layout brings back the user's text colour, undoing an earlier SetTextColour.
    s.colour = FromColourRef(UserData.UD_FCOL);
}

void SetTextColour(int32_t index) {
    static const std::array<QColor, 5> kColours = {QColor(255, 0, 0), QColor(255, 0, 255),
                                                   QColor(0, 255, 0), QColor(0, 255, 255),
                                                   QColor(255, 255, 0)};
    if (index >= 0 && index < 5)
        State().colour = kColours[index];
    else if (index == 5)
        State().colour = FromColourRef(UserData.UD_FCOL);
}

QColor TextColour() {
    return State().colour;
}

bool WriterVertical() {
    return State().vertical;
}
bool WriterUpsideDown() {
    return State().upsideDown;
}

QPoint CharPosition(int32_t line, int32_t column) {
    const CharGrid& g = ScreenGrid;
    const int32_t w = ScreenImage.width();
    const int32_t h = ScreenImage.height();
    const int32_t c = g.cellSize;
    const WriterState& s = State();
    if (s.vertical) {
        if (s.upsideDown)
            return QPoint((c + g.lineGap) * line + g.originX, h - g.originY - c * column);
        return QPoint(w - g.originX - (c + g.lineGap) * line, c * column + g.originY);
    }
    if (s.upsideDown)
        return QPoint(w - g.originX - c * column, h - g.originY - (c + g.lineGap) * line);
    return QPoint(c * column + g.originX, (c + g.lineGap) * line + g.originY);
}

QRect CharCell(int32_t line, int32_t column) {
    const QPoint p = CharPosition(line, column);
    const int32_t c = ScreenGrid.cellSize;
    const WriterState& s = State();
    if (s.vertical)
        return s.upsideDown ? QRect(p.x(), p.y() - c, c, c) : QRect(p.x() - c, p.y(), c, c);
    return s.upsideDown ? QRect(p.x() - c, p.y() - c, c, c) : QRect(p.x(), p.y(), c, c);
}

void DrawChar(int32_t line, int32_t column, std::string_view explicitChar) {
    char bytes[2];
    std::string_view ch;
    // Without an explicit character, the one TrainingText read last is drawn, so the caller has to
    // read before each call.
    if (!explicitChar.empty() && explicitChar[0] != 0) {
        ch = explicitChar.substr(0, 2);
    } else {
        if (TrainingText.lead < 0 || TrainingText.lead > 0xFF) return;  // end of the text
        bytes[0] = static_cast<char>(TrainingText.lead);
        bytes[1] = static_cast<char>(TrainingText.trail);
        ch = std::string_view(bytes, TrainingText.trail != 0 ? 2 : 1);
    }
    const CharGrid& g = ScreenGrid;
    if (line < 0 || column < 0 || line >= g.lineCount || column >= g.perLine) return;
    const QPoint at = CharPosition(line, column);
    PutGlyph(at.x(), at.y(), ch);

    const TrainingEntry& e = CurrentEntry();
    // The frame is painted on ScreenImage only. Copying the back buffer, which holds the text
    // without it, therefore wipes the previous line's frame before the next one is drawn at the
    // start of this line.
    if (e.kind == kKindChase && e.param(1) == 2 && column == 0) {
        if (line > 0)
            ReplaceCopy(
                QRect(QPoint(3, 3), QPoint(ScreenImage.width() - 1, ScreenImage.height() - 1)));
        DrawGuideFrame(at.x(), at.y(), e.param(2));
    }
}

void PutGlyph(int32_t x, int32_t y, std::string_view character) {
    WriterState& s = State();
    if (!s.font || character.empty()) return;
    const char32_t cp = Decode(character);
    const TrainingEntry& e = CurrentEntry();
    const bool chase = e.kind == kKindChase;
    const QRect cell = s.font->CellAt(x, y);
    // A glyph takes one of three ways. Here it goes straight to the screen and the back buffer
    // does not get it, so a later whole copy would drop it. Other chase glyphs go to the back
    // buffer and their cell is copied at once; outside chase they wait there for CopyToScreen.
    if (chase && SettingsStore.ChaseText == 0 && e.param(1) != 2) {
        {
            QPainter p(&ScreenImage);
            s.font->Draw(p, x, y, cp, s.colour);
        }
        RepaintScreen(cell);
        return;
    }
    {
        QPainter p(&BackBuffer);
        s.font->Draw(p, x, y, cp, s.colour);
    }
    // The cell the glyph fills, which in vertical and upside-down writing lies beside (x, y).
    if (chase) OrCopy(cell);
}

// Null before the first SetupWriter. The pointer should not be kept across layouts, since a later
// one may let the font go.
fonts::ScreenFont* WriterFont() {
    return State().font.get();
}

void SetScreenMouseListener(ScreenMouseListener* listener) {
    State().listener = listener;
}

QPoint ScreenMouseDownPoint() {
    return State().downPoint;
}

int32_t PageStepForClick(int32_t direction, int x, int y) {
    // In vertical writing lines run from right to left, so the left half leads on: at width 640, x
    // 319 gives 1 and x 320 gives -1. In horizontal writing the lower half does.
    if (direction == 1) return x < ScreenImage.width() / 2 ? 1 : -1;
    return y > ScreenImage.height() / 2 ? 1 : -1;
}

PageDrawer& WriterPageDrawer() {
    static WriterPages pages;
    return pages;
}

}  // namespace lumetra
