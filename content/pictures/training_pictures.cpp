// Draws the training window's pictures into <run folder>/images: the control panel background
// (ControlPanel.bmp) with its five buttons in both states, the information picture of every
// kind ("<catalogue name>.bmp", drawn at (13, 52) of the panel), the selector marker, the bar
// strip of the speed and time bars, the three corner pictures and the three backgrounds of the
// number input dialog.
//
// The places drawn here are the places the control panel uses (engine/control_panel.cpp,
// engine/speed_display.h) and images/ControlPanel.btn names the same buttons.
//
// Usage: training_pictures <images folder>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <vector>

#include "content/pictures/picture_style.h"
#include "content/pictures/training_pictures.h"
#include "curriculum/kind_names.h"

namespace fs = std::filesystem;
using namespace picture_style;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Takes text that comes as a view, which need not end in a null byte, so the length is passed
// along with the pointer. String literals still pick the const char* overload, since that needs no
// user-defined conversion.
QString U(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The control panel.
constexpr int kPanelWidth = 228;
constexpr int kPanelHeight = 494;
// Panel position of the kind picture. KindPainter subtracts these two values from its coordinates,
// so moving the picture here shifts everything drawn inside it unless the coordinates there move
// too.
constexpr int kKindLeft = 13, kKindTop = 52;
constexpr int kKindWidth = 202, kKindHeight = 196;
// The bar width holds ten level cells of 12 pixels with 1 pixel between them: 9 * 13 + 12 = 129.
// The digits under the bar and the cells of DrawBars use the same step of 13, so these numbers
// have to change together.
constexpr int kSliderLeft = 16, kSliderTop = 276, kBarWidth = 129, kBarHeight = 11;
constexpr int kTimeBarTop = 318;

const QColor kCard{28, 33, 70};
const QColor kMarker{255, 214, 92};
const QColor kWindowGround{18, 22, 44};

struct PanelButton {
    // Stem of the file names: main appends ".bmp" for the released picture and "-ON.bmp" for the
    // pressed one.
    const char* picture;
    const char* caption;
    int left, top, width, height;
};
// Index n is button n: close, previous, stop, start, next.
const PanelButton kButtons[5] = {
    {"CP_Close", "×", 194, 12, 24, 24},        {"CP_Prev", "◀ 前へ", 14, 446, 97, 34},
    {"CP_Stop", "ストップ", 14, 400, 200, 36}, {"CP_Start", "スタート", 14, 346, 200, 48},
    {"CP_Next", "次へ ▶", 117, 446, 97, 34},
};

// Fills the shape, then strokes its edge. drawPath also paints with the painter's current brush,
// so callers must come here with no brush set or that brush covers the fill. The pen stays changed
// afterwards.
void RoundedBox(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge,
                qreal radius = 6) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(edge, 1));
    p.drawPath(path);
}

// Leaves its font and pen set on the painter, so code that draws lines after a caption has to set
// its own pen again.
void Text(QPainter& p, const QRectF& r, const QString& s, int px, const QColor& c,
          int flags = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
    p.setFont(CaptionFont(px, bold));
    p.setPen(c);
    p.drawText(r, flags, s);
}

