// Writes the metronome scripts of the curriculum into the run folder's root: one
// "StepNN-xxx.mt6" for every step 01..31 and every scripted kind, xxx being the kind's script
// suffix in the kinds catalogue. The course's menus name the scripts of their days; the others
// serve a learner who adds a metronome drill to a day from the full list.
//
// Each kind has one plan below. The day sets its values: the tempo rises day by day along the
// classic metronome marks, and week by week fewer beats carry a page or a line, more lines go
// with a beat and the blocks grow longer (so the measures rise too). The script of the day on
// which the course first uses a kind opens with a stop dialog that introduces the drill.
//
// The files are what the tools window loads and saves: keyword, TAB, four numbers, TAB, text,
// in Shift-JIS with CRLF line ends, ending with the "END_" line. A stop dialog's text holds no
// ASCII space (the loader reads the text up to the first blank), and every line stays within the
// loader's 98 characters. The program refuses to write a script that breaks a rule, and a menu
// that names a script other than its day's own, so the build stops instead of shipping it.
//
// Usage: generate_scripts <run folder> <folder of the step menus>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "curriculum/catalogue.h"
#include "curriculum/step_menu_file.h"
#include "platform/keyvalue.h"
#include "platform/sjis.h"

namespace fs = std::filesystem;
using namespace lumetra;

namespace {

constexpr int kSteps = 31;
constexpr int kMaxLines = 99;
constexpr size_t kMaxLineBytes = 97;  // before CR LF: the loader reads 99 bytes a line
constexpr int kMinSeconds = 3 * 60, kMaxSeconds = 8 * 60;

// Paces of "MTRN": a page, one, two or three lines per measure.
enum Pace { kPage = 0, kLine = 1, kTwoLines = 2, kThreeLines = 3 };

// The classic metronome marks, extended to the highest tempo a script may use.
constexpr std::array<int, 43> kMarks = {40,  42,  44,  46,  48,  50,  52,  54,  56,  58,  60,
                                        63,  66,  69,  72,  76,  80,  84,  88,  92,  96,  100,
                                        104, 108, 112, 116, 120, 126, 132, 138, 144, 152, 160,
                                        168, 176, 184, 192, 200, 208, 216, 224, 232, 240};

int MarkIndex(int tempo) {
    const auto it = std::find(kMarks.begin(), kMarks.end(), tempo);
    if (it == kMarks.end())
        throw std::logic_error("not a metronome mark: " + std::to_string(tempo));
    return static_cast<int>(it - kMarks.begin());
}

// The day's values: step 1..31, its week 0..4 (days 29-31 close the fifth), and whether the
// course meets the kind for the first time on this day.
struct Day {
    int step;
    bool first;
    int week() const { return std::min((step - 1) / 7, 4); }
    // The metronome mark nearest to the straight rise from `from` (step 1) to `to` (step 31).
    int Tempo(int from, int to) const {
        const double t = from + (to - from) * (step - 1) / double(kSteps - 1);
        int best = kMarks[0];
        for (int m : kMarks)
            if (std::abs(m - t) < std::abs(best - t)) best = m;
        return best;
    }
    // A block planned for `seconds` in the first week, a tenth longer each week after.
    int Len(int seconds) const { return int(std::lround(seconds * (1.0 + 0.1 * week()))); }
};

// n marks faster (negative: slower) than tempo.
int Faster(int tempo, int n) {
    const int i = std::clamp(MarkIndex(tempo) + n, 0, int(kMarks.size()) - 1);
    return kMarks[i];
}

struct Line {
    std::string keyword;
    std::array<int, 4> numbers{-1, -1, -1, -1};
    std::string text;  // UTF-8
};

// One script being written, with the running time the tools window estimates for it.
class Script {
  public:
    void Announcements(bool on) { Add(on ? "M_ON" : "M_OF"); }
    void OffBeats(bool on) { Add(on ? "S_ON" : "S_OF"); }
    void CountIn() { Add("SDST"); }
    void EndTone() { Add("SDPI"); }
    void SmoothVoice() { Add("M_SM"); }
    void PageVoice() { Add("M_PG"); }
    void Standby(const char* utf8) { Add("STPD", {-1, -1, -1, -1}, utf8); }
    // The introduction of a drill on the day the course first meets it.
    void Introduce(const Day& d, const char* utf8) {
        if (d.first) Standby(utf8);
    }

