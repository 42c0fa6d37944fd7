// Draws the tools window's pictures into <run folder>/images: the background (Tools-Back.bmp)
// with the captions of every click area and control, the frames of the displays and the script
// list, the empty check boxes and marker places; the pace pictures (Mtr-Pace.bmp); and the
// marks the window shows over the background (Tools-Check16.bmp, Tools-Check13.bmp,
// Tools-Indi.bmp).
//
// The window is dark grey with the cyan of its countdown gauge as accent. Every rectangle is
// drawn on whole pixels, so the picture stays sharp when the window is scaled.
//
// Usage: tools_pictures <images folder>

#include <QGuiApplication>
#include <QPolygonF>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/picture_style.h"
#include "tools/tools_layout.h"

namespace fs = std::filesystem;
using namespace picture_style;
using namespace tools_layout;

namespace {

// The window's ground and the controls' colours. The marks (Tools-Check16.bmp, Tools-Check13.bmp,
// Tools-Indi.bmp) are drawn on the ground colour, so they blend into every place they are shown.
const QColor kWindowGround = picture_style::kToolsGround;
const QColor kEditBox{68, 68, 68};
const QColor kGaugeGround{51, 51, 51};

const QColor kInk{226, 230, 234};
const QColor kInkDim{150, 158, 166};
const QColor kCyan = kGauge;
const QColor kCyanDim{0, 124, 132};
const QColor kFrame{78, 84, 92};
const QColor kWell{36, 38, 42};
const QColor kListGround{38, 40, 44};
const QColor kRowLine{62, 66, 72};
const QColor kMarkerYellow{255, 214, 92};

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void Text(QPainter& p, const QRectF& r, const QString& s, int px, const QColor& c,
          int flags = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false) {
    p.setFont(CaptionFont(px, bold));
    p.setPen(c);
    p.drawText(r, flags, s);
}

// A one-pixel outline just outside r (on whole pixels).
void Outline(QPainter& p, const QRect& r, const QColor& c, int gap = 2) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(-gap, -gap, gap - 1, gap - 1));
    p.restore();
}

// The place of an edit box: its own dark grey, framed.
void EditPlace(QPainter& p, const QRect& r) {
    Outline(p, r, kFrame);
    p.fillRect(r, kEditBox);
}

// The empty check box; the check mark picture draws the same box with the mark in it.
void CheckBox(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r.adjusted(1, 1, -1, -1), kWell);
    p.setPen(QPen(kCyanDim, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

// The marker of the selected tool: a triangle pointing right within a 14 x 14 place.
QPolygonF MarkerTriangle(const QRect& r) {
    const QRectF b = QRectF(r).adjusted(2.5, 1.5, -2.5, -1.5);
    return QPolygonF({b.topLeft(), QPointF(b.right(), b.center().y()), b.bottomLeft()});
}

void EmptyMarker(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(MarkerTriangle(r));
    p.restore();
}

// A caption centred above a control, its bottom at rowTop - 2 (the top of the control's row).
void CaptionAbove(QPainter& p, const QRect& control, int rowTop, const char* caption) {
    const int w = std::max(control.width() + 20, 56);
    Text(p, QRectF(control.center().x() + 0.5 - w / 2.0, rowTop - 15, w, 13), U(caption), 10,
         kInkDim, Qt::AlignHCenter | Qt::AlignBottom);
}

// A caption right beside a control.
void CaptionBeside(QPainter& p, const QRect& control, const char* caption, int px = 11) {
    Text(p, QRectF(control.right() + 4, control.top(), 30, control.height()), U(caption), px,
         kInkDim);
}

// A tool name in its click area, right of the marker place.
void ToolName(QPainter& p, const QRect& area, int textLeft, const char* name, int px) {
    Text(p, QRectF(textLeft, area.top(), area.right() + 1 - textLeft, area.height()), U(name), px,
         kInk, Qt::AlignLeft | Qt::AlignVCenter, true);
}

// A switch caption in its click area, right of its check box.
void SwitchCaption(QPainter& p, const QRect& area, const QRect& box, const char* caption) {
    Text(p, QRectF(box.right() + 5, area.top(), area.right() - box.right() + 8, area.height()),
         U(caption), 11, kInk);
}

void SmallButton(QPainter& p, const QRect& r, const char* caption) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(74, 80, 88));
    face.setColorAt(1, QColor(58, 62, 68));
    p.fillPath(path, face);
    p.setPen(QPen(kCyanDim, 1));
    p.drawPath(path);
    p.restore();
    Text(p, QRectF(r), U(caption), 11, kInk, Qt::AlignCenter, true);
}

