/*
 * Checks the table of training kinds and the default menu against literal values, then checks the
 * normalisation that turns an arbitrary menu entry into a usable one. The table tests need no
 * fixture and read the data directly. The normalisation tests run on a fixture that provides a
 * start folder and fixed user levels, because the result depends on the user data, the current
 * step and which files exist as well as on the entry. They take the expected names, and some whole
 * expected entries, from the same table, so a wrong table row can also show up there.
 */
#include "curriculum/catalogue.h"

#include <gtest/gtest.h>

#include "curriculum_fixture.h"
#include "platform/paths.h"

namespace lumetra::testing {
namespace {

using P = std::array<int32_t, 10>;
// A parameter holding -1 is one its kind does not use; this value has all ten unused, as in rows 0
// and 21 of the table.
constexpr P kUnused = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// A shorter braced list leaves the remaining parameters at 0, not -1. Inputs such as {3, 60}
// therefore also check that the normalisation turns the leftover zeros into -1.
TrainingEntry E(int32_t kind, P params, std::string file = "", int32_t scripted = 0) {
    TrainingEntry e;
    e.kind = kind;
    e.params = params;
    e.file = std::move(file);
    e.scripted = scripted;
    // No table row has this name, so an entry matches its expectation only if the normalisation
    // has overwritten the name from the catalogue.
    e.name = "junk";
    return e;
}

TEST(KindCatalogue, RowsAreIndexedByKindWithTheScriptedKindsMarked) {
    const auto& cat = KindCatalogue();
    ASSERT_EQ(cat.size(), 22u);
    for (int k = 0; k < kKindCount; ++k) {
        EXPECT_EQ(cat[k].kind, k);
        // Kind 19 lies between scripted kinds but plays a recording, so the scripted kinds are not
        // one unbroken range.
        const bool scripted = (k >= 10 && k <= 18) || k == 20;
        EXPECT_EQ(cat[k].scripted, scripted ? 1 : 0) << k;
    }
    // Kinds 12 and 13 share a name; only the file stem, sm0 or smt, tells them apart.
    EXPECT_EQ(cat[12].name, "13_Smooth");
    EXPECT_EQ(cat[13].name, "13_Smooth");
    EXPECT_EQ(cat[12].file, "sm0");
    EXPECT_EQ(cat[13].file, "smt");
    EXPECT_EQ(cat[2].params, (P{0, 0, -1, -1, -1, -1, -1, 1, 1, 2}));
    EXPECT_EQ(cat[7].params, (P{0, 6, 0, 1, -1, -1, -1, 10, 2, 1}));
    EXPECT_EQ(cat[19].params, (P{10, 120, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(cat[19].file, "013_Kenryoku.ogg");
    EXPECT_EQ(cat[0].params, kUnused);
    EXPECT_EQ(cat[21].name, "00_Reset");
    // Comparing addresses proves that the lookup hands out the table's own row and not a copy.
    // Kinds outside 0..21, here 22 and -3, fall back to row 21 instead of indexing past the table.
    EXPECT_EQ(&CatalogueRow(22), &cat[21]);
    EXPECT_EQ(&CatalogueRow(-3), &cat[21]);
    EXPECT_EQ(&CatalogueRow(5), &cat[5]);
}

TEST(KindCatalogue, DefaultMenuHoldsTheTwelveBuiltInEntries) {
    const auto& menu = DefaultMenu();
    // The kind expected at each menu position; positions do not follow kind order.
    const int kinds[12] = {1, 10, 11, 13, 14, 20, 2, 5, 21, 8, 9, 19};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(menu[i].kind, kinds[i]) << i;
    EXPECT_EQ(menu[2].name, "12_CenSmooth");  // replaced by the normalisation before use
    // Kind 20 is marked scripted in its catalogue row but not in the default menu, so this entry
    // cannot be replaced by a copy of that row.
    EXPECT_EQ(menu[5].scripted, 0);
    EXPECT_EQ(menu[5].params, (P{0, 60, 5, 180, 3, 30, 1, -1, -1, -1}));
    EXPECT_EQ(menu[3].file, "smt");
    EXPECT_EQ(menu[11].file, "013_Kenryoku.ogg");
}

// Every column of every row, so a slip in one default shows by its kind and field.
TEST(KindCatalogue, EveryRowHoldsTheDefaultsOfItsKind) {
    // The parameters shared by kinds 10 to 18, which differ only in name and file stem.
    const P script = {3, 0, -1, -1, -1, -1, -1, -1, -1, -1};
    const struct Row {
        const char* name;
        P params;
        int32_t scripted;
        const char* file;
    } rows[kKindCount] = {
        {"00_Reset", kUnused, 0, ""},
        {"01_ImageTrn", {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "MmBrnk.wav"},
        {"02_EyeBalls", {0, 0, -1, -1, -1, -1, -1, 1, 1, 2}, 0, ""},
        {"03_Frame", {0, -1, -1, -1, -1, -1, -1, 0, 3, 1}, 0, ""},
        {"04_Scat", {0, 4, -1, -1, -1, -1, -1, 0, 3, 1}, 0, "Scat.dat"},
        {"05_Chase", {0, 10, 0, -1, -1, -1, -1, 10, 3, 0}, 0, ""},
        {"06_LineCatch", {0, -1, 0, 1, -1, -1, -1, 10, 2, 0}, 0, ""},
        {"07_Block", {0, 6, 0, 1, -1, -1, -1, 10, 2, 1}, 0, ""},
        {"08_Number", {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""},
        {"09_Brain", {1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""},
        {"11_Concent", script, 1, "con"},
        {"12_ConSmooth", script, 1, "csm"},
        {"13_Smooth", script, 1, "sm0"},
        {"13_Smooth", script, 1, "smt"},
        {"14_PageCatch", script, 1, "pgc"},
        {"15_3Lines", script, 1, "3ln"},
        {"16_Giji", script, 1, "gij"},
        {"17_Vari", script, 1, "var"},
        {"18_3bas", script, 1, "3bs"},
        {"19_Hayamimi", {10, 120, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "013_Kenryoku.ogg"},
        {"20_Tests", {0, 30, -1, -1, -1, -1, -1, -1, -1, -1}, 1, "tst"},
        {"00_Reset", kUnused, 0, ""},
    };
    for (int k = 0; k < kKindCount; ++k) {
        const TrainingEntry& row = KindCatalogue()[k];
        EXPECT_EQ(row.kind, k);
        EXPECT_EQ(row.name, rows[k].name) << "kind " << k;
        // param() counts from 1 and the array from 0, hence n - 1; the loop checks the accessor's
        // numbering along with the values.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(row.param(n), rows[k].params[n - 1]) << "kind " << k << " param" << n;
        EXPECT_EQ(row.scripted, rows[k].scripted) << "kind " << k;
        EXPECT_EQ(row.file, rows[k].file) << "kind " << k;
    }
}

TEST(KindCatalogue, DefaultMenuHoldsEveryFieldOfItsTwelveEntries) {
    // Shared by the four script entries at positions 1 to 4. It differs from the catalogue's
    // script defaults: parameter 1 is 0 instead of 3, and parameter 8 is 1 instead of unused.
    const P minute = {0, -1, -1, -1, -1, -1, -1, 1, -1, -1};
    const struct Row {
        int32_t kind;
        const char* name;
        P params;
        int32_t scripted;
        const char* file;
    } rows[kMenuSize] = {
        {1, "01_ImageTrn", {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "MmBrnk.wav"},
        {10, "11_Concent", minute, 1, ""},
        {11, "12_CenSmooth", minute, 1, ""},
        {13, "13_Smooth", minute, 1, "smt"},
        {14, "14_PageCatch", minute, 1, "pgc"},
        {20, "19_Tests", {0, 60, 5, 180, 3, 30, 1, -1, -1, -1}, 0, ""},
        {2, "02_EyeBalls", {0, 0, -1, -1, -1, -1, -1, 1, 1, 2}, 0, ""},
        {5, "05_Chase", {0, 10, 0, -1, -1, -1, -1, 10, 3, 0}, 0, ""},
        {21, "00_Reset", kUnused, 0, ""},
        {8, "08_Number", {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""},
        {9, "09_Brain", {1, 0, -1, -1, -1, -1, -1, -1, -1, -1}, 0, ""},
        {19, "18_Hayamimi", {10, 120, -1, -1, -1, -1, -1, -1, -1, -1}, 0, "013_Kenryoku.ogg"},
    };
    // The names at positions 2, 5 and 11 differ from the catalogue's names for the same kinds, so
    // the expected rows are spelled out here and not looked up by kind.
    for (int i = 0; i < kMenuSize; ++i) {
        const TrainingEntry& e = DefaultMenu()[i];
        EXPECT_EQ(e.kind, rows[i].kind) << "position " << i;
        EXPECT_EQ(e.name, rows[i].name) << "position " << i;
        EXPECT_EQ(e.params, rows[i].params) << "position " << i;
        EXPECT_EQ(e.scripted, rows[i].scripted) << "position " << i;
        EXPECT_EQ(e.file, rows[i].file) << "position " << i;
    }
}

class NormaliseTest : public CurriculumTest {
  protected:
    void SetUp() override {
        // This override hides the base version, so the base has to be called explicitly, and
        // first, before the settings are loaded.
        CurriculumTest::SetUp();
        LoadSettings();
        // Set after LoadSettings so that nothing it does can replace them. The two values differ
        // so that mixing them up fails: the number grid (kind 8) must take 7 and the brain
        // training (kind 9) must take 12.
        UserData.UD_SIYA = 7;
        UserData.UD_MEMO = 12;
    }
};

TEST_F(NormaliseTest, EveryKindRule) {
    // Empty files are enough, since the expected names depend on a file being there and not on its
    // content. The two .mt6 files make the matching script cases resolve to .mt6, while scripts
    // without one fall back to the day's .mtr name.
    WriteBytes(start_ / "mine.mt6", "");
    WriteBytes(start_ / "step07-con.mt6", "");
    WriteBytes(start_ / "contents" / "talk.ogg", "");
    const std::string shipped = paths::ToStored(start_ / "contents" / "013_Kenryoku.ogg");
    const std::string talk = paths::ToStored(start_ / "contents" / "talk.ogg");
    // Must agree with the step07 prefix in the file created above and in the expected script
    // names.
    CurrentStep = 7;

    // Several cases sit on either side of a limit. A script's parameter 2 stays at 10 and 24000
    // but becomes 60 at 9 and 24001. A test's stays at 30 and 600 but becomes 60 at 29. A chase's
    // stays at 5 and 50 but becomes 1 at 4 and 60. Moving a limit means changing both of its
    // neighbours here.
    struct Case {
        const char* name;
        TrainingEntry in;
        TrainingEntry expected;
    } cases[] = {
        {"kind 25 becomes the eye-movement defaults", E(25, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, "x"),
         KindCatalogue()[2]},
        {"kind -1 likewise", E(-1, kUnused), KindCatalogue()[2]},
        {"unused parameters become -1", E(3, {1, 2, 7, 4, 5, 6, 7, 5, 4, 2}, "a.dat"),
         E(3, {1, -1, -1, -1, -1, -1, -1, 5, 4, 2})},
        {"eye movement starts at pattern 0", E(2, {2, 1, 0, 0, 0, 0, 0, 3, 6, 1}),
         E(2, {0, 1, -1, -1, -1, -1, -1, 3, 6, 1})},
        {"scatter without a word file", E(4, {1, 8, 0, 0, 0, 0, 0, 0, 3, 1}),
         E(4, {1, 8, -1, -1, -1, -1, -1, 0, 3, 1}, "Scat.dat")},
        {"scatter keeps its word file", E(4, {0, 4, 0, 0, 0, 0, 0, 0, 3, 1}, "Words.dat"),
         E(4, {0, 4, -1, -1, -1, -1, -1, 0, 3, 1}, "Words.dat")},
        {"chase frame of 60", E(5, {3, 60, 1, 0, 0, 0, 0, 10, 3, 0}),
         E(5, {0, 1, 1, -1, -1, -1, -1, 10, 3, 0})},
        {"chase frame of 50", E(5, {2, 50, 1, 0, 0, 0, 0, 10, 3, 0}),
         E(5, {2, 50, 1, -1, -1, -1, -1, 10, 3, 0})},
        {"chase frame of 5", E(5, {-1, 5, 0, 0, 0, 0, 0, 10, 3, 0}),
         E(5, {0, 5, 0, -1, -1, -1, -1, 10, 3, 0})},
        {"chase frame of 4", E(5, {1, 4, 0, 0, 0, 0, 0, 10, 3, 0}),
         E(5, {1, 1, 0, -1, -1, -1, -1, 10, 3, 0})},
        {"number grid takes the user's level", E(8, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         E(8, {7, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
        {"brain takes the memory level and sub-kind 0", E(9, {3, 4, 0, 0, 0, 0, 0, 0, 0, 0}),
         E(9, {12, 0, -1, -1, -1, -1, -1, -1, -1, -1})},
        {"script without its .mt6", E(13, {3, 9, 0, 0, 0, 0, 0, 1, 0, 0}, "C:\\x\\my.mtr", 1),
         E(13, {3, 60, -1, -1, -1, -1, -1, -1, -1, -1}, "step07-smt.mtr", 1)},
        {"script with its .mt6", E(11, {3, 24000, 0}, "C:\\x\\mine.mtr"),
         E(11, {3, 24000, -1, -1, -1, -1, -1, -1, -1, -1}, "mine.mt6")},
        {"script without extension", E(12, {3, 10, 0}, "mine"),
         E(12, {3, 10, -1, -1, -1, -1, -1, -1, -1, -1}, "mine.mt6")},
        {"day script turns into its .mt6", E(10, {3, 24001, 0}, "step07-con.mtr"),
         E(10, {3, 60, -1, -1, -1, -1, -1, -1, -1, -1}, "step07-con.mt6")},
        {"empty script name", E(18, {3, 120, 0}, ""),
         E(18, {3, 120, -1, -1, -1, -1, -1, -1, -1, -1}, "step07-3bs.mtr")},
        {"listening without a file", E(19, {10, 120, 0, 0, 0, 0, 0, 0, 0, 0}),
         E(19, {10, 120, -1, -1, -1, -1, -1, -1, -1, -1}, shipped)},
        {"listening to a missing file", E(19, {15, 80}, "C:\\Program Files\\a.ogg"),
         E(19, {15, 80, -1, -1, -1, -1, -1, -1, -1, -1}, shipped)},
        {"listening to a relative recording", E(19, {15, 80}, "contents\\talk.ogg"),
         E(19, {15, 80, -1, -1, -1, -1, -1, -1, -1, -1}, "contents\\talk.ogg")},
        {"listening to a full path", E(19, {15, 80}, talk),
         E(19, {15, 80, -1, -1, -1, -1, -1, -1, -1, -1}, talk)},
        {"test of 29 seconds", E(20, {2, 29, 0, 40, 1, 40, 1, 5, 5, 5}, "tst", 1),
         E(20, {0, 60, 5, 180, 3, 30, 1, -1, -1, -1}, "tst", 1)},
        {"test of 600 seconds", E(20, {0, 600}, "step07-tst.mtr"),
         E(20, {0, 600, 5, 180, 3, 30, 1, -1, -1, -1}, "step07-tst.mtr")},
        {"test of 30 seconds", E(20, {0, 30}), E(20, {0, 30, 5, 180, 3, 30, 1, -1, -1, -1})},
        {"image training keeps its recording", E(1, {1, 3}, "Other.wav"),
         E(1, {1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, "Other.wav")},
        {"empty slot drops its file", E(21, {1, 1}, "x.dat", 1), E(21, kUnused, "", 1)},
    };
    for (const auto& c : cases) {
        // NormaliseEntry changes its argument in place and the cases are const, so each one works
        // on a copy.
        TrainingEntry e = c.in;
        NormaliseEntry(e);
        TrainingEntry expected = c.expected;
        // The name is looked up by the expected kind, not the input's. Input kind 25 is outside
        // the table, but its expected entry has kind 2, so the index stays valid.
        expected.name = KindCatalogue()[expected.kind].name;
        EXPECT_EQ(e, expected) << c.name << ": file " << e.file;
    }
}

TEST_F(NormaliseTest, ScriptNamesFollowTheCurrentStep) {
    CurrentStep = 5;
    // The stored name belongs to step 1 while the current step is 5. With no .mt6 of that name
    // created here, the name is rebuilt from the current step and kind 12's stem, giving
    // step05-sm0.mtr.
    TrainingEntry e = E(12, {3, 60}, "step01-sm0.mtr");
    NormaliseEntry(e);
    EXPECT_EQ(e.file, "step05-sm0.mtr");
}

TEST_F(NormaliseTest, MenuIsNormalisedInPlaceAndScriptedTravelsUntouched) {
    StepMenu = DefaultMenu();
    // Position 6 holds kind 2, which is unscripted in both the catalogue and the default menu.
    // Setting the flag to 1 makes a reset to either default visible.
    StepMenu[6].scripted = 1;
    NormaliseStepMenu();
    EXPECT_EQ(StepMenu[2].name, "12_ConSmooth");
    EXPECT_EQ(StepMenu[5].name, "20_Tests");
    EXPECT_EQ(StepMenu[5].params, (P{0, 60, 5, 180, 3, 30, 1, -1, -1, -1}));
    // The default menu leaves this file empty, so the name is built from the step and kind 10's
    // stem. The test sets no step itself and relies on the setup leaving CurrentStep at 1.
    EXPECT_EQ(StepMenu[1].file, "step01-con.mtr");
    EXPECT_EQ(StepMenu[6].scripted, 1);
    EXPECT_EQ(StepMenu[1].scripted, 1);
    // Position 9 holds kind 8, whose parameter 1 goes from the default 1 to the user level 7 set
    // in SetUp.
    EXPECT_EQ(StepMenu[9].param(1), 7);
}

TEST_F(NormaliseTest, CurrentEntryNeverReadsOutsideTheMenu) {
    StepMenu[3].kind = 7;
    MenuPosition = 3;
    // Comparing addresses shows that the entry is a reference into StepMenu, so a change to the
    // menu is seen through it.
    EXPECT_EQ(&CurrentEntry(), &StepMenu[3]);
    // The menu has positions 0 to 11, so 12 and -1 are the nearest invalid ones on each side; both
    // fall back to the first entry.
    MenuPosition = 12;
    EXPECT_EQ(&CurrentEntry(), &StepMenu[0]);
    MenuPosition = -1;
    EXPECT_EQ(&CurrentEntry(), &StepMenu[0]);
}

}  // namespace
}  // namespace lumetra::testing