    // A block of measures lasting about `seconds`.
    void Block(int tempo, int beats, Pace pace, int seconds) {
        const int measures = std::clamp(int(std::lround(seconds * tempo / (60.0 * beats))), 1, 240);
        Add("MTRN", {tempo, beats, pace, measures});
    }
    // A countdown ("T_BP" with the count-in, "T_NB" with a beep) and the wait for its end,
    // followed by the end tone that tells the learner to stop.
    void Timed(int seconds, bool countIn = true) {
        Add(countIn ? "T_BP" : "T_NB", {seconds, -1, -1, -1});
        Add("TEND");
        EndTone();
    }
    void ReadingCheck(int seconds) { Add("RDSP", {seconds, -1, -1, -1}); }
    void InputLevelCheck() { Add("PGSP"); }

    // The running time of the script as the tools window estimates it, in seconds.
    int Seconds() const {
        int total = 0;
        for (const Line& l : lines_) total += LineSeconds(l);
        return total;
    }

    // The file's bytes; throws when a rule of the format would be broken.
    std::string Bytes() const {
        if (int(lines_.size()) + 1 > kMaxLines) throw std::runtime_error("more than 99 lines");
        std::string out;
        for (const Line& l : lines_) out += Encode(l);
        out += Encode({"END_", {-1, -1, -1, -1}, ""});
        return out;
    }

  private:
    void Add(const char* keyword, std::array<int, 4> numbers = {-1, -1, -1, -1},
             const char* text = "") {
        Check(keyword, numbers, text);
        lines_.push_back({keyword, numbers, text});
    }

    static void Check(const std::string& k, const std::array<int, 4>& n, const std::string& text) {
        auto fail = [&](const std::string& why) { throw std::runtime_error(k + ": " + why); };
        auto unused = [&](int from) {
            for (int i = from; i < 4; ++i)
                if (n[i] != -1) fail("number " + std::to_string(i + 1) + " must be -1");
        };
        if (k == "MTRN") {
            if (n[0] < 10 || n[0] > 240) fail("tempo out of 10..240");
            if (n[1] < 1 || n[1] > 8) fail("beats out of 1..8");
            if (n[2] < 0 || n[2] > 3) fail("pace out of 0..3");
            if (n[3] < 1 || n[3] > 240) fail("measures out of 1..240");
            if (n[2] > kLine && n[1] != 1) fail("two or three lines go with one beat");
        } else if (k == "T_BP" || k == "T_NB" || k == "SMSP" || k == "RDSP") {
            if (n[0] < 10 || n[0] > 1200) fail("seconds out of 10..1200");
            unused(1);
        } else {
            unused(0);
        }
        if (k != "STPD" && !text.empty()) fail("only a stop dialog has a text");
        if (k == "STPD") {
            if (text.empty()) fail("a stop dialog needs its message");
            if (text.find_first_of(" \t\r\n") != std::string::npos) fail("blank in the message");
        }
    }

    static int LineSeconds(const Line& l) {
        const std::string& k = l.keyword;
        if (k == "MTRN") return l.numbers[1] * l.numbers[3] * 60 / l.numbers[0] + 2;
        if (k == "T_BP") return l.numbers[0] + 5;
        if (k == "T_NB") return l.numbers[0];
        if (k == "M_SM" || k == "M_PG") return 2;
        if (k == "SDST") return 5;
        if (k == "SDPI" || k == "SDPP") return 1;
        if (k == "STPD") return 30;
        return 0;
    }

    static std::string Encode(const Line& l) {
        bool lossless = true;
        const std::string text = sjis::FromUtf8(l.text, &lossless);
        if (!lossless) throw std::runtime_error(l.keyword + ": a character has no Shift-JIS form");
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "\t%d\t%d\t%d\t%d\t", l.numbers[0], l.numbers[1],
                      l.numbers[2], l.numbers[3]);
        const std::string line = l.keyword + numbers + text;
        if (line.size() > kMaxLineBytes)
            throw std::runtime_error(l.keyword + ": line longer than " +
                                     std::to_string(kMaxLineBytes) + " bytes: " + l.text);
        return line + "\r\n";
    }

    std::vector<Line> lines_;
};