QImage DrawBackground() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kWindowGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The window's edge and its two sections: the tools above, the custom metronome below.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kCyanDim, 1));
    p.drawRect(0, 0, kWidth - 1, kHeight - 1);
    p.setPen(QPen(kFrame, 1));
    p.drawRect(8, 4, kWidth - 17, 230);
    p.drawRect(8, 237, kWidth - 17, kHeight - 243);
    // A cyan rule under the tools' title and over the custom metronome's section.
    p.setPen(QPen(kCyan, 1));
    p.drawLine(9, 237, 60, 237);
    p.drawLine(kWidth - 60, 4, kWidth - 10, 4);

    // Title, top right (free of controls; the window is dragged by its background).
    Text(p, QRectF(380, 12, 166, 24), U("Lumetra"), 16, kCyan, Qt::AlignRight | Qt::AlignVCenter,
         true);
    Text(p, QRectF(550, 12, 38, 24), U("ツール"), 11, kInkDim, Qt::AlignLeft | Qt::AlignVCenter);

    // Tool names at click areas 0..2 with their marker places, and the custom metronome's.
    const int kNameLeft = 54;
    ToolName(p, kClickAreas[0], kNameLeft, "ストップウォッチ", 14);
    ToolName(p, kClickAreas[1], kNameLeft, "タイマー", 14);
    ToolName(p, kClickAreas[2], kNameLeft, "メトロノーム", 14);
    ToolName(p, kClickAreas[3], kIndiCstMtr.right() + 4, "カスタムメトロノーム", 12);
    for (const QRect& r : kIndiMenu) EmptyMarker(p, r);
    EmptyMarker(p, kIndiCstMtr);

    // Stopwatch display: a well with a cyan frame, seconds beside it.
    {
        const QRect well(kStopwatch.left() - 4, kStopwatch.top() - 3, kStopwatch.width() + 8,
                         kStopwatch.height() + 6);
        p.fillRect(well, kWell);
        Outline(p, well, kCyanDim, 1);
        Text(p, QRectF(well.right() + 5, well.top(), 24, well.height()), U("秒"), 11, kInkDim);
    }

    // Dividing rule between the stopwatch and the timer.
    p.setPen(QPen(kRowLine, 1));
    p.drawLine(20, 48, kWidth - 22, 48);

    // Timer: its box (seconds), the gauge well and the run counter.
    EditPlace(p, kTimerBox);
    CaptionBeside(p, kTimerBox, "秒");
    p.fillRect(kTimerGauge, kGaugeGround);
    Outline(p, kTimerGauge, kCyan, 2);
    Text(p, QRectF(kTimerRuns.right() + 1, kTimerRuns.top(), 24, kTimerRuns.height()), U("回目"),
         10, kInkDim);

    // Linked timer switch (area 4).
    CheckBox(p, kRendouChecked);
    SwitchCaption(p, kClickAreas[4], kRendouChecked, "タイマー連動");

    // Current metronome values.
    EditPlace(p, kCTempo);
    EditPlace(p, kCRythm);
    EditPlace(p, kCTimes0);
    Outline(p, kCPace, kFrame, 2);
    p.fillRect(kCPace, kEditBox);
    CaptionAbove(p, kCTempo, kCTempo.top(), "テンポ");
    CaptionAbove(p, kCRythm, kCTempo.top(), "拍");
    CaptionAbove(p, kCPace, kCTempo.top(), "ペース");
    CaptionAbove(p, kCTimes1, kCTempo.top(), "カウント");
    CaptionAbove(p, kCTimes0, kCTempo.top(), "回数");
    Text(p,
         QRectF(kCTimes1.right() + 1, kCTimes1.top(), kCTimes0.left() - kCTimes1.right() - 3,
                kCTimes1.height()),
         U("／"), 13, kInkDim, Qt::AlignCenter);
    Text(p, QRectF(kCTime.left() - 86, kCTime.top(), 82, kCTime.height()), U("ブロック時間"), 10,
         kInkDim, Qt::AlignRight | Qt::AlignVCenter);
    CaptionBeside(p, kCTime, "秒");
    Text(p, QRectF(180, kCTempo.top(), 40, kCTempo.height()), U("いま"), 10, kInkDim,
         Qt::AlignRight | Qt::AlignVCenter);

    // Off-beat sound and announcement switches (areas 5, 6).
    CheckBox(p, kRythmSoundChecked);
    SwitchCaption(p, kClickAreas[5], kRythmSoundChecked, "リズム音オフ");
    CheckBox(p, kPaceGuideChecked);
    SwitchCaption(p, kClickAreas[6], kPaceGuideChecked, "ペースガイドオフ");

    // Next values.
    EditPlace(p, kNTempo);
    EditPlace(p, kNRythm);
    EditPlace(p, kNTimes0);
    Outline(p, kNPace, kFrame, 2);
    p.fillRect(kNPace, kEditBox);
    CaptionAbove(p, kNTempo, kNTempo.top(), "次のテンポ");
    CaptionAbove(p, kNRythm, kNTempo.top(), "拍");
    CaptionAbove(p, kNPace, kNTempo.top(), "次のペース");
    CaptionAbove(p, kNTimes0, kNTempo.top(), "次の回数");
    CaptionBeside(p, kNTime, "秒");
    Text(p, QRectF(96, kNTempo.top(), kNTempo.left() - 104, kNTempo.height()), U("次のブロック"),
         11, kCyan, Qt::AlignRight | Qt::AlignVCenter, true);

    // Interrupt switch (area 7) with what it does.
    CheckBox(p, kWarikomiChecked);
    SwitchCaption(p, kClickAreas[7], kWarikomiChecked, "割り込み");
    Text(p, QRectF(kClickAreas[7].right() + 6, kClickAreas[7].top(), 200, kClickAreas[7].height()),
         U("ブロックの終わりで次の値へ進みます"), 10, kInkDim);

    // The custom metronome's row: file name field, total minutes, open and save (areas 8, 9).
    p.fillRect(kMetroFile.adjusted(-3, -1, 3, 1), kWell);
    p.fillRect(QRect(kTotalTime.left() - 2, kTotalTime.top() - 1, kTotalTime.width() + 22,
                     kTotalTime.height() + 2),
               kWell);
    Text(p, QRectF(kTotalTime.right() + 2, kTotalTime.top(), 16, kTotalTime.height()), U("分"), 11,
         kInkDim);
    SmallButton(p, kClickAreas[8].adjusted(1, 0, -3, 0), "呼出");
    SmallButton(p, kClickAreas[9].adjusted(3, 0, -1, 0), "保存");

    // The script list: its ground, eight row lines, column rules, the scroll bar's well and
    // the column heads under the columns.
    const int listLeft = 62, listRight = kScrollBar.left() - 4;
    const int listTop = kScrollBar.top() - 1, listBottom = kListTop + kRows * kRowPitch;
    p.fillRect(QRect(listLeft, listTop, listRight - listLeft + 1, listBottom - listTop + 1),
               kListGround);
    Outline(p, QRect(listLeft, listTop, listRight - listLeft + 1, listBottom - listTop + 1), kFrame,
            1);
    p.setPen(QPen(kRowLine, 1));
    for (int row = 0; row < kRows; ++row) {
        const int y = kListTop + row * kRowPitch + kRowPitch - 3;
        p.drawLine(kRowMarkerLeft + 14, y, listRight - 2, y);
    }
    const int rules[] = {(kListColumns[0].right() + kListColumns[1].left()) / 2 + 10,
                         (kListColumns[1].right() + kListColumns[2].left()) / 2,
                         (kListColumns[2].right() + kListColumns[3].left()) / 2,
                         (kListColumns[3].right() + kListColumns[4].left()) / 2};
    for (int x : rules) p.drawLine(x, listTop + 3, x, listBottom - 3);
    // The row marker's column, a little apart.
    p.setPen(QPen(kCyanDim, 1));
    p.drawLine(kRowMarkerLeft + 13, listTop + 3, kRowMarkerLeft + 13, listBottom - 3);
    {
        const QRect well = kScrollBar.adjusted(-1, -1, 1, 1);
        p.fillRect(well, kWell);
        Outline(p, well, kFrame, 1);
    }
    const int headTop = listBottom + 3;
    const char* heads[] = {"コマンド", "テンポ/秒", "拍", "ペース", "回数"};
    for (int c = 0; c < 5; ++c) {
        const QRect& col = kListColumns[c];
        if (c == 0)
            Text(p, QRectF(col.left(), headTop, col.width(), 15), U(heads[c]), 10, kCyan,
                 Qt::AlignLeft | Qt::AlignVCenter, true);
        else
            Text(p, QRectF(col.center().x() + 0.5 - 30, headTop, 60, 15), U(heads[c]), 10, kCyan,
                 Qt::AlignHCenter | Qt::AlignVCenter, true);
    }
    p.end();
    return img;
}

