#pragma once
// Kind 19, fast listening: the page-turn instruction, the playback speed and the page keys.

namespace lumetra {

void RegisterFastListening();

}  // namespace lumetra
