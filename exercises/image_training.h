#pragma once
// Kind 1, image training: the instruction texts, the afterimage sequence.

namespace lumetra {

void RegisterImageTraining();

}  // namespace lumetra
