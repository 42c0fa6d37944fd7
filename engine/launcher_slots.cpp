#include "engine/launcher_slots.h"

#include <algorithm>

namespace lumetra {

LauncherSlotTable LauncherSlots;

int32_t DrawnSectionLength(int32_t section) {
    static constexpr int32_t kFull[3] = {6, 3, 3};
    if (section < 0 || section > 2) return 0;
    if (!LauncherSlots.SectionLength) return kFull[section];
    // A length from the launcher never reaches past its section.
    return std::clamp(LauncherSlots.SectionLength(section), 0, kFull[section]);
}

}  // namespace lumetra
