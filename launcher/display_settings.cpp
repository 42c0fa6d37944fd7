/*
 * Links the panel's controls to the reading settings in UserData. Clicks on the labels and keys in
 * the size edits arrive through eventFilter, clicks on the direction picture through its own
 * callback; the handlers then update the control concerned. RefreshDisplayPanel goes the other way
 * and rewrites the value controls from UserData, both at construction and through the
 * DrawDisplayPanel slot. The font name is CP932 in UserData and UTF-8 towards Qt and the host
 * dialog, so it is converted at each crossing.
 */
#include "launcher/display_settings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/settings/settings.h"
#include "content/pictures/display_pictures.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/picture_control.h"
#include "platform/sjis.h"
#include "text/training_text_choice.h"

namespace lumetra {

namespace {

namespace dp = display_pictures;

constexpr size_t kLabelBytes = 13;
// The font dialog works at 10 points, 13 pixels on a 96 dpi screen.
constexpr int kFontDialogPixels = 13;

constexpr const char* kCheckCaption = "確認";
// A name that the CP932 user data file cannot hold would be stored as a different name.
constexpr const char* kFontNameMessage =
    "このフォントの名前には使えない文字が含まれています。\n別のフォントを選んでください。";

const char* const kEditNames[3] = {"edtLarge", "edtMiddle", "edtSmall"};

QString FromSjis(const std::string& cp932) {
    return QString::fromStdString(sjis::ToUtf8(cp932));
}

// The file name of a stored path without folder and extension, shortened for a label.
QString TextLabel(const std::filesystem::path& file) {
    // The limit counts CP932 bytes, so the name is converted before it is cut and back afterwards
    // for Qt.
    std::string name = sjis::FromUtf8(file.stem().string());
    ShortenForLabel(name, kLabelBytes);
    return FromSjis(name);
}

}  // namespace

void ShortenForLabel(std::string& text, size_t n) {
    if (text.empty() || text.size() <= n) return;
    // With n = 13, a 20-byte text keeps up to 10 bytes and the dots make 13. The test for n >= 3
    // stops the unsigned subtraction from wrapping round.
    const size_t keep = n >= 3 ? n - 3 : 0;
    // CutToBytes scans from the start, so a trail byte that looks like a lead byte is not
    // mistaken for one.
    text = std::string(sjis::CutToBytes(text, keep)) + "...";
}

std::string ColourText(uint32_t colour) {
    // 0x0080FF gives R[ff]-G[80]-B[0]; the longest result has 17 characters, well within the
    // buffer.
    char buf[40];
    std::snprintf(buf, sizeof buf, "R[%x]-G[%x]-B[%x]", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return buf;
}

DisplaySettingsPanel::DisplaySettingsPanel(QWidget* panel, std::function<void(int)> playEffect)
    : QObject(panel), playEffect_(std::move(playEffect)) {
    imgINI = new PictureControl(panel, "imgINI");
    imgINI->setGeometry(0, 0, dp::kWidth, dp::kHeight);
    imgINI->SetPicture(dp::DrawPanelBackground());
    const auto picture = StartFolder / "images" / kDisplayPanelPicture;
    if (paths::FileExists(picture))
        imgINI->LoadPicture(QString::fromStdString(paths::Resolve(picture).string()));

    lblTrnText = MakeLabel(panel, "lblTrnText", 0, 0);
    lblFontName = MakeLabel(panel, "lblFontName", 0, 1);
    lblFontCol = MakeLabel(panel, "lblFontCol", 1, 2);
    lblBackColor = MakeLabel(panel, "lblBackColor", 2, 3);

    imgDir = new PictureControl(panel, "imgDir");
    imgDir->setGeometry(dp::kDirLeft, dp::kDirTop, dp::kDirWidth, dp::kDirHeight);
    imgDir->SetPicture(dp::DrawDirectionPicture());
    imgDir->SetHandCursor(true);
    imgDir->setToolTip(QString::fromUtf8(kDisplayHint));
    imgDir->OnMouseDown = [this](MouseButton button, ShiftState, int x, int) {
        if (button == MouseButton::Left) imgDirMouseDown(x);
    };
    DirIndi = new PictureControl(panel, "DirIndi");
    DirIndi->SetPicture(dp::DrawDirectionMarker());
    DirIndi->setGeometry(kDirIndiVertical, dp::kMarkerTop, dp::kMarkerWidth, dp::kMarkerHeight);

    for (int t = 0; t < 3; ++t) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(kEditNames[t]);
        e->setProperty("tag", t);
        e->setGeometry(dp::kEditLefts[t], dp::kEditTop, dp::kEditWidth, dp::kEditHeight);
        e->setAlignment(Qt::AlignRight);
        e->setMaxLength(3);
        e->installEventFilter(this);
        sizeEdits[t] = e;
    }

    // The slot holds a bare this, so the destructor has to clear it, or the next call of the slot
    // would reach a deleted panel. The refresh below needs all controls to exist and therefore
    // ends the constructor.
    CurriculumSlots.DrawDisplayPanel = [this] { RefreshDisplayPanel(); };
    RefreshDisplayPanel();
}

DisplaySettingsPanel::~DisplaySettingsPanel() {
    CurriculumSlots.DrawDisplayPanel = nullptr;
}

// row selects the vertical place, while tag matters only for the two colour labels; eventFilter
// tells the text and font labels apart by pointer, so both can carry tag 0.
QLabel* DisplaySettingsPanel::MakeLabel(QWidget* panel, const char* name, int tag, int row) {
    auto* l = new QLabel(panel);
    l->setObjectName(name);
    l->setProperty("tag", tag);
    l->setGeometry(dp::kValueLeft, dp::kRowTops[row], dp::kValueWidth, dp::kRowHeight);
    l->setToolTip(QString::fromUtf8(kDisplayHint));
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: rgb(24, 28, 70);"));
    QFont f = l->font();
    f.setPixelSize(12);
    l->setFont(f);
    l->installEventFilter(this);
    return l;
}

void DisplaySettingsPanel::RefreshDisplayPanel() {
    PlaceDirIndi();
    lblBackColor->setText(QString::fromStdString(ColourText(UserData.UD_BCOL)));
    lblFontCol->setText(QString::fromStdString(ColourText(UserData.UD_FCOL)));
    lblFontName->setText(FromSjis(UserData.UD_FONT));
    for (int t = 0; t < 3; ++t) sizeEdits[t]->setText(QString::number(SizeOf(t)));
    lblTrnText->setText(TextLabel(paths::FromStored(UserData.UD_TEXT)));
}

void DisplaySettingsPanel::PlaceDirIndi() {
    DirIndi->move(UserData.UD_BKDR != 0 ? kDirIndiVertical : kDirIndiHorizontal, dp::kMarkerTop);
}

// Returns a reference, so the same lookup serves reading in RefreshDisplayPanel and writing in
// SizeEditKeyUp. Any tag other than 0 or 1 means the small size.
int32_t& DisplaySettingsPanel::SizeOf(int tag) {
    if (tag == 0) return UserData.UD_CHR1;
    if (tag == 1) return UserData.UD_CHR2;
    return UserData.UD_CHR3;
}

void DisplaySettingsPanel::lblTrnTextClick() {
    if (playEffect_) playEffect_(10);
    if (const std::optional<std::filesystem::path> text = ChooseTrainingText())
        lblTrnText->setText(TextLabel(*text));
}

void DisplaySettingsPanel::lblFontNameClick() {
    if (playEffect_) playEffect_(10);
    // An empty stored name only preselects the default in the dialog; UD_FONT stays empty unless a
    // font is chosen.
    const std::string current = UserData.UD_FONT.empty() ? DefaultFontName() : UserData.UD_FONT;
    const std::optional<FontChoice> chosen =
        host().FontDialog(FontChoice{sjis::ToUtf8(current), kFontDialogPixels});
    if (!chosen || chosen->family.empty()) return;
    bool lossless = true;
    std::string name = sjis::FromUtf8(chosen->family, &lossless);
    // Checked before UD_FONT is assigned, so a refused name leaves the stored font and the label
    // as they were.
    if (!lossless) {
        host().MessageBox(kFontNameMessage, kCheckCaption, MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    UserData.UD_FONT = std::move(name);
    lblFontName->setText(FromSjis(UserData.UD_FONT));
}

void DisplaySettingsPanel::ColourLabelClick(int tag) {
    if (playEffect_) playEffect_(10);
    int32_t& colour = tag == 1 ? UserData.UD_FCOL : UserData.UD_BCOL;
    QLabel* label = tag == 1 ? lblFontCol : lblBackColor;
    const std::optional<uint32_t> chosen = host().ColourDialog(static_cast<uint32_t>(colour));
    if (!chosen) return;
    colour = static_cast<int32_t>(*chosen & 0xFFFFFF);
    label->setText(QString::fromStdString(ColourText(static_cast<uint32_t>(colour))));
}

void DisplaySettingsPanel::imgDirMouseDown(int x) {
    if (playEffect_) playEffect_(10);
    // A press exactly on kDirSplit counts as horizontal, which is stored as 0. UD_BKDR must be set
    // before PlaceDirIndi, which reads it to place the marker.
    UserData.UD_BKDR = x >= dp::kDirSplit ? 0 : 1;
    PlaceDirIndi();
    CallHook(CurriculumSlots.SetTextDirection, UserData.UD_BKDR);
}

void DisplaySettingsPanel::SizeEditKeyUp(int tag, int key) {
    QLineEdit* edit = sizeEdits[tag];
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return;
    bool ok = false;
    long long value = text.toLongLong(&ok);
    if (!ok) value = kMinCharSize;
    // Typing 24 passes through 2, which is below 8: returning here leaves both the edit and
    // UserData alone until the number is complete. Text that is not a number has become 8 above
    // and goes on.
    if (value < kMinCharSize) return;
    if (key == Qt::Key_Up) ++value;
    if (key == Qt::Key_Down) --value;
    // 99 becomes 50, and Down at 8 gives 7, which is raised to 8 again.
    value = std::clamp<long long>(value, kMinCharSize, kMaxCharSize);
    SizeOf(tag) = static_cast<int32_t>(value);
    const QString shown = QString::number(value);
    // setText moves the cursor to the end, so it is called only when the text really differs.
    if (edit->text() != shown) edit->setText(shown);
}

bool DisplaySettingsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        const int tag = edit->property("tag").toInt();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Swallowed so that these keys do not travel on to the parent window.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) return true;
        } else if (event->type() == QEvent::KeyRelease) {
            // By the release the edit has already taken in the key, so its text is up to date.
            SizeEditKeyUp(tag, static_cast<QKeyEvent*>(event)->key());
        }
        return false;
    }
    if (auto* label = qobject_cast<QLabel*>(watched)) {
        // A release counts as a click only inside the label, so dragging off it before letting go
        // cancels.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            if (label == lblTrnText)
                lblTrnTextClick();
            else if (label == lblFontName)
                lblFontNameClick();
            else
                ColourLabelClick(label->property("tag").toInt());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lumetra
