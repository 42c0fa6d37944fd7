#pragma once
// Kind 9, the brain exercises: the personal level of the sub-kind.

namespace lumetra {

void RegisterBrain();

}  // namespace lumetra
