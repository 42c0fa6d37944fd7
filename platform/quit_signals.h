#pragma once
// The requests to end the program that come as signals: SIGTERM (kill, logout, shutdown), SIGINT
// (Ctrl+C in a terminal) and SIGHUP (the terminal closed). Their handler only writes the signal's
// number into a pipe; the read end is watched by the event loop, so the program's reaction runs
// on the user-interface thread like any other event, from the main loop or from inside a wait.
//
// The sound libraries start SDL with SDL_HINT_NO_SIGNAL_HANDLERS, so SDL never takes these
// signals over (its handlers turn them into an SDL quit event nobody reads).

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace lumetra {

class QuitSignals : public QObject {
  public:
    // Installs the handlers; onSignal(signal number) runs from the event loop for each signal
    // that arrives. One instance at a time.
    explicit QuitSignals(std::function<void(int)> onSignal);
    // Puts the default actions back.
    ~QuitSignals() override;

    bool Installed() const { return notifier_ != nullptr; }

  private:
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
    std::function<void(int)> on_signal_;
};

}  // namespace lumetra
