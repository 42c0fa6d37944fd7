#include "launcher/top_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <system_error>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/menu_transfer.h"
#include "curriculum/report.h"
#include "curriculum/step_dialog.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "engine/button_layout.h"
#include "engine/timing/timing.h"
#include "guidance/guide_pages.h"
#include "launcher/display_settings.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "progress/progress_window.h"
#include "progress/training_recorder.h"

namespace lumetra {

int32_t OpeningPageFlag = 1;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 386;
constexpr int kListLeft = 52;
constexpr int kListWidth = 145;
constexpr int kRowHeight = 14;
constexpr std::array<int, 3> kSectionTop = {104, 206, 266};
constexpr std::array<int, 3> kSectionFirst = {kSectionAFirst, kSectionBFirst, kSectionCFirst};
constexpr int kMarkerLeft = 40;
// The full list lies over the list card of the background and shows kinds 1..20 in rows of
// kFullRowHeight from (52,62), where the step's list starts; a click below the last row counts
// as the last row.
constexpr int kListCardLeft = 32, kListCardTop = 58, kListCardWidth = 176, kListCardHeight = 258;
constexpr int kFullRowsLeft = kListLeft - kListCardLeft;
constexpr int kFullRowsTop = 62 - kListCardTop;
constexpr int kFullRowHeight = 12;
constexpr int kSidePanelLeft = 213, kSidePanelTop = 59, kSidePanelWidth = 240,
              kSidePanelHeight = 256;
constexpr int kKindRows = 21;  // kinds 1..20 and the empty slot
// Of button 0 at least this square must be on the window for the learner to reach it.
constexpr int kMinExitSide = 8;

QColor FromVclColour(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString ImagePath(const char* name) {
    return QString::fromStdString(paths::Resolve(StartFolder / "images" / name).string());
}

bool LoadImageFile(const char* name, QImage& into) {
    const auto file = StartFolder / "images" / name;
    if (!paths::FileExists(file)) return false;
    QImage img;
    if (!img.load(ImagePath(name))) return false;
    into = img.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool IsEmptySlot(int32_t kind) {
    return kind < 1 || kind > 20;
}

int SectionOf(int position) {
    return position >= kSectionCFirst ? 2 : position >= kSectionBFirst ? 1 : 0;
}

// The list picture the launcher has when images/TrnList.bmp is missing: the catalogue names on
// the panel colour, one 14-pixel row per kind and a blank row for the empty slot.
QImage BuiltInListPicture() {
    QImage img(kListWidth, kKindRows * kRowHeight, QImage::Format_RGB32);
    img.fill(FromVclColour(kLauncherPanelColour));
    QPainter p(&img);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(24, 28, 70));
    for (int k = 1; k <= 20; ++k) {
        const QString name = QString::fromStdString(sjis::ToUtf8(CatalogueRow(k).name));
        p.drawText(QRect(4, (k - 1) * kRowHeight + 1, kListWidth - 8, 13),
                   Qt::AlignVCenter | Qt::AlignLeft, name);
    }
    return img;
}

QImage BuiltInMarker() {
    QImage img(10, 12, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF arrow[3] = {{1, 1}, {9, 6}, {1, 11}};
    p.setBrush(QColor(230, 150, 40));
    p.setPen(QColor(24, 28, 70));
    p.drawPolygon(arrow, 3);
    return img;
}

QImage OutlinePicture(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(QColor(220, 40, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    return img;
}

// The full list: the list card as the background shows it, emptied inside its edge, with the row
// of each kind from the list picture (its first kFullRowHeight lines).
QImage FullListPicture(const QImage& background, const QImage& list) {
    QImage card = background.copy(kListCardLeft, kListCardTop, kListCardWidth, kListCardHeight);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath inside;
    inside.addRoundedRect(QRectF(card.rect()).adjusted(3, 3, -3, -3), 6, 6);
    p.fillPath(inside, FromVclColour(kLauncherPanelColour));
    for (int k = 1; k <= 20; ++k) {
        p.drawImage(QRect(kFullRowsLeft, kFullRowsTop + (k - 1) * kFullRowHeight, kListWidth,
                          kFullRowHeight),
                    list, QRect(0, (k - 1) * kRowHeight + 1, kListWidth, kFullRowHeight));
    }
    return card;
}

// A side panel's picture is a rounded card (its edge one pixel wide, 6 pixels in, radius 10).
// It lies on the side area's own card of the background, whose edge stays visible around it;
// between the two the side card's plain fill (as found near its left edge) covers what the
// background shows there for the scripted kinds.
QImage OnBackground(const QImage& picture, const QImage& background, QRect place) {
    QImage card(place.size(), QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    {
        QPainter c(&card);
        c.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card.rect()).adjusted(6, 6, -6, -6), 10.5, 10.5);
        c.fillPath(shape, FromVclColour(kLauncherPanelColour));
        c.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        c.drawImage(0, 0, picture);
    }
    QImage out = background.copy(place).convertToFormat(QImage::Format_RGB32);
    QPainter o(&out);
    o.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(out.rect()).adjusted(3, 3, -3, -3), 6, 6);
    o.fillPath(ring, out.pixelColor(4, out.height() / 2));
    o.drawImage(0, 0, card);
    return out;
}

// The button layout file as a file that can be read; a folder, a dangling link, a pipe or an
// unreadable file in its place counts as missing.
bool LayoutFileReadable(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    return in.is_open();
}

// Button 0 (exit) as the learner must have it: made from its line, its picture shown, and at
// least kMinExitSide square of it on the window.
bool UsableExit(const PictureButton* exit) {
    if (!exit || exit->ListPicture(0).isNull()) return false;
    const QRect shown = exit->geometry() & QRect(0, 0, kWidth, kHeight);
    return shown.width() >= kMinExitSide && shown.height() >= kMinExitSide;
}

QWidget* MakePanel(QWidget* parent, const char* name, QRect place) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, FromVclColour(kLauncherPanelColour));
    w->setPalette(pal);
    return w;
}

template <typename F, typename... Args>
auto CallPeer(const F& f, Args&&... args) {
    using R = decltype(f(std::forward<Args>(args)...));
    if (!f) return R();
    return f(std::forward<Args>(args)...);
}

}  // namespace