// Paints the panel from back to front: ground, framed sheen, title, then the places of the kind
// picture, the speed and the time. The buttons are not part of it; they are saved as pictures of
// their own.
QImage DrawControlPanel() {
    QImage img(kPanelWidth, kPanelHeight, QImage::Format_RGB32);
    img.fill(kGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The light tone fades out over the top 12 percent, about 59 of 494 pixels, and the rest is
    // plain ground. The two equal stops at 0.12 and 1 keep it flat from there on.
    QLinearGradient sheen(0, 0, 0, kPanelHeight);
    sheen.setColorAt(0, kGroundLight);
    sheen.setColorAt(0.12, kGround);
    sheen.setColorAt(1, kGround);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1.5, 1.5, kPanelWidth - 3, kPanelHeight - 3), 10, 10);
    p.fillPath(frame, sheen);
    p.setPen(QPen(kAccent, 1.5));
    p.drawPath(frame);

    // Title.
    Text(p, QRectF(14, 8, 170, 22), U("Lumetra"), 18, kAccent, Qt::AlignLeft | Qt::AlignVCenter,
         true);
    // Starts at x 96, inside the title's rectangle of 14..184, so it relies on the title at 18
    // pixels ending before that; a longer title or a larger font would run into it.
    Text(p, QRectF(96, 11, 100, 20), U("in 30days"), 11, kCaptionDim);
    Text(p, QRectF(14, 30, 180, 16), U("速読トレーニング"), 10, kCaptionDim);

    // The place of the kind picture, in case a kind has none.
    RoundedBox(p, QRectF(kKindLeft - 0.5, kKindTop - 0.5, kKindWidth + 1, kKindHeight + 1), kCard,
               kAccent.darker(160));

    // Speed.
    Text(p, QRectF(16, 254, 120, 18), U("スピード"), 11, kCaption);
    // Empty trough in the same colour as the empty level cells of DrawBars, so the bar strip
    // matches the panel around it.
    p.fillRect(kSliderLeft, kSliderTop, kBarWidth, kBarHeight, QColor(44, 50, 92));
    p.setPen(kCaptionDim);
    p.setFont(CaptionFont(8));
    for (int level = 1; level <= 10; ++level) {
        // Level 1 stands at x 16 and level 10 at 16 + 9 * 13 = 133; its 12 pixel cell ends at 145,
        // exactly where the bar ends.
        const int x = kSliderLeft + (level - 1) * 13;
        p.drawText(QRectF(x, kSliderTop + 12, 12, 10), Qt::AlignCenter, QString::number(level));
    }
    RoundedBox(p, QRectF(150, 266, 66, 28), kCard, kAccent.darker(140));
    Text(p, QRectF(152, 254, 64, 12), U("レベル"), 9, kCaptionDim, Qt::AlignRight);

    // Time.
    Text(p, QRectF(16, 298, 120, 18), U("トレーニング時間"), 11, kCaption);
    // Shares left edge, width and height with the speed bar, so the two line up; this one has no
    // level digits.
    p.fillRect(kSliderLeft, kTimeBarTop, kBarWidth, kBarHeight, QColor(44, 50, 92));
    RoundedBox(p, QRectF(150, 292, 66, 28), kCard, kAccent.darker(140));
    Text(p, QRectF(152, 320, 64, 12), U("分・右クリック"), 8, kCaptionDim, Qt::AlignRight);

    p.setPen(QPen(kAccent.darker(170), 1));
    // The half pixel centres the one-pixel pen on pixel row 338, so the antialiased line stays
    // sharp instead of spreading over two rows.
    p.drawLine(QPointF(14, 338.5), QPointF(214, 338.5));
    Text(p, QRectF(14, 482, 200, 10), U("Enter：開始　Esc：終了　←→：スピード"), 8, kCaptionDim,
         Qt::AlignCenter);
    return img;
}

// --- kind pictures: coordinates are the panel's, shifted by the picture's place.