// ---- The plans, one per kind. Every script switches the announcements on and counts in
// before its first block; a stop dialog says what to do before each new task.

// 10: concentration. Pages turned on the strong beat; fewer beats per page week by week; the
// last block sounds the strong beats only.
void Concentration(Script& s, const Day& d) {
    const int t = d.Tempo(60, 100);
    const int beats[5][3] = {{8, 6, 4}, {6, 4, 3}, {6, 4, 3}, {4, 3, 2}, {4, 3, 2}};
    const int* b = beats[d.week()];
    s.Announcements(true);
    s.Introduce(d, "はじめての集中力トレーニングです。内容は読まず、リズムに集中します。");
    s.Standby("本を開いて持ち、強い拍ごとにページをめくります。");
    s.CountIn();
    s.Block(t, b[0], kPage, d.Len(70));
    s.Block(t, b[1], kPage, d.Len(70));
    s.Block(t, b[2], kPage, d.Len(60));
    s.OffBeats(false);
    s.Block(t, b[2], kPage, d.Len(50));
    s.OffBeats(true);
}

// 11: concentrated smooth reading. A page warm-up, then lines with the content followed.
void ConcentratedSmooth(Script& s, const Day& d) {
    const int t = d.Tempo(56, 96);
    const int beats[5][3] = {{4, 3, 2}, {4, 3, 2}, {3, 2, 1}, {3, 2, 1}, {2, 1, 1}};
    const int* b = beats[d.week()];
    s.Announcements(true);
    s.Introduce(d, "はじめての集中スムーズ読みです。集中したまま、内容も追いかけます。");
    s.Standby("拍に合わせて、内容を追いながら読み進めます。");
    s.CountIn();
    s.Block(t, 8, kPage, d.Len(40));
    s.SmoothVoice();
    s.Block(t, b[0], kLine, d.Len(60));
    s.Block(t, b[1], kLine, d.Len(60));
    s.Block(t, b[2], kLine, d.Len(60));
    s.Block(Faster(t, 1), b[2], kLine, d.Len(45));
}

// 12: smooth reading, first steps. Slow lines, a little faster twice, then reading on alone.
void SmoothIntro(Script& s, const Day& d) {
    const int t = d.Tempo(40, 66);
    s.Announcements(true);
    s.Introduce(d, "はじめてのスムーズ読みです。ゆっくりのテンポから始めます。");
    s.Standby("拍に合わせて、行から行へ視線を進めます。途中で戻らずに進みましょう。");
    s.CountIn();
    s.SmoothVoice();
    s.Block(t, 2, kLine, d.Len(60));
    s.Block(t, 1, kLine, d.Len(60));
    s.Block(Faster(t, 1), 1, kLine, d.Len(45));
    s.Block(Faster(t, 2), 1, kLine, d.Len(45));
    s.Standby("今の感覚のまま、合図まで自分のペースで読み続けます。");
    s.Timed(60);
}

// 13: smooth reading. One line a beat, three rises, a slower block to finish, reading on alone.
void Smooth(Script& s, const Day& d) {
    const int t = d.Tempo(60, 108);
    s.Announcements(true);
    s.Introduce(d, "今日から本番のスムーズ読みです。テンポが段階的に上がります。");
    s.Standby("速いテンポでも止まらず、合図の位置から読み続けます。");
    s.CountIn();
    s.SmoothVoice();
    s.Block(t, 1, kLine, d.Len(45));
    s.Block(Faster(t, 2), 1, kLine, d.Len(45));
    s.Block(Faster(t, 4), 1, kLine, d.Len(45));
    s.Block(Faster(t, 6), 1, kLine, d.Len(35));
    s.Block(t, 1, kLine, d.Len(35));
    s.Standby("今の感覚のまま、合図まで自分のペースで読み続けます。");
    s.Timed(60);
}

