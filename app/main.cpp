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

int main(int argc, char** argv) {
    // The guidance browser's engine refuses to start its sandbox as root.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The guidance browser's engine is loaded later from a module; it needs the shared OpenGL
    // contexts, which can only be asked for before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    lumetra::LumetraApplication app(argc, argv);
    lumetra::QtHost qtHost;
    lumetra::SetHost(&qtHost);
    try {
        // Every relative name is resolved against the program's own folder.
        return lumetra::RunTrainer(app, lumetra::paths::ProgramFolder());
    } catch (...) {
        const std::string text = lumetra::ExceptionBoxText(std::current_exception());
        std::fprintf(stderr, "TAV2008: %s\n", text.c_str());
        lumetra::host().MessageBox(text, "Lumetra in 30days", lumetra::MsgIcon::Error,
                                   lumetra::MsgButtons::Ok);
        return 1;
    }
}
