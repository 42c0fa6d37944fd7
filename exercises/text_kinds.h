#pragma once
// Kinds 5, 6 and 7 (chase, line catch, block): the training text, opened for the training.

namespace lumetra {

void RegisterTextKinds();

}  // namespace lumetra
