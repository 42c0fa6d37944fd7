// The screen surfaces and the character grid: layout figures, where glyphs land (by pixels), the
// two kinds of copy, the chase exercise's cell updates and guide frame, and the screen's mouse.

#include "text/screen_writer.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "platform/fonts.h"
#include "text/training_text.h"

namespace lumetra {
namespace {

// The fixture gives the surfaces this size, 600 x 400. The grid figures, cell positions and page
// halves expected further down are worked out from it, so a change here changes those numbers too.
constexpr int kW = 600;
constexpr int kH = 400;

// Shift-JIS bytes of the characters used below.
const std::string kTouten = "\x81\x41";   // 、
const std::string kChouon = "\x81\x5B";   // ー
const std::string kA = "\x82\xA0";        // あ
const std::string kKanjiUe = "\x8F\xE3";  // 上

const QRgb kBlack = qRgb(0, 0, 0);

// The bounding box of the pixels of img inside area that are not black.
QRect InkBounds(const QImage& img, const QRect& area) {
    // A null rectangle united with a 1 x 1 one gives that pixel alone, so ink grows from the first
    // pixel found. If nothing is found it stays empty, which is why callers assert on isEmpty
    // before they compare edges.
    QRect ink;
    const QRect r = area.intersected(img.rect());
    // QRect's right and bottom are the last pixels inside it, hence <=. When area lies off the
    // image the intersection is empty and neither loop runs. The mask drops the alpha byte, which
    // would make even black count as ink.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) ink |= QRect(x, y, 1, 1);
    return ink;
}

// Counts by the same rule as InkBounds, so it too means something only on a black background. The
// tests compare two counts to show that a copy was complete, or ask for more than a few pixels to
// show that a glyph was really drawn.
int InkCount(const QImage& img, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) ++n;
    return n;
}

// The writer works on globals (UserData, StepMenu, TrainingText, the two surfaces), so each test
// starts by setting the ones it depends on. White text on black is a precondition of the ink
// helpers, and StepMenu[0] is the entry whose kind decides which surfaces DrawChar writes to.
class ScreenWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserData = UserDataRecord{};
        UserData.UD_FONT = DefaultFontName();
        UserData.UD_FCOL = 0xFFFFFF;
        UserData.UD_BCOL = 0;
        SettingsStore = DefaultSettings();
        MenuPosition = 0;
        StepMenu[0] = TrainingEntry{};
        StepMenu[0].kind = kKindBlock;
        TrainingText.direction = 0;
        TrainingText.unreadableOn = 0;
        TrainingText.unreadableMode = 1;
        TrainingText.lead = 0;
        TrainingText.trail = 0;
        SetScreenSize(kW, kH);
    }
    void TearDown() override {
        // The attached panel and the mouse listener belong to the test and end with it, so the
        // globals must let go of them here.
        AttachScreen(nullptr);
        SetScreenMouseListener(nullptr);
    }
    // Sets the direction and presentation before SetupWriter, which builds ScreenGrid and the font
    // from them. Turning the text upside down takes both the switch and mode 3. CharCell and
    // CharPosition answer for the latest layout, so a cell fetched before another Layout describes
    // the old grid.
    void Layout(int32_t direction, int32_t perLine, bool upsideDown = false) {
        TrainingText.direction = direction;
        TrainingText.unreadableOn = upsideDown ? 1 : 0;
        TrainingText.unreadableMode = upsideDown ? 3 : 1;
        SetupWriter(perLine);
    }
    // Draws one character at (line, column) on a clear back buffer and returns its cell.
    QRect DrawAlone(const std::string& ch, int32_t line = 0, int32_t column = 0) {
        // Without the clear, ink of the previous character would be measured together with the new
        // one.
        ClearScreen(kBothSurfaces);
        DrawChar(line, column, ch);
        return CharCell(line, column);
    }
};

struct GridCase {
    const char* name;
    int32_t direction, perLine;
    CharGrid expected;
};