struct KindPainter {
    // Borrowed, not owned: the painter must outlive this object, and pen, font and brush changes
    // made through it stay in effect for the caller.
    QPainter& p;
    void Caption(int panelX, int panelY, int w, const QString& s, int px = 11,
                 const QColor& c = kCaption, bool bold = false) {
        // Turns panel coordinates into picture coordinates: a caption at panel (50, 111) lands at
        // (37, 59). The band is 15 pixels high, the pitch of the selector rows, with the text
        // centred in it vertically.
        Text(p, QRectF(panelX - kKindLeft, panelY - kKindTop, w, 15), s, px, c,
             Qt::AlignLeft | Qt::AlignVCenter, bold);
    }
    // Here panelX is still the left edge of the rectangle; the text ends at panelX + w. For 150
    // and 56 that is panel x 206, or 193 in the 202 pixel wide picture.
    void Right(int panelX, int panelY, int w, const QString& s, int px = 10) {
        Text(p, QRectF(panelX - kKindLeft, panelY - kKindTop, w, 15), s, px, kCaptionDim,
             Qt::AlignRight | Qt::AlignVCenter);
    }
    // A section heading with its rule from x 90 to the right edge. Full-width spaces in s place
    // column captions over their columns ("レベル", "秒", "回"); the rule leaves a gap around
    // every word of the heading and is left out where the piece between two words would be a
    // mere stub.
    void Heading(int panelY, const QString& s) {
        // These are picture coordinates: the text's left edge is converted from panel x 26 to 13,
        // while the rule's 90 and 194 are given in the picture's own scale and must not be shifted
        // again.
        constexpr qreal kLeft = 26 - kKindLeft, kGap = 4, kShortest = 12;
        constexpr qreal kRuleLeft = 90, kRuleRight = kKindWidth - 8;
        Text(p, QRectF(kLeft, panelY - kKindTop, 170, 11), s, 9, kCaptionDim);
        // Has to be the font the heading was just drawn with, size 9 and not bold; otherwise the
        // measured words and the gaps in the rule drift away from the visible text.
        const QFontMetricsF metrics(CaptionFont(9));
        const auto isSpace = [](QChar c) { return c == QChar(0x3000) || c == QChar(' '); };
        std::vector<std::pair<qreal, qreal>> words;  // from, to
        // The header has no increment because the body moves i itself: by one over a space, or to
        // the end of a word.
        for (qsizetype i = 0; i < s.size();) {
            if (isSpace(s[i])) {
                ++i;
                continue;
            }
            // s[i] is known not to be a space, so the word holds at least one character and i
            // moves forward on every pass.
            qsizetype end = i;
            while (end < s.size() && !isSpace(s[end])) ++end;
            // Measures the whole text before the word, spaces included, since the full-width
            // spaces are what push a column caption to its place.
            const qreal from = kLeft + metrics.horizontalAdvance(s.left(i));
            words.emplace_back(from, from + metrics.horizontalAdvance(s.mid(i, end - i)));
            i = end;
        }
        // Set after the heading's text, because drawing that text left the caption colour in the
        // pen.
        p.setPen(QPen(kAccent.darker(200), 1));
        // Middle of the 11 pixel text band; the half pixel keeps the line on one pixel row.
        const qreal y = panelY - kKindTop + 5.5;
        qreal from = kRuleLeft;
        // Draws from the current start to the given end. An end left of the start gives a negative
        // length and so draws nothing, which lets the loop call it without checking.
        const auto rule = [&](qreal to) {
            if (to - from >= kShortest) p.drawLine(QPointF(from, y), QPointF(to, y));
        };
        // Relies on the words being in order from left to right. With a word at 120..150, the
        // first piece runs 90..116, the start moves to 154 and the closing call draws 154..194. A
        // word at 80..100 straddles the start: nothing is drawn before it and the rule begins at
        // 104.
        for (const auto& [wordFrom, wordTo] : words) {
            // A word that ends left of the rule, as the first word of a short heading does,
            // neither cuts nor moves it.
            if (wordTo + kGap <= from) continue;
            // Capped at the right end, so a word lying beyond it cannot pull the rule past the
            // card's margin.
            rule(std::min(wordFrom - kGap, kRuleRight));
            from = std::max(from, wordTo + kGap);
        }
        // The piece after the last word; when no word reaches the rule, this is the whole rule
        // from 90 to 194.
        rule(kRuleRight);
    }
    // Rows of the first selector (rows of 15 pixels from y 111, captions from x 50).
    void Rows(int top, const std::vector<const char*>& rows, int width = 95) {
        // With top 111 the captions stand at 111, 126 and 141, so three rows end at 156, just
        // above a heading at 159. A fourth row would run into that section.
        for (size_t i = 0; i < rows.size(); ++i)
            Caption(50, top + static_cast<int>(i) * 15, width, U(rows[i]));
    }
    // A row of options at the indicator places x = 38, 86, 134 (, 180) for a selector at y.
    void Options(int panelY, const std::vector<std::pair<int, const char*>>& options) {
        // The marker is 9 pixels wide, so an offset of 11 leaves 2 pixels between it and its
        // caption: x 38 puts the text at 49.
        for (const auto& [x, caption] : options) Caption(x + 11, panelY, 40, U(caption), 10);
    }
    // Bottom one of three sections with fixed places: Unreadable at 159, Sizes at 190 and this one
    // at 220. A kind can use some of them without the others moving. The options here end at 246,
    // inside the picture's lower edge at panel y 248.
    void SpeedModes() {
        Heading(220, U("スピードの変化"));
        Options(231, {{38, "自動"}, {86, "変則"}, {134, "固定"}});
    }
    void Sizes() {
        Heading(190, U("文字の大きさ"));
        Options(202, {{38, "大"}, {86, "中"}, {134, "小"}});
    }
    // Four options instead of three, with the last caption starting at panel x 191. Its 40 pixel
    // rectangle passes the picture's right edge at 215, so there is room for a short mark but not
    // for a word.
    void Unreadable() {
        Heading(159, U("読めなくする"));
        Options(171, {{38, "なし"}, {86, "逆さ"}, {132, "ずらし"}, {180, "◎"}});
    }
    // Takes the place of the edit control itself and draws the frame outside it. For (85, 157)
    // with the default size, the control covers picture columns 72..103 and the frame's lines fall
    // on columns 70 and 104, so the control does not cover its frame.
    void EditBox(int panelX, int panelY, int w = 32, int h = 15) {
        p.setPen(QPen(kAccent.darker(140), 1));
        // Clears the brush so the card shows inside the frame.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(panelX - kKindLeft - 1.5, panelY - kKindTop - 1.5, w + 2, h + 2));
    }
};

using IconPainter = std::function<void(QPainter&, const QRectF&)>;

