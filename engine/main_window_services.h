#pragma once
// Pieces the training window's source files share among themselves.

#include <QSize>
#include <cstdint>

namespace lumetra {

class ExerciseWindow;

// The window's services handed to the exercises.
ExerciseWindow& TrainingWindowServices();

// The size of the right-hand area while no control panel is built into the window.
inline constexpr QSize kPlainPanelSize(232, 560);

// The unreadable selector back to "off": the reader's presentation off and the indicator at its
// off place.
void UnreadableSelectorOff();

}  // namespace lumetra