// The origin centres the lines on the surface, without a gap after the last one. For horizontal24
// the width is 24 x 23 = 552, so originX = (600 - 552) / 2 = 24; the height is 11 x (23 + 10) - 10
// = 353, so originY = (400 - 353) / 2 = 23. In vertical writing the lines fill the width instead:
// 24 x (14 + 10) - 10 = 566, and (600 - 566) / 2 = 17.
TEST_F(ScreenWriterTest, GridFigures) {
    // {cellSize, lineGap, lineCount, perLine, originX, originY}
    const GridCase cases[] = {
        {"horizontal24", 0, 24, {23, 10, 11, 24, 24, 23}},
        {"horizontal19WideGap", 0, 19, {29, 15, 8, 19, 24, 31}},
        {"horizontal20NarrowGap", 0, 20, {28, 10, 10, 20, 20, 15}},
        {"vertical24", 1, 24, {14, 10, 24, 24, 17, 32}},
        {"vertical10", 1, 10, {37, 15, 11, 10, 21, 15}},
        {"zeroPerLineCountsAsOne", 0, 0, {579, 15, 0, 1, 10, 207}},
    };
    for (const GridCase& c : cases) {
        Layout(c.direction, c.perLine);
        const CharGrid& g = ScreenGrid;
        EXPECT_EQ(g.cellSize, c.expected.cellSize) << c.name;
        EXPECT_EQ(g.lineGap, c.expected.lineGap) << c.name;
        EXPECT_EQ(g.lineCount, c.expected.lineCount) << c.name;
        EXPECT_EQ(g.perLine, c.expected.perLine) << c.name;
        EXPECT_EQ(g.originX, c.expected.originX) << c.name;
        EXPECT_EQ(g.originY, c.expected.originY) << c.name;
    }
}

TEST_F(ScreenWriterTest, VerticalLinesStartAtTheRightEdge) {
    Layout(1, 24);
    const CharGrid& g = ScreenGrid;
    EXPECT_EQ(CharPosition(0, 0), QPoint(kW - g.originX, g.originY));
    EXPECT_EQ(CharPosition(1, 0).x(), kW - g.originX - (g.cellSize + g.lineGap));
    EXPECT_EQ(CharPosition(0, 3).y(), g.originY + 3 * g.cellSize);

    const QRect cell = DrawAlone(kA);
    EXPECT_EQ(cell, QRect(kW - g.originX - g.cellSize, g.originY, g.cellSize, g.cellSize));
    const QRect ink = InkBounds(BackBuffer, BackBuffer.rect());
    ASSERT_FALSE(ink.isEmpty());
    // One pixel of slack on each side allows for the soft edges of a glyph that fills its cell.
    EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink)) << ink.x() << "," << ink.y();
}

// A vertical line needs other glyph forms, not just other positions: the comma moves to the
// opposite corner of its cell and the long vowel mark turns upright. The test looks at where the
// ink lies in the cell and at its proportions, so it doesn't depend on exact glyph pixels.
TEST_F(ScreenWriterTest, VerticalFormsOfPunctuationAndLongVowel) {
    Layout(1, 10);  // cells of 37 pixels
    // Half of the vertical cell, 37 / 2 = 18. The horizontal checks at the end use the same value.
    const int half = ScreenGrid.cellSize / 2;

    QRect cell = DrawAlone(kTouten);
    QRect ink = InkBounds(BackBuffer, cell);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.left(), cell.left() + half) << "、 sits in the right half of a vertical cell";
    EXPECT_LT(ink.bottom(), cell.top() + half) << "、 sits in the upper half of a vertical cell";

    cell = DrawAlone(kChouon);
    ink = InkBounds(BackBuffer, cell);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 2 * ink.width()) << "ー runs down the vertical line";

    Layout(0, 10);
    cell = DrawAlone(kTouten);
    ink = InkBounds(BackBuffer, cell);
    EXPECT_LT(ink.right(), cell.left() + half) << "、 sits in the lower left of a horizontal cell";
    EXPECT_GT(ink.top(), cell.top() + half);
    cell = DrawAlone(kChouon);
    ink = InkBounds(BackBuffer, cell);
    EXPECT_GT(ink.width(), 2 * ink.height()) << "ー runs along the horizontal line";
}

