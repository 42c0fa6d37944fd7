#include "exercises/kimorimi.h"

#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cstdio>

#include "app/settings/settings.h"
#include "content/pictures/kimorimi_pictures.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/timing/random_numbers.h"
#include "engine/timing/timing.h"
#include "exercises/levels.h"
#include "platform/file_read.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"

namespace lumetra {

KimorimiState Kimorimi;
std::function<void(TKimorimiWindow& dialog)> AnswerDialogOpened;

namespace {

constexpr KimorimiLevelRow kLevelTable[31] = {
    {3, 0, 1000},                                            // 0: unused
    {3, 0, 1000}, {3, 0, 700},  {3, 0, 500},  {3, 0, 300},   // 1-4
    {4, 1, 1000}, {4, 1, 700},  {4, 1, 500},  {4, 1, 300},   // 5-8
    {5, 2, 1000}, {5, 2, 700},  {5, 2, 500},  {5, 2, 300},   // 9-12
    {6, 3, 1000}, {6, 3, 700},  {6, 3, 500},  {6, 3, 300},   // 13-16
    {7, 4, 1000}, {7, 4, 700},  {7, 4, 500},  {7, 4, 300},   // 17-20
    {8, 5, 1000}, {8, 5, 800},  {8, 5, 600},                 // 21-23
    {8, 6, 400},  {8, 6, 300},  {8, 6, 200},                 // 24-26
    {10, 7, 600}, {10, 7, 400}, {10, 7, 300}, {10, 7, 150},  // 27-30
};

QFont DisplayFont(int pixels) {
    const std::string face = UserData.UD_FONT.empty() ? DefaultFontName() : UserData.UD_FONT;
    QFont f(QString::fromStdString(sjis::ToUtf8(face)));
    f.setPixelSize(pixels);
    // Dots are read from the rendering, so it stays crisp.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The baseline that puts a full-width character's em square of `pixels` at the top of its cell:
// Japanese faces sit their ideographic em box 88 % above the baseline, whatever their line
// spacing, so the glyph fills the cell like the fixed cells of a bitmap face.
int EmBaseline(int pixels) {
    return (pixels * 88 + 50) / 100;
}

// Character k (two bytes) of a Shift-JIS line, or empty past its end.
std::string CharAt(const std::string& line, int32_t k) {
    const size_t at = static_cast<size_t>(k) * 2;
    if (at + 2 > line.size()) return {};
    return line.substr(at, 2);
}

void CountIn() {
    if (PeerSlots.StartSignal) {
        PeerSlots.StartSignal();
    } else {
        PlayEffectSlot(1);
        PumpWait(4500);
    }
}

template <typename... Args>
std::string Format(const char* pattern, Args... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

void ShowPicture(int32_t k) {
    {
        QPainter p(&ScreenImage);
        p.drawImage((ScreenWidth - kKimorimiPicture) / 2, (ScreenHeight - kKimorimiPicture) / 2,
                    Kimorimi.pictures[static_cast<size_t>(k)]);
    }
    RepaintScreen();
}

}  // namespace

KimorimiLevelRow KimorimiLevel(int32_t level) {
    return kLevelTable[std::clamp(level, 1, 30)];
}

void RenderDotCharacter(QImage& picture, QImage& scratch, const std::string& big,
                        const std::string& small) {
    {
        QPainter s(&scratch);
        s.fillRect(0, 0, kKimorimiDots, kKimorimiDots, Qt::black);
        s.setFont(DisplayFont(kKimorimiDots));
        s.setPen(Qt::white);
        s.drawText(QPoint(0, EmBaseline(kKimorimiDots)), QString::fromStdString(sjis::ToUtf8(big)));
    }
    // Only the small characters are drawn, in the learner's text colour: the screen's own
    // background shows between them, whatever its colour.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setFont(DisplayFont(kKimorimiDotPitch));
    const uint32_t ink = UserData.UD_FCOL;
    p.setPen(QColor(ink & 0xFF, (ink >> 8) & 0xFF, (ink >> 16) & 0xFF));
    const QString dot = QString::fromStdString(sjis::ToUtf8(small));
    for (int n = 0; n < kKimorimiDots; ++n)
        for (int m = 0; m < kKimorimiDots; ++m)
            if ((scratch.pixel(m, n) & 0xFFFFFFu) != 0)
                p.drawText(QPoint(kKimorimiDotPitch * m,
                                  kKimorimiDotPitch * n + EmBaseline(kKimorimiDotPitch)),
                           dot);
}

void KimorimiStart() {
    fonts::InstallFontSubstitutions();
    for (QImage& picture : Kimorimi.pictures) {
        picture = QImage(kKimorimiPicture, kKimorimiPicture, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    Kimorimi.scratch = QImage(std::max(ScreenWidth, kKimorimiDots),
                              std::max(ScreenHeight, kKimorimiDots), QImage::Format_RGB32);
    Kimorimi.scratch.fill(Qt::black);
    Kimorimi.correctCount = 0;
    Kimorimi.asked = 0;
    ShowScreen(1);
    ShowBrainMessage(0, 0, 0);
}

void KimorimiRun() {
    KimorimiState& st = Kimorimi;
    st.recentLines.fill(0);
    st.correctCount = 0;
    st.asked = 0;
    CountIn();
    if (!TrainingRunning) return;
    ShowScreen(1);
    SetResultLine(2, 0, 0, 2, UserData.UD_KIMO);

    for (int32_t j = 0; j < kKimorimiQuestions; ++j) {
        ShowBrainMessage(st.correctCount, j + 1, 0);
        if (PrepareQuestion() != 0) {
            // Without questions the run cannot go on; the loop must not ask again.
            if (TrainingRunning) FinishTraining();
            return;
        }
        for (int32_t k = 0; k < st.level.count; ++k) {
            ShowPicture(k);
            if (!TrainingRunning) return;
            PlayEffectSlot(2);  // Pi
            PumpWait(300);
            ClearScreen(kBothSurfaces);
            RepaintScreen();
            PumpWait(static_cast<uint32_t>(st.level.pauseMs));
        }
        ClearScreen(kBothSurfaces);
        RepaintScreen();
        if (!TrainingRunning) return;

        TKimorimiWindow dialog(MainWindow(), 1);
        if (dialog.ShowModal()) {
            CheckAnswer(j, dialog.Text());
        } else {
            if (TrainingRunning) FinishTraining();
            return;
        }
        ShowBrainMessage(st.correctCount, j + 1, 0);
        if (!TrainingRunning) return;
    }
    if (TrainingRunning) FinishTraining();
}

void KimorimiFinish() {
    for (QImage& picture : Kimorimi.pictures) picture = QImage();
    Kimorimi.scratch = QImage();
    ShowBrainMessage(0, 0, 0);
}

KimorimiLineRead KimorimiQuestionLine(std::string_view bytes, int32_t n) {
    KimorimiLineRead read;
    size_t at = 0;
    std::string_view line;
    while (read.linesRead < n) {
        if (at >= bytes.size()) return read;  // the file ends before line n
        const size_t end = bytes.find('\n', at);
        const size_t stop = end == std::string_view::npos ? bytes.size() : end;
        line = bytes.substr(at, stop - at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        ++read.linesRead;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    read.line = std::string(line.substr(0, kKimorimiLineBytes));
    read.found = true;
    return read;
}

int32_t PrepareQuestion() {
    KimorimiState& st = Kimorimi;
    st.level = KimorimiLevel(CurrentEntry().param(1));
    const int32_t block = st.level.block;
    const int32_t n_count = st.level.count;

    SeedRandom();
    int32_t n = 0;
    do {
        n = 100 * block + 1 + RandomBelow(100);
    } while (std::find(st.recentLines.begin(), st.recentLines.end(), n) != st.recentLines.end());
    std::rotate(st.recentLines.begin(), st.recentLines.begin() + 1, st.recentLines.end());
    st.recentLines.back() = n;
    st.lineNumber = n;

    const FileRead file =
        ReadFileCapped(paths::Resolve(paths::Join(StartFolder, kKimorimiFile)), kKimorimiMaxBytes);
    if (!file.HasBytes()) {
        host().MessageBox(std::string(kKimorimiFile) + "が見つかりません。", "エラー",
                          MsgIcon::None, MsgButtons::Ok);
        return 1;
    }
    const KimorimiLineRead read = KimorimiQuestionLine(file.bytes, n);
    if (!read.found) {
        ShowFatalError(
            std::string("エラー：") + Format("%sの%d 行目のデータの読み込みに失敗しました。",
                                             kKimorimiFile, read.linesRead),
            {});
    }
    const std::string& line = read.line;
    st.line = line;

    if (SettingsStore.TestBut != 0) {
        host().MessageBox(
            Format("%d 行目のデータ：%s[予定：%d 文字，実際：%d 文字]", n,
                   sjis::ToUtf8(line).c_str(), 2 * n_count, static_cast<int>(line.size() / 2)),
            "確認", MsgIcon::None, MsgButtons::Ok);
    }

    if (st.scratch.isNull()) {
        st.scratch = QImage(kKimorimiDots, kKimorimiDots, QImage::Format_RGB32);
        st.scratch.fill(Qt::black);
    }
    for (int32_t k = 0; k < n_count; ++k) {
        QImage& picture = st.pictures[static_cast<size_t>(k)];
        if (picture.isNull())
            picture = QImage(kKimorimiPicture, kKimorimiPicture, QImage::Format_ARGB32);
        RenderDotCharacter(picture, st.scratch, CharAt(line, k), CharAt(line, n_count + k));
        PumpWait(static_cast<uint32_t>(1000 / n_count));
    }
    return 0;
}

void CheckAnswer(int32_t j, const std::string& typedUtf8) {
    KimorimiState& st = Kimorimi;
    const size_t need = static_cast<size_t>(st.level.count) * 4;
    const std::string typed = sjis::FromUtf8(typedUtf8);
    // A line shorter than its level asks for (a damaged file) is judged on what it holds.
    const size_t compare = std::min(need, st.line.size());
    const bool right = compare > 0 && typed.size() >= compare &&
                       typed.compare(0, compare, st.line, 0, compare) == 0;
    if (right) {
        ++st.correctCount;
        PlayEffectSlot(7);  // PinPon
    } else {
        PlayEffectSlot(6);  // BuBuu
    }
    st.asked = j + 1;
    PumpWait(1000);
    if (j != kKimorimiQuestions - 1) return;

    ShowBrainMessage(st.correctCount, kKimorimiQuestions, 0);
    int32_t verdict = 0;
    if (st.correctCount >= 8) {
        // Only a run at the learner's own level goes up; any other one keeps the level.
        verdict = CurrentEntry().param(1) == UserData.UD_KIMO ? 1 : 0;
        LevelUp(kLevelKimorimi);
    } else if (st.correctCount < 5) {
        verdict = -1;
        UserData.UD_KIMO = std::max(1, UserData.UD_KIMO - 1);
    }
    SetResultLine(2, st.correctCount, 0, verdict, UserData.UD_KIMO);
    ShowResultLine();
}

// --- the answer dialog

TKimorimiWindow::TKimorimiWindow(QWidget* owner, int32_t subKind)
    : FramelessDialog(owner, "KimorimiWindow", QSize(362, 113)), subKind_(subKind) {
    edtTEXT = new QLineEdit(this);
    edtTEXT->setObjectName("edtTEXT");
    edtTEXT->setGeometry(71, 52, 258, 28);
    QFont f(QStringLiteral("ＭＳ ゴシック"));
    f.setPixelSize(24);
    edtTEXT->setFont(f);
    edtTEXT->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: navy; border: 1px solid #a3a4fc; }"));
    // Japanese input: the platform's input method takes over when the box has the focus.
    edtTEXT->setAttribute(Qt::WA_InputMethodEnabled, true);
    WatchKeys(edtTEXT, KeepOut::Marks);
    // Closed by the desktop: as Escape, so the run does not wait for a dialog no longer shown.
    SetCloseAsEscape(true);
}

TKimorimiWindow::~TKimorimiWindow() = default;

std::string TKimorimiWindow::Text() const {
    return edtTEXT->text().toStdString();
}

void TKimorimiWindow::Opening() {
    edtTEXT->clear();
    // The dot characters ask for the big characters first, then the small ones: their dialog
    // shows the background with that prompt. Flash recall asks for the word seen. Without the
    // installed picture the dialog draws the same look itself.
    const bool dotCharacters = subKind_ == 1 || subKind_ == 4;
    ShowBackground(
        paths::Join(StartFolder, dotCharacters ? kAnswerBackgroundKimo : kAnswerBackground),
        QPixmap::fromImage(picture_style::DrawAnswerWindow(
            dotCharacters ? picture_style::KimorimiPrompt() : picture_style::AnswerPrompt())));
    if (parentWidget()) CentreOver(*parentWidget());
}

void TKimorimiWindow::Opened() {
    edtTEXT->setFocus();
    if (AnswerDialogOpened) AnswerDialogOpened(*this);
}

}  // namespace lumetra
