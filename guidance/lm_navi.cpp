/*
 * Runs the guidance window: a picture button or the show event picks an address, and Navigate
 * turns it into a local file URL for the embedded browser. The first Navigate makes that browser,
 * either the web view from a separately loaded module or a QTextBrowser, and keeps it as a plain
 * QWidget. Day and entry addresses depend on the global step and menu position, which are read
 * anew for each navigation. Hiding the window keeps the browser and only sends it to the hidden
 * page.
 */
#include "guidance/lm_navi.h"


#include <QDesktopServices>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cfenv>
#include <memory>


#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "guidance/guide_pages.h"
#include "launcher/top_panel.h"
#include "platform/library.h"
#include "platform/picture_control.h"

#if LUMETRA_HAVE_WEBENGINE
QT_BEGIN_NAMESPACE
// QtGui's own, exported for the web engine, which sets it the same way.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE
#endif

namespace lumetra {

std::function<void(const QUrl&)> TLMNavi::OpenExternally = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};
bool TLMNavi::PlainBrowser = false;

namespace {

constexpr int kClickEffect = 10;
constexpr uint32_t kPressedMs = 300;

QUrl LocalUrl(const std::string& address) {
    const auto file = GuideFile(address, StepMenu, GuideRoot());
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
}

// The browser component's arithmetic must not raise floating-point exceptions in the program:
// every exception stays masked while it works.
void MaskFloatingPointExceptions() {
#if defined(__GLIBC__)
    fedisableexcept(FE_ALL_EXCEPT);
#endif
    std::feclearexcept(FE_ALL_EXCEPT);
}

#if LUMETRA_HAVE_WEBENGINE
// The web engine draws through OpenGL contexts shared with the program's. Asked for at start,
// the shared context would load the OpenGL stack in every run; it is made here, before the
// engine is first loaded, as the engine makes it itself when it is there from the start.
void ShareOpenGLContexts() {
    // Qt's contexts take this one as their share context without the application attribute,
    // which can only be set before the application object exists.
    if (QOpenGLContext::globalShareContext()) return;
    // Parented to the application object, so it does not depend on the lifetime of the guidance
    // window.
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (context->create())
        qt_gl_set_global_share_context(context);
    else
        delete context;  // the engine then draws without the graphics processor
}

// The web view module beside the program, loaded once; null when it cannot be loaded (the plain
// browser is used then).
QWidget* CreateWebView(QWidget* parent) {
    using CreateFn = QWidget* (*)(QWidget*);
    ShareOpenGLContexts();
    // The static local is set up once, so a failed load is not tried again, and a loaded module is
    // kept after this call returns, as the view runs its code.
    static std::unique_ptr<SharedLibrary> module = SharedLibrary::OpenBesideProgram("libguidance_web.so");
    if (!module) return nullptr;
    auto create = module->ResolveAs<CreateFn>("LumetraCreateGuideView");
    return create ? create(parent) : nullptr;
}
#endif

}  // namespace