TEST_F(ScreenWriterTest, UpsideDownPresentationTurnsTheCellByHalfATurn) {
    for (int32_t direction : {0, 1}) {
        Layout(direction, 10);
        const QRect normalCell = DrawAlone(kKanjiUe, 1, 2);
        const QImage normal = BackBuffer.copy(normalCell);
        // Two blank pictures would match perfectly, so the comparison counts only once the glyph
        // is known to be there.
        ASSERT_GT(InkCount(normal, normal.rect()), 20) << direction;

        Layout(direction, 10, true);
        const QRect turnedCell = DrawAlone(kKanjiUe, 1, 2);
        const QImage turned = BackBuffer.copy(turnedCell);
        // Mirrored lines and characters: line 1 from the bottom (horizontal) or from the left.
        if (direction == 0) {
            EXPECT_EQ(turnedCell.bottom() + 1,
                      kH - ScreenGrid.originY - (ScreenGrid.cellSize + ScreenGrid.lineGap));
        } else {
            EXPECT_EQ(turnedCell.left(),
                      ScreenGrid.originX + ScreenGrid.cellSize + ScreenGrid.lineGap);
        }
        // Mirroring both ways equals a turn by 180 degrees.
        const QImage back = turned.mirrored(true, true);
        int differing = 0;
        // The turned glyph is rendered anew, so its soft edges may differ slightly. Only
        // differences of more than 64 grey levels count, and fewer than 8 such pixels are
        // accepted.
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x)
                if (qAbs(qGray(back.pixel(x, y)) - qGray(normal.pixel(x, y))) > 64) ++differing;
        EXPECT_LT(differing, 8) << "direction " << direction;
    }
}

// Valid indexes run from 0 to lineCount - 1 and from 0 to perLine - 1; the calls try the first
// value past each end and a negative line. Both surfaces are checked, since ink on either would
// mean that something was drawn.
TEST_F(ScreenWriterTest, DrawCharOutsideTheGridDrawsNothing) {
    Layout(0, 24);
    ClearScreen(kBothSurfaces);
    DrawChar(ScreenGrid.lineCount, 0, kA);
    DrawChar(0, ScreenGrid.perLine, kA);
    DrawChar(-1, 0, kA);
    TrainingText.lead = -1;  // the reader at the end of its text
    DrawChar(0, 0);
    EXPECT_EQ(InkCount(BackBuffer, BackBuffer.rect()), 0);
    EXPECT_EQ(InkCount(ScreenImage, ScreenImage.rect()), 0);

    DrawChar(0, 0, "\x82\xFD");  // a second byte raised past the code page: a blank cell
    DrawChar(0, 1, "\x82\x7F");
    EXPECT_EQ(InkCount(BackBuffer, BackBuffer.rect()), 0);

    // DrawChar without a string takes its character from the reader's lead and trail bytes; 0x82
    // 0xA0 is the same character as kA.
    TrainingText.lead = 0x82;  // the reader's current character
    TrainingText.trail = 0xA0;
    DrawChar(0, 0);
    EXPECT_GT(InkCount(BackBuffer, CharCell(0, 0)), 10);
}

TEST_F(ScreenWriterTest, PartialCopyIsOredWholeCopyReplaces) {
    const QRgb red = qRgb(200, 0, 0), blue = qRgb(0, 0, 180);
    // Puts back the starting picture before each copy: a plain red screen, and a black back buffer
    // with one blue pixel inside the copied rectangle and one outside it.
    auto prepare = [&] {
        ScreenImage.fill(red);
        BackBuffer.fill(kBlack);
        BackBuffer.setPixel(50, 50, blue);
        BackBuffer.setPixel(300, 300, blue);
    };
    TrainingText.direction = 0;
    Layout(0, 24);
    prepare();
    // A partial copy combines the bits of both surfaces: 200,0,0 with 0,0,180 gives 200,0,180. It
    // can therefore add ink to the screen but can't erase any; that takes a clear or a whole copy.
    CopyToScreen(40, 40, 60, 60);
    EXPECT_EQ(ScreenImage.pixel(50, 50), qRgb(200, 0, 180));  // red | blue
    EXPECT_EQ(ScreenImage.pixel(45, 45), red);                // black ORs to nothing
    EXPECT_EQ(ScreenImage.pixel(300, 300), red);              // outside the rectangle

    prepare();
    // A first argument of -1 asks for the whole surface, whatever the other three are.
    CopyToScreen(-1, 0, 0, 0);
    EXPECT_EQ(ScreenImage.pixel(50, 50), blue);
    EXPECT_EQ(ScreenImage.pixel(45, 45), kBlack);
    EXPECT_EQ(ScreenImage.pixel(300, 300), blue);
}

