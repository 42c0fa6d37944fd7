// The metronome scripts of the run folder, read as bytes: one "StepNN-xxx.mt6" for every step and
// every scripted kind of the catalogue, each a well-formed script that the tools window loads
// without losing anything, of a sensible length, built like a training, rising over the month.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "curriculum/catalogue.h"
#include "platform/keyvalue.h"
#include "platform/sjis.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Parses the metronome scripts strictly, then judges the shipped set as a whole. ParseScript
// splits the bytes into lines and fields, has NumberProblem check the ranges and adds up
// LineSeconds; it stops at the first fault and describes it in problem. Shipped() does this once
// for each scripted kind and step and keeps the results for the tests that share them. One test
// reports the faults and the running times, and the others look at structure, tempo, measures and
// stop dialogs within a script or across the steps of a kind.
struct Line {
    std::string keyword;
    std::array<int, 4> n{};
    std::string text;  // Shift-JIS
};

// After a fault, lines and seconds hold only what was read before it, so look at problem before
// relying on them.
struct Parsed {
    std::vector<Line> lines;  // up to and including "END_"
    int seconds = 0;          // the running time the tools window estimates
    std::string problem;      // empty when the script is sound
};

bool Within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// Needs a line that NumberProblem has accepted, since MTRN divides by the tempo and only the range
// check rules out 0. Multiplying before the integer division keeps the precision: 3 measures of 4
// beats at tempo 100 are 720 / 100 = 7, plus 2 makes 9 seconds, whereas 60 / 100 taken first would
// be 0. Keywords not named here, the measurements RDSP, SMSP and PGSP among them, add nothing to
// the estimate.
int LineSeconds(const Line& l) {
    const std::string& k = l.keyword;
    if (k == "MTRN") return l.n[1] * l.n[3] * 60 / l.n[0] + 2;
    if (k == "T_BP") return l.n[0] + 5;
    if (k == "T_NB") return l.n[0];
    if (k == "M_SM" || k == "M_PG") return 2;
    if (k == "SDST") return 5;
    if (k == "SDPI" || k == "SDPP") return 1;
    if (k == "STPD") return 30;
    return 0;
}

// The range problem of one line's numbers, or "".
std::string NumberProblem(const Line& l) {
    const std::string& k = l.keyword;
    // Numbers that a keyword does not use must be -1. The argument is the index of the first
    // unused one: 1 leaves the seconds in n[0] free, 0 demands -1 in all four.
    auto unusedFrom = [&](int first) {
        for (int i = first; i < 4; ++i)
            if (l.n[i] != -1) return k + ": number " + std::to_string(i + 1) + " is not -1";
        return std::string();
    };
    if (k == "MTRN") {
        if (!Within(l.n[0], 10, 240)) return "MTRN: tempo out of range";
        if (!Within(l.n[1], 1, 8)) return "MTRN: beats out of range";
        if (!Within(l.n[2], 0, 3)) return "MTRN: pace out of range";
        if (!Within(l.n[3], 1, 240)) return "MTRN: measures out of range";
        // A pace of 2 or 3 goes only with a single beat: 4 beats pass at pace 1 and are refused at
        // pace 3.
        if (l.n[2] > 1 && l.n[1] != 1) return "MTRN: two or three lines with more than one beat";
        return "";
    }
    if (k == "T_BP" || k == "T_NB" || k == "SMSP" || k == "RDSP") {
        if (!Within(l.n[0], 10, 1200)) return k + ": seconds out of range";
        return unusedFrom(1);
    }
    return unusedFrom(0);
}

