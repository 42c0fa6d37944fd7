// Draws the memory drill's forty illustrations (flat icons on a light tile, 64 x 64) into the
// run folder's illust/ and the score table's background into images/MemScore.bmp.
//
// Usage: illust_pictures <illust folder> <images folder>
// The order of kIcons is the order of illustlist.dat: four families of ten (fruit, animals,
// vehicles and tools, weather and shapes), so a block of ten never mixes families.

#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <cstdio>
#include <functional>

#include "content/pictures/picture_style.h"

namespace {

using Draw = std::function<void(QPainter&)>;

// One table row ties a file name and a background colour to a drawing function. main walks the
// table in order, DrawIcon fills the tile and runs the function on a scaled painter, and the
// result is saved under that name. The drawing functions share no data, and they work in a square
// of 100 x 100 units with y growing downwards.
struct Icon {
    // Points at a string literal, so the row owns nothing. main appends it to the illust folder
    // path.
    const char* file;
    QColor tile;
    // Must hold a function: calling an empty std::function throws, which main would turn into exit
    // code 1.
    Draw draw;
};

// Shorthand for opaque colours, each part from 0 to 255. Translucent colours are written as QColor
// with a fourth value instead.
QColor C(int r, int g, int b) {
    return QColor(r, g, b);
}

// Switches the painter to filled shapes without an outline. The setting stays until the next Fill
// or Stroke, so each change of colour needs a new call before the shapes it applies to.
void Fill(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// The counterpart of Fill: outlines only, with round ends and joins. Clearing the brush matters
// for open paths and circles, which would otherwise be filled with the last colour. The width is
// in drawing units and scales with the icon.
void Stroke(QPainter& p, const QColor& c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Draws a leaf whose stem end sits at the given point and whose tip lies size units away. Angle 0
// points right and, with y downwards, negative angles turn it up: -30 points up and to the right.
// Its Fill happens between save and restore, so the caller's pen, brush and transform are back
// afterwards.
void Leaf(QPainter& p, QPointF at, qreal angle, qreal size, const QColor& c) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    // A quadratic curve reaches half the height of its control point, so each side bulges by 0.225
    // of the size: a leaf of size 24 is about 10.8 units across at its middle.
    leaf.quadTo(size * 0.5, -size * 0.45, size, 0);
    leaf.quadTo(size * 0.5, size * 0.45, 0, 0);
    Fill(p, c);
    p.drawPath(leaf);
    p.restore();
}

// Lists the corners of a star, outer and inner ones in turn, starting with an outer one at the
// angle given by turn. The default of -90 puts that first tip at the top, because y grows
// downwards. With points at zero the loop does not run and the polygon is empty.
QPolygonF Star(QPointF c, qreal outer, qreal inner, int points, qreal turn = -90) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        // Corners are 180 / points degrees apart: for five points that is ten corners at steps of
        // 36 degrees, from -90 and -54 up to 234. The sum is in degrees and is turned into radians
        // for cos and sin.
        const qreal a = (turn + i * 180.0 / points) * M_PI / 180.0;
        poly << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return poly;
}

// White disc with a dark pupil moved slightly to the right. The pupil reaches 0.2 + 0.55 = 0.75 of
// the radius, so it stays inside the white at any size. It leaves the dark fill set, so callers
// choose their colour again before drawing on.
void Eye(QPainter& p, qreal x, qreal y, qreal r = 4) {
    Fill(p, Qt::white);
    p.drawEllipse(QPointF(x, y), r, r);
    Fill(p, C(20, 20, 30));
    p.drawEllipse(QPointF(x + r * 0.2, y), r * 0.55, r * 0.55);
}

// ---- fruit
void Apple(QPainter& p) {
    Fill(p, C(214, 36, 44));
    // The outline starts and ends at the notch (50, 30). Its left half mirrors the right about x =
    // 50, so a control point moved on one side needs its partner at 100 - x moved too.
    QPainterPath a;
    a.moveTo(50, 30);
    a.cubicTo(70, 14, 94, 30, 86, 58);
    a.cubicTo(80, 82, 64, 90, 50, 82);
    a.cubicTo(36, 90, 20, 82, 14, 58);
    a.cubicTo(6, 30, 30, 14, 50, 30);
    p.drawPath(a);
    Stroke(p, C(110, 70, 30), 5);
    p.drawLine(QPointF(50, 30), QPointF(54, 12));
    Leaf(p, QPointF(55, 20), -30, 24, C(60, 170, 60));
    Fill(p, QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(24, 38, 10, 18));
}
void Banana(QPainter& p) {
    QPainterPath b;
    b.moveTo(18, 30);
    b.cubicTo(20, 70, 60, 88, 88, 66);
    b.cubicTo(70, 74, 40, 66, 30, 26);
    b.closeSubpath();
    Fill(p, C(250, 212, 40));
    p.drawPath(b);
    Stroke(p, C(170, 130, 20), 2.5);
    // The same path is drawn twice, first filled and then outlined, because Fill and Stroke each
    // switch the other's part off.
    p.drawPath(b);
    Fill(p, C(90, 60, 20));
    p.drawRect(QRectF(16, 20, 12, 10));
}
void Grapes(QPainter& p) {
    Fill(p, C(124, 58, 170));
    const QPointF pts[] = {{36, 36}, {52, 36}, {68, 36}, {44, 50}, {60, 50},
                           {36, 64}, {52, 64}, {44, 78}, {60, 78}, {68, 62}};
    // Berries of radius 9 stand 16 apart in a row, so neighbours overlap by 2 units and merge into
    // one bunch.
    for (const QPointF& c : pts) p.drawEllipse(c, 9, 9);
    Fill(p, QColor(255, 255, 255, 90));
    // The highlights need their own pass after all the berries: drawn together with each berry,
    // some could be covered by a later neighbour.
    for (const QPointF& c : pts) p.drawEllipse(c + QPointF(-3, -3), 2.5, 2.5);
    Leaf(p, QPointF(52, 24), -40, 26, C(70, 160, 60));
    Stroke(p, C(110, 70, 30), 4);
    p.drawLine(QPointF(52, 28), QPointF(48, 12));
}
void Cherry(QPainter& p) {
    Stroke(p, C(60, 130, 40), 4);
    // Both stems are parts of one path and meet at (62, 14). They come before the fruit, so the
    // cherries cover their lower ends.
    QPainterPath s;
    s.moveTo(32, 66);
    s.quadTo(40, 30, 62, 14);
    s.moveTo(68, 70);
    s.quadTo(66, 36, 62, 14);
    p.drawPath(s);
    Fill(p, C(200, 16, 50));
    p.drawEllipse(QPointF(30, 70), 15, 15);
    p.drawEllipse(QPointF(68, 72), 15, 15);
    Fill(p, QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(25, 65), 4, 4);
    p.drawEllipse(QPointF(63, 67), 4, 4);
    Leaf(p, QPointF(62, 16), 20, 22, C(70, 170, 60));
}
void Strawberry(QPainter& p) {
    QPainterPath s;
    s.moveTo(20, 36);
    s.cubicTo(20, 20, 80, 20, 80, 36);
    s.cubicTo(80, 60, 60, 86, 50, 90);
    s.cubicTo(40, 86, 20, 60, 20, 36);
    Fill(p, C(232, 40, 60));
    p.drawPath(s);
    Fill(p, C(255, 230, 120));
    // Rows hold 4, 4, 3 and 3 seeds, since r / 2 is an integer division, and odd rows move right
    // by 6, half the seed spacing, which staggers the pattern. The last row, for example, has
    // seeds at x = 38, 50 and 62 on y = 73.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4 - r / 2; ++c)
            p.drawEllipse(QPointF(32 + c * 12 + (r % 2) * 6, 40 + r * 11), 1.8, 2.6);
    Fill(p, C(50, 150, 50));
    // A turn of 90 points the first tip of the leafy star downwards, onto the fruit.
    p.drawPolygon(Star(QPointF(50, 26), 18, 6, 5, 90));
}
void Orange(QPainter& p) {
    Fill(p, C(250, 140, 20));
    p.drawEllipse(QPointF(50, 56), 32, 32);
    Fill(p, C(255, 180, 70));
    p.drawEllipse(QPointF(40, 46), 8, 8);
    Leaf(p, QPointF(50, 26), -60, 24, C(50, 150, 50));
    Fill(p, C(110, 70, 30));
    p.drawEllipse(QPointF(50, 26), 3, 3);
}
void Pear(QPainter& p) {
    QPainterPath s;
    s.moveTo(50, 18);
    s.cubicTo(62, 18, 62, 40, 70, 50);
    s.cubicTo(90, 72, 74, 92, 50, 92);
    s.cubicTo(26, 92, 10, 72, 30, 50);
    s.cubicTo(38, 40, 38, 18, 50, 18);
    Fill(p, C(180, 206, 60));
    p.drawPath(s);
    Stroke(p, C(110, 70, 30), 4);
    p.drawLine(QPointF(50, 20), QPointF(46, 8));
    Leaf(p, QPointF(48, 12), 10, 18, C(50, 150, 50));
}
void Watermelon(QPainter& p) {
    QPainterPath rind;
    rind.moveTo(10, 36);
    // Qt measures arc angles counter-clockwise from three o'clock, so starting at 180 and sweeping
    // 180 runs from the left through the bottom to the right: the lower half of the ellipse.
    rind.arcTo(QRectF(10, -4, 80, 84), 180, 180);
    rind.closeSubpath();
    Fill(p, C(40, 140, 60));
    p.drawPath(rind);
    QPainterPath flesh;
    flesh.moveTo(17, 36);
    // This ellipse is inset by 7 units at the sides and the bottom, which leaves an even band of
    // rind showing.
    flesh.arcTo(QRectF(17, 3, 66, 70), 180, 180);
    flesh.closeSubpath();
    Fill(p, C(240, 60, 70));
    p.drawPath(flesh);
    Fill(p, C(30, 20, 20));
    const QPointF seeds[] = {{34, 46}, {50, 52}, {66, 46}, {42, 60}, {58, 60}};
    for (const QPointF& c : seeds) p.drawEllipse(c, 2.5, 3.5);
    p.translate(0, 14);
}
void Lemon(QPainter& p) {
    Fill(p, C(246, 232, 60));
    // Everything up to restore is drawn around the origin, so the body, both pointed ends and the
    // highlight tilt together.
    p.save();
    p.translate(50, 52);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 36, 26);
    p.drawEllipse(QPointF(-36, 0), 6, 5);
    p.drawEllipse(QPointF(36, 0), 6, 5);
    Fill(p, QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(-12, -10), 10, 5);
    p.restore();
}
void Pineapple(QPainter& p) {
    Fill(p, C(50, 150, 60));
    // Five leaves fan out 22 degrees apart, from -134 to -46, around straight up. They come before
    // the body, which then covers their roots.
    for (int i = -2; i <= 2; ++i) Leaf(p, QPointF(50, 36), -90 + i * 22, 30, C(50, 150, 60));
    Fill(p, C(230, 170, 40));
    p.drawEllipse(QRectF(28, 34, 44, 58));
    Stroke(p, C(170, 110, 20), 2);
    // The clip has the same ellipse as the body. The diagonals below run well past it, and without
    // the clip they would cross the tile.
    p.setClipRegion(QRegion(QRect(28, 34, 44, 58), QRegion::Ellipse));
    // Each step draws one line down to the right and its mirror image about x = 50. Starting at k
    // = -60 lets lines that begin left of the fruit still cross its lower part.
    for (int k = -60; k < 60; k += 12) {
        p.drawLine(QPointF(28 + k, 34), QPointF(88 + k, 94));
        p.drawLine(QPointF(72 - k, 34), QPointF(12 - k, 94));
    }
    p.setClipping(false);
}