// A vertical cell lies to the left of its reference point, so a copy that starts at that point has
// to reach one cell further left. With cells of 14 and a copy from x = 200, the pixel at 193 is
// copied and the one at 185 is just out of reach. A horizontal copy starts exactly at 200 and
// takes neither.
TEST_F(ScreenWriterTest, VerticalPartialCopyReachesOneCellToTheLeft) {
    const QRgb green = qRgb(0, 160, 0);
    for (int32_t direction : {1, 0}) {
        Layout(direction, 24);
        const int c = ScreenGrid.cellSize;
        ClearScreen(kBothSurfaces);
        BackBuffer.setPixel(200 - c / 2, 105, green);
        BackBuffer.setPixel(200 - c - 1, 105, green);
        CopyToScreen(200, 100, 200 + c, 100 + c);
        EXPECT_EQ(ScreenImage.pixel(200 - c / 2, 105), direction == 1 ? green : kBlack)
            << direction;
        EXPECT_EQ(ScreenImage.pixel(200 - c - 1, 105), kBlack) << direction;
    }
}

// User colours keep red in the lowest byte and blue in the third, the reverse of QRgb, so
// 0x00FF8040 must come out as 0x40, 0x80, 0xFF. FillRect takes its surface between the two
// corners, and the second corner is not filled.
TEST_F(ScreenWriterTest, FillAndClearUseTheBackgroundColour) {
    UserData.UD_BCOL = 0x00FF8040;  // red 0x40, green 0x80, blue 0xFF
    ClearScreen(kBackSurface);
    EXPECT_EQ(BackBuffer.pixel(0, 0), qRgb(0x40, 0x80, 0xFF));
    EXPECT_EQ(ScreenImage.pixel(0, 0), kBlack);
    ScreenImage.fill(qRgb(1, 2, 3));
    FillRect(10, 20, kScreenSurface, 30, 40);
    EXPECT_EQ(ScreenImage.pixel(10, 20), qRgb(0x40, 0x80, 0xFF));
    EXPECT_EQ(ScreenImage.pixel(29, 39), qRgb(0x40, 0x80, 0xFF));
    EXPECT_EQ(ScreenImage.pixel(30, 39), qRgb(1, 2, 3));  // right and bottom are excluded
    EXPECT_EQ(ScreenImage.pixel(29, 40), qRgb(1, 2, 3));
    FillRect(10, 20, 7, 30, 40);  // no such surface
    EXPECT_EQ(BackBuffer.pixel(15, 25), qRgb(0x40, 0x80, 0xFF));
}

// TextColour follows UD_FCOL after a layout and again after SetTextColour(5); 1 gives magenta and
// 0 gives red. After 6 the colour is still magenta.
TEST_F(ScreenWriterTest, TextColours) {
    UserData.UD_FCOL = 0x0000FF00;  // green 0xFF
    Layout(0, 24);
    EXPECT_EQ(TextColour(), QColor(0, 0xFF, 0));
    SetTextColour(1);
    EXPECT_EQ(TextColour(), QColor(255, 0, 255));
    SetTextColour(6);
    EXPECT_EQ(TextColour(), QColor(255, 0, 255));
    SetTextColour(0);
    DrawAlone(kKanjiUe);
    const QRect ink = InkBounds(BackBuffer, CharCell(0, 0));
    // The mask keeps green and blue, which must both be zero in red text however soft the edge of
    // the glyph is at that point.
    EXPECT_EQ(BackBuffer.pixel(ink.center().x(), ink.top()) & 0x00FFFF, 0u) << "red text";
    SetTextColour(5);
    EXPECT_EQ(TextColour(), QColor(0, 0xFF, 0));
}