TLMNavi::TLMNavi(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("LMNavi");
    setWindowTitle("ガイド");
    setFixedSize(kWidth, kHeight);

    imgBack = new PictureControl(this, "imgBack");
    imgBack->setGeometry(0, 0, kWidth, kHeight);
    imgBack->OnMouseDown = [this](MouseButton, ShiftState, int x, int y) {
        imgBackMouseDown(x, y);
    };
    imgBack->OnMouseMove = [this](ShiftState, int x, int y) { imgBackMouseMove(x, y); };
    imgBack->OnMouseUp = [this](MouseButton, ShiftState, int, int) { dragging_ = false; };

    auto* frame = new QFrame(this);
    frame->setObjectName("pnlNavi");
    frame->setGeometry(10, 45, 726, 411);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(3);
    frame->setAutoFillBackground(true);
    QPalette black = frame->palette();
    black.setColor(QPalette::Window, Qt::black);
    frame->setPalette(black);
    pnlNavi = frame;

    CloseButton = new PictureControl(this, "CloseButton");
    CloseButton->setGeometry(714, 16, 19, 18);
    CloseButton->SetHandCursor(true);
    CloseButton->OnMouseDown = [this](MouseButton, ShiftState, int, int) {
        CloseButton->SetPicture(imlClose[1]);
    };
    CloseButton->OnMouseUp = [this](MouseButton, ShiftState, int, int) {
        CloseButton->SetPicture(imlClose[0]);
    };
    CloseButton->OnClick = [this] { hide(); };

    // Each row holds the address of a member pointer so that the loop can fill it in. The row
    // order sets the tags 0 to 3, which select both the pictures in imlChoice and the page in
    // ChoiceAddress, so the three must stay in step.
    const struct {
        PictureControl** control;
        const char* name;
        int left;
    } choices[] = {{&imgOpn, "imgOpn", 38},
                   {&imgTrn, "imgTrn", 207},
                   {&imgEye1, "imgEye1", 376},
                   {&imgEye2, "imgEye2", 543}};
    int tag = 0;
    for (const auto& c : choices) {
        auto* button = new PictureControl(this, c.name);
        button->setGeometry(c.left, 467, 163, 18);
        button->SetTag(tag++);
        button->SetHandCursor(true);
        button->OnMouseDown = [this, button](MouseButton, ShiftState s, int, int) {
            imgChoiceMouseDown(button, s.shift, s.ctrl);
        };
        button->OnMouseUp = [this, button](MouseButton, ShiftState, int, int) {
            imgChoiceMouseUp(button);
        };
        button->OnClick = [this, button] { imgChoiceClick(button); };
        *c.control = button;
    }
    // Comes after the loop because it sets pictures through the close button and all four choice
    // buttons.
    LoadPictures();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(Placement(SettingsStore.Navi_X, SettingsStore.Navi_Y, area));
}

TLMNavi::~TLMNavi() = default;

// Each coordinate is decided by itself: on a 1920 x 1080 screen, (-1, 40) gives left (1920 - 750)
// / 2 = 585 and keeps top 40.
QPoint TLMNavi::Placement(int storedLeft, int storedTop, const QRect& screen) {
    const int left = storedLeft >= 0 ? storedLeft : (screen.width() - kWidth) / 2;
    const int top = storedTop >= 0 ? storedTop : (screen.height() - kHeight) / 2;
    return {left, top};
}

// The run folder's images: a missing picture leaves its control blank but working.
void TLMNavi::LoadPictures() {
    const QString images = QString::fromStdString((StartFolder / "images").string()) + "/";
    imgBack->LoadPicture(images + "NaviBack.bmp");
    for (int i = 0; i < 2; ++i) imlClose[i].load(images + QString("NaviClose%1.bmp").arg(i));
    // Pictures come in pairs, released at 2 * tag and pressed at 2 * tag + 1, so tag 2 uses files
    // 4 and 5.
    for (int i = 0; i < 8; ++i) imlChoice[i].load(images + QString("NaviChoice%1.bmp").arg(i));
    CloseButton->SetPicture(imlClose[0]);
    for (PictureControl* b : {imgOpn, imgTrn, imgEye1, imgEye2})
        b->SetPicture(imlChoice[2 * b->Tag()]);
}

