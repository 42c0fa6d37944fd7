#pragma once
// Kind 20, the reading tests: scripted in the tools window, with the book check dialog at the
// script's measuring points (exercises/book_check.h).

namespace lumetra {

// Registers kind 20 and connects the book check's reset to the user reload.
void RegisterReadingTest();

}  // namespace lumetra
