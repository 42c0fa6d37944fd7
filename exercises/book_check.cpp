/*
 * Runs the modal dialog that takes a reader's figures at a measuring point, turns them into speeds
 * and logs them. Opening calls FormShow, which reads the mode and fills and enables the boxes;
 * Opened then sets the focus. While the dialog is open, eventFilter screens key presses and hands
 * key releases to the box handlers, which update BookCheckState or UserData at once. CloseWithOk
 * stores the chase result or the ratings, and FormClose then counts the closing and calls
 * WriteBookLog when a line is due. The counters in BookCheckState carry a chase series from one
 * dialog to the next.
 */
#include "exercises/book_check.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

#include "app/settings/settings.h"
#include "content/pictures/book_input_pictures.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/training_entry.h"
#include "curriculum/user_data.h"
#include "engine/peer_slots.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace lumetra {

BookCheckRecord BookCheckState;
std::function<void(TBookInputWindow& dialog)> BookCheckOpened;

namespace {

constexpr const char* kBackgroundFile = "images\\BookInput.bmp";
constexpr int32_t kClickEffect = 10;

// The texts edtMITSUDO accepts; position mod 4 gives the density 6..9.
constexpr std::array<const char*, 12> kDensityInputs = {"0.6", "0.7", "0.8", "0.9", "6",  "7",
                                                        "8",   "9",   ".6",  ".7",  ".8", ".9"};

// Figures at the ends of the book format's cursor keys.
constexpr int32_t kLeastPerLine = 6, kMostPerLine = 60;
constexpr int32_t kLeastDensity = 6, kMostDensity = 9;
// This figure and the next are used when edtJISU or edtGYOSU holds text that is no whole number.
constexpr int32_t kCharsPerLineOtherwise = 42;
constexpr int32_t kLinesPerPageOtherwise = 16;

// The whole number a box holds (spaces around it and a leading "+" allowed), if it holds one.
std::optional<int32_t> NumberOf(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes a minus but no plus, so the plus is stepped over: "+12" gives 12.
    if (first != last && *first == '+') ++first;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text has to be used up: "12a" stops early and 3000000000 is out of range, so both
    // give no value instead of a partial or wrapped one.
    if (first == last || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

int32_t NumberOr(const QString& text, int32_t otherwise) {
    return NumberOf(text).value_or(otherwise);
}

// Arithmetic that stops at the ends of the range instead of wrapping: a box may hold any number.
int64_t Times(int64_t a, int64_t b) {
    int64_t r = 0;
    // A product with a factor of 0 cannot overflow, so the two signs alone tell which end was
    // passed.
    if (__builtin_mul_overflow(a, b, &r))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                                  : std::numeric_limits<int64_t>::max();
    return r;
}

int64_t Plus(int64_t a, int64_t b) {
    int64_t r = 0;
    // A sum overflows only when both terms have the same sign, so the sign of a is enough.
    if (__builtin_add_overflow(a, b, &r))
        return a < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
}

int32_t ToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void SetTextIfChanged(QLineEdit* box, const QString& text) {
    // Rewriting the same text would move the cursor while the learner types.
    if (box->text() != text) box->setText(text);
}

QString NumberText(int32_t v) {
    return QString::number(v);
}

std::string Format(const char* utf8Pattern, auto... args) {
    char buffer[512];
    // snprintf returns the length the full text would have had, so the result is cut to the 511
    // bytes that fit beside the ending zero.
    const int n = std::snprintf(buffer, sizeof buffer, utf8Pattern, args...);
    if (n < 0) return {};
    return std::string(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
}

std::string TodayText() {
    // The time comes from the host, so a simulated host also sets the date in the log.
    const std::time_t now = static_cast<std::time_t>(host().NowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    return Format("%04d/%02d/%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

const char* MarkOf(int32_t rating) {
    // The rating indexes a table of four: -1 gives the first mark and 9 the last.
    return RatingMarks()[static_cast<size_t>(std::clamp(rating, 0, 3))];
}

QFont BoxFont(int pixelSize) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace

// ---- figures and log

void ResetBookCheck() {
    // The comprehension and the ratings are cleared neither here nor in ResetBookCheckFigures, so
    // FormShow offers the last ones again.
    BookCheckState.chaseResults.fill(0);
    BookCheckState.openCount.fill(0);
}

void ResetBookCheckFigures() {
    BookCheckState.pages = 0;
    BookCheckState.lines = 0;
    BookCheckState.charsPerMinute = 0;
}

void InstallBookCheckSlots() {
    CurriculumSlots.ResetBookCheckFigures = [] { ResetBookCheckFigures(); };
}

const std::array<const char*, 4>& RatingMarks() {
    static const std::array<const char*, 4> marks = {"◎", "○", "△", "×"};
    return marks;
}

QString DensityText(int32_t density) {
    if (density >= kLeastDensity && density <= kMostDensity)
        return QStringLiteral("0.%1").arg(density);
    // Widened first, so that negating the lowest 32-bit value does not overflow. The sign is
    // written apart because -3 / 10 is 0 and would lose it: -3 gives "-0.3" and 12 gives "1.2".
    const int64_t d = density;
    const int64_t magnitude = d < 0 ? -d : d;
    return QStringLiteral("%1%2.%3")
        .arg(d < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

int32_t BookCharsPerMinute(int32_t pages, int32_t lines, int32_t charsPerLine, int32_t linesPerPage,
                           int32_t density, int32_t seconds) {
    if (seconds <= 0) return 0;
    // Example: 10 pages and 5 lines of 42 characters, 16 lines a page, density 7, 120 seconds. A
    // page is 4704 / 10 = 470, the lines are 1470 / 10 = 147, together 4847 characters; 4847 * 60
    // / 120 = 2423, which is returned as 2400. Changing where the divisions truncate changes the
    // results.
    const int64_t perPage = Times(Times(charsPerLine, linesPerPage), density) / 10;
    const int64_t extra = Times(Times(lines, charsPerLine), density) / 10;
    const int64_t chars = Plus(Times(pages, perPage), extra);
    const int64_t perMinute = Times(chars, 60) / seconds;
    // Held to 32 bits before the rounding, so even the upper end comes out as a multiple of 50:
    // 2147483647 becomes 2147483600.
    const int32_t held = ToInt32(perMinute);
    return held / 50 * 50;
}

int32_t ChaseCharsPerMinute(int32_t chars, int32_t seconds) {
    if (seconds <= 0) return 0;
    // Not rounded to 50 as a book speed is: 310 characters in 40 seconds give 465.
    return ToInt32(Times(chars, 60) / seconds);
}

QString SpeedText(int32_t charsPerMinute) {
    if (charsPerMinute < 1000) return QString::number(charsPerMinute);
    // The rest is padded to three digits, so 2050 reads "2,050" and not "2,50".
    return QStringLiteral("%1,%2")
        .arg(charsPerMinute / 1000)
        .arg(charsPerMinute % 1000, 3, 10, QLatin1Char('0'));
}

bool WriteBookLog(int32_t mode, int32_t seconds) {
    BookCheckRecord& st = BookCheckState;
    // Cleared before anything can fail, so a failed write also starts a new count. The modes
    // restart together: a book or rating line logged between two chase readings sends the next
    // chase result back to slot 0.
    st.openCount.fill(0);

    std::string line;
    switch (mode) {
        case kBookModeChase:
            line = Format("追跡 >> %d\t%d\t%d\t%d\t%d", st.chaseResults[0], st.chaseResults[1],
                          st.chaseResults[2], st.chaseResults[3], st.chaseResults[4]);
            break;
        case kBookModeBook:
            line = Format("読書［測定：%03d s］ >> %d 文字/分［%d％］", seconds, st.charsPerMinute,
                          st.comprehension);
            break;
        case kBookModeRating:
            line = Format("入力レベル >> 読む：%s　分かる：%s　感じる：%s", MarkOf(st.ratings[0]),
                          MarkOf(st.ratings[1]), MarkOf(st.ratings[2]));
            break;
        default:
            return false;
    }
    // The line is joined in UTF-8 and converted as a whole. The position is logged one higher than
    // MenuPosition holds it: step 3 with MenuPosition 4 becomes Step03-05.
    const std::string text = sjis::FromUtf8(Format("%s\tStep%02d-%02d\t", TodayText().c_str(),
                                                   UserData.UD_STEP, MenuPosition + 1) +
                                            line) +
                             "\r\n";

    // With no file name the stream is never opened, yet it still tests as good. The write then
    // fails and sets its error state, so this case ends in the same warning as a file that cannot
    // be opened.
    std::ofstream out;
    if (!UserRecordFile.empty())
        out.open(paths::Resolve(UserRecordFile), std::ios::binary | std::ios::app);
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushed before the test below, because a write error may show only when the buffer goes
        // out.
        out.flush();
    }
    if (!out) {
        host().MessageBox("ログファイルへの保存に失敗しました。", "確認", MsgIcon::Warning,
                          MsgButtons::Ok);
        return false;
    }
    return true;
}

// ---- the dialog

TBookInputWindow::TBookInputWindow(TrainingEntry& entry, const QRect& ownerGeometry)
    : FramelessDialog(nullptr, "BookInputWindow", QSize(kWidth, kHeight), Qt::WindowStaysOnTopHint),
      entry_(entry),
      ownerGeometry_(ownerGeometry) {
    using namespace picture_style;
    using namespace book_input_layout;
    // The constructor only builds the controls; their values and enabled states wait for FormShow,
    // which reads the mode at opening.
    setWindowTitle(QString::fromUtf8("読書スピードチェック"));
    SetDraggable(true);

    const QString boxStyle = QStringLiteral(
        "QLineEdit { background: white; color: navy; border: none; padding: 0 2px; }"
        "QLineEdit:disabled { background: #c4c6d8; color: #6c6e86; }");
    const auto makeBox = [&](const char* name, const QRect& place, bool digitsOnly) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setGeometry(place);
        box->setFont(BoxFont(15));
        box->setStyleSheet(boxStyle);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Keeps composed input out, so digits arrive as the plain key presses that eventFilter
        // checks.
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Read back by IsDigitsOnly. The density box must not be marked, since its text needs a
        // point.
        box->setProperty("digitsOnly", digitsOnly);
        WatchKeys(box);
        return box;
    };
    edtJISU = makeBox("edtJISU", kJisuRect, false);
    edtGYOSU = makeBox("edtGYOSU", kGyosuRect, false);
    edtMITSUDO = makeBox("edtMITSUDO", kMitsudoRect, false);
    edtPAGES = makeBox("edtPAGES", kPagesRect, true);
    edtLINES = makeBox("edtLINES", kLinesRect, true);
    edtRikai = makeBox("edtRikai", kRikaiRect, true);
    edtChase = makeBox("edtChase", kChaseRect, true);

    // Navy on a light field, so the figure reads on the dark picture.
    lblMOJISUperMIN = new QLabel(this);
    lblMOJISUperMIN->setObjectName("lblMOJISUperMIN");
    lblMOJISUperMIN->setGeometry(kSpeedRect);
    lblMOJISUperMIN->setFont(BoxFont(16));
    lblMOJISUperMIN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMOJISUperMIN->setStyleSheet(
        QStringLiteral("QLabel { background: #eef0ff; color: navy; padding: 0 3px; }"));

    const auto makeList = [&](const char* name, const QRect& place) {
        auto* list = new QComboBox(this);
        list->setObjectName(name);
        list->setGeometry(place);
        QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
        f.setPixelSize(15);
        list->setFont(f);
        for (const char* mark : RatingMarks()) list->addItem(QString::fromUtf8(mark));
        QPalette pal = list->palette();
        pal.setColor(QPalette::Button, Qt::white);
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        pal.setColor(QPalette::Text, QColor(0, 0, 128));
        list->setPalette(pal);
        WatchKeys(list);
        return list;
    };
    cbYomu = makeList("cbYomu", kYomuRect);
    cbWakaru = makeList("cbWakaru", kWakaruRect);
    cbKanjiru = makeList("cbKanjiru", kKanjiruRect);

    const QPixmap marker = QPixmap::fromImage(DrawBookMarker());
    const auto makeMarker = [&](const char* name, int top) {
        auto* m = new QLabel(this);
        m->setObjectName(name);
        m->setPixmap(marker);
        m->setGeometry(kMarkerLeft, top, kMarkerSize, kMarkerSize);
        m->setAttribute(Qt::WA_TranslucentBackground);
        return m;
    };
    // This marker stays beside the book format, while FormShow moves IndiKind to the group of the
    // mode.
    IndiBookData = makeMarker("IndiBookData", kFormatMarkerTop);
    IndiKind = makeMarker("IndiKind", kReadMarkerTop);
}

TBookInputWindow::~TBookInputWindow() = default;

void TBookInputWindow::FormShow() {
    using namespace picture_style;
    using namespace book_input_layout;
    // Read first: the enabling below, ShowSpeed, CloseWithOk and FormClose all go by this copy and
    // not by param1.
    mode_ = entry_.param(1);
    BookCheckRecord& st = BookCheckState;

    ShowBackground(paths::Join(StartFolder, kBackgroundFile),
                   QPixmap::fromImage(DrawBookInputBackground()));

    // The handlers hang on key releases, so filling the boxes here runs none of them and changes
    // no stored figure.
    edtJISU->setText(NumberText(UserData.UD_BKJS));
    edtGYOSU->setText(NumberText(UserData.UD_BKGY));
    edtMITSUDO->setText(DensityText(UserData.UD_BKDN));
    edtChase->setText(QStringLiteral("0"));
    edtPAGES->setText(NumberText(st.pages));
    edtLINES->setText(NumberText(st.lines));
    edtRikai->setText(NumberText(st.comprehension));
    cbYomu->setCurrentIndex(std::clamp(st.ratings[0], 0, 3));
    cbWakaru->setCurrentIndex(std::clamp(st.ratings[1], 0, 3));
    cbKanjiru->setCurrentIndex(std::clamp(st.ratings[2], 0, 3));

    // Without a measuring time there is no speed to keep.
    if (mode_ == kBookModeBook && entry_.param(2) <= 0) st.charsPerMinute = 0;

    const bool chase = mode_ == kBookModeChase;
    const bool book = mode_ == kBookModeBook;
    const bool rating = mode_ == kBookModeRating;
    // At most one group is enabled. A mode outside the three leaves every box and list disabled
    // and both markers hidden.
    IndiBookData->setVisible(book);
    IndiKind->setVisible(chase || book || rating);
    IndiKind->move(kMarkerLeft, chase ? kChaseMarkerTop : book ? kReadMarkerTop : kRatingMarkerTop);
    edtChase->setEnabled(chase);
    for (QLineEdit* box : {edtJISU, edtGYOSU, edtMITSUDO, edtPAGES, edtLINES, edtRikai})
        box->setEnabled(book);
    for (QComboBox* list : {cbYomu, cbWakaru, cbKanjiru}) list->setEnabled(rating);

    ShowSpeed();
}

void TBookInputWindow::ShowSpeed() {
    // The dashes cover the chase and rating modes too, so a chase result is stored without being
    // shown.
    if (mode_ == kBookModeBook && entry_.param(2) > 0)
        lblMOJISUperMIN->setText(SpeedText(BookCheckState.charsPerMinute));
    else
        lblMOJISUperMIN->setText(QStringLiteral("---"));
}

// Called by the pages and lines handlers. It takes pages and lines from the boxes, where
// unreadable text counts as 0, but the book format from UserData, so a format change counts only
// once its handler has stored it.
void TBookInputWindow::ComputeSpeed() {
    BookCheckRecord& st = BookCheckState;
    const int32_t pages = NumberOr(edtPAGES->text(), 0);
    const int32_t lines = NumberOr(edtLINES->text(), 0);
    st.charsPerMinute = BookCharsPerMinute(pages, lines, UserData.UD_BKJS, UserData.UD_BKGY,
                                           UserData.UD_BKDN, entry_.param(2));
    ShowSpeed();
    st.comprehension = NumberOr(edtRikai->text(), 0);
}

void TBookInputWindow::edtPAGESKeyUp() {
    // An emptied box leaves the last figures standing while the learner retypes.
    if (edtPAGES->text().isEmpty()) return;
    BookCheckState.pages = NumberOr(edtPAGES->text(), 0);
    ComputeSpeed();
}

void TBookInputWindow::edtLINESKeyUp() {
    if (edtLINES->text().isEmpty()) return;
    int32_t& lines = BookCheckState.lines;
    lines = NumberOr(edtLINES->text(), 0);
    // With 16 lines a page, 15 stays and 16 or 20 becomes 15. The box has to be rewritten before
    // ComputeSpeed, which reads the box and not BookCheckState.
    if (lines >= UserData.UD_BKGY) {
        // The lines of a page that was not read to its end.
        lines = ToInt32(static_cast<int64_t>(UserData.UD_BKGY) - 1);
        SetTextIfChanged(edtLINES, NumberText(lines));
    }
    ComputeSpeed();
}

void TBookInputWindow::edtRikaiKeyUp() {
    // Unlike the pages and lines, an empty box counts as 0 here.
    BookCheckState.comprehension = NumberOr(edtRikai->text(), 0);
}

void TBookInputWindow::edtJISUKeyUp(int key) {
    if (edtJISU->text().isEmpty()) return;
    // The limits 6 and 60 bind only the cursor keys: 60 stays on Up, but a typed 70 is stored as
    // it is. A clamp on typed figures would turn the 4 typed on the way to 42 into a 6.
    int32_t v = NumberOr(edtJISU->text(), kCharsPerLineOtherwise);
    if (key == Qt::Key_Up && v < kMostPerLine) ++v;
    if (key == Qt::Key_Down && v > kLeastPerLine) --v;
    UserData.UD_BKJS = v;
    SetTextIfChanged(edtJISU, NumberText(v));
    // Shows the stored speed again; the new format enters it at the next ComputeSpeed.
    ShowSpeed();
}

// Works as edtJISUKeyUp does, with 16 for unreadable text. The figure stored here is also the
// limit that edtLINESKeyUp checks against.
void TBookInputWindow::edtGYOSUKeyUp(int key) {
    if (edtGYOSU->text().isEmpty()) return;
    int32_t v = NumberOr(edtGYOSU->text(), kLinesPerPageOtherwise);
    if (key == Qt::Key_Up && v < kMostPerLine) ++v;
    if (key == Qt::Key_Down && v > kLeastPerLine) --v;
    UserData.UD_BKGY = v;
    SetTextIfChanged(edtGYOSU, NumberText(v));
    ShowSpeed();
}

void TBookInputWindow::edtMITSUDOKeyUp(int key) {
    const QString text = edtMITSUDO->text();
    if (text.isEmpty()) return;
    // A reference into UserData, so each assignment below changes the stored format at once.
    int32_t& density = UserData.UD_BKDN;
    const auto match = std::find_if(kDensityInputs.begin(), kDensityInputs.end(),
                                    [&](const char* t) { return text == QLatin1String(t); });
    // Text on its way to a density, such as "0.", matches nothing and is left alone, with the old
    // figure kept. A match is stored and spelled out: ".7" stands at index 9, 9 mod 4 is 1, so the
    // density becomes 7 and the box shows "0.7".
    if (match != kDensityInputs.end()) {
        density = kLeastDensity + static_cast<int32_t>(match - kDensityInputs.begin()) % 4;
        SetTextIfChanged(edtMITSUDO, DensityText(density));
    }
    // The cursor keys step from the figure just matched: "0.8" with Up gives 8, then 9 and "0.9".
    // Comparing with the earlier figure keeps other keys from overwriting half-typed text.
    const int32_t before = density;
    if (key == Qt::Key_Up && density < kMostDensity) ++density;
    if (key == Qt::Key_Down && density > kLeastDensity) --density;
    if (density != before) SetTextIfChanged(edtMITSUDO, DensityText(density));
    ShowSpeed();
}

void TBookInputWindow::CloseWithOk() {
    // A second call, such as a close request after Enter, must not store or finish again.
    if (Finished()) return;
    BookCheckRecord& st = BookCheckState;
    if (mode_ == kBookModeChase) {
        // The number of chase closings so far is the slot of this result. FormClose raises it
        // afterwards, so the first reading goes to slot 0 and the fifth to slot 4.
        const int32_t at = st.openCount[0];
        if (at >= 0 && at < kChaseMeasurements)
            st.chaseResults[static_cast<size_t>(at)] =
                ChaseCharsPerMinute(NumberOr(edtChase->text(), 0), entry_.param(2));
    } else if (mode_ == kBookModeRating) {
        st.ratings = {cbYomu->currentIndex(), cbWakaru->currentIndex(), cbKanjiru->currentIndex()};
        // A list without a choice reports -1, which is stored as 0.
        for (int32_t& r : st.ratings) r = std::clamp(r, 0, 3);
    }
    // Book mode has no branch above because its key handlers have stored the figures already.
    Finish(ModalResult::Ok);
}

void TBookInputWindow::FormClose() {
    // The mode indexes openCount, so a value outside 0..2 ends here with nothing counted or
    // logged.
    if (mode_ < kBookModeChase || mode_ > kBookModeRating) return;
    int32_t& count = BookCheckState.openCount[static_cast<size_t>(mode_)];
    ++count;
    // A chase line waits for the fifth result. WriteBookLog sets the counters back to 0, which
    // also changes count, a reference into them.
    if (mode_ != kBookModeChase || count >= kChaseMeasurements)
        WriteBookLog(mode_, entry_.param(2));
}

void TBookInputWindow::Opening() {
    FormShow();
    // An empty owner rectangle is not valid; the dialog then goes to the middle of the primary
    // screen's available area.
    if (ownerGeometry_.isValid()) {
        move(ownerGeometry_.x() + (ownerGeometry_.width() - kWidth) / 2,
             ownerGeometry_.y() + (ownerGeometry_.height() - kHeight) / 2);
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
    }
}

void TBookInputWindow::Opened() {
    QLineEdit* box = mode_ == kBookModeChase  ? edtChase
                     : mode_ == kBookModeBook ? edtPAGES
                                              : nullptr;
    if (box) {
        box->setFocus(Qt::OtherFocusReason);
        // With the old figure selected, the first digit typed replaces it.
        box->selectAll();
    } else if (mode_ == kBookModeRating) {
        cbYomu->setFocus(Qt::OtherFocusReason);
    }
    // Called last, so an observer finds the boxes filled and the focus set.
    if (BookCheckOpened) BookCheckOpened(*this);
}

void TBookInputWindow::Closed() {
    FormClose();
}

// A control without the property, such as a rating list, gives an invalid value that reads as
// false.
bool TBookInputWindow::IsDigitsOnly(const QObject* box) const {
    return box->property("digitsOnly").toBool();
}

// Returning true swallows an event, false lets the control have it. Presses are screened before
// the text changes; the handlers wait for the release, when the box already holds the new text.
bool TBookInputWindow::eventFilter(QObject* watched, QEvent* event) {
    if (FramelessDialog::eventFilter(watched, event)) return true;  // Enter and Escape
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!IsDigitsOnly(watched)) return false;
        const QString t = k->text();
        // A digit with Ctrl or Alt is no plain typing and falls through to the switch, which drops
        // it.
        if (t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9') &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        switch (k->key()) {
            // Editing and moving: no characters, so the box keeps them.
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
                return false;
            // Drops letters and signs, and also shortcuts such as Ctrl+V, whose key is V.
            default:
                return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        // After Enter or Escape the dialog is closing: a key let go now edits nothing.
        if (Finished()) return false;
        // A held key can send repeated releases. Only the cursor keys act on them, so holding an
        // arrow keeps stepping a format figure.
        if (k->isAutoRepeat() && k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) return false;
        if (watched == edtPAGES) edtPAGESKeyUp();
        if (watched == edtLINES) edtLINESKeyUp();
        if (watched == edtRikai) edtRikaiKeyUp();
        if (watched == edtJISU) edtJISUKeyUp(k->key());
        if (watched == edtGYOSU) edtGYOSUKeyUp(k->key());
        if (watched == edtMITSUDO) edtMITSUDOKeyUp(k->key());
        return false;
    }
    return false;
}

void TBookInputWindow::closeEvent(QCloseEvent* event) {
    // Closed by the desktop: as Escape, so the figures and the log stay in step.
    if (!Finished()) {
        CloseWithOk();
        // CloseWithOk has already ended the dialog through Finish, so the desktop's own close is
        // turned down.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TBookInputWindow::PicturePressed(const QPoint&) {
    PlayEffectSlot(kClickEffect);
    return false;  // the picture drags the window
}

void RunBookCheckDialog(const QRect& launcherGeometry) {
    // The window keeps a reference to the entry, which therefore has to outlive it.
    auto dialog = std::make_unique<TBookInputWindow>(CurrentEntry(), launcherGeometry);
    dialog->ShowModal();
}

}  // namespace lumetra