// Draws the picture for one kind, centred in box and scaled by r. The whole drawing sits between
// save and restore, so each case may change pen, brush and font freely. Kinds without a case of
// their own get the metronome.
void DrawIcon(QPainter& p, int kind, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = box.center();
    // The 3 pixels keep thick pens off the tile's edge. The tile's inner box is 32 wide, so r is
    // 13, and the shapes below are mostly given as fractions of it.
    const qreal r = box.width() / 2 - 3;
    QPen pen(kAccent, 2);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
        case 1: {  // image training: a glowing point in rings
            for (int i = 3; i >= 1; --i) {
                // The outer ring is the brightest: lighter(130) for i = 3, down to lighter(110)
                // for the innermost.
                p.setPen(QPen(kAccent.lighter(100 + i * 10), 1.2));
                p.drawEllipse(c, r * i / 3, r * i / 3);
            }
            p.setBrush(kMarker);
            p.setPen(Qt::NoPen);
            p.drawEllipse(c, 3, 3);
            break;
        }
        case 2: {  // eye movement: an eye with a zigzag
            QPainterPath eye;
            eye.moveTo(c.x() - r, c.y());
            // The control point lies r above the centre, but a quadratic curve reaches only half
            // that height, about 6.5 pixels. The pupil's radius of r / 3, about 4.3, therefore
            // fits between the lids.
            eye.quadTo(c.x(), c.y() - r, c.x() + r, c.y());
            eye.quadTo(c.x(), c.y() + r, c.x() - r, c.y());
            p.drawPath(eye);
            // Set only after the outline is drawn; earlier, drawPath would have filled the whole
            // eye.
            p.setBrush(kAccent);
            p.drawEllipse(c, r / 3, r / 3);
            break;
        }
        case 3:  // frame: nested squares
            for (int i = 1; i <= 3; ++i) {
                const qreal s = r * i / 3;
                // The outermost square, i = 3, takes the marker colour.
                p.setPen(QPen(i == 3 ? kMarker : kAccent, 1.5));
                p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
            }
            break;
        case 4: {  // scatter: dots spread over the field
            p.setPen(Qt::NoPen);
            p.setBrush(kAccent);
            // Offsets from the centre as fractions of r, so the pattern scales with the box.
            const QPointF dots[] = {{-0.7, -0.6}, {0.2, -0.8}, {0.7, -0.2}, {-0.3, 0.1},
                                    {0.4, 0.5},   {-0.8, 0.6}, {0.0, 0.8}};
            for (const QPointF& d : dots) p.drawEllipse(c + d * r, 2.6, 2.6);
            p.setBrush(kMarker);
            // Paints over the dot at (0.4, 0.5) of the list above, with a larger radius so none of
            // the accent colour shows around it. The two offsets must stay equal.
            p.drawEllipse(c + QPointF(0.4, 0.5) * r, 3.2, 3.2);
            break;
        }
        case 5: {  // chase: characters followed by a marker
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(c.x() - r + i * r / 2, c.y() - r),
                           QPointF(c.x() - r + i * r / 2, c.y() + r));
            // Covers the upper half of the rightmost line, where reading of vertical Japanese text
            // begins.
            p.setPen(QPen(kMarker, 3));
            p.drawLine(QPointF(c.x() + r / 2, c.y() - r), QPointF(c.x() + r / 2, c.y()));
            break;
        }
        case 6:  // line catch: one bright line among lines
            for (int i = 0; i < 5; ++i) {
                p.setPen(QPen(i == 2 ? kMarker : kAccent.darker(130), i == 2 ? 3 : 1.5));
                p.drawLine(QPointF(c.x() - r, c.y() - r + i * r / 2),
                           QPointF(c.x() + r, c.y() - r + i * r / 2));
            }
            break;
        case 7:  // block: a block of lines
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 3; ++i) {
                p.setBrush(i == 1 ? kMarker : kAccent);
                // The bars start at -r, -0.3r and 0.4r and are 0.5r high, which leaves gaps of
                // 0.2r between them.
                p.drawRoundedRect(QRectF(c.x() - r, c.y() - r + i * r * 0.7, 2 * r, r * 0.5), 2, 2);
            }
            break;
        case 8:  // number: digits
            // Sized from the box rather than r: 32 * 0.42 is cut to a 13 pixel font.
            Text(p, box, U("123"), int(box.height() * 0.42), kAccent, Qt::AlignCenter, true);
            break;
        case 9: {  // brain: a lit bulb
            p.drawEllipse(QPointF(c.x(), c.y() - r / 4), r * 0.7, r * 0.7);
            p.drawLine(QPointF(c.x() - r / 3, c.y() + r * 0.6),
                       QPointF(c.x() + r / 3, c.y() + r * 0.6));
            p.drawLine(QPointF(c.x() - r / 4, c.y() + r * 0.85),
                       QPointF(c.x() + r / 4, c.y() + r * 0.85));
            p.setPen(QPen(kMarker, 1.5));
            for (int i = 0; i < 5; ++i) {
                // Gives 200, 235, 270, 305 and 340 degrees. Since y grows downwards, these point
                // upwards, evenly to both sides of the vertical at 270.
                const qreal a = (200 + i * 35) * M_PI / 180.0;
                const QPointF d(std::cos(a), std::sin(a));
                // The rays run from 0.85r to 1.05r from the bulb's own centre, clear of its edge
                // at 0.7r. The top one ends 1.3r above the icon's centre, about 17 pixels, which
                // is still inside the 36 pixel tile.
                p.drawLine(QPointF(c.x(), c.y() - r / 4) + d * r * 0.85,
                           QPointF(c.x(), c.y() - r / 4) + d * r * 1.05);
            }
            break;
        }
        case 19: {  // fast listening: headphones
            QRectF arc(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so
            // this is the upper half of the circle.
            p.drawArc(arc, 0, 180 * 16);
            p.setBrush(kAccent);
            // The two pads span 0.5r to 0.95r on either side and so cover the ends of the band at
            // 0.8r.
            p.drawRoundedRect(QRectF(c.x() - r * 0.95, c.y(), r * 0.45, r * 0.75), 2, 2);
            p.drawRoundedRect(QRectF(c.x() + r * 0.5, c.y(), r * 0.45, r * 0.75), 2, 2);
            break;
        }
        case 20: {  // reading test: a stopwatch
            // Lowered by 2 pixels to make room for the button above the dial; the hand starts from
            // the same lowered centre.
            p.drawEllipse(QPointF(c.x(), c.y() + 2), r * 0.8, r * 0.8);
            p.drawLine(QPointF(c.x(), c.y() - r * 0.8), QPointF(c.x(), c.y() - r));
            p.setPen(QPen(kMarker, 2));
            p.drawLine(QPointF(c.x(), c.y() + 2), QPointF(c.x() + r * 0.4, c.y() - r * 0.3));
            break;
        }
        default: {  // scripted kinds: a metronome
            QPainterPath body;
            body.moveTo(c.x() - r * 0.6, c.y() + r);
            body.lineTo(c.x() - r * 0.25, c.y() - r);
            body.lineTo(c.x() + r * 0.25, c.y() - r);
            body.lineTo(c.x() + r * 0.6, c.y() + r);
            // Adds the bottom edge, which the three lines before it leave open.
            body.closeSubpath();
            p.drawPath(body);
            p.setPen(QPen(kMarker, 2));
            p.drawLine(QPointF(c.x(), c.y() + r * 0.6), QPointF(c.x() + r * 0.45, c.y() - r * 0.7));
            break;
        }
    }
    // Brings back the empty brush the caller had; a brush left over from an icon would fill the
    // shapes drawn after it.
    p.restore();
}