// ---- animals
void Cat(QPainter& p) {
    Fill(p, C(150, 150, 160));
    // The ears are drawn before the head, so the head covers their lower edges. The pink insides
    // follow after it.
    p.drawPolygon(QPolygonF({QPointF(20, 44), QPointF(24, 12), QPointF(44, 30)}));
    p.drawPolygon(QPolygonF({QPointF(80, 44), QPointF(76, 12), QPointF(56, 30)}));
    p.drawEllipse(QPointF(50, 56), 34, 30);
    Fill(p, C(240, 170, 180));
    p.drawPolygon(QPolygonF({QPointF(26, 36), QPointF(28, 20), QPointF(38, 30)}));
    p.drawPolygon(QPolygonF({QPointF(74, 36), QPointF(72, 20), QPointF(62, 30)}));
    Fill(p, C(120, 200, 90));
    p.drawEllipse(QPointF(37, 52), 6, 7);
    p.drawEllipse(QPointF(63, 52), 6, 7);
    Fill(p, C(20, 20, 20));
    p.drawEllipse(QPointF(37, 52), 2, 6);
    p.drawEllipse(QPointF(63, 52), 2, 6);
    Fill(p, C(230, 110, 130));
    p.drawPolygon(QPolygonF({QPointF(45, 64), QPointF(55, 64), QPointF(50, 70)}));
    Stroke(p, C(60, 60, 70), 1.8);
    p.drawLine(QPointF(10, 64), QPointF(34, 68));
    p.drawLine(QPointF(10, 74), QPointF(34, 72));
    p.drawLine(QPointF(90, 64), QPointF(66, 68));
    p.drawLine(QPointF(90, 74), QPointF(66, 72));
}
void Fish(QPainter& p) {
    Fill(p, C(40, 120, 220));
    QPainterPath f;
    f.moveTo(14, 50);
    f.cubicTo(30, 20, 66, 20, 76, 50);
    f.cubicTo(66, 80, 30, 80, 14, 50);
    p.drawPath(f);
    p.drawPolygon(QPolygonF({QPointF(70, 50), QPointF(92, 30), QPointF(92, 70)}));
    Fill(p, C(120, 190, 250));
    p.drawEllipse(QRectF(40, 44, 24, 16));
    // Eye replaces the current fill, so it comes last here.
    Eye(p, 30, 44, 5);
}
void Chick(QPainter& p) {
    Fill(p, C(252, 210, 40));
    p.drawEllipse(QPointF(52, 62), 30, 26);
    p.drawEllipse(QPointF(40, 36), 20, 20);
    Fill(p, C(240, 120, 20));
    p.drawPolygon(QPolygonF({QPointF(18, 36), QPointF(26, 31), QPointF(26, 42)}));
    p.drawRect(QRectF(44, 86, 4, 8));
    p.drawRect(QRectF(58, 86, 4, 8));
    Fill(p, C(20, 20, 30));
    p.drawEllipse(QPointF(36, 32), 3.5, 3.5);
    Fill(p, C(240, 180, 20));
    QPainterPath w;
    w.moveTo(52, 56);
    w.quadTo(80, 50, 78, 72);
    w.quadTo(62, 74, 52, 56);
    p.drawPath(w);
}
void Rabbit(QPainter& p) {
    Fill(p, C(236, 236, 240));
    p.drawEllipse(QRectF(28, 6, 16, 44));
    p.drawEllipse(QRectF(56, 6, 16, 44));
    Fill(p, C(246, 170, 190));
    p.drawEllipse(QRectF(32, 12, 8, 32));
    p.drawEllipse(QRectF(60, 12, 8, 32));
    Fill(p, C(236, 236, 240));
    p.drawEllipse(QPointF(50, 64), 30, 26);
    // The fur is nearly as light as the tile, so the head gets a thin outline to stand out. That
    // takes a second pass, because Fill draws no outline.
    Stroke(p, C(170, 170, 180), 1.5);
    p.drawEllipse(QPointF(50, 64), 30, 26);
    Fill(p, C(200, 30, 60));
    p.drawEllipse(QPointF(39, 60), 4, 4);
    p.drawEllipse(QPointF(61, 60), 4, 4);
    Fill(p, C(240, 130, 160));
    p.drawEllipse(QPointF(50, 70), 4, 3);
}
void Frog(QPainter& p) {
    Fill(p, C(70, 180, 70));
    p.drawEllipse(QPointF(50, 62), 36, 26);
    p.drawEllipse(QPointF(32, 38), 13, 13);
    p.drawEllipse(QPointF(68, 38), 13, 13);
    Eye(p, 32, 37, 8);
    Eye(p, 68, 37, 8);
    Stroke(p, C(30, 90, 30), 3);
    QPainterPath m;
    m.moveTo(30, 66);
    m.quadTo(50, 80, 70, 66);
    p.drawPath(m);
    Fill(p, C(240, 140, 150));
    p.drawEllipse(QPointF(24, 66), 5, 3);
    p.drawEllipse(QPointF(76, 66), 5, 3);
}
void Pig(QPainter& p) {
    Fill(p, C(246, 160, 180));
    p.drawPolygon(QPolygonF({QPointF(20, 34), QPointF(22, 12), QPointF(42, 26)}));
    p.drawPolygon(QPolygonF({QPointF(80, 34), QPointF(78, 12), QPointF(58, 26)}));
    p.drawEllipse(QPointF(50, 54), 36, 32);
    Fill(p, C(230, 110, 140));
    p.drawEllipse(QPointF(50, 64), 14, 10);
    Fill(p, C(150, 50, 80));
    p.drawEllipse(QPointF(45, 64), 2.5, 4);
    p.drawEllipse(QPointF(55, 64), 2.5, 4);
    Fill(p, C(30, 20, 30));
    p.drawEllipse(QPointF(36, 46), 3.5, 3.5);
    p.drawEllipse(QPointF(64, 46), 3.5, 3.5);
}
void Bear(QPainter& p) {
    Fill(p, C(140, 90, 50));
    p.drawEllipse(QPointF(24, 26), 12, 12);
    p.drawEllipse(QPointF(76, 26), 12, 12);
    p.drawEllipse(QPointF(50, 54), 34, 32);
    Fill(p, C(220, 180, 130));
    p.drawEllipse(QPointF(50, 66), 15, 12);
    p.drawEllipse(QPointF(24, 26), 6, 6);
    p.drawEllipse(QPointF(76, 26), 6, 6);
    Fill(p, C(30, 20, 20));
    p.drawEllipse(QPointF(50, 60), 5, 4);
    p.drawEllipse(QPointF(37, 46), 3.5, 3.5);
    p.drawEllipse(QPointF(63, 46), 3.5, 3.5);
}
void Penguin(QPainter& p) {
    Fill(p, C(30, 36, 56));
    p.drawEllipse(QRectF(24, 12, 52, 80));
    Fill(p, Qt::white);
    p.drawEllipse(QRectF(34, 34, 32, 54));
    p.drawEllipse(QPointF(42, 28), 6, 6);
    p.drawEllipse(QPointF(58, 28), 6, 6);
    Fill(p, C(20, 20, 30));
    p.drawEllipse(QPointF(43, 29), 3, 3);
    p.drawEllipse(QPointF(57, 29), 3, 3);
    Fill(p, C(250, 160, 30));
    p.drawPolygon(QPolygonF({QPointF(44, 36), QPointF(56, 36), QPointF(50, 44)}));
    p.drawEllipse(QRectF(32, 88, 14, 6));
    p.drawEllipse(QRectF(54, 88, 14, 6));
}
void Butterfly(QPainter& p) {
    Fill(p, C(170, 80, 210));
    p.drawEllipse(QRectF(10, 16, 38, 40));
    p.drawEllipse(QRectF(52, 16, 38, 40));
    Fill(p, C(230, 120, 200));
    p.drawEllipse(QRectF(16, 54, 30, 30));
    p.drawEllipse(QRectF(54, 54, 30, 30));
    Fill(p, C(255, 230, 120));
    p.drawEllipse(QPointF(28, 36), 7, 7);
    p.drawEllipse(QPointF(72, 36), 7, 7);
    Fill(p, C(50, 30, 40));
    // The body spans x = 46 to 54 and hides the gap between the upper wings, which end at 48 and
    // start again at 52.
    p.drawRoundedRect(QRectF(46, 22, 8, 62), 4, 4);
    Stroke(p, C(50, 30, 40), 2.5);
    p.drawLine(QPointF(48, 24), QPointF(40, 8));
    p.drawLine(QPointF(52, 24), QPointF(60, 8));
}
void Snail(QPainter& p) {
    Fill(p, C(200, 200, 120));
    QPainterPath body;
    body.moveTo(10, 84);
    body.lineTo(84, 84);
    body.quadTo(92, 84, 88, 76);
    body.lineTo(82, 50);
    body.quadTo(76, 42, 72, 52);
    body.lineTo(70, 72);
    body.lineTo(14, 74);
    body.closeSubpath();
    p.drawPath(body);
    Stroke(p, C(160, 160, 90), 3);
    p.drawLine(QPointF(80, 48), QPointF(76, 30));
    p.drawLine(QPointF(84, 48), QPointF(90, 32));
    Fill(p, C(230, 120, 40));
    p.drawEllipse(QPointF(44, 52), 26, 26);
    Stroke(p, C(150, 70, 20), 3.5);
    QPainterPath spiral;
    spiral.moveTo(44, 52);
    // The shell line is built from 40 short segments whose angle and radius grow together. It ends
    // at 16.8 radians, a little over two and a half turns, with radius 22, which keeps it inside
    // the shell's radius of 26 even with the pen's width.
    for (int i = 1; i <= 40; ++i) {
        const qreal a = i * 0.42;
        const qreal r = i * 0.55;
        spiral.lineTo(44 + r * std::cos(a), 52 + r * std::sin(a));
    }
    p.drawPath(spiral);
}

