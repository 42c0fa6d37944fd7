/*
 * Builds the site-relative addresses of the guidance pages and maps such an address to a file
 * under the guide folder. The builders put only the step and page number into the text; GuideFile
 * takes them apart again and looks up the kind in the menu passed to it, so one entry address can
 * lead to different files as the menu changes. No function here opens a file or checks that it
 * exists.
 */
#include "guidance/guide_pages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>

#include "app/settings/settings.h"

namespace lumetra {

namespace {

constexpr const char* kSiteWord = "hmc";

// Passes kSiteWord as the first argument, so a pattern must begin its conversions with %s and
// follow it with at most two integers; snprintf ignores b when the pattern does not use it.
std::string Format(const char* pattern, int32_t a, int32_t b = 0) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, kSiteWord, a, b);
    return buffer;
}

// Kinds 0..21; the reset row and the empty slot share one page.
constexpr std::array<const char*, kKindCount> kKindPages = {
    "empty",  "image", "eyeballs", "frame",     "scat",    "chase",  "linecatch", "block",
    "number", "brain", "concent",  "consmooth", "smooth0", "smooth", "pagecatch", "3lines",
    "giji",   "vari",  "3bas",     "hayamimi",  "tests",   "empty"};

std::filesystem::path DayFile(const std::filesystem::path& root, int32_t day) {
    char name[32];
    std::snprintf(name, sizeof name, "day%02d-0.html", day);
    return root / kSiteWord / name;
}

}  // namespace

int32_t GuidePageNumber(int32_t menuPosition) {
    const int32_t page = menuPosition + 1;
    return page >= 1 && page <= 6 ? page : 0;
}

std::string OpeningPageAddress(int32_t step) {
    return Format("/%s/day%02d-0.html", step);
}

std::string EntryPageAddress(int32_t step, int32_t pageNumber) {
    return Format("/%s/day%02d-%d.html", step, pageNumber);
}

std::string EyeMotionAddress(int32_t n) {
    return n == 2 ? "/hmc/eyemotion2.html" : "/hmc/eyemotion1.html";
}

std::string HiddenPageAddress() {
    return "/hmc/day00-0.html";
}

std::string KindPageName(int32_t kind) {
    if (kind < 0 || kind >= kKindCount) kind = kKindEmpty;
    return std::string(kKindPages[static_cast<size_t>(kind)]) + ".html";
}

std::filesystem::path GuideFile(const std::string& address, const StepMenuType& menu,
                                const std::filesystem::path& guideRoot) {
    static const std::regex day(R"(/hmc/day(\d{2,})-(\d+)\.html)");
    static const std::regex eye(R"(/hmc/eyemotion([12])\.html)");
    std::smatch m;
    if (std::regex_match(address, m, eye))
        return guideRoot / kSiteWord / ("eyemotion" + m[1].str() + ".html");
    // The pattern accepts day numbers of any length, so the length limits keep std::stoi within
    // range: six digits give at most 999999.
    if (!std::regex_match(address, m, day) || m[1].length() > 6 || m[2].length() > 2)
        return DayFile(guideRoot, 0);
    const int32_t step = std::stoi(m[1].str());
    const int32_t page = std::stoi(m[2].str());
    if (step == 0) return DayFile(guideRoot, 0);
    // day07-3 reads menu row 2; page 0 or a page above 6 falls through to the opening page.
    if (page >= 1 && page <= 6)
        return guideRoot / "kinds" / KindPageName(menu[static_cast<size_t>(page - 1)].kind);
    return DayFile(guideRoot, std::clamp(step, 1, kGuideDays));
}

std::filesystem::path GuideRoot() {
    return StartFolder / "guide";
}

std::vector<std::filesystem::path> AllGuideFiles(const std::filesystem::path& guideRoot) {
    std::vector<std::filesystem::path> files;
    for (int32_t day = 0; day <= kGuideDays; ++day) files.push_back(DayFile(guideRoot, day));
    files.push_back(guideRoot / kSiteWord / "eyemotion1.html");
    files.push_back(guideRoot / kSiteWord / "eyemotion2.html");
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        const auto file = guideRoot / "kinds" / KindPageName(kind);
        // The table holds "empty" at both ends, so the search keeps that page from being listed
        // twice.
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    return files;
}

}  // namespace lumetra