struct Kind {
    // Selects the name, the icon and the captions. It cannot be worked out from the file name:
    // kind 10 is saved as "11_Concent" and kind 11 as "12_ConSmooth".
    int kind;
    const char* file;  // catalogue name
    const char* line;  // what it trains
};

// One picture per catalogue name of kinds 1..20 (kinds 12 and 13 share "13_Smooth").
const Kind kKinds[] = {
    {1, "01_ImageTrn", "音声に合わせて心を整えます"},
    {2, "02_EyeBalls", "目を素早く正確に動かします"},
    {3, "03_Frame", "広がる枠で視野を広げます"},
    {4, "04_Scat", "散らばった語を一度に捉えます"},
    {5, "05_Chase", "流れる文字を目で追います"},
    {6, "06_LineCatch", "一行を一目で捉えます"},
    {7, "07_Block", "かたまりで読み取ります"},
    {8, "08_Number", "数字を順に素早く探します"},
    {9, "09_Brain", "記憶と集中の力を鍛えます"},
    {10, "11_Concent", "メトロノームで集中を高めます"},
    {11, "12_ConSmooth", "集中したまま滑らかに読みます"},
    {13, "13_Smooth", "リズムに乗って読み進めます"},
    {14, "14_PageCatch", "ページ全体を捉えます"},
    {15, "15_3Lines", "三行ずつまとめて読みます"},
    {16, "16_Giji", "速いペースで読書を体験します"},
    {17, "17_Vari", "ペースの変化に合わせて読みます"},
    {18, "18_3bas", "三つの速さを行き来します"},
    {19, "19_Hayamimi", "速い音声で理解力を鍛えます"},
    {20, "20_Tests", "いまの読書速度を測ります"},
};