// ---- vehicles and tools
void Car(QPainter& p) {
    Fill(p, C(220, 40, 40));
    p.drawRoundedRect(QRectF(8, 46, 84, 24), 8, 8);
    QPainterPath top;
    top.moveTo(24, 48);
    top.lineTo(34, 28);
    top.lineTo(66, 28);
    top.lineTo(78, 48);
    // The path is left open: filling closes it along y = 48, which is hidden because the body
    // already starts at 46 in the same red.
    p.drawPath(top);
    Fill(p, C(180, 220, 250));
    p.drawPolygon(QPolygonF({QPointF(32, 46), QPointF(38, 33), QPointF(48, 33), QPointF(48, 46)}));
    p.drawPolygon(QPolygonF({QPointF(53, 46), QPointF(53, 33), QPointF(64, 33), QPointF(71, 46)}));
    Fill(p, C(40, 40, 46));
    p.drawEllipse(QPointF(28, 72), 10, 10);
    p.drawEllipse(QPointF(72, 72), 10, 10);
    Fill(p, C(190, 190, 200));
    p.drawEllipse(QPointF(28, 72), 4, 4);
    p.drawEllipse(QPointF(72, 72), 4, 4);
}
void Bus(QPainter& p) {
    Fill(p, C(250, 196, 30));
    p.drawRoundedRect(QRectF(8, 22, 84, 52), 8, 8);
    Fill(p, C(170, 210, 240));
    // Windows start at x = 14, 33, 52 and 71 and are 15 wide, so the gaps are 4 and the last one
    // ends at 86, leaving 6 units to the body's edge on both sides.
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(14 + i * 19, 30, 15, 16), 2, 2);
    Fill(p, C(60, 60, 70));
    p.drawRect(QRectF(8, 54, 84, 4));
    Fill(p, C(40, 40, 46));
    p.drawEllipse(QPointF(26, 76), 9, 9);
    p.drawEllipse(QPointF(74, 76), 9, 9);
}
void Bicycle(QPainter& p) {
    Stroke(p, C(30, 30, 40), 4);
    p.drawEllipse(QPointF(26, 64), 17, 17);
    p.drawEllipse(QPointF(74, 64), 17, 17);
    Stroke(p, C(20, 150, 150), 4.5);
    // The frame is one path in several strokes, each moveTo lifting the pen. It relies on Stroke
    // having cleared the brush: with a brush set, its triangles would be filled in.
    QPainterPath f;
    f.moveTo(26, 64);
    f.lineTo(44, 40);
    f.lineTo(68, 40);
    f.lineTo(74, 64);
    f.moveTo(26, 64);
    f.lineTo(50, 64);
    f.lineTo(68, 40);
    f.moveTo(44, 40);
    f.lineTo(50, 64);
    f.moveTo(68, 40);
    f.lineTo(64, 28);
    f.lineTo(74, 28);
    f.moveTo(44, 40);
    f.lineTo(40, 32);
    p.drawPath(f);
    Stroke(p, C(30, 30, 40), 5);
    p.drawLine(QPointF(34, 31), QPointF(46, 31));
}
void Airplane(QPainter& p) {
    // Moves the origin to the centre and raises the nose, which points along positive x. The
    // transform is not undone, which works because DrawIcon gives every icon a new painter.
    p.translate(50, 50);
    p.rotate(-35);
    Fill(p, C(70, 150, 230));
    p.drawRoundedRect(QRectF(-40, -7, 80, 14), 7, 7);
    p.drawPolygon(
        QPolygonF({QPointF(-8, -6), QPointF(10, -6), QPointF(-4, -40), QPointF(-14, -40)}));
    p.drawPolygon(QPolygonF({QPointF(-8, 6), QPointF(10, 6), QPointF(-4, 40), QPointF(-14, 40)}));
    p.drawPolygon(
        QPolygonF({QPointF(-40, -4), QPointF(-30, -4), QPointF(-36, -20), QPointF(-42, -20)}));
    Fill(p, C(200, 230, 255));
    p.drawEllipse(QPointF(30, 0), 5, 4);
}
void Boat(QPainter& p) {
    Fill(p, C(60, 90, 170));
    p.drawPolygon(QPolygonF({QPointF(10, 66), QPointF(90, 66), QPointF(76, 86), QPointF(22, 86)}));
    Fill(p, C(245, 245, 250));
    p.drawPolygon(QPolygonF({QPointF(52, 14), QPointF(52, 60), QPointF(84, 60)}));
    Fill(p, C(240, 90, 60));
    p.drawPolygon(QPolygonF({QPointF(46, 22), QPointF(46, 60), QPointF(22, 60)}));
    Fill(p, C(110, 70, 30));
    // The mast is drawn last and reaches y = 66, the hull's top edge, closing the space between
    // the sails and the boat.
    p.drawRect(QRectF(47, 12, 5, 54));
}
void Rocket(QPainter& p) {
    Fill(p, C(250, 130, 30));
    p.drawPolygon(QPolygonF({QPointF(42, 76), QPointF(58, 76), QPointF(50, 96)}));
    Fill(p, C(200, 40, 60));
    p.drawPolygon(QPolygonF({QPointF(36, 56), QPointF(24, 80), QPointF(38, 76)}));
    p.drawPolygon(QPolygonF({QPointF(64, 56), QPointF(76, 80), QPointF(62, 76)}));
    Fill(p, C(230, 232, 240));
    // The hull follows the flame and the fins, so it covers their inner edges and they seem to
    // come from behind it.
    QPainterPath b;
    b.moveTo(50, 6);
    b.cubicTo(68, 20, 66, 56, 62, 78);
    b.lineTo(38, 78);
    b.cubicTo(34, 56, 32, 20, 50, 6);
    p.drawPath(b);
    Fill(p, C(60, 140, 220));
    p.drawEllipse(QPointF(50, 38), 8, 8);
}
void Hammer(QPainter& p) {
    // As with the airplane, the shapes are laid out upright around the origin and the whole tool
    // is then tilted, here 40 degrees clockwise.
    p.translate(50, 50);
    p.rotate(40);
    Fill(p, C(170, 110, 50));
    p.drawRoundedRect(QRectF(-5, -18, 10, 60), 4, 4);
    Fill(p, C(110, 116, 130));
    p.drawRoundedRect(QRectF(-26, -34, 52, 18), 3, 3);
    Fill(p, C(150, 156, 170));
    p.drawRect(QRectF(-26, -34, 52, 5));
}
void Scissors(QPainter& p) {
    Stroke(p, C(220, 50, 120), 6);
    p.drawEllipse(QPointF(30, 74), 11, 11);
    p.drawEllipse(QPointF(70, 74), 11, 11);
    Fill(p, C(150, 160, 175));
    p.drawPolygon(QPolygonF({QPointF(36, 64), QPointF(44, 60), QPointF(72, 10), QPointF(66, 10)}));
    // This blade mirrors the one above about x = 50. The two cross near the middle, where the
    // pivot drawn afterwards covers the crossing.
    p.drawPolygon(QPolygonF({QPointF(64, 64), QPointF(56, 60), QPointF(28, 10), QPointF(34, 10)}));
    Fill(p, C(60, 60, 70));
    p.drawEllipse(QPointF(50, 46), 3.5, 3.5);
}
void Key(QPainter& p) {
    Fill(p, C(230, 180, 40));
    p.drawEllipse(QPointF(32, 50), 20, 20);
    p.drawRect(QRectF(44, 45, 46, 10));
    p.drawRect(QRectF(74, 55, 8, 12));
    p.drawRect(QRectF(84, 55, 6, 8));
    // The hole is painted, not cut out: this colour equals kTile, the tile this icon has in the
    // table. If either changes, the other must follow or the hole shows as a spot.
    Fill(p, C(244, 241, 232));
    p.drawEllipse(QPointF(28, 50), 7, 7);
}
void Umbrella(QPainter& p) {
    QPainterPath c;
    c.moveTo(8, 50);
    // The negative sweep runs clockwise from the left over the top to (92, 50), giving the dome.
    c.arcTo(QRectF(8, 12, 84, 76), 180, -180);
    // Four scallops lead back along the lower edge, each 21 units wide: they end at x = 71, 50, 29
    // and 8, the last one being the starting point, so the outline closes by itself.
    for (int i = 0; i < 4; ++i) c.quadTo(81.5 - i * 21, 42, 71 - i * 21, 50);
    Fill(p, C(40, 170, 170));
    p.drawPath(c);
    Stroke(p, C(60, 60, 70), 4);
    QPainterPath h;
    h.moveTo(50, 48);
    h.lineTo(50, 82);
    h.quadTo(50, 92, 41, 92);
    h.quadTo(34, 92, 34, 84);
    p.drawPath(h);
}