// The screen panel of a training window: the surfaces inside a 3-pixel bevel.
class ScreenPanelTest : public ScreenWriterTest {
  protected:
    void SetUp() override {
        ScreenWriterTest::SetUp();
        panel_.resize(kW + 6, kH + 6);
        panel_.show();
        AttachScreen(&panel_);
        panel_.installEventFilter(&paints_);
        // Lets the paints caused by showing and attaching the panel happen now; they are then
        // dropped from the log, so a test sees only what its own drawing causes.
        QCoreApplication::processEvents();
        paints_.rects.clear();
    }
    void TearDown() override {
        // The filter goes first, so the repaints that detaching may cause are not logged.
        panel_.removeEventFilter(&paints_);
        ScreenWriterTest::TearDown();
    }
    // The regions the panel was asked to repaint.
    struct PaintLog : QObject {
        std::vector<QRect> rects;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(e)->rect());
            // False passes the event on, so the panel still paints itself.
            return false;
        }
    } paints_;
    // Declared after paints_ and so destroyed before it: the filter object outlives the widget it
    // was installed on.
    QWidget panel_;
};

// A chase changes one character at a time, so DrawChar itself brings the cell to the screen and
// asks for a repaint of that cell only. The other exercises fill the back buffer and copy it when
// they are ready, as the last part shows.
TEST_F(ScreenPanelTest, ChaseWritesOneCellAndRepaintsOnlyThatCell) {
    StepMenu[0].kind = kKindChase;
    StepMenu[0].param(1) = 1;
    SettingsStore.ChaseText = 1;
    Layout(1, 24);
    ShowScreen(1);
    ClearScreen(kBothSurfaces);
    QCoreApplication::processEvents();
    paints_.rects.clear();

    DrawChar(2, 5, kKanjiUe);
    const QRect cell = CharCell(2, 5);
    EXPECT_GT(InkCount(BackBuffer, cell), 10);
    EXPECT_EQ(InkCount(ScreenImage, cell), InkCount(BackBuffer, cell));
    // Equal counts for the whole screen and for the cell mean that no ink landed outside the cell.
    EXPECT_EQ(InkCount(ScreenImage, ScreenImage.rect()), InkCount(ScreenImage, cell));
    // Repaint requests wait in the event queue, so the log stays empty until the events are
    // processed.
    QCoreApplication::processEvents();
    ASSERT_FALSE(paints_.rects.empty());
    // Paint events use panel coordinates, which lie 3 pixels right of and below the surface's
    // because of the bevel.
    for (const QRect& r : paints_.rects) EXPECT_TRUE(cell.translated(3, 3).contains(r));

    // Every writing and presentation shows the whole cell the glyph fills, also where that cell
    // lies above or beside the reference point.
    for (int32_t direction : {0, 1}) {
        for (bool upsideDown : {false, true}) {
            Layout(direction, 24, upsideDown);
            ClearScreen(kBothSurfaces);
            DrawChar(1, 2, kKanjiUe);
            const QRect c = CharCell(1, 2);
            EXPECT_GT(InkCount(BackBuffer, c), 10) << direction << upsideDown;
            // Compares the cell on the screen with the whole back buffer: the counts match only if
            // the glyph stays inside its cell and the copy covers all of it.
            EXPECT_EQ(InkCount(ScreenImage, c), InkCount(BackBuffer, BackBuffer.rect()))
                << direction << upsideDown;
        }
    }

    // "_ChaseText" 0: straight onto the screen, the back buffer stays empty.
    SettingsStore.ChaseText = 0;
    ClearScreen(kBothSurfaces);
    DrawChar(0, 0, kKanjiUe);
    EXPECT_GT(InkCount(ScreenImage, CharCell(0, 0)), 10);
    EXPECT_EQ(InkCount(BackBuffer, BackBuffer.rect()), 0);

    // The other exercises only write into the back buffer.
    StepMenu[0].kind = kKindBlock;
    ClearScreen(kBothSurfaces);
    DrawChar(0, 0, kKanjiUe);
    EXPECT_EQ(InkCount(ScreenImage, ScreenImage.rect()), 0);
    EXPECT_GT(InkCount(BackBuffer, CharCell(0, 0)), 10);
}

