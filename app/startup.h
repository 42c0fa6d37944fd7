#pragma once
// Start-up and shutdown of the trainer. The program comes up in this order: the application
// object titled "Lumetra in 30days"; the settings; the launcher (whose creation repairs the user
// folder, rotates the metronome log, builds the button bar and reloads the user); then the
// message loop with the launcher shown. The training window and the tools window are made when
// first needed (app/training_windows.h; the tools window at once when the selected entry is
// scripted), the guidance browser when it is first opened.
// It ends only through the launcher's exit button, which saves the settings, the user data and
// the step menu and closes the launcher.

#include <QApplication>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace lumetra {

class TMainWindow;

// The application object. An exception that escapes an event handler is shown in the error box
// and the program goes on.
class LumetraApplication : public QApplication {
  public:
    LumetraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The text of the error box for an exception that escaped a handler: never the exception's own
// text (that goes to the standard error).
std::string ExceptionBoxText(std::exception_ptr e);
// Runs deliver; an exception escaping it is shown in the error box and false is returned.
bool GuardedDelivery(const std::function<bool()>& deliver);

// The environment variable that makes the program print kLauncherShownMarker on its standard
// output when the launcher is first painted (used by the start-up benchmark).
inline constexpr const char* kStartupMarkerVariable = "LUMETRA_STARTUP_MARKER";
inline constexpr const char* kLauncherShownMarker = "launcher-shown";

// Connects the training window's control panel to the exercises it shows values of: the word
// count of a scatter file and the chase's layout after a change of character size.
void ConnectControlPanel(TMainWindow& window);

// Runs the program from startFolder: start-up, message loop, shutdown. Returns the exit code
// (1 when the launcher's button layout file is missing). The host must be installed.
int RunTrainer(QApplication& app, const std::filesystem::path& startFolder);

}  // namespace lumetra