// The pace pictures: four 55 x 22 rows for one page, one, two and three lines per measure. The
// pictogram is a page of vertical lines (a Japanese book) with the lines of one measure lit.
QImage DrawPacePictures() {
    QImage img(kPaceWidth, 4 * kPaceRowHeight, QImage::Format_RGB32);
    img.fill(kEditBox);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const char* names[] = {"1頁", "1行", "2行", "3行"};
    for (int pace = 0; pace < 4; ++pace) {
        const int top = pace * kPaceRowHeight;
        // The page: 14 x 18, six vertical lines read from the right.
        const QRect page(3, top + 2, 14, 18);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(page, pace == 0 ? kCyanDim : QColor(88, 92, 98));
        p.setPen(QPen(pace == 0 ? kCyan : kInkDim, 1));
        p.drawRect(page.adjusted(0, 0, -1, -1));
        for (int line = 0; line < 5; ++line) {
            const int x = page.right() - 2 - line * 2;
            const bool lit = pace == 0 || line < pace;
            p.setPen(QPen(lit ? (pace == 0 ? kInk : kCyan) : QColor(130, 136, 142), 1));
            p.drawLine(x, page.top() + 3, x, page.bottom() - 3);
        }
        Text(p, QRectF(20, top, kPaceWidth - 21, kPaceRowHeight), U(names[pace]), 14, kInk,
             Qt::AlignCenter, true);
    }
    p.end();
    return img;
}