// The first character of a line draws a frame round the first 4 cells, the number in param(2), and
// removes the frame of the line before. Later characters of the line leave it alone. The frame has
// to stay out of the back buffer, whose only ink must be the character.
TEST_F(ScreenPanelTest, ChaseGuideFrameMovesWithEachLine) {
    StepMenu[0].kind = kKindChase;
    StepMenu[0].param(1) = 2;
    StepMenu[0].param(2) = 4;
    const QRgb frameGreen = qRgb(0, 128, 0);
    for (int32_t direction : {1, 0}) {
        Layout(direction, 24);
        const int c = ScreenGrid.cellSize;
        ClearScreen(kBothSurfaces);
        DrawChar(0, 0, kA);
        // Vertical: the position is 583, 32 and a cell 14 wide, so the corners are 566, 29 and
        // 586, 91. Horizontal: 24, 23 and cells of 23 give 21, 20 and 119, 49.
        QPoint p = CharPosition(0, 0);
        // The frame's outer edge: 3 pixels out from the first cell, along the next 4 cells.
        const QPoint firstFrameCorner =
            direction == 1 ? QPoint(p.x() - c - 3, p.y() - 3) : QPoint(p.x() - 3, p.y() - 3);
        const QPoint farCorner = direction == 1 ? QPoint(p.x() + 3, p.y() + 4 * c + 3)
                                                : QPoint(p.x() + 4 * c + 3, p.y() + c + 3);
        EXPECT_EQ(ScreenImage.pixel(firstFrameCorner), frameGreen) << direction;
        EXPECT_EQ(ScreenImage.pixel(farCorner), frameGreen) << direction;
        EXPECT_EQ(InkCount(BackBuffer, BackBuffer.rect()), InkCount(BackBuffer, CharCell(0, 0)))
            << "the frame is drawn on the screen only";

        DrawChar(0, 1, kA);  // not the first of a line: the frame stays
        EXPECT_EQ(ScreenImage.pixel(firstFrameCorner), frameGreen) << direction;
        DrawChar(1, 0, kA);  // the next line: the old frame is gone, the characters stay
        // The old corner can be tested for black because neighbouring frames don't touch: lines
        // are 10 pixels apart and each frame reaches only 3 pixels out.
        EXPECT_EQ(ScreenImage.pixel(firstFrameCorner), kBlack) << direction;
        EXPECT_GT(InkCount(ScreenImage, CharCell(0, 1)), 10);
        p = CharPosition(1, 0);
        const QPoint second =
            direction == 1 ? QPoint(p.x() - c - 3, p.y() - 3) : QPoint(p.x() - 3, p.y() - 3);
        EXPECT_EQ(ScreenImage.pixel(second), frameGreen) << direction;
    }
}

// Checks the first and the last pixel of the surface as they appear in the panel, 3, 3 and 602,
// 402, so a wrong offset or a scaled picture would show. Any value other than 0 and 1 must leave
// the screen as it was.
TEST_F(ScreenPanelTest, PanelShowsTheScreenImageOnlyWhileShown) {
    ScreenImage.fill(qRgb(0, 0, 255));
    ShowScreen(1);
    QImage shot = panel_.grab().toImage();
    EXPECT_EQ(shot.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(3 + kW - 1, 3 + kH - 1), qRgb(0, 0, 255));
    ShowScreen(7);  // not a value of ShowScreen: nothing changes
    EXPECT_TRUE(ScreenShown());
    ShowScreen(0);
    shot = panel_.grab().toImage();
    EXPECT_EQ(shot.pixel(300, 200), kBlack);
}

