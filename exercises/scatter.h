#pragma once
// Kind 4, scatter grasp: the training text in horizontal writing, the words per display.

namespace lumetra {

void RegisterScatter();

}  // namespace lumetra
