#pragma once
// What the controller and the exercises need from the services beside the engine that are built
// above it or beside it: the training text reader, the screen writer and the sound effects. Each
// service fills its slots at start-up; an empty slot is skipped (a query slot answers with the
// default named below). Tests fill them to watch the calls.
//
// Slot                      Answer when empty   Meaning
// TextDirection             1                   the reader's direction: 1 vertical, 0 horizontal
// SetTextDirection                              sets the reader's direction
// OpenTrainingText          false               opens the training text at a stored path; on
//                                               failure the reader shows its messages and
//                                               clears TrainingRunning
// CloseTrainingText                             closes the training text
// UnreadableOff                                 the unreadable presentation off
// SelectUnreadableMode                          the unreadable presentation in mode 1..3
// PageStep                                      kind 19: one page forward (+1) or back (-1)
// AttachScreen                                  the screen surfaces onto pnlScreen, sized to the
//                                               drawing area (ScreenWidth x ScreenHeight)
// ClearScreen                                   screen and back buffer to the background colour
// HideScreenImage                               hides the visible screen image
// ShowAfterimage                                kind 1: the afterimage picture on the screen
// CopyBackBufferToScreen                        the whole back buffer onto the screen
// PlayEffect                                    plays a numbered sound effect
// PlayBeep                                      the short beep (a tone: desktops often have no bell)
// StartSignal                                   the signal before a training
//
// UI thread only.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace lumetra {

struct PeerSlotTable {
    std::function<int32_t()> TextDirection;
    std::function<void(int32_t direction)> SetTextDirection;
    std::function<bool(const std::string& storedPath)> OpenTrainingText;
    std::function<void()> CloseTrainingText;
    std::function<void()> UnreadableOff;
    std::function<void(int32_t mode)> SelectUnreadableMode;
    std::function<void(int32_t pages)> PageStep;

    std::function<void(QWidget* panel, int32_t width, int32_t height)> AttachScreen;
    std::function<void()> ClearScreen;
    std::function<void()> HideScreenImage;
    std::function<void()> ShowAfterimage;
    std::function<void()> CopyBackBufferToScreen;

    std::function<void(int32_t effect)> PlayEffect;
    std::function<void()> PlayBeep;
    std::function<void()> StartSignal;
};

extern PeerSlotTable PeerSlots;

// The slots with their empty answers.
int32_t ReaderDirection();
void SetReaderDirection(int32_t direction);
void PlayEffectSlot(int32_t effect);
void PlayBeepSlot();

}  // namespace lumetra