// Changing the presentation while a block training runs has to rebuild the writer at once: both
// surfaces are emptied, the font is turned and the characters per line stay the same.
TEST_F(ScreenPanelTest, UpsideDownSwitchDuringABlockTrainingTurnsTheFont) {
    StepMenu[0].kind = kKindBlock;
    // SelectUnreadableMode is tried here as in a running training, which takes both the kind from
    // this query and TrainingRunning.
    TrainingText.SetRunningKindQuery([] { return int32_t{kKindBlock}; });
    TrainingRunning = 1;
    for (int32_t direction : {0, 1}) {
        Layout(direction, 24);
        DrawChar(0, 0, kA);
        // A block exercise draws into the back buffer only, so the whole copy is needed to put ink
        // on the screen; otherwise the check that the screen was cleared would prove nothing.
        CopyToScreen(-1, 0, 0, 0);
        ASSERT_GT(InkCount(ScreenImage, ScreenImage.rect()), 0);

        TrainingText.SelectUnreadableMode(3);
        EXPECT_EQ(InkCount(ScreenImage, ScreenImage.rect()), 0) << "the screen was cleared";
        EXPECT_EQ(InkCount(BackBuffer, BackBuffer.rect()), 0);
        EXPECT_TRUE(WriterUpsideDown());
        EXPECT_EQ(ScreenGrid.perLine, 24);
        ASSERT_NE(WriterFont(), nullptr);
        // Upside down is half a turn from the normal angle: 270 becomes 90 in vertical writing,
        // and 0 becomes 180 in horizontal. Mode -1 goes back to the normal angle.
        EXPECT_EQ(WriterFont()->Escapement(), direction == 1 ? 90 : 180);
        EXPECT_EQ(WriterFont()->Vertical(), direction == 1);

        TrainingText.SelectUnreadableMode(-1);
        EXPECT_FALSE(WriterUpsideDown());
        EXPECT_EQ(WriterFont()->Escapement(), direction == 1 ? 270 : 0);
    }
    // Both settings outlive the test and TearDown doesn't touch them, so they are put back here
    // for the tests that follow.
    TrainingRunning = 0;
    TrainingText.SetRunningKindQuery(nullptr);
}

// Writes each call down as a short text, so one comparison of lists checks the kind, the position
// and the order of the calls together.
struct MouseLog : ScreenMouseListener {
    std::vector<std::string> calls;
    void ScreenMouseDown(MouseButton b, ShiftState s, int x, int y) override {
        calls.push_back(std::string(b == MouseButton::Right ? "rdown" : "down") +
                        (s.shift ? "+shift " : " ") + std::to_string(x) + "," + std::to_string(y));
    }
    void ScreenMouseUp(MouseButton, ShiftState, int x, int y) override {
        calls.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    }
    void ScreenClick(int x, int y) override {
        calls.push_back("click " + std::to_string(x) + "," + std::to_string(y));
    }
    void ScreenDoubleClick(int x, int y) override {
        calls.push_back("dbl " + std::to_string(x) + "," + std::to_string(y));
    }
};

// The listener gets panel coordinates less the 3-pixel bevel: a click at 13, 23 arrives as 10, 20,
// and one at 1, 1 doesn't arrive at all. A click is reported after its release but with the
// position of its press, so pressing at 53, 53 and releasing at 63, 73 gives "click 50,50".
TEST_F(ScreenPanelTest, MouseReachesTheListenerInSurfaceCoordinates) {
    MouseLog log;
    SetScreenMouseListener(&log);
    QTest::mouseClick(&panel_, Qt::LeftButton, {}, QPoint(13, 23));
    EXPECT_TRUE(log.calls.empty()) << "a hidden screen takes no clicks";

    ShowScreen(1);
    QTest::mouseClick(&panel_, Qt::LeftButton, {}, QPoint(13, 23));
    QTest::mouseClick(&panel_, Qt::RightButton, Qt::ShiftModifier, QPoint(103, 53));
    QTest::mouseClick(&panel_, Qt::LeftButton, {}, QPoint(1, 1));  // on the bevel
    QTest::mousePress(&panel_, Qt::LeftButton, {}, QPoint(53, 53));
    QTest::mouseRelease(&panel_, Qt::LeftButton, {}, QPoint(63, 73));
    // A double click as the window system delivers it: press, release, double click, release.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        const bool down = t != QEvent::MouseButtonRelease;
        // The fifth argument lists the buttons still held after the event, so it is empty for a
        // release.
        QMouseEvent e(t, QPointF(33, 43), panel_.mapToGlobal(QPointF(33, 43)), Qt::LeftButton,
                      down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel_, &e);
    }
    const std::vector<std::string> expected = {
        "down 10,20",         "up 10,20",  "click 10,20",  //
        "rdown+shift 100,50", "up 100,50",                 // no click for the right button
        "down 50,50",         "up 60,70",  "click 50,50",  // the click is at the press
        "down 30,40",         "up 30,40",  "click 30,40",  // the first click of a double
        "down 30,40",         "dbl 30,40", "up 30,40",     // the second makes no click
    };
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(ScreenMouseDownPoint(), QPoint(30, 40));
}

