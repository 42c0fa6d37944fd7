#pragma once
// Kind 3, the widening frame: runs in horizontal writing.

namespace lumetra {

void RegisterFrame();

}  // namespace lumetra