// ---- weather and shapes
void Sun(QPainter& p) {
    Stroke(p, C(250, 150, 20), 5);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        // Twelve rays, 30 degrees apart, run from radius 30 to 44. The disc has radius 24 and the
        // round pen ends add 2.5, so a gap of 3.5 stays between disc and rays.
        p.drawLine(QPointF(50 + 30 * std::cos(a), 50 + 30 * std::sin(a)),
                   QPointF(50 + 44 * std::cos(a), 50 + 44 * std::sin(a)));
    }
    Fill(p, C(252, 200, 30));
    p.drawEllipse(QPointF(50, 50), 24, 24);
}
void Cloud(QPainter& p) {
    Fill(p, C(140, 170, 200));
    p.drawEllipse(QPointF(36, 56), 20, 20);
    p.drawEllipse(QPointF(58, 46), 24, 24);
    p.drawEllipse(QPointF(76, 60), 16, 16);
    p.drawRoundedRect(QRectF(16, 56, 76, 20), 10, 10);
}
void Rain(QPainter& p) {
    Fill(p, C(110, 120, 150));
    p.drawEllipse(QPointF(36, 38), 17, 17);
    p.drawEllipse(QPointF(58, 30), 21, 21);
    p.drawRoundedRect(QRectF(16, 36, 72, 18), 9, 9);
    Fill(p, C(40, 120, 230));
    for (int i = 0; i < 3; ++i) {
        QPainterPath d;
        // The drops stand at x = 30, 50 and 70, with the middle one 8 units lower.
        const qreal x = 30 + i * 20, y = 64 + (i % 2) * 8;
        d.moveTo(x, y);
        d.quadTo(x + 8, y + 12, x, y + 18);
        d.quadTo(x - 8, y + 12, x, y);
        p.drawPath(d);
    }
}
void Snowman(QPainter& p) {
    Fill(p, C(250, 250, 255));
    Stroke(p, C(150, 170, 200), 2);
    // Must come after Stroke, which clears the brush. With both set, each ball is filled and
    // outlined in one call, and the rim separates the near-white snow from the pale tile.
    p.setBrush(C(250, 250, 255));
    p.drawEllipse(QPointF(50, 68), 24, 24);
    p.drawEllipse(QPointF(50, 32), 16, 16);
    Fill(p, C(200, 40, 50));
    p.drawRect(QRectF(34, 44, 32, 6));
    Fill(p, C(30, 30, 40));
    p.drawRect(QRectF(38, 6, 24, 12));
    p.drawRect(QRectF(32, 16, 36, 4));
    p.drawEllipse(QPointF(44, 30), 2.5, 2.5);
    p.drawEllipse(QPointF(56, 30), 2.5, 2.5);
    Fill(p, C(250, 130, 30));
    p.drawPolygon(QPolygonF({QPointF(50, 34), QPointF(50, 39), QPointF(62, 37)}));
}
void Lightning(QPainter& p) {
    Fill(p, C(250, 220, 20));
    p.drawPolygon(QPolygonF({QPointF(58, 6), QPointF(24, 56), QPointF(46, 56), QPointF(36, 94),
                             QPointF(76, 40), QPointF(54, 40), QPointF(66, 6)}));
    Stroke(p, C(200, 150, 10), 2);
    // Repeats the corners of the filled bolt to outline it, so both lists must be changed
    // together.
    p.drawPolygon(QPolygonF({QPointF(58, 6), QPointF(24, 56), QPointF(46, 56), QPointF(36, 94),
                             QPointF(76, 40), QPointF(54, 40), QPointF(66, 6)}));
}
void Moon(QPainter& p) {
    QPainterPath a, b;
    a.addEllipse(QPointF(48, 50), 36, 36);
    b.addEllipse(QPointF(66, 40), 32, 32);
    Fill(p, C(240, 200, 60));
    // Cutting one circle out of the other gives a real crescent, so the tile shows through
    // whatever its colour. Painting a tile-coloured circle on top would tie the icon to one tile.
    p.drawPath(a.subtracted(b));
    Fill(p, C(250, 230, 120));
    p.drawPolygon(Star(QPointF(78, 74), 9, 4, 5));
}
void StarShape(QPainter& p) {
    Fill(p, C(250, 190, 20));
    // The centre sits below the middle because a five-pointed star reaches less far down than up:
    // the top tip is at 54 - 44 = 10 and the lower tips at about 54 + 35.6 = 89.6, which balances
    // the margins.
    p.drawPolygon(Star(QPointF(50, 54), 44, 18, 5));
}
void Heart(QPainter& p) {
    QPainterPath h;
    // Runs from the lower tip up the left side to the notch at (50, 32) and back down the right.
    // The right half mirrors the left about x = 50.
    h.moveTo(50, 88);
    h.cubicTo(10, 60, 6, 34, 20, 22);
    h.cubicTo(32, 12, 46, 18, 50, 32);
    h.cubicTo(54, 18, 68, 12, 80, 22);
    h.cubicTo(94, 34, 90, 60, 50, 88);
    Fill(p, C(236, 60, 120));
    p.drawPath(h);
}
void Triangle(QPainter& p) {
    Fill(p, C(40, 160, 90));
    p.drawPolygon(QPolygonF({QPointF(50, 10), QPointF(92, 86), QPointF(8, 86)}));
}
void Diamond(QPainter& p) {
    Fill(p, C(60, 90, 220));
    p.drawPolygon(QPolygonF({QPointF(50, 6), QPointF(88, 50), QPointF(50, 94), QPointF(12, 50)}));
    Fill(p, C(130, 160, 250));
    p.drawPolygon(QPolygonF({QPointF(50, 6), QPointF(88, 50), QPointF(50, 50)}));
}

