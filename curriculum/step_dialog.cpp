/*
 * Lets the learner choose another step and switches the program to it. StepChangeCommand shows
 * TMenuReset modally; while it is open, key releases in the field adjust the number, and presses
 * on the picture end it as OK or Cancel. After OK the field's text goes through StepFromText to
 * ChangeStep, which updates the shared CurrentStep, StepMenu and MenuPosition, stores them and
 * then tells the windows. Cancel leaves all of that untouched.
 */
#include "curriculum/step_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <charconv>

#include "app/settings/settings.h"
#include "content/pictures/step_dialog_pictures.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"

namespace lumetra {

namespace {

constexpr int kFirstStep = 1;
constexpr int kLastStep = 31;
constexpr int kStepEffect = 4;
constexpr int kClickEffect = 10;

template <typename F, typename... Args>
void CallPeer(const F& f, Args&&... args) {
    if (f) f(std::forward<Args>(args)...);
}

}  // namespace

// Accepts one whole number with blanks around it and an optional plus, which from_chars would
// refuse: " +7 " gives 7. Text such as "7a", or a number too large for int32_t, gives CurrentStep.
// The range is not checked, so "-3" gives -3.
int32_t StepFromText(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return CurrentStep;
    size_t e = text.find_last_not_of(" \t") + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (*first == '+') ++first;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return CurrentStep;
    return value;
}

void ChangeStep(int32_t n, const StepChangePeers& peers) {
    // Too large a number goes to the first step as well: 32 becomes 1, unlike in the field, where
    // a key release turns it into 31.
    if (n < kFirstStep || n > kLastStep) n = kFirstStep;
    // Set before the menu is loaded and saved, because normalising builds script names from
    // CurrentStep: step 5 gives names like step05-con.mtr.
    CurrentStep = n;
    LoadStepMenu(n);
    SaveStepMenu();
    KeepUserData();  // the step beside its menu
    // Reset before the hooks run, so that they find the step, menu and position already changed.
    MenuPosition = 0;
    CallHook(CurriculumSlots.DrawStepNumber);
    CallHook(CurriculumSlots.DrawMenuList);
    CallPeer(peers.PlayEffect, kStepEffect);
    CallPeer(peers.OpenDayPage);
}

TMenuReset::TMenuReset(QWidget* owner)
    : FramelessDialog(owner, "MenuReset",
                      QSize(picture_style::kStepDialogWidth, picture_style::kStepDialogHeight)) {
    setWindowTitle(QString::fromUtf8("ステップの変更"));
    imgBack->setPixmap(QPixmap::fromImage(picture_style::DrawStepDialogBackground()));
    SetDraggable(true);
    // The desktop's close (Alt+F4) cancels; a hidden dialog would otherwise still be waited for.
    SetCloseAsEscape(true);

    // The dialog is the Qt parent and deletes the field, so the destructor has nothing to do.
    edtSTEP = new QLineEdit(this);
    edtSTEP->setObjectName("edtSTEP");
    edtSTEP->setGeometry(picture_style::kStepEditRect);
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(27);
    edtSTEP->setFont(f);
    edtSTEP->setStyleSheet(
        "QLineEdit { background: rgb(10, 12, 32); color: rgb(236, 238, 255); border: none; "
        "selection-background-color: rgb(163, 164, 252); selection-color: rgb(18, 22, 48); }");
    edtSTEP->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtSTEP->setAlignment(Qt::AlignCenter);
    WatchKeys(edtSTEP, KeepOut::Marks);
}

TMenuReset::~TMenuReset() = default;

void TMenuReset::SetStepMode() {
    // Paths are taken from the start folder, so the current directory needs no change here.
    edtSTEP->setText(QString::number(CurrentStep));
    edtSTEP->setGeometry(picture_style::kStepEditRect.left(), edtSTEP->y(), 50, edtSTEP->height());
    // Without the file the built-in picture stays.
    ShowBackground(StartFolder / "images" / "MenuReset.bmp", imgBack->pixmap());
    // Keeps the field above the background picture, which would otherwise hide it.
    edtSTEP->raise();
}

std::string TMenuReset::Text() const {
    return edtSTEP->text().toStdString();
}

void TMenuReset::Opening() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->geometry() : QRect(0, 0, 800, 600);
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TMenuReset::Opened() {
    edtSTEP->setFocus();
    // With the whole number selected, the first digit typed replaces it.
    edtSTEP->selectAll();
}

// Up at 31 stays at 31, Down at 1 stays at 1, and a typed 40 becomes 31. An empty field is left
// alone so that a new number can be typed; 0 and negative numbers also stay, and ChangeStep later
// turns them into 1. Text that is no number is replaced, counting from CurrentStep.
void TMenuReset::edtSTEPKeyUp(int key) {
    const std::string text = Text();
    if (text.empty()) return;
    int32_t n = StepFromText(text);
    if (n <= 0) return;
    if (key == Qt::Key_Up && n < kLastStep) ++n;  // no overflow past the largest number
    if (key == Qt::Key_Down) --n;
    if (n >= kLastStep + 1) n = kLastStep;
    if (n <= 0) n = kFirstStep;
    const QString shown = QString::number(n);
    // Setting the text moves the cursor to the end, so an unchanged number is not written again.
    if (edtSTEP->text() != shown) edtSTEP->setText(shown);
}

bool TMenuReset::eventFilter(QObject* watched, QEvent* event) {
    if (FramelessDialog::eventFilter(watched, event)) return true;
    if (watched == edtSTEP && event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Releases made by auto-repeat are skipped, so holding an arrow key moves the number by
        // one only.
        if (!k->isAutoRepeat()) edtSTEPKeyUp(k->key());
    }
    return false;
}

bool TMenuReset::PicturePressed(const QPoint& at) {
    CallPeer(PlayEffect, kClickEffect);
    if (picture_style::kStepOkRect.contains(at)) {
        Finish(ModalResult::Ok);
        return true;
    }
    if (picture_style::kStepCancelRect.contains(at)) {
        Finish(ModalResult::Cancel);
        return true;
    }
    return false;  // anywhere else the picture drags the window
}

void StepChangeCommand(QWidget* owner, const StepChangePeers& peers) {
    TMenuReset dialog(owner);
    dialog.PlayEffect = peers.PlayEffect;
    dialog.SetStepMode();
    if (dialog.ShowModal() == TMenuReset::ModalResult::Ok)
        ChangeStep(StepFromText(dialog.Text()), peers);
}

}  // namespace lumetra