Parsed ParseScript(const std::string& b) {
    static const std::set<std::string> kKeywords = {"MTRN", "M_ON", "M_OF", "S_ON", "S_OF", "T_BP",
                                                    "T_NB", "TEND", "SMSP", "RDSP", "PGSP", "M_SM",
                                                    "M_PG", "SDST", "SDPI", "SDPP", "STPD", "END_"};
    Parsed p;
    // Takes a zero-based line index and reports it counted from one. The copy of p it returns
    // still carries the lines accepted so far.
    auto fail = [&](size_t line, const std::string& why) {
        p.problem = "line " + std::to_string(line + 1) + ": " + why;
        return p;
    };
    // Refuses an empty file, and guarantees that the search for a line feed in the loop below
    // always finds one.
    if (b.size() < 2 || b.compare(b.size() - 2, 2, "\r\n") != 0)
        return fail(0, "does not end with CR LF");
    std::vector<std::string> raw;
    for (size_t at = 0; at < b.size();) {
        // lf cannot be npos because the last byte is a line feed. It can be 0, which has to be
        // tested before b[lf - 1] is read.
        const size_t lf = b.find('\n', at);
        if (lf == 0 || b[lf - 1] != '\r') return fail(raw.size(), "LF without CR");
        raw.push_back(b.substr(at, lf - 1 - at));
        at = lf + 1;
    }
    if (raw.size() > 99) return fail(99, "more than 99 lines");
    for (size_t i = 0; i < raw.size(); ++i) {
        const std::string& s = raw[i];
        if (s.find('\r') != std::string::npos) return fail(i, "CR inside the line");
        // The loader reads 99 bytes a line, its line end included.
        if (s.size() > 97) return fail(i, "longer than the loader reads");
        std::vector<std::string> fields;
        // A tab at the very end of a line yields one more, empty field, which is how a line
        // without text still has six. For the last field npos is passed as the count, and substr
        // then runs to the end of the line.
        for (size_t at = 0;;) {
            const size_t tab = s.find('\t', at);
            fields.push_back(s.substr(at, tab == std::string::npos ? tab : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        if (fields.size() != 6) return fail(i, "not keyword, four numbers and a text");
        Line l;
        l.keyword = fields[0];
        if (!kKeywords.count(l.keyword)) return fail(i, "unknown keyword " + l.keyword);
        for (int k = 0; k < 4; ++k) {
            const std::string& f = fields[k + 1];
            // from_chars stops at the first character that is not part of the number, so end must
            // be the end of the field: "60x" is refused. It skips no leading blanks, and a value
            // too large for int comes back as an error.
            const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), l.n[k]);
            if (ec != std::errc() || end != f.data() + f.size() || f.empty())
                return fail(i, "number " + std::to_string(k + 1) + " is not a number");
        }
        l.text = fields[5];
        if (const std::string why = NumberProblem(l); !why.empty()) return fail(i, why);
        if (l.keyword == "STPD") {
            if (l.text.empty()) return fail(i, "stop dialog without a message");
            if (l.text.size() > 255) return fail(i, "message longer than 255 bytes");
            // A search by bytes is enough: the second byte of a CP932 character is 0x40 or higher,
            // so 0x20 is always a real space.
            if (l.text.find(' ') != std::string::npos) return fail(i, "ASCII space in the message");
            bool lossless = true;
            // The text must survive the way to UTF-8 and back byte for byte. The comparison stands
            // on the left because || evaluates it first, and its call is what sets lossless.
            if (sjis::FromUtf8(sjis::ToUtf8(l.text), &lossless) != l.text || !lossless)
                return fail(i, "message is not CP932");
        } else if (!l.text.empty()) {
            return fail(i, "text on a line that is not a stop dialog");
        }
        const bool end = l.keyword == "END_";
        // This check and the next together allow END_ once only, on the last line.
        if (end && i + 1 != raw.size()) return fail(i, "END_ before the last line");
        if (!end && i + 1 == raw.size()) return fail(i, "the last line is not END_");
        p.seconds += LineSeconds(l);
        p.lines.push_back(l);
    }
    if (p.lines.empty() || p.lines.back().keyword != "END_") return fail(raw.size(), "no END_");
    return p;
}

TEST(ShippedScripts, CheckerFindsEachFault) {
    const std::string end = "END_\t-1\t-1\t-1\t-1\t\r\n";
    const std::string good = "M_ON\t-1\t-1\t-1\t-1\t\r\nMTRN\t60\t4\t1\t30\t\r\n" + end;
    Parsed p = ParseScript(good);
    EXPECT_EQ(p.problem, "");
    // 120 beats at 60 a minute are 120 seconds, plus 2 for the block; M_ON and END_ add nothing.
    EXPECT_EQ(p.seconds, 4 * 30 * 60 / 60 + 2);
    // Each script has one fault in otherwise valid lines, so no other check can be what refuses
    // it. The overlong line has 17 bytes of keyword, numbers and tabs plus 81 of text: 98, one
    // above the limit. The loop asks only that some problem is found, so a new entry needs the
    // same care.
    const struct {
        const char* name;
        std::string bytes;
    } bad[] = {
        {"no END_", "M_ON\t-1\t-1\t-1\t-1\t\r\n"},
        {"END_ not last", end + "M_ON\t-1\t-1\t-1\t-1\t\r\n" + end},
        {"LF line ends", "END_\t-1\t-1\t-1\t-1\t\n"},
        {"unknown keyword", "MTRX\t-1\t-1\t-1\t-1\t\r\n" + end},
        {"tempo 300", "MTRN\t300\t4\t1\t30\t\r\n" + end},
        {"three lines with four beats", "MTRN\t60\t4\t3\t30\t\r\n" + end},
        {"number where -1 belongs", "SDST\t5\t-1\t-1\t-1\t\r\n" + end},
        {"timer of 5 s", "T_BP\t5\t-1\t-1\t-1\t\r\n" + end},
        {"space in a message", "STPD\t-1\t-1\t-1\t-1\t\x96\x7B a\r\n" + end},
        {"text on a beat line", "MTRN\t60\t4\t1\t30\tx\r\n" + end},
        {"missing field", "MTRN\t60\t4\t1\r\n" + end},
        {"line too long", "STPD\t-1\t-1\t-1\t-1\t" + std::string(81, 'a') + "\r\n" + end},
        {"broken Shift-JIS", "STPD\t-1\t-1\t-1\t-1\t\x82\r\n" + end},
    };
    for (const auto& c : bad) EXPECT_NE(ParseScript(c.bytes).problem, "") << c.name;
}

// steps has 31 entries even when files are absent: a missing script keeps its place with "missing"
// in problem and no lines, so index s is step s + 1 throughout.
struct KindScripts {
    int kind;
    std::string suffix;
    std::vector<Parsed> steps;  // index 0: step 1
};

// Every scripted kind of the catalogue with its 31 scripts, read from the run folder.
const std::vector<KindScripts>& Shipped() {
    // Built on the first call and kept, so the files are read and parsed once however many tests
    // ask for them.
    static const std::vector<KindScripts> all = [] {
        std::vector<KindScripts> kinds;
        for (const TrainingEntry& row : KindCatalogue()) {
            if (row.scripted != 1) continue;
            KindScripts k{row.kind, row.file, {}};
            for (int step = 1; step <= 31; ++step) {
                char name[64];
                std::snprintf(name, sizeof name, "Step%02d-%s.mt6", step, row.file.c_str());
                const auto bytes = ReadFileBytes(fs::path(LUMETRA_DIST_DIR) / name);
                Parsed p;
                if (bytes)
                    p = ParseScript(*bytes);
                else
                    p.problem = "missing";
                // Puts the file name in front of a problem, but leaves an empty one empty, because
                // that is the mark of a sound script.
                p.problem = p.problem.empty() ? "" : std::string(name) + ": " + p.problem;
                k.steps.push_back(p);
            }
            kinds.push_back(k);
        }
        return kinds;
    }();
    return all;
}

TEST(ShippedScripts, EveryStepOfEveryScriptedKindIsWellFormed) {
    // Without this check an empty catalogue would let the loops below pass with nothing examined.
    ASSERT_EQ(Shipped().size(), 10u) << "kinds 10..18 and 20";
    for (const KindScripts& k : Shipped())
        for (size_t s = 0; s < k.steps.size(); ++s) {
            const Parsed& p = k.steps[s];
            EXPECT_EQ(p.problem, "");
            if (!p.problem.empty()) continue;
            // Rounds to the nearest minute, so the accepted range runs from 150 seconds, (150 +
            // 30) / 60 = 3, to 509 seconds, (509 + 30) / 60 = 8.
            const int minutes = (p.seconds + 30) / 60;
            EXPECT_TRUE(Within(minutes, 3, 8))
                << k.suffix << " step " << s + 1 << ": " << minutes << " minutes";
        }
}

// Built like a training: announcements on and a count-in before the first block or timer,
// every countdown waited for, a stop dialog before every measurement of the reading test.
TEST(ShippedScripts, EveryScriptIsBuiltLikeATraining) {
    for (const KindScripts& k : Shipped())
        for (size_t s = 0; s < k.steps.size(); ++s) {
            const Parsed& p = k.steps[s];
            if (!p.problem.empty()) continue;  // reported above
            SCOPED_TRACE(k.suffix + " step " + std::to_string(s + 1));
            // These flags follow the script in line order. timerOpen and stopSince are cleared
            // again by later lines, while announcements and countedIn stay set once they are true.
            bool announcements = false, countedIn = false, timerOpen = false, stopSince = false;
            int blocks = 0, measurements = 0;
            for (const Line& l : p.lines) {
                const std::string& c = l.keyword;
                if (c == "M_ON") announcements = true;
                if (c == "SDST") countedIn = true;
                if (c == "STPD") stopSince = true;
                if (c == "MTRN" || c == "T_BP" || c == "T_NB") {
                    EXPECT_TRUE(announcements) << "announcements not switched on before " << c;
                    // T_BP may come without a count-in. Setting countedIn after any block or timer
                    // limits the demand to the first one, so a script that opens with T_BP needs
                    // no SDST for the blocks after it.
                    EXPECT_TRUE(countedIn || c == "T_BP") << "no count-in before the first " << c;
                    countedIn = true;
                }
                if (c == "MTRN") ++blocks;
                if (c == "T_BP" || c == "T_NB") {
                    EXPECT_FALSE(timerOpen) << "a countdown started before the last was waited for";
                    timerOpen = true;
                }
                if (c == "TEND") {
                    // T_BP and T_NB open a countdown and TEND closes it. A second start, a TEND
                    // with nothing open and a countdown still open at the end all fail.
                    EXPECT_TRUE(timerOpen) << "TEND without a countdown";
                    timerOpen = false;
                }
                if (c == "RDSP" || c == "SMSP" || c == "PGSP") {
                    EXPECT_EQ(k.kind, kKindTests) << "a measurement outside the reading test";
                    EXPECT_TRUE(stopSince) << "no stop dialog before " << c;
                    // Cleared after each measurement, so one stop dialog cannot serve two of them.
                    stopSince = false;
                    ++measurements;
                }
            }
            EXPECT_FALSE(timerOpen) << "a countdown is never waited for";
            EXPECT_GE(blocks, k.kind == kKindTests ? 1 : 3);
            if (k.kind == kKindTests) {
                EXPECT_GE(measurements, 2);
            }
        }
}

// The month raises the tempo: the mean tempo of a kind's blocks never falls from one step to
// the next and ends above where it began.
TEST(ShippedScripts, TemposRiseOverTheMonth) {
    for (const KindScripts& k : Shipped()) {
        std::vector<double> means;
        for (const Parsed& p : k.steps) {
            double sum = 0;
            int n = 0;
            for (const Line& l : p.lines) {
                if (l.keyword != "MTRN") continue;
                sum += l.n[0];
                ++n;
            }
            // A script without blocks, or a missing one, gets 0 and so fails against any step
            // before it that has a tempo.
            means.push_back(n ? sum / n : 0);
        }
        for (size_t s = 1; s < means.size(); ++s)
            EXPECT_GE(means[s], means[s - 1]) << k.suffix << " step " << s + 1;
        // A rise of more than 30 percent is demanded: a kind that starts at a mean of 60 must end
        // above 78. Between neighbouring steps an equal mean is enough.
        EXPECT_GT(means.back(), means.front() * 1.3) << k.suffix;
    }
}

// Week by week the blocks grow: a kind's last script beats more measures than its first.
TEST(ShippedScripts, MeasuresRiseOverTheMonth) {
    for (const KindScripts& k : Shipped()) {
        // Adds up the measures of the blocks whatever their beats. Only the first and the last
        // step are compared, so the steps between may go up or down.
        auto measures = [](const Parsed& p) {
            int n = 0;
            for (const Line& l : p.lines)
                if (l.keyword == "MTRN") n += l.n[3];
            return n;
        };
        EXPECT_GT(measures(k.steps.back()), measures(k.steps.front())) << k.suffix;
    }
}

// The reading test measures alike on every day, so the report compares like with like: the
// countdowns and measurements are the same lines in the same order.
TEST(ShippedScripts, EveryReadingTestMeasuresAlike) {
    // Keeps the keyword and the first number, which is all such a line can vary, since
    // NumberProblem demands -1 in the rest. Blocks, announcements and stop dialogs are left out
    // and may differ from day to day.
    auto measuring = [](const Parsed& p) {
        std::vector<std::string> out;
        for (const Line& l : p.lines)
            if (l.keyword == "T_BP" || l.keyword == "T_NB" || l.keyword == "RDSP" ||
                l.keyword == "SMSP" || l.keyword == "PGSP")
                out.push_back(l.keyword + " " + std::to_string(l.n[0]));
        return out;
    };
    for (const KindScripts& k : Shipped()) {
        if (k.kind != kKindTests) continue;
        // Step 1 is the reference for all the others, so the loop starts at the second entry.
        for (size_t s = 1; s < k.steps.size(); ++s)
            EXPECT_EQ(measuring(k.steps[s]), measuring(k.steps[0])) << "step " << s + 1;
    }
}

// A drill is introduced once: the script of the first day of the course that holds the kind
// (read from the step menus) has one stop dialog more than the kind's scripts of the other days.
TEST(ShippedScripts, TheCourseIntroducesEachDrillOnItsFirstDay) {
    for (const KindScripts& k : Shipped()) {
        int first = 0;
        for (int step = 1; step <= 31 && first == 0; ++step) {
            char menu[16];
            std::snprintf(menu, sizeof menu, "step%02d.sr6", step);
            // A menu that cannot be read counts as empty, that is, as a day without this kind.
            const auto bytes = ReadFileBytes(fs::path(LUMETRA_DIST_DIR) / menu).value_or("");
            // rfind from position 0 tests whether the line starts with the kind's number. The tab
            // belongs to the pattern, so that kind 1 would not match a line of kind 10. Once first
            // is set, the outer loop ends.
            for (const std::string& line : SplitLines(bytes))
                if (line.rfind(std::to_string(k.kind) + "\t", 0) == 0) first = step;
        }
        ASSERT_GT(first, 0) << k.suffix << " on no day of the course";
        auto dialogs = [](const Parsed& p) {
            return std::count_if(p.lines.begin(), p.lines.end(),
                                 [](const Line& l) { return l.keyword == "STPD"; });
        };
        // first counts from 1 and the assertion above has ruled out 0, so the index is valid.
        const auto introduced = dialogs(k.steps[size_t(first - 1)]);
        for (size_t s = 0; s < k.steps.size(); ++s) {
            if (s + 1 == size_t(first)) continue;
            // count_if returns a signed count: if the first day had no dialog, the expected number
            // would be -1 and the test would fail instead of wrapping round. Days before the first
            // are held to the same number as those after it.
            EXPECT_EQ(dialogs(k.steps[s]), introduced - 1) << k.suffix << " step " << s + 1;
        }
    }
}

}  // namespace
}  // namespace lumetra