// The tile colours must stand above kIcons: they are set at program start in the order written,
// and the table copies them.
const QColor kTile = C(244, 241, 232);
const QColor kTileCool = C(232, 240, 248);

// To add an icon, write its drawing function above and give it a row here with a file name of its
// own, since two rows with the same name would be saved to the same path.
const Icon kIcons[] = {
    {"apple.bmp", kTile, Apple},
    {"banana.bmp", kTile, Banana},
    {"grapes.bmp", kTile, Grapes},
    {"cherry.bmp", kTile, Cherry},
    {"strawberry.bmp", kTile, Strawberry},
    {"orange.bmp", kTile, Orange},
    {"pear.bmp", kTile, Pear},
    {"watermelon.bmp", kTile, Watermelon},
    {"lemon.bmp", kTile, Lemon},
    {"pineapple.bmp", kTile, Pineapple},
    {"cat.bmp", kTile, Cat},
    {"fish.bmp", kTile, Fish},
    {"chick.bmp", kTile, Chick},
    {"rabbit.bmp", kTileCool, Rabbit},
    {"frog.bmp", kTile, Frog},
    {"pig.bmp", kTile, Pig},
    {"bear.bmp", kTile, Bear},
    {"penguin.bmp", kTileCool, Penguin},
    {"butterfly.bmp", kTile, Butterfly},
    {"snail.bmp", kTile, Snail},
    {"car.bmp", kTile, Car},
    {"bus.bmp", kTile, Bus},
    {"bicycle.bmp", kTile, Bicycle},
    {"airplane.bmp", kTile, Airplane},
    {"boat.bmp", kTileCool, Boat},
    {"rocket.bmp", kTileCool, Rocket},
    {"hammer.bmp", kTile, Hammer},
    {"scissors.bmp", kTile, Scissors},
    {"key.bmp", kTile, Key},
    {"umbrella.bmp", kTile, Umbrella},
    {"sun.bmp", kTileCool, Sun},
    {"cloud.bmp", kTile, Cloud},
    {"rain.bmp", kTile, Rain},
    {"snowman.bmp", kTileCool, Snowman},
    {"lightning.bmp", kTileCool, Lightning},
    {"moon.bmp", kTileCool, Moon},
    {"star.bmp", kTileCool, StarShape},
    {"heart.bmp", kTile, Heart},
    {"triangle.bmp", kTile, Triangle},
    {"diamond.bmp", kTile, Diamond},
};

