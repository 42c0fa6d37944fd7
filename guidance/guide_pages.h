#pragma once
// The guidance pages: which page belongs to the current day and entry, and where it lives.
//
// Pages are named by a site-relative address ("/hmc/day07-3.html", "/hmc/eyemotion1.html").
// The pages ship with the program in the "guide" folder of the run folder and are opened from there
// as local files, so no address ever leaves the machine:
//   /hmc/dayNN-0.html       guide/hmc/dayNN-0.html  (the day's opening page; NN 01..31, clamped;
//                                                     day00 is the blank page shown while hidden)
//   /hmc/dayNN-k.html, k>0  guide/kinds/<kind>.html (the page of the kind at menu row k-1)
//   /hmc/eyemotionN.html    guide/hmc/eyemotionN.html

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "curriculum/catalogue.h"

namespace lumetra {

inline constexpr int32_t kGuideDays = 31;

// The page number of the entry at a menu position: position + 1 for the first six rows (section
// A), else 0 (sections B and C have no page of their own and show the opening page).
int32_t GuidePageNumber(int32_t menuPosition);

std::string OpeningPageAddress(int32_t step);
std::string EntryPageAddress(int32_t step, int32_t pageNumber);
std::string EyeMotionAddress(int32_t n);  // 1 or 2
std::string HiddenPageAddress();

// The file name (without folder) of the page explaining a kind.
std::string KindPageName(int32_t kind);

// The shipped file for an address, under the guide folder `guideRoot`; the kind of an entry page
// is read from `menu`. An address this program never builds gives the blank page.
std::filesystem::path GuideFile(const std::string& address, const StepMenuType& menu,
                                const std::filesystem::path& guideRoot);

// The guide folder of StartFolder (the run folder).
std::filesystem::path GuideRoot();

// Every file GuideFile can name, for a check that all of them ship.
std::vector<std::filesystem::path> AllGuideFiles(const std::filesystem::path& guideRoot);

}  // namespace lumetra
