#pragma once
// Kind 20, the reading tests: scripted in the tools window.

namespace lumetra {

void RegisterReadingTest();

}  // namespace lumetra