// Draws the part common to all kinds first, the card, icon, name and line, and then the captions
// that belong to the kind's own selectors. The ground colour stays visible outside the card's
// rounded corners.
QImage DrawKindPicture(const Kind& k) {
    QImage img(kKindWidth, kKindHeight, QImage::Format_RGB32);
    img.fill(kGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    RoundedBox(p, QRectF(0.5, 0.5, kKindWidth - 1, kKindHeight - 1), kCard, kAccent.darker(130), 8);

    // Icon tile and names.
    const QRectF tile(8, 8, 36, 36);
    RoundedBox(p, tile, kGround, kAccent, 7);
    DrawIcon(p, k.kind, tile.adjusted(2, 2, -2, -2));
    Text(p, QRectF(52, 6, kKindWidth - 56, 20), U(lumetra::KindName(k.kind)), 14, kCaption,
         Qt::AlignLeft | Qt::AlignVCenter, true);
    Text(p, QRectF(52, 26, kKindWidth - 56, 14), U(k.line), 9, kCaptionDim);
    p.setPen(QPen(kAccent.darker(170), 1));
    // Right under the icon tile, above the first heading's text; the number grid's level box
    // reaches up to it, so there it ends before the box.
    const qreal dividerRight = k.kind == 8 ? 123 - kKindLeft - 6 : kKindWidth - 8;
    // For kind 8 the line ends at 123 - 13 - 6 = 104, short of the level box's frame at 108.5; for
    // the others it ends at 194, like the heading rules.
    p.drawLine(QPointF(8, 46.5), QPointF(dividerRight, 46.5));

    KindPainter kp{p};
    // Coordinates in the cases are the panel's: the usual first heading at 99 is picture y 47,
    // directly under the dividing line.
    switch (k.kind) {
        case 1:
            kp.Heading(99, U("進め方"));
            kp.Rows(111, {"標準の音声", "選んだ音声", "残像トレーニング"}, 98);
            kp.Right(150, 114, 56, U("音声ファイル"), 8);  // clear of the card's edge
            break;
        case 2:
            // Shows the stub rule at work: if a full-width character is 9 pixels wide, the second
            // word spans about 103..130. The piece before it, 90..99, is under 12 pixels and is
            // left out, and the rule starts at 134.
            kp.Heading(99, U("目の動かし方　　　　レベル"));
            kp.Rows(111, {"縦ジグザグ", "横ジグザグ", "ランダム"}, 60);
            kp.Heading(159, U("目印"));
            kp.Rows(171, {"大きな印と線", "小さな印と線", "小さな印だけ"}, 110);
            break;
        case 3:
            kp.Heading(99, U("広げ方"));
            kp.Rows(111, {"段階的に広げる", "広げて戻す"});
            kp.SpeedModes();
            break;
        case 4:
            kp.Heading(99, U("表示するもの"));
            kp.Rows(111, {"単語", "フレーズ", "数字"});
            // The item count and the data line take the band where other kinds have Unreadable and
            // Sizes, so neither of those sections can be added here.
            kp.Caption(50, 157, 34, U("表示数"), 10);
            kp.EditBox(85, 157);
            kp.Caption(122, 157, 40, U("個"), 10);
            kp.Caption(26, 188, 40, U("データ"), 10);
            kp.Caption(190, 186, 24, U("語"), 10);
            kp.SpeedModes();
            break;
        case 5:
            kp.Heading(99, U("読み方"));
            kp.Rows(111, {"続けて追う", "行ごとに区切る"});
            kp.Sizes();
            kp.SpeedModes();
            break;
        case 6:
            kp.Heading(99, U("見せ方"));
            kp.Rows(111, {"中央に一行", "行頭から一行", "三行ずつ"});
            kp.Unreadable();
            kp.Sizes();
            kp.SpeedModes();
            break;
        case 7:
            kp.Heading(99, U("見せ方"));
            kp.Rows(111, {"一行ずつ", "文章を続けて", "数行ずつ"});
            // Stands beside the third row, whose caption starts at 141. The frame's lower line
            // falls on panel row 157, just clear of the next heading at 159.
            kp.EditBox(155, 142);
            kp.Caption(190, 142, 24, U("行"), 10);
            kp.Unreadable();
            kp.Sizes();
            kp.SpeedModes();
            break;
        case 8:
            kp.Caption(50, 97, 70, U("レベル"), 11);
            kp.EditBox(123, 97);
            kp.Caption(26, 125, 170, U("1から順に数字をクリックします。"), 10, kCaptionDim);
            kp.Caption(26, 140, 170, U("かなは五十音順、言葉はしりとり順。"), 10, kCaptionDim);
            kp.Caption(26, 155, 170, U("時間内に3回続くとレベルアップ。"), 10, kCaptionDim);
            kp.Caption(26, 170, 170, U("制限時間は1マス1秒です。"), 10, kCaptionDim);
            break;
        case 9:
            kp.Heading(99, U("種類　　　　　　　　　　　　レベル"));
            kp.Rows(111, {"記憶とイラスト", "キモリミ", "フラッシュ記憶"}, 120);
            kp.Caption(26, 170, 170, U("選ぶとそのレベルから始めます。"), 10, kCaptionDim);
            break;
        case 19:
            kp.Caption(50, 113, 60, U("音声"), 10);
            kp.Caption(50, 128, 60, U("再生速度"), 10);
            kp.EditBox(111, 128, 23, 15);
            kp.Caption(138, 128, 30, U("倍"), 10);
            kp.Caption(50, 142, 60, U("音量"), 10);
            // The arrow keys set the speed of the next run; a speed typed into the box is heard
            // at once.
            kp.Caption(26, 170, 170, U("速度は枠の入力ですぐ、←→は次回から"), 9, kCaptionDim);
            kp.Caption(26, 184, 170, U("スペース：一時停止／再開"), 9, kCaptionDim);
            break;
        case 20:
            kp.Heading(99, U("テスト　　　　　　　　　秒　　　回"));
            kp.Rows(111, {"テストＡ", "テストＢ", "テストＣ"}, 70);
            for (int row = 0; row < 3; ++row) {
                // The boxes stand one pixel below the tops of the row captions and use the same
                // step of 15, so they follow the three tests.
                kp.EditBox(134, 112 + row * 15);
                kp.EditBox(184, 112 + row * 15);
            }
            kp.Caption(26, 170, 170, U("時間と回数を決めて測ります。"), 10, kCaptionDim);
            break;
        // Reached by the table's kinds from 10 to 18, which also share the metronome icon; their
        // pictures differ in name and training line alone.
        default:
            kp.Caption(26, 111, 170, U("メトロノームのスクリプトで"), 11);
            kp.Caption(26, 127, 170, U("ツールウィンドウが進めます。"), 11);
            kp.Caption(26, 155, 170, U("スタートで始まります。"), 10, kCaptionDim);
            break;
    }
    return img;
}

// The selector marker; its corner pixel is the see-through ground.
QImage DrawIndicator() {
    QImage img(9, 9, QImage::Format_RGB32);
    // The painter's antialiasing stays off here, so each pixel is either this colour or the
    // marker's. Blended edge pixels would match neither and would show as a fringe once the ground
    // is made see-through.
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(kMarker);
    // The points lie at the middles of the four sides, which leaves all four corners in the ground
    // colour.
    const QPointF pts[4] = {{4.5, 0}, {9, 4.5}, {4.5, 9}, {0, 4.5}};
    p.drawPolygon(pts, 4);
    return img;
}

// y 0..11 the time bar, 22..33 the empty speed bar, 33..44 the full speed bar (13 per level).
QImage DrawBars() {
    QImage img(kBarWidth, 44, QImage::Format_RGB32);
    // The ground remains between the level cells and in the unused rows 11..21 between the time
    // bar and the speed bars.
    img.fill(kGround);
    QPainter p(&img);
    QLinearGradient time(0, 0, 0, kBarHeight);
    time.setColorAt(0, kGauge.lighter(130));
    time.setColorAt(1, kGauge.darker(130));
    p.fillRect(0, 0, kBarWidth, kBarHeight, time);
    for (int level = 0; level < 10; ++level) {
        // The same step as the digits on the panel, so the cell of level n starts at (n - 1) * 13
        // and the first n levels take up n * 13 pixels with their gaps.
        const int x = level * 13;
        // The cells are 9 high and start one pixel below the top of their 11 pixel strip, so one
        // row of ground stays above and below them.
        p.fillRect(x, 23, 12, 9, QColor(44, 50, 92));
        // The hue falls from 130, green, at the first level to 130 - 9 * 13 = 13, an orange red,
        // at the tenth. More levels at this step would take it below zero, outside the valid
        // range.
        const QColor c = QColor::fromHsv(130 - level * 13, 190, 245);
        QLinearGradient g(0, 34, 0, 43);
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c.darker(115));
        p.fillRect(x, 34, 12, 9, g);
    }
    return img;
}

