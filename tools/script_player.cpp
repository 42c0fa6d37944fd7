// SCAFFOLD: replaced by the script player's owner.
#include "tools/tools_window.h"

namespace lumetra {

const std::array<const char*, kGuideFileCount> GuideFiles = {
    "8b1P.wav", "8b1L.wav", "7b1P.wav", "7b1L.wav", "6b1P.wav", "6b1L.wav",    "5b1P.wav",
    "5b1L.wav", "4b1P.wav", "4b1L.wav", "3b1P.wav", "3b1L.wav", "2b1P.wav",    "2b1L.wav",
    "1b1P.wav", "1b1L.wav", "1b2L.wav", "1b3L.wav", "smoothch.wav", "pagcatch.wav", "tup.wav",
    "tdn.wav",  ""};

void TToolsWindow::RunTool() {}
void TToolsWindow::RunStopwatch() {}
void TToolsWindow::RunTimer(int32_t) {}
void TToolsWindow::RunFreeMetronome() {}
void TToolsWindow::RunScript() {}
void TToolsWindow::RunMeasures(int32_t, int32_t, int32_t&, int32_t) {}
int32_t TToolsWindow::ChooseGuideFile(int32_t, int32_t, int32_t) const { return kGuideNone; }
bool TToolsWindow::Announce(int32_t) { return false; }
void TToolsWindow::StartBackgroundTimer(int32_t) {}
void TToolsWindow::BackgroundTimerTick() {}
void TToolsWindow::StopBackgroundTimer() {}
void TToolsWindow::LookAhead(int32_t, int32_t&) {}
void TToolsWindow::WaitBeat(uint32_t) {}

}  // namespace lumetra