TTopPanel::TTopPanel(TopPanelPeers peers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), peers_(std::move(peers)) {
    setObjectName("TopPanel");
    setWindowTitle("Lumetra in 30days");

    RepairUserFolder();
    RotateMetronomeLog();

    // Client area and background.
    setFixedSize(kWidth, kHeight);
    background_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
    background_.fill(QColor(18, 22, 48));
    imgBack = new PictureControl(this, "imgBack");
    imgBack->setGeometry(0, 0, kWidth, kHeight);
    imgBack->OnMouseDown = [this](MouseButton, ShiftState s, int, int) { imgBackMouseDown(s); };
    imgBack->OnClick = [this] {
        if (pnlList) pnlList->hide();
    };

    PlaceWindow();
    LoadImageFile("TopWindow.bmp", background_);

    TitileBar = new PictureControl(this, "TitileBar");
    TitileBar->setGeometry(16, 16, 401, 33);
    TitileBar->OnMouseDown = [this](MouseButton b, ShiftState, int x, int y) {
        if (b == MouseButton::Left) TitileBarMouseDown(x, y);
    };
    TitileBar->OnMouseMove = [this](ShiftState, int x, int y) { TitileBarMouseMove(x, y); };
    TitileBar->OnMouseUp = [this](MouseButton, ShiftState, int, int) { TitileBarMouseUp(); };

    static const char* kSectionNames[3] = {"imgTrNamesA", "imgTrNamesB", "imgTrNamesC"};
    const int defaultRows[3] = {6, 3, 3};
    for (int s = 0; s < 3; ++s) {
        auto* c = new PictureControl(this, kSectionNames[s]);
        c->SetTag(s);
        c->setGeometry(kListLeft, kSectionTop[s], kListWidth, defaultRows[s] * kRowHeight);
        c->setToolTip("取り組みたいメニューをクリックしてください。");
        c->OnMouseDown = [this, s](MouseButton b, ShiftState sh, int x, int y) {
            imgTrNamesMouseDown(s, b, sh, x, y);
        };
        imgTrNames[s] = c;
    }

    Selected = new PictureControl(this, "Selected");
    QImage marker;
    Selected->SetPicture(LoadImageFile("TopWindow-Selected.bmp", marker) ? marker
                                                                         : BuiltInMarker());
    Selected->setGeometry(kMarkerLeft, 108, 10, 12);

    // The tool fields lie under the side panels, which cover them for every kind but the
    // scripted ones.
    tool_fields_ = new ToolFields(this, peers_);

    LogoArea = new PictureControl(this, "LogoArea");
    LogoArea->setGeometry(456, 336, 169, 33);
    LogoArea->SetHandCursor(true);
    LogoArea->OnClick = [this] { LogoAreaClick(); };

    BuildButtonBar();
    if (layout_missing_) return;
    CurriculumSlots.DrawStepNumber = [this] { DrawStepNumber(); };
    CurriculumSlots.DrawMenuList = [this] { DrawMenuList(); };
    InstallReportSlots();
    progress::InstallTrainingRecorder();
    BuildDisplayPanels();
    LoadListPicture();

    // User reload: user data, step menu, MenuPosition 0, step number, list.
    UserReload();

    OpeningPageFlag = 1;
    ShowBackground();
    // Keyboard preview: the launcher's keys come before its focused control's.
    qApp->installEventFilter(this);
    CallPeer(peers_.SwitchSoundEffects, 1);
}