// 14: page catch. Fewer beats per page until one page a beat.
void PageCatch(Script& s, const Day& d) {
    const int t = d.Tempo(50, 80);
    const int beats[5][3] = {{4, 2, 1}, {4, 2, 1}, {3, 2, 1}, {3, 2, 1}, {2, 1, 1}};
    const int* b = beats[d.week()];
    s.Announcements(true);
    s.Introduce(d, "はじめてのページキャッチです。一字ずつ読まずに、ページを眺めます。");
    s.Standby("本を開きます。ページを文字ではなく「面」で見わたしましょう。");
    s.CountIn();
    s.PageVoice();
    s.Block(t, b[0], kPage, d.Len(50));
    s.Block(t, b[1], kPage, d.Len(55));
    s.Block(t, b[2], kPage, d.Len(55));
    s.PageVoice();
    s.Block(t, 1, kPage, d.Len(55));
    s.Block(Faster(t, 1), 1, kPage, d.Len(40));
}

// 15: three lines. A one-line warm-up, then two and three lines a beat; later in the month
// three lines from the start.
void ThreeLines(Script& s, const Day& d) {
    const int t = d.Tempo(40, 76);
    struct Step {
        Pace pace;
        int faster, seconds;
    };
    const Step plans[5][3] = {
        {{kTwoLines, 0, 60}, {kTwoLines, 1, 50}, {kThreeLines, 0, 60}},
        {{kTwoLines, 0, 60}, {kTwoLines, 1, 50}, {kThreeLines, 0, 60}},
        {{kTwoLines, 0, 50}, {kThreeLines, 0, 60}, {kThreeLines, 1, 50}},
        {{kThreeLines, 0, 60}, {kThreeLines, 1, 50}, {kThreeLines, 2, 45}},
        {{kThreeLines, 1, 55}, {kThreeLines, 2, 50}, {kThreeLines, 3, 45}},
    };
    s.Announcements(true);
    s.Introduce(d, "はじめての３行読みです。数行をひとかたまりとして眼に入れます。");
    const Step* plan = plans[d.week()];
    s.Standby(plan[0].pace == kTwoLines ? "１拍で２行、やがて３行ずつ、まとめて視線を進めます。"
                                        : "１拍で３行ずつ、まとめて視線を進めます。");
    s.CountIn();
    s.Block(Faster(t, 8), 1, kLine, d.Len(40));
    for (const Step& p : std::span(plan, 3))
        s.Block(Faster(t, p.faster), 1, p.pace, d.Len(p.seconds));
}

// 16: pseudo reading. Fast three-line and page blocks, then ordinary reading, which now feels
// slow.
void PseudoReading(Script& s, const Day& d) {
    const int t = d.Tempo(80, 144);
    s.Announcements(true);
    s.Introduce(d, "はじめての疑似読書です。わからなくても大丈夫、速さに慣れる練習です。");
    s.Standby("理解は気にせず、読んでいるつもりで速いテンポについていきます。");
    s.CountIn();
    s.Block(t, 1, kThreeLines, d.Len(50));
    s.Block(Faster(t, 2), 1, kThreeLines, d.Len(45));
    s.Block(t, 4, kPage, d.Len(50));
    s.Block(t, 2, kPage, d.Len(45));
    s.Standby("ふだんの速さにもどして、合図まで内容を味わいながら読みます。");
    s.Timed(90);
}

// 17: variable speed. One line a beat, the tempo going up and down around the day's tempo,
// the swings widening week by week.
void VariableSpeed(Script& s, const Day& d) {
    const int t = d.Tempo(60, 104);
    const int swing = 3 + d.week();
    s.Announcements(true);
    s.Introduce(d, "はじめての変速読みです。テンポの上げ下げに、読む速さを合わせます。");
    s.Standby("テンポが途中で変わります。合図に合わせて読む速さを切り替えます。");
    s.CountIn();
    s.SmoothVoice();
    for (int faster : {0, swing, 1, swing + 2, 2, swing + 3, 0})
        s.Block(Faster(t, faster), 1, kLine, d.Len(35));
}

// 18: three bases. One line, three lines and the page in turn, twice, the second round faster.
void ThreeBases(Script& s, const Day& d) {
    const int t3 = d.Tempo(40, 76);
    const int t1 = Faster(t3, 11), tp = Faster(t3, 8);
    s.Announcements(true);
    s.Introduce(d, "はじめての３ベース読みです。これまでの三つの読み方を組み合わせます。");
    s.Standby("１行・３行・ページの三つのペースを、合図ごとに切り替えます。");
    s.CountIn();
    for (int round = 0; round < 2; ++round) {
        s.Block(Faster(t1, round), 1, kLine, d.Len(35));
        s.Block(Faster(t3, round), 1, kThreeLines, d.Len(35));
        s.Block(Faster(tp, round), 2, kPage, d.Len(35));
    }
}

