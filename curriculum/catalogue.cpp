/*
 * Supplies the defaults of the training kinds and brings step menu entries into a form that fits
 * their kind. Two constant tables are built on first use: one row per kind, found by index, and
 * the twelve default entries. NormaliseStepMenu passes each slot to NormaliseEntry, which picks
 * the row by the entry's kind, clears what that row leaves unused and then applies the kind's own
 * limits. The outcome depends on CurrentStep, UserData and the files on disk at that moment, so
 * these must be current before the call.
 */
#include "curriculum/catalogue.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/settings/settings.h"
#include "curriculum/user_data.h"
#include "platform/paths.h"

namespace lumetra {

StepMenuType StepMenu;
int32_t MenuPosition = 0;

namespace {

using P = std::array<int32_t, 10>;
// In a catalogue row -1 marks a parameter the kind does not use; NormaliseEntry forces the same -1
// on a menu entry.
constexpr P kAllUnused = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

TrainingEntry Row(int32_t kind, const char* name, P params, int32_t scripted, const char* file) {
    TrainingEntry e;
    e.kind = kind;
    e.params = params;
    e.scripted = scripted;
    e.name = name;
    e.file = file;
    return e;
}

// Rows must stand in order of kind, because lookups use the kind as the index. The names are no
// key: 13_Smooth serves kinds 12 and 13, and kind 10 is called 11_Concent.
std::array<TrainingEntry, kKindCount> BuildCatalogue() {
    const P script = {3, 0, -1, -1, -1, -1, -1, -1, -1, -1};
    return {
        Row(0, "00_Reset", kAllUnused, 0, ""),
        Row(1, "01_ImageTrn", {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "MmBrnk.wav"),
        Row(2, "02_EyeBalls", {0, 0, -1, -1, -1, -1, -1, 1, 1, 2}, 0, ""),
        Row(3, "03_Frame", {0, -1, -1, -1, -1, -1, -1, 0, 3, 1}, 0, ""),
        Row(4, "04_Scat", {0, 4, -1, -1, -1, -1, -1, 0, 3, 1}, 0, "Scat.dat"),
        Row(5, "05_Chase", {0, 10, 0, -1, -1, -1, -1, 10, 3, 0}, 0, ""),
        Row(6, "06_LineCatch", {0, -1, 0, 1, -1, -1, -1, 10, 2, 0}, 0, ""),
        Row(7, "07_Block", {0, 6, 0, 1, -1, -1, -1, 10, 2, 1}, 0, ""),
        Row(8, "08_Number", {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""),
        Row(9, "09_Brain", {1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""),
        Row(10, "11_Concent", script, 1, "con"),
        Row(11, "12_ConSmooth", script, 1, "csm"),
        Row(12, "13_Smooth", script, 1, "sm0"),
        Row(13, "13_Smooth", script, 1, "smt"),
        Row(14, "14_PageCatch", script, 1, "pgc"),
        Row(15, "15_3Lines", script, 1, "3ln"),
        Row(16, "16_Giji", script, 1, "gij"),
        Row(17, "17_Vari", script, 1, "var"),
        Row(18, "18_3bas", script, 1, "3bs"),
        Row(19, "19_Hayamimi", {10, 120, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "013_Kenryoku.ogg"),
        Row(20, "20_Tests", {0, 30, -1, -1, -1, -1, -1, -1, -1, -1}, 1, "tst"),
        Row(21, "00_Reset", kAllUnused, 0, ""),
    };
}

// Normalising rewrites parts of these entries. In the scriptMinute rows the second parameter goes
// from -1 to 60 and the eighth from 1 to -1, since the catalogue leaves it unused; 12_CenSmooth is
// renamed 12_ConSmooth.
StepMenuType BuildDefaultMenu() {
    const P scriptMinute = {0, -1, -1, -1, -1, -1, -1, 1, -1, -1};
    return {
        Row(1, "01_ImageTrn", {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "MmBrnk.wav"),
        Row(10, "11_Concent", scriptMinute, 1, ""),
        Row(11, "12_CenSmooth", scriptMinute, 1, ""),
        Row(13, "13_Smooth", scriptMinute, 1, "smt"),
        Row(14, "14_PageCatch", scriptMinute, 1, "pgc"),
        Row(20, "19_Tests", {0, 60, 5, 180, 3, 30, 1, -1, -1, -1}, 0, ""),
        Row(2, "02_EyeBalls", {0, 0, -1, -1, -1, -1, -1, 1, 1, 2}, 0, ""),
        Row(5, "05_Chase", {0, 10, 0, -1, -1, -1, -1, 10, 3, 0}, 0, ""),
        Row(21, "00_Reset", kAllUnused, 0, ""),
        Row(8, "08_Number", {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""),
        Row(9, "09_Brain", {1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""),
        Row(19, "18_Hayamimi", {10, 120, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "013_Kenryoku.ogg"),
    };
}

bool Within(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

// Both ends count as inside: with limits 30 and 600 and the substitute 60, 600 stays and 601
// becomes 60.
void KeepWithin(int32_t& v, int32_t lo, int32_t hi, int32_t otherwise) {
    if (!Within(v, lo, hi)) v = otherwise;
}

// Kinds 10-18: a ".mt6" script of the same name in StartFolder (or the learner's own copy of
// one) wins; otherwise the day's own script "step%02d-<suffix>.mtr" (not checked: the tools
// window reports a missing script).
void NormaliseScriptFile(TrainingEntry& e, const TrainingEntry& row) {
    // For kind 13 in step 5, an entry holding step02-smt.mtr is first tried as step02-smt.mt6; if
    // that does not exist it becomes step05-smt.mtr. So the script follows the step when the menu
    // is normalised again.
    const std::string name(paths::FileNamePart(e.file));
    const std::string candidate = paths::ReplaceExtension(name, ".mt6");
    if (paths::FileExists(LearnersCopyOrShipped(candidate))) {
        e.file = candidate;
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "step%02d-", CurrentStep);
    e.file = buf + row.file + ".mtr";
}

// Kind 19: a named recording that exists stays; anything else becomes the shipped recording.
void NormaliseRecording(TrainingEntry& e, const TrainingEntry& row) {
    if (!e.file.empty() && paths::FileExists(paths::Join(StartFolder, e.file))) return;
    e.file = paths::ToStored(ContentsFolder / row.file);
}

}  // namespace

// Built on the first call, so static initialisers elsewhere can use it whatever their order; the
// returned reference stays valid afterwards.
const std::array<TrainingEntry, kKindCount>& KindCatalogue() {
    static const std::array<TrainingEntry, kKindCount> catalogue = BuildCatalogue();
    return catalogue;
}

const StepMenuType& DefaultMenu() {
    static const StepMenuType menu = BuildDefaultMenu();
    return menu;
}

TrainingEntry& CurrentEntry() {
    // A position outside the menu (a caller's slip) reads the first entry, never past the array.
    const int32_t pos = Within(MenuPosition, 0, kMenuSize - 1) ? MenuPosition : 0;
    return StepMenu[pos];
}

const TrainingEntry& CatalogueRow(int32_t kind) {
    return KindCatalogue()[Within(kind, 0, kKindCount - 1) ? kind : kKindEmpty];
}

void NormaliseEntry(TrainingEntry& e) {
    // An unknown kind has no row to correct against, so the whole entry is replaced. The row put
    // in its place already meets its own rules, hence the early return.
    if (!Within(e.kind, 0, kKindCount - 1)) {
        e = KindCatalogue()[kKindEyeBalls];
        return;
    }
    const TrainingEntry& row = KindCatalogue()[e.kind];
    // Must run before the switch, which gives some of the cleared parameters real values for kind
    // 20. Parameters that the row does use keep the entry's value here.
    for (int i = 0; i < 10; ++i)
        if (row.params[i] == -1) e.params[i] = -1;
    e.name = row.name;
    if (row.file.empty()) e.file.clear();

    switch (e.kind) {
        case kKindEyeBalls:
            e.param(1) = 0;
            break;
        case kKindScat:
            if (e.file.empty()) e.file = "Scat.dat";
            break;
        case kKindChase:
            KeepWithin(e.param(1), 0, 2, 0);
            KeepWithin(e.param(2), 5, 50, 1);
            break;
        case kKindNumber:
            // param counts from 1, so this is params[0]. The user's level overrides whatever the
            // menu held.
            e.param(1) = UserData.UD_SIYA;
            break;
        case kKindBrain:
            e.param(1) = UserData.UD_MEMO;
            e.param(2) = 0;
            break;
        case kKindConcent:
        case kKindConSmooth:
        case kKindSmooth0:
        case kKindSmooth:
        case kKindPageCatch:
        case kKind3Lines:
        case kKindGiji:
        case kKindVari:
        case kKind3bas:
            NormaliseScriptFile(e, row);
            // The catalogue's own 0 lies outside this range, so an entry copied from its row ends
            // at 60.
            KeepWithin(e.param(2), 10, 24000, 60);
            break;
        case kKindHayamimi:
            NormaliseRecording(e, row);
            break;
        case kKindTests:
            // param3..param7 are unused in the catalogue and so already -1 here: they always end
            // at 5, 180, 3, 30, 1.
            e.param(1) = 0;
            KeepWithin(e.param(2), 30, 600, 60);
            KeepWithin(e.param(3), 0, 7, 5);
            KeepWithin(e.param(4), 30, 600, 180);
            KeepWithin(e.param(5), 0, 7, 3);
            KeepWithin(e.param(6), 30, 600, 30);
            KeepWithin(e.param(7), 0, 7, 1);
            break;
        default:
            break;
    }
}

void NormaliseStepMenu() {
    for (auto& e : StepMenu) NormaliseEntry(e);
}

}  // namespace lumetra
