// Draws the launcher's pictures into <run folder>/images: the background (with the captions and
// wells of the tool fields), the list of kinds (the source of every row of the step menu), the
// step number tiles, the selection marker, the cover of the side panel and the five buttons of
// the button bar in both states.
//
// Usage: launcher_pictures <images folder>

#include <QGuiApplication>

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/pictures/launcher_pictures.h"
#include "content/pictures/picture_style.h"
#include "content/pictures/training_pictures.h"
#include "curriculum/kind_names.h"
#include "launcher/tool_fields_layout.h"

namespace fs = std::filesystem;
using namespace picture_style;

namespace {

// The panel colour of the launcher's list and side panels (red 163, green 164, blue 252).
const QColor kPanel = kAccent;
const QColor kPanelInk{24, 28, 70};
const QColor kPanelInkDim{78, 82, 140};
const QColor kHighlight{255, 196, 84};

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString U(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void RoundedPanel(QPainter& p, const QRectF& r, const QColor& fill, const QColor& edge,
                  qreal radius = 8) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(edge, 1.5));
    p.drawPath(path);
}

// The list of kinds: one 14-pixel row per kind 1..20 and a blank 21st row for the empty slot. The
// launcher copies 13 rows of pixels from (k-1)*14+1 into the step's list and the first 12 of
// them into the full list, so each kind's badge and name sit inside those 12.
QImage DrawKindList() {
    QImage img(launcher_layout::kListWidth, 21 * 14, QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int k = 1; k <= 20; ++k) {
        const int top = (k - 1) * 14 + 1;  // first pixel row the launcher copies
        // Kind number in a small badge.
        const QRectF badge(2, top + 0.5, 17, 11);
        QPainterPath path;
        path.addRoundedRect(badge, 3, 3);
        p.fillPath(path, kPanelInk);
        p.setPen(kCaption);
        p.setFont(CaptionFont(9, true));
        p.drawText(badge, Qt::AlignCenter, QString::number(k));
        p.setPen(kPanelInk);
        p.setFont(CaptionFont(11));
        p.drawText(QRectF(23, top - 2, img.width() - 25, 14), Qt::AlignVCenter | Qt::AlignLeft,
                   U(lumetra::KindName(k)));
        // A faint rule in the gap row below.
        p.setPen(QPen(kPanel.darker(112), 1));
        p.drawLine(QPointF(22, k * 14 + 0.5), QPointF(img.width() - 3, k * 14 + 0.5));
    }
    return img;
}

// Thirty-one 26 x 26 tiles, tile n-1 showing step n.
QImage DrawStepTiles() {
    QImage img(26, 26 * 31, QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int n = 1; n <= 31; ++n) {
        const QRectF tile(1, (n - 1) * 26 + 1, 24, 24);
        QLinearGradient g(tile.topLeft(), tile.bottomLeft());
        g.setColorAt(0, kGroundLight.lighter(130));
        g.setColorAt(1, kGround);
        QPainterPath path;
        path.addRoundedRect(tile, 5, 5);
        p.fillPath(path, g);
        p.setPen(QPen(kHighlight, 1.2));
        p.drawPath(path);
        p.setPen(kCaption);
        p.setFont(CaptionFont(n < 10 ? 16 : 14, true));
        p.drawText(tile, Qt::AlignCenter, QString::number(n));
    }
    return img;
}

// The marker left of the selected row: a small arrow on the panel colour.
QImage DrawSelectedMarker() {
    QImage img(10, 12, QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(9, 6);
    arrow.lineTo(1, 11);
    arrow.closeSubpath();
    p.fillPath(arrow, kHighlight.darker(115));
    p.setPen(QPen(kPanelInk, 1));
    p.drawPath(arrow);
    return img;
}

// The cover of the side panel for kinds without display settings: a card of the display settings
// panel's shape (edge one pixel wide, 6 pixels in, radius 10), whose corners the launcher fills
// with its background.
QImage DrawNoInfoCover() {
    QImage img(launcher_layout::kSidePanelWidth, launcher_layout::kSidePanelHeight,
               QImage::Format_RGB32);
    img.fill(kPanel);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(img.rect()).adjusted(6.5, 6.5, -6.5, -6.5), 10, 10);
    p.fillPath(card, kPanel.lighter(108));
    p.setPen(QPen(kPanelInkDim, 1));
    p.drawPath(card);
    p.setPen(kPanelInk);
    p.setFont(CaptionFont(14, true));
    p.drawText(QRectF(0, 70, img.width(), 24), Qt::AlignCenter, U("表示設定"));
    p.setFont(CaptionFont(12));
    p.setPen(kPanelInkDim);
    p.drawText(QRectF(16, 104, img.width() - 32, 60),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               U("このメニューには\n表示の設定はありません。"));
    p.setFont(CaptionFont(11));
    p.drawText(QRectF(16, 176, img.width() - 32, 60),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               U("メニューをもう一度クリックすると\nトレーニング画面が開きます。"));
    return img;
}

