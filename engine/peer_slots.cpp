/*
 * Holds the one slot table and wrappers that test a slot before the call, since calling an empty
 * std::function throws std::bad_function_call.
 */
#include "engine/peer_slots.h"

namespace lumetra {

PeerSlotTable PeerSlots;

int32_t ReaderDirection() {
    return PeerSlots.TextDirection ? PeerSlots.TextDirection() : 1;
}

void SetReaderDirection(int32_t direction) {
    if (PeerSlots.SetTextDirection) PeerSlots.SetTextDirection(direction);
}

void PlayEffectSlot(int32_t effect) {
    if (PeerSlots.PlayEffect) PeerSlots.PlayEffect(effect);
}

void PlayBeepSlot() {
    if (PeerSlots.PlayBeep) PeerSlots.PlayBeep();
}

}  // namespace lumetra