// Corner 0 is the top left and 1 the bottom left; any other value gives the bottom right.
QImage DrawCorner(int which) {
    const int side = 24;
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(kWindowGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A thin accent arc around the corner, then a rivet.
    p.setPen(QPen(kAccent.darker(150), 1.5));
    const QPointF corner = which == 0   ? QPointF(0, 0)
                           : which == 1 ? QPointF(0, side)
                                        : QPointF(side, side);
    // The circle is centred on the picture's own corner with radius 21, so one quarter of it is
    // visible. It has to be drawn before the brush is set, or the quarter would be filled.
    p.drawEllipse(corner, side - 3.0, side - 3.0);
    // The bright point at (10, 10) lies up and left of the rivet's centre at (12, 12), so all
    // three corners look lit from the same side. The rivet's farthest point is about 8.8 away,
    // within the gradient's radius of 9.
    QRadialGradient g(QPointF(10, 10), 9);
    g.setColorAt(0, kCaption);
    g.setColorAt(0.5, kAccent);
    g.setColorAt(1, kAccent.darker(200));
    p.setBrush(g);
    p.setPen(QPen(kGround, 1));
    p.drawEllipse(QRectF(6, 6, 12, 12));
    return img;
}

// Common ground of the three number dialogs, which differ in their texts alone; the edit box's
// place is fixed, so a title or hint has to fit its own single line.
QImage DrawInputBackground(const char* title, const char* unit, const char* hint) {
    const int w = 215, h = 140;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The gradient is round while the dialog is an ellipse: it reaches the dark ground at the left
    // and right ends, but at the top and bottom edges it is only about two thirds of the way.
    QRadialGradient g(QPointF(w / 2.0, h / 2.0), w / 2.0);
    g.setColorAt(0, kGroundLight);
    g.setColorAt(1, kGround);
    p.setBrush(g);
    p.setPen(QPen(kAccent, 2));
    p.drawEllipse(QRectF(1.5, 1.5, w - 3, h - 3));
    Text(p, QRectF(20, 28, w - 40, 22), U(title), 14, kCaption, Qt::AlignCenter, true);
    // The frame of the edit box at (78, 60), 60 x 30.
    p.setPen(QPen(kAccent, 1.5));
    // The gradient is still set as brush from the ellipse; without this the frame would be filled
    // as well.
    p.setBrush(Qt::NoBrush);
    // Leaves 2.5 pixels on each side of the edit box: 75.5 to 78 on the left and 138 to 140.5 on
    // the right.
    p.drawRoundedRect(QRectF(75.5, 57.5, 65, 35), 4, 4);
    Text(p, QRectF(144, 60, 40, 30), U(unit), 13, kCaption, Qt::AlignLeft | Qt::AlignVCenter, true);
    Text(p, QRectF(30, 98, w - 60, 16), U(hint), 9, kCaptionDim, Qt::AlignCenter);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn or measured, since Qt's fonts depend on it. It also
    // takes the options it knows out of argc and argv, so the check below counts what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: training_pictures <images folder>\n");
        return 2;
    }
    // An exception ends the run at the first failure with exit code 1; pictures saved before it
    // stay in the folder. A wrong call returns 2 instead.
    try {
        const fs::path out = argv[1];
        SaveBmp(DrawControlPanel(), out / "ControlPanel.bmp");
        for (const PanelButton& b : kButtons) {
            // Both states are drawn at the same size, so one can replace the other in place.
            const QSize size(b.width, b.height);
            SaveBmp(DrawButton(size, U(b.caption), ButtonState::Released),
                    out / (std::string(b.picture) + ".bmp"));
            SaveBmp(DrawPressedButton(size, U(b.caption)),
                    out / (std::string(b.picture) + "-ON.bmp"));
        }
        for (const Kind& k : kKinds)
            SaveBmp(DrawKindPicture(k), out / (std::string(k.file) + ".bmp"));
        SaveBmp(DrawIndicator(), out / "Indicator.bmp");
        SaveBmp(DrawBars(), out / "Bars.bmp");
        // The numbers passed to DrawCorner must agree with the file names: 0 for LT, 1 for LB and
        // 2 for RB.
        SaveBmp(DrawCorner(0), out / "ribet_LT.bmp");
        SaveBmp(DrawCorner(1), out / "ribet_LB.bmp");
        SaveBmp(DrawCorner(2), out / "ribet_RB.bmp");
        SaveBmp(DrawInputBackground("トレーニング時間", "分", "Enter：決定　Esc：取り消し"),
                out / "TimeInput.bmp");
        SaveBmp(DrawInputBackground("時間（秒）", "秒", "Enter：決定　Esc：取り消し"),
                out / "SecTimeInput.bmp");
        SaveBmp(DrawInputBackground("いちばん大きい数は？", "", "数を入れて Enter"),
                out / "NumberInput.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "training_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