TTopPanel::~TTopPanel() {
    qApp->removeEventFilter(this);
    if (!layout_missing_) CallPeer(peers_.SwitchSoundEffects, 0);
    CurriculumSlots.DrawStepNumber = nullptr;
    CurriculumSlots.DrawMenuList = nullptr;
}

void TTopPanel::RepairUserFolder() {
    std::string folder = SettingsStore.UserFolder;
    if (folder == "999" || folder == "999\\" || folder == "999/") {
        SettingsStore.UserFolder = DefaultUserFolder();
        SaveSettings();
    }
    std::error_code ec;
    const auto path = UserFolderPath();
    if (!std::filesystem::is_directory(paths::Resolve(path), ec)) {
        // The folder named is gone: the run folder was moved or copied, or the settings come
        // from Windows. The learner's files in the writable folder's own user folder are theirs;
        // without any, that folder itself is the user folder. Both are kept relative.
        SettingsStore.UserFolder = HoldsUserFiles(WritableFolder() / "user")
                                       ? DefaultUserFolder()
                                       : StoredFolder(WritableFolder());
        SaveSettings();
    }
}

void TTopPanel::RotateMetronomeLog() {
    std::error_code ec;
    const auto data = WritableFolder() / "Data";
    if (!std::filesystem::is_directory(data, ec)) {
        std::filesystem::create_directory(data, ec);
        return;
    }
    // One older generation stays: the backup is replaced only when there is a newer log, so a
    // start without a metronome run in between keeps it.
    const auto log = paths::Resolve(data / "metro.dat");
    if (!std::filesystem::is_regular_file(log, ec)) return;
    std::filesystem::remove(paths::Resolve(data / "metro.~dat"), ec);
    std::filesystem::rename(log, data / "metro.~dat", ec);
}

namespace {

bool MostlyOnScreens(const QRect& window) {
    int64_t shown = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect part = s->geometry().intersected(window);
        shown += static_cast<int64_t>(part.width()) * part.height();
    }
    return 2 * shown >= static_cast<int64_t>(window.width()) * window.height();
}

}  // namespace