// A click on the half where reading continues turns forward: the left half in vertical writing,
// the lower half in horizontal. The cases sit on both sides of the border: x = 299 goes forward
// and 300 back, y = 201 forward and 200 back.
TEST_F(ScreenWriterTest, ListeningPagesByTheHalfClicked) {
    struct Case {
        int32_t direction;
        int x, y, step;
    };
    const Case cases[] = {
        {1, 10, 10, 1},  {1, 299, 390, 1}, {1, 300, 10, -1}, {1, 590, 390, -1},
        {0, 10, 201, 1}, {0, 590, 399, 1}, {0, 10, 200, -1}, {0, 590, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageStepForClick(c.direction, c.x, c.y), c.step)
            << c.direction << " " << c.x << "," << c.y;
}

// Full-width and Latin spellings of a face, with or without the leading @ of its vertical variant,
// must lead to the same family. The expected proportional families depend on the fonts installed,
// so they are looked up first.
TEST(ScreenFonts, WindowsEraNamesResolveToInstalledFonts) {
    fonts::InstallFontSubstitutions();
    // The proportional faces take IPA's proportional fonts where installed, Noto CJK else.
    const auto proportional = [](const char* ipa, const char* noto) {
        return QFontDatabase::hasFamily(QString::fromUtf8(ipa)) ? ipa : noto;
    };
    const char* pgothic = proportional("IPAPGothic", "Noto Sans CJK JP");
    const char* pmincho = proportional("IPAPMincho", "Noto Serif CJK JP");
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ 明朝", "Noto Serif CJK JP"},
        {"MS Mincho", "Noto Serif CJK JP"},
        {"@ＭＳ 明朝", "Noto Serif CJK JP"},
        {"ＭＳ ゴシック", "Noto Sans CJK JP"},
        {"ＭＳ Ｐゴシック", pgothic},
        {"MS PGothic", pgothic},
        {"ＭＳ Ｐ明朝", pmincho},
        {"@ＭＳ Ｐ明朝", pmincho},
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
    };
    for (const auto& c : cases) {
        const QString face = QString::fromUtf8(c.face);
        EXPECT_EQ(fonts::ResolvedFamily(face), QString::fromUtf8(c.family)) << c.face;
        // The font object must settle on the family that ResolvedFamily names, so the two can't
        // drift apart.
        EXPECT_EQ(fonts::ScreenFont(face, 24, 0).Family(), QString::fromUtf8(c.family)) << c.face;
    }
}

// The glyph is rendered in white because InkCount counts what is not black. More than 20 pixels
// shows that a real glyph was found in another font; a space has nothing to draw and gives a null
// image, which callers have to expect.
TEST(ScreenFonts, KanjiInALatinFaceFallsBackToAJapaneseFont) {
    fonts::InstallFontSubstitutions();
    fonts::ScreenFont latin("Arial", 32, 0);
    const auto& r = latin.Render(U'上', Qt::white);
    ASSERT_FALSE(r.image.isNull());
    EXPECT_GT(InkCount(r.image.convertToFormat(QImage::Format_RGB32), r.image.rect()), 20);
    EXPECT_TRUE(latin.Render(U' ', Qt::white).image.isNull());
}

}  // namespace
}  // namespace lumetra