// 20: reading test. A minute of ordinary reading measured, a short metronome warm-up, the
// minute measured again, and half a minute of page catch rated by the learner. The measured
// parts are the same on every test day, so the report compares like with like; only the
// warm-up's tempo rises.
void ReadingTest(Script& s, const Day& d) {
    const int t = d.Tempo(60, 100);
    s.Announcements(true);
    s.Introduce(d, "最初の読書速度テストです。今の速さを知るため、ふだんどおり読みます。");
    s.Standby("いつも読んでいる本を開き、読み始める行に指を置きます。");
    s.Timed(60);
    s.ReadingCheck(60);
    s.Standby("続きのページから、メトロノームに合わせて読みます。");
    s.CountIn();
    s.Block(t, 2, kLine, 35);
    s.Block(t, 1, kLine, 35);
    s.Standby("もう一度、続きからふだんどおりに読みます。指を行に置きましょう。");
    s.Timed(60);
    s.ReadingCheck(60);
    s.Standby("最後は見わたしのチェックです。合図からページ全体を見わたします。");
    s.PageVoice();
    s.Timed(30);
    s.InputLevelCheck();
}

const std::map<int, std::function<void(Script&, const Day&)>> kPlans = {
    {kKindConcent, Concentration}, {kKindConSmooth, ConcentratedSmooth},
    {kKindSmooth0, SmoothIntro},   {kKindSmooth, Smooth},
    {kKindPageCatch, PageCatch},   {kKind3Lines, ThreeLines},
    {kKindGiji, PseudoReading},    {kKindVari, VariableSpeed},
    {kKind3bas, ThreeBases},       {kKindTests, ReadingTest},
};

std::string ScriptName(int step, const std::string& suffix) {
    char name[64];
    std::snprintf(name, sizeof name, "Step%02d-%s.mt6", step, suffix.c_str());
    return name;
}

// The scripted kinds each day of the course uses, read from its menu. A scripted entry must
// name its day's own script of its kind, which this program writes.
std::vector<std::set<int>> CourseKinds(const fs::path& menus) {
    std::vector<std::set<int>> days(kSteps + 1);
    for (int step = 1; step <= kSteps; ++step) {
        const fs::path file = menus / StepMenuFileName(step);
        const auto bytes = ReadFileBytes(file);
        if (!bytes) throw std::runtime_error("cannot read " + file.string());
        for (const std::string& line : SplitLines(*bytes)) {
            TrainingEntry e;
            if (ParseMenuLine(line, e) < 12) continue;
            const TrainingEntry& row = CatalogueRow(e.kind);
            if (row.scripted != 1) continue;
            const std::string own = ScriptName(step, row.file);
            if (e.file != own)
                throw std::runtime_error(file.filename().string() + ": kind " +
                                         std::to_string(e.kind) + " names " + e.file +
                                         " instead of " + own);
            days[step].insert(e.kind);
        }
    }
    return days;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_scripts <run folder> <folder of the step menus>\n");
        return 2;
    }
    const fs::path out = argv[1];
    try {
        const auto course = CourseKinds(argv[2]);
        fs::create_directories(out);
        for (const TrainingEntry& row : KindCatalogue()) {
            if (row.scripted != 1) continue;
            const auto plan = kPlans.find(row.kind);
            if (plan == kPlans.end())
                throw std::runtime_error("no plan for scripted kind " + std::to_string(row.kind));
            bool met = false;  // an earlier day of the course holds the kind
            for (int step = 1; step <= kSteps; ++step) {
                const bool held = course[step].count(row.kind) > 0;
                Script script;
                plan->second(script, Day{step, held && !met});
                met = met || held;
                const std::string name = ScriptName(step, row.file);
                const int seconds = script.Seconds();
                if (seconds < kMinSeconds || seconds > kMaxSeconds)
                    throw std::runtime_error(name + " runs " + std::to_string(seconds) + " s");
                std::string error;
                if (!SaveBytesAtomically(out / name, script.Bytes(), &error))
                    throw std::runtime_error(name + ": " + error);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_scripts: %s\n", e.what());
        return 1;
    }
    return 0;
}