QRectF BoxOf(const lumetra::tool_fields_layout::Box& b) {
    return QRectF(b.left, b.top, b.width, b.height);
}

// The captions of the tool fields and the wells their values show in; the launcher lays its
// controls over them from the same table.
void DrawToolArea(QPainter& p) {
    namespace tf = lumetra::tool_fields_layout;
    const QColor well(tf::kWellRed, tf::kWellGreen, tf::kWellBlue);
    const QColor wellEdge = kAccent.darker(150);

    // Tool captions, under the click areas that choose them.
    p.setFont(CaptionFont(12));
    p.setPen(kCaption);
    const struct {
        tf::Box box;
        const char* caption;
    } tools[] = {{tf::kStopwatchButton, "ストップウォッチ"},
                 {tf::kTimerButton, "タイマー"},
                 {tf::kMetronomeButton, "メトロノーム"},
                 {tf::kCustomButton, "カスタムメトロノーム"}};
    for (const auto& t : tools)
        p.drawText(BoxOf(t.box), Qt::AlignVCenter | Qt::AlignLeft, U(t.caption));

    // Wells, one pixel wider than the control each one holds.
    for (const tf::Box& b : {tf::kStopwatch, tf::kTimer, tf::kGauge, tf::kBlockTime, tf::kTempo,
                             tf::kRhythm, tf::kTimes, tf::kPace, tf::kCounter, tf::kScriptName}) {
        RoundedPanel(p, BoxOf(b).adjusted(-1.5, -1.5, 1.5, 1.5), well, wellEdge, 3);
    }
    // The pace unit is clicked: its well has the accent edge of a button.
    RoundedPanel(p, BoxOf(tf::kPace).adjusted(-1.5, -1.5, 1.5, 1.5), well, kAccent, 4);

    // Units and the captions of the metronome's values.
    p.setFont(CaptionFont(11));
    p.setPen(kCaptionDim);
    p.drawText(BoxOf(tf::kTimerUnit), Qt::AlignCenter, U("秒"));
    p.drawText(BoxOf(tf::kBlockTimeCaption), Qt::AlignVCenter | Qt::AlignRight, U("時間"));
    p.drawText(BoxOf(tf::kBlockTimeUnit), Qt::AlignCenter, U("秒"));
    p.setFont(CaptionFont(9));
    const struct {
        tf::Box box;
        const char* caption;
    } values[] = {{tf::kTempo, "テンポ"},
                  {tf::kRhythm, "拍子"},
                  {tf::kTimes, "小節"},
                  {tf::kPace, "ペース"},
                  {tf::kCounter, "カウント"}};
    for (const auto& v : values) {
        const QRectF over(v.box.left - 8, tf::kValueCaptionTop, v.box.width + 16,
                          tf::kValueCaptionHeight);
        p.drawText(over, Qt::AlignCenter, U(v.caption));
    }

    // The box of the custom metronome's check mark.
    QPainterPath box;
    box.addRoundedRect(BoxOf(tf::kCheck).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.fillPath(box, well);
    p.setPen(QPen(kCaptionDim, 1));
    p.drawPath(box);

    // Rules between the timer, the metronome and the custom metronome.
    p.setPen(QPen(kAccent.darker(170), 1));
    p.drawLine(QPointF(225, tf::kDividerTop + 0.5), QPointF(441, tf::kDividerTop + 0.5));
    p.drawLine(QPointF(225, tf::kCustomButton.top - 5.5),
               QPointF(441, tf::kCustomButton.top - 5.5));

    p.setPen(kCaptionDim);
    p.setFont(CaptionFont(10));
    p.drawText(BoxOf(tf::kHint), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               U("スクリプトのトレーニングは\nスタートでメトロノームと一緒に始まります。"));
}

// The 640 x 386 background.
QImage DrawBackground() {
    using namespace launcher_layout;
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0, kGroundLight);
    ground.setColorAt(1, kGround);
    p.fillRect(img.rect(), ground);
    // Outer frame of the borderless window.
    p.setPen(QPen(kAccent, 2));
    p.drawRoundedRect(QRectF(img.rect()).adjusted(1, 1, -1, -1), 10, 10);

    // Title bar (the drag handle at (16,16) 401 x 33).
    const QRectF title(16, 16, 401, 33);
    RoundedPanel(p, title, kGround.lighter(120), kAccent.darker(130), 6);
    p.setPen(kCaption);
    p.setFont(CaptionFont(18, true));
    p.drawText(title.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "Lumetra in 30days");
    p.setFont(CaptionFont(11));
    p.setPen(kCaptionDim);
    p.drawText(title.adjusted(0, 0, -12, 0), Qt::AlignVCenter | Qt::AlignRight,
               U("30日間の速読トレーニング"));

    // The list card: step number, sections A, B, C.
    const QRectF card(32, 58, 176, 258);
    RoundedPanel(p, card, kPanel, kCaption, 8);
    p.setPen(kPanelInk);
    p.setFont(CaptionFont(12, true));
    p.drawText(QRectF(38, 65, 36, 26), Qt::AlignVCenter | Qt::AlignRight, "STEP");
    p.setFont(CaptionFont(12, true));
    p.drawText(QRectF(106, 65, 100, 26), Qt::AlignVCenter | Qt::AlignLeft, U("日目のメニュー"));
    const struct {
        int top;
        const char* letter;
        const char* caption;
    } headers[] = {
        {kSectionATop - 13, "A", "メイントレーニング"},
        {kSectionBTop - 13, "B", "目と視野のトレーニング"},
        {kSectionCTop - 13, "C", "脳力・聴く力"},
    };
    for (const auto& h : headers) {
        const QRectF badge(kListLeft, h.top + 1, 11, 11);
        QPainterPath path;
        path.addEllipse(badge);
        p.fillPath(path, kPanelInk);
        p.setPen(kCaption);
        p.setFont(CaptionFont(8, true));
        p.drawText(badge, Qt::AlignCenter, h.letter);
        p.setPen(kPanelInkDim);
        p.setFont(CaptionFont(9));
        p.drawText(QRectF(kListLeft + 15, h.top, 130, 13), Qt::AlignVCenter | Qt::AlignLeft,
                   U(h.caption));
    }

    // The side area at (213,59): the tool fields of the scripted kinds show here when neither
    // side panel covers it.
    const QRectF side(kSidePanelLeft, kSidePanelTop, kSidePanelWidth, kSidePanelHeight);
    RoundedPanel(p, side.adjusted(1, 1, -1, -1), kGround.lighter(125), kAccent.darker(120), 8);
    p.setPen(kCaption);
    p.setFont(CaptionFont(13, true));
    p.drawText(QRectF(side.left() + 12, side.top() + 8, 200, 22), Qt::AlignVCenter,
               U("ツール設定"));
    DrawToolArea(p);

    // The button column: a recessed strip of the plain ground, which the button pictures'
    // corners are drawn on.
    RoundedPanel(p, QRectF(460, 54, 168, 262), kGround, kGroundLight.lighter(150), 10);

    // Hint line and the logo area at (456,336) 169 x 33.
    p.setPen(kCaptionDim);
    p.setFont(CaptionFont(11));
    p.drawText(QRectF(32, 326, 410, 18), Qt::AlignVCenter | Qt::AlignLeft,
               U("取り組みたいメニューをクリックしてください。"));
    p.drawText(QRectF(32, 346, 410, 18), Qt::AlignVCenter | Qt::AlignLeft,
               U("もう一度クリックでトレーニング画面、Shift+クリックで種目の変更。"));
    const QRectF logo(456, 336, 169, 33);
    p.setPen(kAccent);
    p.setFont(CaptionFont(15, true));
    p.drawText(logo, Qt::AlignCenter, "Lumetra");
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: launcher_pictures <images folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const fs::path out = argv[1];
    try {
        SaveBmp(DrawBackground(), out / "TopWindow.bmp");
        SaveBmp(DrawKindList(), out / "TrnList.bmp");
        SaveBmp(DrawStepTiles(), out / "StepNum.bmp");
        SaveBmp(DrawSelectedMarker(), out / "TopWindow-Selected.bmp");
        SaveBmp(DrawNoInfoCover(), out / "TopWindow-NoInfo.bmp");
        for (const auto& b : {launcher_layout::kButtons[0], launcher_layout::kButtons[1],
                              launcher_layout::kButtons[2], launcher_layout::kButtons[3],
                              launcher_layout::kButtons[4], launcher_layout::kGuideButton}) {
            const QSize size(b.width, b.height);
            const QString caption = U(b.caption);
            SaveBmp(DrawButton(size, caption, ButtonState::Released),
                    out / (std::string(b.picture) + ".bmp"));
            SaveBmp(DrawPressedButton(size, caption), out / (std::string(b.picture) + "-ON.bmp"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "launcher_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