// A check mark in the empty box of the background.
QImage DrawCheck(int size) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(kWindowGround);
    QPainter p(&img);
    CheckBox(p, QRect(0, 0, size, size));
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath tick;
    tick.moveTo(s * 0.22, s * 0.52);
    tick.lineTo(s * 0.43, s * 0.73);
    tick.lineTo(s * 0.80, s * 0.27);
    p.setPen(QPen(kCyan, size >= 16 ? 2.4 : 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return img;
}

// The marker of the selected tool, filled, on the window's ground.
QImage DrawIndicator() {
    QImage img(14, 14, QImage::Format_RGB32);
    img.fill(kWindowGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarkerYellow.darker(110), 1));
    p.setBrush(kMarkerYellow);
    p.drawPolygon(MarkerTriangle(QRect(0, 0, 14, 14)));
    p.end();
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tools_pictures <images folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path out = argv[1];
    try {
        SaveBmp(DrawBackground(), out / "Tools-Back.bmp");
        SaveBmp(DrawPacePictures(), out / "Mtr-Pace.bmp");
        SaveBmp(DrawCheck(16), out / "Tools-Check16.bmp");
        SaveBmp(DrawCheck(13), out / "Tools-Check13.bmp");
        SaveBmp(DrawIndicator(), out / "Tools-Indi.bmp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tools_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