void TTopPanel::PlaceWindow() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int centredLeft = (area.width() - kWidth) / 2;
    const int centredTop = (area.height() - kHeight) / 2;
    int left = SettingsStore.TW_X >= 0 ? SettingsStore.TW_X : centredLeft;
    int top = SettingsStore.TW_Y >= 0 ? SettingsStore.TW_Y : centredTop;
    // A place stored on a larger or a second monitor that is gone would leave the launcher, which
    // has no frame to grab, out of reach: less than half of it on the screens, it is centred.
    if (!MostlyOnScreens(QRect(left, top, kWidth, kHeight))) {
        left = centredLeft;
        top = centredTop;
    }
    move(left, top);
}

void TTopPanel::BuildButtonBar() {
    // Whatever the layout file holds, the learner can leave: a file that cannot be read, or one
    // without a usable exit button, ends the program like a missing one. The launcher skips a
    // missing picture of another button silently.
    const auto file = paths::Resolve(StartFolder / "images" / "TWButtons.btn");
    LoadedButtons loaded;
    loaded.status = ButtonLayout::Status::FileMissing;
    if (LayoutFileReadable(file)) {
        try {
            loaded = LoadButtons(file, this, StartFolder);
        } catch (const std::exception&) {  // no memory for the file's bytes or pictures
            loaded.status = ButtonLayout::Status::FileMissing;
        }
    }
    loaded.buttons.resize(kMaxLayoutButtons, nullptr);
    if (loaded.status != ButtonLayout::Status::Ok || !UsableExit(loaded.buttons[0])) {
        for (PictureButton* b : loaded.buttons) delete b;
        layout_missing_ = true;
        host().MessageBox(kLayoutFileMissingText, "致命的エラー", MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    buttons_ = loaded.buttons;
    for (int n = 0; n < kMaxLayoutButtons; ++n) {
        PictureButton* b = buttons_[n];
        if (!b) continue;
        b->OnMouseDown = [this, n](MouseButton, ShiftState, int, int) { ButtonMouseDown(n); };
        b->OnMouseUp = [this, n](MouseButton, ShiftState, int, int) { ButtonMouseUp(n); };
        b->OnClick = [this, n] { ButtonClick(n); };
        b->ShowListPicture(0);
    }
    if (buttons_[3]) buttons_[3]->hide();

    // The guidance button sits where the hidden spare button would be.
    btnToolWindowOpen = new PictureControl(this, "btnToolWindowOpen");
    btnToolWindowOpen->setGeometry(468, 218, 152, 36);
    btnToolWindowOpen->SetHandCursor(true);
    btnToolWindowOpen->setToolTip(QStringLiteral("今日のトレーニングガイドを開きます。"));
    const QString guide = QString::fromStdString((StartFolder / "images" / "TW-Guide").string());
    btnToolWindowOpen->LoadPicture(guide + ".bmp");
    btnToolWindowOpen->OnMouseDown = [this, guide](MouseButton button, ShiftState shift, int, int) {
        if (button == MouseButton::Right) return;
        btnToolWindowOpen->LoadPicture(guide + "-ON.bmp");
        btnToolWindowOpenMouseDown(button, shift);
    };
    btnToolWindowOpen->OnMouseUp = [this, guide](MouseButton, ShiftState, int, int) {
        btnToolWindowOpen->LoadPicture(guide + ".bmp");
    };
}

void TTopPanel::BuildDisplayPanels() {
    pnlList = new QWidget(this);
    pnlList->setObjectName("pnlList");
    pnlList->setGeometry(kListCardLeft, kListCardTop, kListCardWidth, kListCardHeight);
    AllMenuList = new PictureControl(pnlList, "AllMenuList");
    AllMenuList->setGeometry(0, 0, pnlList->width(), pnlList->height());
    AllMenuList->OnMouseDown = [this](MouseButton, ShiftState, int, int y) {
        AllMenuListMouseDown(y);
    };
    shpSelected = new PictureControl(pnlList, "shpSelected");
    shpSelected->SetPicture(OutlinePicture(kListWidth + 2, kFullRowHeight + 2));
    shpSelected->setGeometry(kFullRowsLeft - 1, kFullRowsTop - 1, kListWidth + 2,
                             kFullRowHeight + 2);
    shpSelected->OnMouseDown = [this](MouseButton, ShiftState, int, int) {
        shpSelectedMouseDown();
    };
    shpSelected->hide();
    pnlList->hide();

    const QRect side(kSidePanelLeft, kSidePanelTop, kSidePanelWidth, kSidePanelHeight);
    pnlINI = MakePanel(this, "pnlINI", side);
    display_ = new DisplaySettingsPanel(
        pnlINI, [this](int effect) { CallPeer(peers_.PlayEffect, effect); });
    pnlNoInfo = MakePanel(this, "pnlNoInfo", side);
    imgNoInfo = new PictureControl(pnlNoInfo, "imgNoInfo");
    imgNoInfo->setGeometry(0, 0, kSidePanelWidth, kSidePanelHeight);
    imgNoInfo->LoadPicture(ImagePath("TopWindow-NoInfo.bmp"));
    for (PictureControl* picture : {pnlINI->findChild<PictureControl*>("imgINI"), imgNoInfo}) {
        if (!picture) continue;
        QImage card = picture->Picture();
        if (card.isNull()) {
            card = QImage(side.size(), QImage::Format_RGB32);
            card.fill(FromVclColour(kLauncherPanelColour));
        }
        picture->SetPicture(OnBackground(card, background_, side));
    }
    pnlINI->hide();
    pnlNoInfo->hide();
    // Nothing the layout file places may cover the way out; the full list lies over everything
    // else while it is open.
    if (PictureButton* exit = Button(0)) exit->raise();
    pnlList->raise();
}

void TTopPanel::LoadListPicture() {
    if (!LoadImageFile("TrnList.bmp", list_picture_)) list_picture_ = BuiltInListPicture();
    AllMenuList->SetPicture(FullListPicture(background_, list_picture_));
}

void TTopPanel::ShowBackground() {
    imgBack->SetPicture(background_);
}

void TTopPanel::DrawMenuList() {
    QImage off(kListWidth, kMenuSize * kRowHeight, QImage::Format_RGB32);
    off.fill(FromVclColour(kLauncherPanelColour));
    section_length_ = {6, 3, 3};
    {
        QPainter p(&off);
        for (int i = 0; i < kMenuSize; ++i) {
            TrainingEntry& e = StepMenu[i];
            if (e.kind == 0 || IsEmptySlot(e.kind)) {
                e.kind = kKindEmpty;
                // Position 0 counts as following a filled position.
                const bool previousFilled = i == 0 || StepMenu[i - 1].kind != kKindEmpty;
                if (previousFilled) {
                    const int s = i == 0 ? 0 : SectionOf(i - 1);
                    section_length_[s] = i - kSectionFirst[s];
                }
                if (MenuPosition >= 0 && MenuPosition < kMenuSize &&
                    IsEmptySlot(StepMenu[MenuPosition].kind)) {
                    MenuPosition = MenuPosition <= 6 ? 0 : MenuPosition <= 9 ? 7 : 10;
                }
            }
            const int k = std::clamp<int>(e.kind, 1, kKindRows);
            p.drawImage(QRect(0, i * kRowHeight, kListWidth, 13), list_picture_,
                        QRect(0, (k - 1) * kRowHeight + 1, kListWidth, 13));
        }
    }
    {
        // Scale the three sections into the background, under their click areas.
        QPainter p(&background_);
        const QRect sources[3] = {QRect(0, 0, 144, 83), QRect(0, 84, 144, 41),
                                  QRect(0, 126, 144, 41)};
        const int heights[3] = {84, 42, 42};
        for (int s = 0; s < 3; ++s) {
            p.drawImage(QRect(kListLeft, kSectionTop[s] + 1, 144, heights[s]), off, sources[s]);
        }
    }
    ShowBackground();
    PlaceSelection();
    for (int s = 0; s < 3; ++s) {
        const int h = std::max(0, kRowHeight * section_length_[s] - 1);
        imgTrNames[s]->setGeometry(kListLeft, kSectionTop[s], kListWidth, h);
        imgTrNames[s]->setVisible(h > 0);
    }
    CallPeer(peers_.RefreshTools);
}

void TTopPanel::PlaceSelection() {
    const int p = std::clamp<int32_t>(MenuPosition, 0, kMenuSize - 1);
    const int offset = p < kSectionBFirst ? 108 : p < kSectionCFirst ? 126 : 144;
    Selected->move(kMarkerLeft, kRowHeight * p + offset);
    if (!pnlINI) return;
    const int32_t kind = StepMenu[p].kind;
    const bool scripted = CatalogueRow(kind).scripted == 1;
    const bool display = kind == kKindChase || kind == kKindLineCatch || kind == kKindBlock;
    pnlINI->setVisible(!scripted && display);
    pnlNoInfo->setVisible(!scripted && !display);
    tool_fields_->SetShown(scripted);
    if (pnlList->isVisible()) pnlList->raise();
}

void TTopPanel::DrawStepNumber() {
    QImage strip;
    if (!LoadImageFile("StepNum.bmp", strip)) return;
    // Day 31, the course's last, has its own tile; a strip of thirty shows 30 for it.
    const int tiles = std::max(1, strip.height() / 26);
    const int n = std::clamp<int32_t>(CurrentStep, 1, std::min(tiles, 31));
    QPainter p(&background_);
    p.drawImage(QRect(76, 65, 26, 26), strip, QRect(0, 26 * (n - 1), 26, 26));
    p.end();
    ShowBackground();
}

void TTopPanel::DrawStartReleased() {
    if (PictureButton* b = Button(1)) b->ShowListPicture(0);
}

int32_t TTopPanel::SectionLength(int32_t section) const {
    if (section < 0 || section > 2) return 0;
    return section_length_[section];
}

PictureButton* TTopPanel::Button(int n) const {
    if (n < 0 || n >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[n];
}

void TTopPanel::Effect() {
    CallPeer(peers_.PlayEffect, 10);
}

void TTopPanel::imgTrNamesMouseDown(int section, MouseButton, ShiftState shift, int, int y) {
    if (TrainingRunning) return;
    Effect();
    const int p = std::clamp(y / kRowHeight + kSectionFirst[section], 0, kMenuSize - 1);
    if (p == MenuPosition) {
        if (shift.shift) {
            pnlList->show();
            pnlList->raise();
        } else if (CatalogueRow(StepMenu[p].kind).scripted == 0) {
            CallPeer(peers_.ShowTrainingWindow);
        }
        return;
    }
    if (StepMenu[MenuPosition].scripted) CallPeer(peers_.StoreToolSettings);
    MenuPosition = p;
    const TrainingEntry& e = StepMenu[p];
    if (!IsEmptySlot(e.kind)) {
        PlaceSelection();
        if (CallPeer(peers_.TrainingWindowVisible)) CallPeer(peers_.PrepareEntry);
        CallPeer(peers_.RefreshTools);
        if (CallPeer(peers_.GuidanceVisible)) CallPeer(peers_.LoadGuidancePage);
        OpeningPageFlag = 0;
    }
    if (e.scripted == 0) CallPeer(peers_.RefreshInfoPanel);
}

void TTopPanel::AllMenuListMouseDown(int y) {
    const int r = std::max(0, y - kFullRowsTop) / kFullRowHeight;
    Effect();
    shpSelected->move(kFullRowsLeft - 1, kFullRowsTop + kFullRowHeight * std::min(r, 20) - 1);
    shpSelected->show();
    shpSelected->raise();
}

void TTopPanel::shpSelectedMouseDown() {
    const int k = std::min((shpSelected->y() + 1 - kFullRowsTop) / kFullRowHeight + 1, 20);
    CurrentEntry() = CatalogueRow(k);
    if (CurrentEntry().scripted == 0) CallPeer(peers_.RefreshInfoPanel);
    Effect();
    DrawMenuList();
    pnlList->hide();
}

void TTopPanel::imgBackMouseDown(ShiftState shift) {
    if (!(shift.ctrl || shift.shift) || TrainingRunning) return;
    MenuTransferOnMouseDown(shift.ctrl, shift.shift);
}

void TTopPanel::ButtonMouseDown(int n) {
    PictureButton* b = Button(n);
    if (!b) return;
    Effect();
    b->ShowListPicture(n == 1 && TrainingRunning ? 0 : 1);
}

void TTopPanel::ButtonMouseUp(int n) {
    PictureButton* b = Button(n);
    if (!b) return;
    if (n == 1 && CurrentEntry().scripted) return;
    b->ShowListPicture(0);
}

void TTopPanel::ButtonClick(int n) {
    if (TrainingRunning && n != 1) return;
    switch (n) {
        case 0:
            ExitCommand();
            break;
        case 1:
            if (CatalogueRow(CurrentEntry().kind).scripted == 0) {
                CallPeer(peers_.ShowTrainingWindow);
            } else if (TrainingRunning) {
                CallPeer(peers_.FinishTraining);
            } else {
                CallPeer(peers_.StartTraining);
            }
            break;
        case 2:
            MakeReport();
            progress::OpenProgressWindow(this);
            break;
        case 4:
            StepChangeCommand(this, {peers_.PlayEffect, [this] {
                                         OpeningPageFlag = 1;
                                         if (CallPeer(peers_.GuidanceVisible))
                                             CallPeer(peers_.LoadGuidancePage);
                                     }});
            break;
        default:
            break;
    }
}

bool TTopPanel::SaveForExit() {
    if (TrainingRunning) return false;
    if (!SaveSettings()) return false;
    if (!SaveUserData()) return false;
    SaveStepMenu();
    return true;
}

void TTopPanel::ExitCommand() {
    if (!SaveForExit()) return;
    closing_by_exit_ = true;
    close();
}

void TTopPanel::btnToolWindowOpenMouseDown(MouseButton button, ShiftState shift) {
    if (button == MouseButton::Right) return;
    Effect();
    if (shift.shift) {
        if (CallPeer(peers_.ToolsWindowVisible))
            CallPeer(peers_.HideToolsWindow);
        else
            CallPeer(peers_.ShowToolsWindow);
    } else {
        CallPeer(peers_.ToggleGuidance);
    }
}

QUrl LogoPageUrl() {
    const auto page = GuideFile(OpeningPageAddress(CurrentStep), StepMenu, GuideRoot());
    return QUrl::fromLocalFile(QString::fromStdString(page.string()));
}

void TTopPanel::LogoAreaClick() {
    Effect();
    const QUrl page = LogoPageUrl();
    // A desktop without a browser (or without a handler for local pages) opens nothing: say so.
    if (!QDesktopServices::openUrl(page)) {
        host().MessageBox("ブラウザを開けませんでした。\n" + page.toLocalFile().toStdString(),
                          "確認", MsgIcon::Warning, MsgButtons::Ok);
    }
}

bool TTopPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(k->key(), k->modifiers())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TTopPanel::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool shiftOnly = modifiers.testFlag(Qt::ShiftModifier) &&
                           !modifiers.testFlag(Qt::ControlModifier) &&
                           !modifiers.testFlag(Qt::AltModifier);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EnterCommand();
            return true;
        case Qt::Key_Escape:
            EscapeCommand();
            return true;
        case Qt::Key_Insert:
            if (!shiftOnly) return false;
            DuplicateEntry();
            return true;
        case Qt::Key_Delete:
            if (!shiftOnly) return false;
            RemoveEntry();
            return true;
        default:
            return false;
    }
}

void TTopPanel::EnterCommand() {
    if (CatalogueRow(CurrentEntry().kind).scripted == 0) {
        CallPeer(peers_.ShowTrainingWindow);
        return;
    }
    PictureButton* start = Button(1);
    if (TrainingRunning) {
        if (start) start->ShowListPicture(0);
        CallPeer(peers_.FinishTraining);
    } else {
        if (start) start->ShowListPicture(1);
        CallPeer(peers_.StartTraining);
    }
}

void TTopPanel::EscapeCommand() {
    if (TrainingRunning) {
        CallPeer(peers_.FinishTraining);
        return;
    }
    // A user data file that cannot be written keeps everything as it is: the reload would bring
    // back the old file and lose what the learner did since.
    if (!SaveUserData()) return;
    SaveStepMenu();
    UserReload();
    CallPeer(peers_.HideToolsWindow);
    CallPeer(peers_.HideTrainingWindow);
}

// The two editing keys leave the menu alone while a training runs: the running entry is the one
// at MenuPosition, and the finish stores its settings and levels there.
void TTopPanel::DuplicateEntry() {
    if (TrainingRunning) return;
    const int p = std::clamp<int32_t>(MenuPosition, 0, kMenuSize - 1);
    const int s = SectionOf(p);
    const int last = s == 2 ? kMenuSize - 1 : kSectionFirst[s + 1] - 1;
    for (int q = last; q > p; --q) StepMenu[q] = StepMenu[q - 1];
    DrawMenuList();
}

void TTopPanel::RemoveEntry() {
    if (TrainingRunning) return;
    const int p = std::clamp<int32_t>(MenuPosition, 0, kMenuSize - 1);
    const int s = SectionOf(p);
    const int first = kSectionFirst[s];
    const int last = s == 2 ? kMenuSize - 1 : kSectionFirst[s + 1] - 1;
    if (section_length_[s] < (s == 0 ? 3 : 2)) return;
    for (int q = p; q < last; ++q) StepMenu[q] = StepMenu[q + 1];
    StepMenu[last] = CatalogueRow(kKindEmpty);
    const int length = section_length_[s] - 1;
    if (p >= first + length) MenuPosition = first + length - 1;
    DrawMenuList();
}

void TTopPanel::TitileBarMouseDown(int x, int y) {
    if (dragging_) return;
    dragging_ = true;
    drag_x_ = x;
    drag_y_ = y;
}

void TTopPanel::TitileBarMouseMove(int x, int y) {
    if (!dragging_) return;
    move(this->x() + x - drag_x_, this->y() + y - drag_y_);
    SettingsStore.TW_X = this->x();
    SettingsStore.TW_Y = this->y();
}

void TTopPanel::TitileBarMouseUp() {
    dragging_ = false;
}

void TTopPanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return;
    PlaceSelection();
    CallPeer(peers_.LayoutMainWindow);
    CallPeer(peers_.PrepareEntry);
}

void TTopPanel::closeEvent(QCloseEvent* e) {
    if (closing_by_exit_) {
        e->accept();
        CallPeer(peers_.Closed);
        return;
    }
    // A close asked for by the window manager goes the way of the exit button, so nothing the
    // learner did is lost; while a training runs it is refused like the button.
    if (!SaveForExit()) {
        e->ignore();
        return;
    }
    closing_by_exit_ = true;
    e->accept();
    CallPeer(peers_.Closed);
}

}  // namespace lumetra
