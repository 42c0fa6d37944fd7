#include "curriculum/menu_transfer.h"

#include "app/settings/settings.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "platform/host.h"
#include "platform/keyvalue.h"

namespace lumetra {

namespace {

// A chosen name without a folder is in the dialog's start folder.
std::filesystem::path Absolute(const std::filesystem::path& chosen,
                               const std::filesystem::path& dialogFolder) {
    return chosen.is_absolute() ? chosen : dialogFolder / chosen;
}

}  // namespace

bool ImportMenuFile() {
    FileDialogRequest req;
    req.mode = FileDialogRequest::Mode::Open;
    req.title = "メニューファイルの呼び出し";
    req.filter = "メニューファイル|*.sr6";
    req.startFolder = StartFolder;
    req.mustExist = true;
    auto chosen = host().FileDialog(req);
    if (!chosen) return false;

    // Copied through a temporary file, so a failed copy leaves the user's menu whole; the load
    // below then reads whatever the user's menu file holds. A chosen file that has gone or cannot
    // be read (the dialog only checks that it exists) is said so instead of failing unseen.
    const std::filesystem::path source = Absolute(*chosen, req.startFolder);
    if (auto bytes = ReadFileBytes(source)) {
        SaveBytesAtomically(UserMenuFile, *bytes);
    } else {
        host().MessageBox("メニューファイル " + source.string() + " を読み込めませんでした。",
                          "確認", MsgIcon::Warning, MsgButtons::Ok);
    }
    LoadStepMenu(0);
    CallHook(CurriculumSlots.DrawMenuList);
    return true;
}

bool ExportMenuFile() {
    FileDialogRequest req;
    req.mode = FileDialogRequest::Mode::Save;
    req.title = "トレーニングメニューの保存";
    req.filter = "トレーニングメニューファイル (*.sr6)|*.sr6";
    req.startFolder = WritableFolder();
    req.fileName = StepMenuFileName(CurrentStep);
    req.confirmOverwrite = true;
    auto chosen = host().FileDialog(req);
    if (!chosen) return false;

    const std::filesystem::path userMenu = UserMenuFile;
    UserMenuFile = Absolute(*chosen, req.startFolder);
    const bool written = SaveStepMenu();
    UserMenuFile = userMenu;
    return written;
}

void MenuTransferOnMouseDown(bool ctrl, bool shift) {
    if (ctrl)
        ImportMenuFile();
    else if (shift)
        ExportMenuFile();
}

}  // namespace lumetra
