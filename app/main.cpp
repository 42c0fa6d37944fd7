// TAV2008: the speed-reading trainer "Lumetra in 30days".

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/startup.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/qt_host.h"
#include "platform/qt_translations.h"
#include "text/import/import_command.h"

int main(int argc, char** argv) {
    // TAV2008 --import FILE: a text file made into a training text, without the trainer.
    if (lumetra::textimport::IsImportCommand(argc, argv))
        return lumetra::textimport::RunImportCommand(
            argc, argv, lumetra::paths::WritableFolder(lumetra::paths::RunFolder()) / "contents");
    // The guidance browser's engine refuses to start its sandbox as root.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // No shared OpenGL context at start: it would load the whole OpenGL stack (software rendering
    // on machines without hardware graphics, tens of megabytes) for the guidance browser's engine
    // alone; the browser makes it when it is first opened (guidance/lm_navi.cpp).
    lumetra::LumetraApplication app(argc, argv);
    // The standard dialogs and box buttons speak Japanese like the rest of the program.
    lumetra::InstallJapaneseQtTranslations(app);
    lumetra::QtHost qtHost;
    lumetra::SetHost(&qtHost);
    try {
        // Every relative name is resolved against the run folder: the program's own folder, or
        // the installed data folder of an installed trainer.
        return lumetra::RunTrainer(app, lumetra::paths::RunFolder());
    } catch (...) {
        const std::string text = lumetra::ExceptionBoxText(std::current_exception());
        std::fprintf(stderr, "TAV2008: %s\n", text.c_str());
        lumetra::host().MessageBox(text, "Lumetra in 30days", lumetra::MsgIcon::Error,
                                   lumetra::MsgButtons::Ok);
        return 1;
    }
}
