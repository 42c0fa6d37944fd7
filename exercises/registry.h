#pragma once
// Registers the exercise of every kind with the training controller and connects the
// controller's text and screen slots to the text reader. Start-up calls it once, before the
// training window is made; tests call it in their set-up.

namespace lumetra {

void RegisterExercises();

}  // namespace lumetra