// Makes the browser on the first call and returns at once on later ones. A null from CreateWebView
// falls through to the plain browser, so NaviBrowser is set when this returns.
void TLMNavi::CreateBrowser() {
    if (NaviBrowser) return;
#if LUMETRA_HAVE_WEBENGINE
    if (!PlainBrowser) {
        NaviBrowser = CreateWebView(pnlNavi);
    }
#endif
    if (!NaviBrowser) {
        auto* text = new QTextBrowser(pnlNavi);
        text->setOpenLinks(true);
        text->setOpenExternalLinks(false);
        text->setFrameStyle(QFrame::NoFrame);
        // The plain browser ignores linked style sheets: give it the pages' sheet and ground.
        QFile sheet(QString::fromStdString((GuideRoot() / "guide.css").string()));
        if (sheet.open(QIODevice::ReadOnly))
            text->document()->setDefaultStyleSheet(QString::fromUtf8(sheet.readAll()));
        QPalette ground = text->palette();
        ground.setColor(QPalette::Base, QColor(0x12, 0x16, 0x30));
        ground.setColor(QPalette::Text, QColor(0xec, 0xee, 0xff));
        text->setPalette(ground);
        NaviBrowser = text;
    }
    NaviBrowser->setObjectName("NaviBrowser");
    // Fills the 726 x 411 frame inside its 3 pixel border: 3 + 720 + 3 and 3 + 405 + 3.
    NaviBrowser->setGeometry(3, 3, 720, 405);
    // A child made after its parent became visible stays hidden until it is shown explicitly.
    NaviBrowser->show();
}

void TLMNavi::Navigate(const std::string& address) {
    CreateBrowser();
    browser_address_ = address;
    browser_url_ = LocalUrl(address);
    MaskFloatingPointExceptions();
    if (auto* text = qobject_cast<QTextBrowser*>(NaviBrowser)) {
        text->setSource(browser_url_);
    } else {
        // Setting the property by name needs no web engine type here, so the program does not have
        // to link the engine.
        NaviBrowser->setProperty("url", browser_url_);  // the web view
    }
}

void TLMNavi::LoadGuidancePage() {
    if (OpeningPageFlag == 1)
        Navigate(OpeningPageAddress(CurrentStep));
    else
        Navigate(EntryPageAddress(CurrentStep, GuidePageNumber(MenuPosition)));
}

void TLMNavi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; skipping them keeps the page the user had open.
    if (!e->spontaneous()) LoadGuidancePage();
}

void TLMNavi::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Without the NaviBrowser test, hiding the window before a browser exists would create one,
    // since Navigate calls CreateBrowser.
    if (!e->spontaneous() && NaviBrowser) Navigate(HiddenPageAddress());
}

// For a menu row past the sixth, GuidePageNumber gives 0, so tag 1 yields the same address as tag
// 0, such as /hmc/day07-0.html.
std::string TLMNavi::ChoiceAddress(int tag) const {
    switch (tag) {
        case 0:
            return OpeningPageAddress(CurrentStep);
        case 1:
            return EntryPageAddress(CurrentStep, GuidePageNumber(MenuPosition));
        case 2:
            return EyeMotionAddress(1);
        default:
            return EyeMotionAddress(2);
    }
}

void TLMNavi::imgChoiceMouseDown(PictureControl* button, bool shift, bool ctrl) {
    // The click callback receives no modifier keys, so they are noted here at the press for
    // imgChoiceClick to use.
    external_ = shift && ctrl;
    if (PeerSlots.PlayEffect) PeerSlots.PlayEffect(kClickEffect);
    button->SetPicture(imlChoice[2 * button->Tag() + 1]);
    PumpWait(kPressedMs);
}

void TLMNavi::imgChoiceMouseUp(PictureControl* button) {
    button->SetPicture(imlChoice[2 * button->Tag()]);
}

void TLMNavi::imgChoiceClick(PictureControl* button) {
    const std::string address = ChoiceAddress(button->Tag());
    if (external_) {
        if (OpenExternally) OpenExternally(LocalUrl(address));
    } else {
        Navigate(address);
    }
}

void TLMNavi::imgBackMouseDown(int x, int y) {
    if (dragging_) return;
    dragging_ = true;
    drag_point_ = {x, y};
}

void TLMNavi::imgBackMouseMove(int x, int y) {
    if (!dragging_) return;
    // x and y are relative to the picture, which moves with the window, so drag_point_ stays
    // fixed: grabbed at 20 with the window at 100, a move to 25 puts the window at 100 + 25 - 20 =
    // 105, and the pointer is at 20 again.
    move(pos() + QPoint(x, y) - drag_point_);
    SettingsStore.Navi_X = pos().x();
    SettingsStore.Navi_Y = pos().y();
}

}  // namespace lumetra