// Renders one table row to a finished 64 x 64 picture. Each call has its own image and painter, so
// transforms, clips and colours left behind by one icon can't reach the next.
QImage DrawIcon(const Icon& icon) {
    // Drawn at four times the size and scaled down for clean edges.
    QImage big(256, 256, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill has to cover it before anything else. It
    // also gives the translucent highlights a background to blend with.
    big.fill(icon.tile);
    {
        // The inner block ends the painter before the image is read for scaling.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2.56, 2.56);
        icon.draw(p);
    }
    return big.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The score table's background: title, column heads, ten turn rows and the total row, laid out
// under the figures the drill writes (25-pixel lines from y = 66, the total at y = 363).
QImage DrawScoreBackground() {
    using namespace picture_style;
    QImage image(500, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 400);
    g.setColorAt(0, kGroundLight);
    g.setColorAt(1, kGround);
    // Covers the whole image with the vertical gradient, lighter at the top, so no undefined
    // pixels remain.
    p.fillRect(image.rect(), g);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3, 494, 394), 10, 10);
    p.setPen(kCaption);
    p.setFont(CaptionFont(18, true));
    p.drawText(QRect(20, 6, 300, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("記憶トレーニング　成績表"));
    p.setFont(CaptionFont(15, true));
    p.setPen(kAccent);
    // These boxes set the columns: x from 20, 145, 262 and 372. The turn labels below reuse the
    // first one's left edge and width, so they stay centred under this heading.
    p.drawText(QRect(20, 36, 110, 24), Qt::AlignCenter, QString::fromUtf8("回"));
    p.drawText(QRect(145, 36, 110, 24), Qt::AlignCenter, QString::fromUtf8("○ 正しい位置"));
    p.drawText(QRect(262, 36, 110, 24), Qt::AlignCenter, QString::fromUtf8("△ となり"));
    p.drawText(QRect(372, 36, 100, 24), Qt::AlignCenter, QString::fromUtf8("得点"));
    p.setFont(CaptionFont(16));
    for (int t = 1; t <= 10; ++t) {
        // Rows are 30 pixels apart, less one pixel after every third row because the division
        // drops the remainder: y is 66, 96, 126, then 155, and 333 for the tenth. An eleventh row
        // would land on 363, exactly where the total row is placed.
        const int y = 30 * (t - 1) - (t - 1) / 3 + 66;
        // A very faint white band marks the odd turns. It comes before the label so that the text
        // stays on top.
        if (t % 2 == 1) p.fillRect(QRect(14, y - 1, 472, 29), QColor(255, 255, 255, 14));
        p.setPen(kCaptionDim);
        p.drawText(QRect(20, y, 110, 28), Qt::AlignCenter, QString::fromUtf8("%1 回目").arg(t));
    }
    p.setPen(QPen(kAccent, 1));
    // The tenth label's box ends at 333 + 28 = 361, so the rule sits right under it and just above
    // the total row.
    p.drawLine(14, 361, 486, 361);
    p.setPen(kCaption);
    p.setFont(CaptionFont(16, true));
    p.drawText(QRect(20, 363, 130, 28), Qt::AlignCenter, QString::fromUtf8("平均 / 合計"));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before any picture is drawn, because Qt's fonts need it. It also removes the
    // options Qt itself knows from argc and argv, so the check below counts what is left.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: illust_pictures <illust folder> <images folder>\n");
        // Exit code 2 means wrong usage and 1 a failure while drawing or saving, so a calling
        // script can tell them apart.
        return 2;
    }
    try {
        const std::filesystem::path illust = argv[1];
        // Pictures are drawn and saved one by one, so an exception partway leaves the earlier ones
        // in the folder and skips the rest, the score table included.
        for (const Icon& icon : kIcons) picture_style::SaveBmp(DrawIcon(icon), illust / icon.file);
        picture_style::SaveBmp(DrawScoreBackground(),
                               std::filesystem::path(argv[2]) / "MemScore.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
