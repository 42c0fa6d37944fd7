#pragma once
// Kind 2, eye movement: the pattern and its remembered speed level.

namespace lumetra {

void RegisterEyeMovement();

}  // namespace lumetra
