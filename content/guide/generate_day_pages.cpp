// Writes the opening pages of the guidance into the run folder: "guide/hmc/dayNN-0.html" for
// every day 01..31, made from the day's step menu and a short text of ours (the day's title,
// aim and tip, in the table below), and "day00-0.html", the opening page of the whole course,
// made from all the menus. Each page lists its day's real menu, entry by entry, with what the
// entry does and how long it takes (content/guide/session_time.h; a script's time is read from
// the script itself, as the tools window shows it), so a page cannot disagree with its menu.
//
// The program fails, and the build with it, when a menu line does not parse, a script a menu
// names cannot be loaded, a day's time leaves the course's range, or a day's text does not fit
// its menu (a brain training type for a day without one, or none for a day with one).
//
// Usage: generate_day_pages <run folder> <folder of the step menus>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "content/guide/session_time.h"
#include "curriculum/catalogue.h"
#include "curriculum/kind_names.h"
#include "curriculum/step_menu_file.h"
#include "guidance/guide_pages.h"
#include "platform/keyvalue.h"
#include "platform/paths.h"
#include "tools/metronome_script.h"

namespace fs = std::filesystem;
using namespace lumetra;

namespace {

// Sets the length of kDayTexts and the number of pages. The ranges in kWeeks have to cover the
// same days.
constexpr int kDays = 31;

// The brain training's three types; the menu cannot carry one (the menu rules always make a
// brain entry the memory type), so the day says which type to choose on the training window.
enum Brain { kNoBrain = -1, kMemory = 0, kKimorimi = 1, kFlash = 2 };

// What we say about one day, as plain UTF-8. The pages pass title, aim and tip through Escape, so
// markup written here would appear as text. The brain field names the type the learner has to
// choose, and is kNoBrain on a day whose menu has no brain entry.
struct DayText {
    const char* title;
    const char* aim;
    const char* tip;
    Brain brain;
};

// Index 0: day 1.
// clang-format off
constexpr std::array<DayText, kDays> kDayTexts = {{
    {"はじめの一歩",
     "今日から 31 日間のコースが始まります。まずは眼の動きと視野の土台づくりから。"
     "最後の読書速度テストで、今の自分の速さを記録しておきましょう。",
     "最初のテストの数字は低くて当たり前です。ここからの伸びを楽しみにしてください。",
     kNoBrain},
    {"リズムに乗る",
     "メトロノームに合わせるトレーニングが始まります。集中力トレーニングでは、"
     "拍に合わせてページをめくることだけに気持ちを向けます。",
     "ページをめくる手が拍に遅れても、戻らずに次の拍から合わせ直せば大丈夫です。",
     kNoBrain},
    {"行から行へ",
     "スムーズ読み（入門）で、拍に合わせて一行ずつ視線を送る感覚をつかみます。",
     "眼は一行の中を小さく跳びながら進みます。なめらかに滑らせようとせず、"
     "行の終わりで迷わず次の行へ移りましょう。",
     kNoBrain},
    {"覚える力",
     "心と体をゆるめるイメージトレーニングと、脳力トレーニングが始まります。"
     "脳力トレーニングは「記憶とイラスト」。一瞬見た配置を思い出す力は、"
     "速く読んだ内容を頭に残す力につながります。",
     "イラストは一つずつ覚えるより、配置全体を一枚の写真のように眺めると再現しやすくなります。",
     kMemory},
    {"視野を広げる",
     "分散把握で一度に見る言葉が少しずつ増えていきます。画面の中央を見たまま、"
     "周りの言葉まで眼に入れる練習です。",
     "視野拡大フレームでは、中央の文字から眼を離さないことが大切です。広がる枠は、"
     "見ようとしなくても眼に入ってきます。",
     kMemory},
    {"残像で集中する",
     "イメージトレーニングの残像を使う型が登場します。"
     "集中力トレーニングとスムーズ読みを続けて行い、リズムの感覚を確かめます。",
     "残像がはっきり、長く見えるほど集中できている証拠です。力まずに、"
     "楽な気持ちで見つめましょう。",
     kNoBrain},
    {"一週目のまとめ",
     "集中スムーズ読みが加わります。集中したまま内容も追う、次の週への橋渡しです。",
     "一週間続けられたことが、いちばんの成果です。つらかったトレーニングも、"
     "来週には楽に感じられるはずです。",
     kMemory},
    {"二週目の始まり",
     "今日から眼筋トレーニングの印が小さくなり、分散把握には数字が加わります。"
     "二回目の読書速度テストで、一週間の変化を確かめましょう。",
     "イメージトレーニングは、その日のいちばん初めに行うと効果的です。"
     "メニューでも先頭に置いてあります。",
     kNoBrain},
    {"耳から速さに慣れる",
     "高速リスニングが始まります。少し速い音声を聞き続けると、"
     "頭の中で読み上げる速さの壁が取れていきます。スムーズ読みも、"
     "テンポが段階的に上がる本番の形になります。",
     "聞き取れない言葉があっても止めずに、流れについていきましょう。",
     kMemory},
    {"ページを面で見る",
     "ページキャッチが始まります。文字を一つずつ読むのではなく、"
     "ページ全体を一枚の絵のように見わたす練習です。",
     "ページキャッチでは、ページの中央あたりにふんわり視線を置くと、"
     "全体が眼に入りやすくなります。",
     kNoBrain},
    {"木と森を同時に",
     "脳力トレーニングは今日から「キモリミ」。小さな文字で描かれた大きな文字を見て、"
     "全体と細部を同時に捉えます。",
     "大きな文字の形と、点になった小さな文字を、同時にぼんやり眺めると両方が見えてきます。",
     kKimorimi},
    {"ふり返らずに進む",
     "ページキャッチと集中スムーズ読みを続けて行います。キモリミは二回目、"
     "少し慣れてきたころです。",
     "読み返したくなっても、テンポを守って先へ進みましょう。前に進む読み方が、"
     "速さの土台になります。",
     kKimorimi},
    {"３行をひとまとまりに",
     "３行読みが始まります。１拍で２行、やがて３行を、ひとかたまりとして眼に入れます。",
     "３行読みでは、まん中の行に視線を置き、上下の行も一緒に視野に入れるつもりで見ましょう。",
     kNoBrain},
    {"テンポの変化に乗る",
     "変速読みが始まります。テンポが上がったり下がったりしても、"
     "合図に合わせて読む速さを切り替えます。脳力トレーニングは「フラッシュ記憶」です。",
     "フラッシュ記憶では、言葉を声に出さず、形のまま覚えるつもりで見ましょう。",
     kFlash},
    {"道しるべなしで",
     "三週目です。眼筋トレーニングの道すじの線が消え、分散把握には文章の語句が登場します。"
     "三回目の読書速度テストの日です。",
     "印を見失ったら、画面全体をぼんやり見ると次の印が眼に入ってきます。",
     kNoBrain},
    {"広く、速く",
     "３行読みと変速読みを続けて行います。高速リスニングの速さも少しずつ上がっています。",
     "速さに慣れるコツは、がんばりすぎないこと。肩や眼の力を抜いたまま、流れに身を任せましょう。",
     kNoBrain},
    {"速さを体験する",
     "疑似読書トレーニングが始まります。理解は気にせず、"
     "速いテンポで読んでいるつもりになることで、速さの感覚を体に覚えさせます。",
     "疑似読書のあとにふだんの速さで読むと、ゆっくりに感じられるはずです。その感覚を大切に。",
     kKimorimi},
    {"残像で眼を休める",
     "残像のイメージトレーニングで眼と心を落ち着けてから、３行読みと変速読みに取り組みます。",
     "疲れを感じたら、眼を閉じて深呼吸を三回。短い休みが集中を取り戻してくれます。",
     kNoBrain},
    {"見わたす力",
     "疑似読書とページキャッチで、速いテンポのままページ全体を捉えます。"
     "フラッシュ記憶は二回目です。",
     "ページキャッチのあと、見えた言葉をいくつか思い出してみましょう。"
     "思ったより多く眼に入っていることに気づきます。",
     kFlash},
    {"三つの読み方",
     "３ベース読みが始まり、メトロノームを使う種目がすべてそろいました。"
     "１行・３行・ページの三つの読み方を切り替えます。",
     "切り替えの合図のたびに、眼の動かし方も変えるつもりで。一つひとつの読み方は、"
     "もう身についています。",
     kNoBrain},
    {"三週目のまとめ",
     "イメージトレーニングの案内が新しい音声になります。疑似読書と３行読みで、"
     "三週目の成果を確かめましょう。",
     "三週間続けた眼は、初日の眼とは違います。レポートで初日のテストの記録と比べてみましょう。",
     kFlash},
    {"四週目の始まり",
     "四回目の読書速度テストの日です。ラインキャッチは三行ずつ、"
     "ブロック読みは文章を続けて表示する型になります。",
     "テストはいつもと同じ本、同じ姿勢で。条件をそろえると、本当の伸びが見えてきます。",
     kNoBrain},
    {"速いまま内容をつかむ",
     "疑似読書と集中スムーズ読みを続けて行います。速いテンポのあとでも、"
     "内容を追う集中を保ちます。",
     "内容が頭に残らないと感じたら、次の日に読み返せばかまいません。速さと理解は、"
     "交互に伸びていきます。",
     kNoBrain},
    {"切り替えの速さ",
     "３ベース読みとページキャッチで、読み方を素早く切り替える力を鍛えます。"
     "脳力トレーニングは記憶とイラストに戻ります。",
     "最初の週より、覚えられるイラストが増えているはずです。レベルの数字で確かめてみましょう。",
     kMemory},
    {"変化に強くなる",
     "変速読みと３行読み。テンポの変化に揺さぶられても、３行のまとまりを崩さずに読み進めます。",
     "残像のトレーニングで一度心を落ち着けると、そのあとの集中が長続きします。",
     kNoBrain},
    {"速さを日常に",
     "疑似読書とスムーズ読み。速いテンポで読む時間が、当たり前に感じられてきたころです。",
     "トレーニング以外の読書でも、今の速さを少しだけ意識してみましょう。",
     kKimorimi},
    {"はじめの種目をもう一度",
     "３ベース読みと、一週目以来の集中力トレーニング。"
     "テンポが一週目よりずっと速くなっていることを感じてください。",
     "はじめは速く感じたテンポが、今はゆっくりに感じられるかもしれません。"
     "それが成長のしるしです。",
     kNoBrain},
    {"四週目のまとめ",
     "変速読みと疑似読書で四週目を締めくくります。フラッシュ記憶は四回目です。",
     "明日からの三日間は仕上げです。今日は早めに休んで、眼を休ませましょう。",
     kFlash},
    {"仕上げの三日間",
     "五回目の読書速度テストの日です。３ベース読みで、これまでの読み方をすべて使います。",
     "テストの前にイメージトレーニングで心を整えると、ふだんの力を出しやすくなります。",
     kNoBrain},
    {"最速に挑む",
     "スムーズ読みと疑似読書は、コースでいちばん速いテンポです。"
     "高速リスニングも最後の速さになります。",
     "ついていけなくても大丈夫。速い流れにふれること自体が、眼と頭の準備になります。",
     kNoBrain},
    {"最終日",
     "いよいよ最終日です。最初に覚えた集中力トレーニングをいちばん速いテンポで行い、"
     "最後の読書速度テストで 31 日間の成果を確かめましょう。",
     "コースが終わっても、好きなトレーニングを続けることで速さは保たれ、さらに伸びていきます。"
     "レポートで初日からの記録を振り返ってみましょう。",
     kNoBrain},
}};
// clang-format on

// The weeks of the course for the opening page: first and last day, name and aim.
struct Week {
    // Both days belong to the week. The ranges must join without a gap, because WeekOf throws for
    // a day it cannot place. The name goes into the pages as it stands, while the aim is escaped.
    int first, last;
    const char* name;
    const char* aim;
};
// clang-format off
constexpr std::array<Week, 5> kWeeks = {{
    {1, 7, "土台をつくる",
     "眼の動き、視野の広がり、心のゆるめ方、そして拍に合わせて読むこと。"
     "速読の土台になるトレーニングを一つずつ覚えます。"},
    {8, 14, "速さに慣れる",
     "眼筋トレーニングの印が小さくなり、高速リスニングで耳からも速さに慣れます。"
     "ページを面で見る練習、３行読み、変速読みが始まります。"},
    {15, 21, "広く見て読む",
     "眼筋トレーニングの道すじが消え、文章の語句をまとめて捉えます。"
     "疑似読書と３ベース読みが加わり、メトロノームの種目がすべてそろいます。"},
    {22, 28, "速さを本物にする",
     "テンポと分量が上がっていく中で、内容をつかみながら速く読む感覚を固めます。"},
    {29, 31, "仕上げ",
     "これまでのトレーニングを組み合わせ、最後の読書速度テストで 31 日間の伸びを確かめます。"},
}};
// clang-format on

// The learner's name of a kind of the course (curriculum/kind_names.h).
std::string CourseKindName(int kind) {
    const std::string_view name = KindName(kind);
    // A kind without a name stops the build here instead of leaving an empty link in a page.
    if (name.empty()) throw std::runtime_error("no name for kind " + std::to_string(kind));
    return std::string(name);
}

// The scripted kinds are those whose time and description come from a metronome script. main loads
// the script for them before it asks for the detail.
bool Scripted(int kind) {
    return CatalogueRow(kind).scripted == 1;
}

// Works byte by byte, which suits UTF-8: the bytes of a Japanese character are all above 127 and
// cannot match a case. "a<b" becomes "a&lt;b". It must be applied once only, since a second pass
// would turn "&lt;" into "&amp;lt;".
std::string Escape(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Num(int v) {
    return std::to_string(v);
}

// Below 45 seconds the exact number is shown, so 30 gives "30 秒"; from 45 on the text is a rounded
// number of minutes with "約" before it.
std::string Duration(int seconds) {
    if (seconds < 45) return Num(seconds) + " 秒";
    return "約 " + Num(course::RoundedMinutes(seconds)) + " 分";
}

// One entry of a day, with what the page says about it.
struct Item {
    // The seconds stay unrounded, and the day's total is added up from them. The minutes shown in
    // the rows may therefore not add up exactly to the total shown below them.
    TrainingEntry entry;
    int seconds = 0;
    std::string detail;  // UTF-8, already HTML
};

// What a script does, read from the loaded script: its tempos, its paces and its measurements.
struct ScriptFacts {
    // The sum over the script's lines, used for the day's total; minutes is the script's own
    // figure.
    int seconds = 0;
    int minutes = 0;  // as the tools window shows it
    // Zero means that no tempo command has been met yet.
    int lowTempo = 0, highTempo = 0;
    std::set<int> paces;
    // Counts of measuring commands; Detail uses them to describe the tests.
    int readingChecks = 0, inputChecks = 0;
};

// Loads the script an entry runs and gathers what the page says about it in one pass over its
// lines. Throws when the script cannot be loaded or has no running time, which ends the program.
ScriptFacts ReadScript(const TrainingEntry& e, int day) {
    // The name depends on the entry's own file, the day and the file the catalogue gives for the
    // kind.
    const std::string name = EntryScriptName(e.file, day, CatalogueRow(e.kind).file);
    MetronomeScript script;
    if (script.LoadScript(name) < 0) throw std::runtime_error("cannot load the script " + name);
    ScriptFacts f;
    f.minutes = script.TotalMinutes();
    // endIndex is the last line itself, not one past it, hence the "<=".
    for (int i = 0; i <= script.endIndex; ++i) {
        const ScriptLine& l = script.lines[size_t(i)];
        // A negative time counts as zero, so it cannot shorten the sum.
        f.seconds += std::max(0, l.seconds);
        if (l.command == kCmdMTRN) {
            // The first tempo has to replace the zero, or the minimum would stay at zero. Tempos
            // 120, 90, 150 give low 120, 90, 90 and high 120, 120, 150.
            f.lowTempo = f.lowTempo ? std::min(f.lowTempo, l.Tempo()) : l.Tempo();
            f.highTempo = std::max(f.highTempo, l.Tempo());
            // The set drops repeated paces and keeps them in ascending order, which is the order
            // the page lists them in.
            f.paces.insert(l.Pace());
        }
        // Either of the two commands counts as one measurement of reading speed.
        if (l.command == kCmdRDSP || l.command == kCmdSMSP) ++f.readingChecks;
        if (l.command == kCmdPGSP) ++f.inputChecks;
    }
    if (f.minutes <= 0) throw std::runtime_error("the script " + name + " has no running time");
    return f;
}

// Puts the speed setting into words: parameter 9 is the speed and parameter 10 says how it moves.
// Speed 12 with 0 gives "スピード 12 から自動で上下", with 1 a fixed pattern around 12, and with anything
// else a constant 12.
std::string SpeedText(const TrainingEntry& e) {
    // Eye movement starts every run at the same level and moves it by the learner's reactions.
    if (e.kind == kKindEyeBalls) return "スピードは反応に応じて上下";
    const std::string s = "スピード " + Num(e.param(9));
    switch (e.param(10)) {
        case 0:
            return s + " から自動で上下";
        case 1:
            return s + " を中心に決まった型で上下";
        default:
            return s + " で固定";
    }
}

const char* SizeText(int size) {
    static const char* sizes[] = {"大きな文字", "中くらいの文字", "小さな文字"};
    // A size outside 0 to 2 takes the nearest label instead of reading past the array.
    return sizes[std::clamp(size, 0, 2)];
}

// The title of a listening recording: the first line of the text beside it, when there is one.
std::string RecordingTitle(const fs::path& menus, const std::string& storedFile) {
    // The stored file is taken relative to the menus' folder and its extension replaced, so
    // "a.mp3" leads to "a.txt" beside it.
    const fs::path text =
        paths::Resolve(paths::Join(menus, paths::ReplaceExtension(storedFile, ".txt")));
    const auto bytes = ReadFileBytes(text);
    // A missing text is not an error: the entry is then described without a title.
    if (!bytes) return "";
    const auto lines = SplitLines(*bytes);
    return lines.empty() ? "" : lines[0];
}

// Describes one entry as HTML. The parameters mean different things for different kinds, so each
// kind reads them in its own case: parameter 1 is a type for many, but for listening it is the
// speed in tenths. Kinds without a case are described from their script, which must then be given.
// DayPage inserts the result unescaped, so text that comes from a file has to be escaped here.
std::string Detail(const TrainingEntry& e, int day, Brain brain, const ScriptFacts* script,
                   const fs::path& menus) {
    // Parameter 8 is the length in minutes. Two of the kinds below use 0 there for half a minute
    // and replace this text with "30 秒".
    const std::string time = Num(e.param(8)) + " 分";
    switch (e.kind) {
        case kKindImage:
            // From 2 upward this is the afterimage type. Below that it is the spoken type, and the
            // day picks the wording: day 15 still has the first recording and day 16 the second.
            return e.param(1) >= 2
                       ? "残像を使う型。中央の点を 20 秒見つめ、消えたあとの残像を眺めます"
                       : std::string("音声で進める型（") + (day <= 15 ? "一つめ" : "二つめ") +
                             "の案内）。音声が終わると終わります";
        case kKindEyeBalls: {
            static const char* marks[] = {"大きな印と道すじ", "小さな印と道すじ", "小さな印だけ"};
            // The clamp keeps an unexpected setting on the nearest of the three descriptions; the
            // other label tables here are read in the same way.
            return std::string(marks[std::clamp(e.param(2), 0, 2)]) + "、" + SpeedText(e) + "、" +
                   time + "。明るく光った印にクリックかスペースキーで反応します";
        }
        case kKindFrame:
            return std::string(e.param(1) == 0 ? "段階的に広がる型" : "大きく広がって戻る型") +
                   "、" + SpeedText(e) + "、" + (e.param(8) == 0 ? "30 秒" : time);
        case kKindScat: {
            // Parameter 1 chooses words, phrases from a text, or numbers, and parameter 2 is how
            // many are shown. Only the numbers type gets the added sentence about answering with
            // the largest one.
            std::string what;
            if (e.param(1) == 0) what = "言葉 " + Num(e.param(2)) + " 個ずつ";
            if (e.param(1) == 1)
                what = "トレーニング文章の語句を一文ぶんずつ（最大 " + Num(e.param(2)) + " 個）";
            if (e.param(1) == 2) what = "数字 " + Num(e.param(2)) + " 個ずつ";
            return what + "、" + SpeedText(e) + "、" + (e.param(8) == 0 ? "30 秒" : time) +
                   (e.param(1) == 2 ? "。ときどき、いちばん大きな数を答えます" : "");
        }
        case kKindChase:
            return std::string(e.param(1) == 0 ? "続けて追う型" : "行ごとに区切る型") + "、" +
                   SizeText(e.param(3)) + "、" + SpeedText(e) + "、" + time;
        case kKindLineCatch: {
            static const char* ways[] = {"中央に一行ずつ", "行頭から一行ずつ", "三行ずつ"};
            return std::string(ways[std::clamp(e.param(1), 0, 2)]) + "、" + SizeText(e.param(3)) +
                   "、" + SpeedText(e) + "、" + time;
        }
        case kKindBlock: {
            // Parameter 2, the number of lines, is used only by the third way; the first two
            // ignore it.
            const std::string way = e.param(1) == 0   ? "一ブロックずつ"
                                    : e.param(1) == 1 ? "文章を一文ずつ続けて"
                                                      : Num(e.param(2)) + " 行ずつのブロック";
            return way + "、" + SizeText(e.param(3)) + "、" + SpeedText(e) + "、" + time;
        }
        case kKindNumber:
            return "自分のレベルで 1 回。"
                   "表に散らばった数字や文字を、順番どおりにすばやくクリックします";
        // The type comes from the day's text and not from the entry. The memory type needs no
        // instruction, so it is the plain last case; the other two tell the learner to select the
        // type before starting.
        case kKindBrain:
            if (brain == kKimorimi)
                return "<strong>キモリミ</strong>："
                       "トレーニング画面の「種類」で「キモリミ」を選んでから始めます"
                       "（自分のレベルで 10 問）";
            if (brain == kFlash)
                return "<strong>フラッシュ記憶</strong>："
                       "トレーニング画面の「種類」で「フラッシュ記憶」を選んでから始めます";
            return "記憶とイラスト（自分のレベルで 10 回）";
        case kKindHayamimi: {
            char speed[16];
            // The speed is stored in tenths: 15 is written as "1.5". Whole-number division and
            // remainder avoid rounding.
            std::snprintf(speed, sizeof speed, "%d.%d", e.param(1) / 10, e.param(1) % 10);
            // The title is read from a file, so it is escaped before it joins the HTML.
            const std::string title = RecordingTitle(menus, e.file);
            return std::string("再生速度 ") + speed + " 倍" +
                   (title.empty() ? "" : "、録音「" + Escape(title) + "」") + "。" +
                   Duration(course::kListeningSeconds) + "聞いたら Esc キーで終えます";
        }
        default:
            break;
    }
    // Reached for a kind that has neither a case above nor a script. A new kind in the catalogue
    // needs one of the two.
    if (!script) throw std::logic_error("a scripted kind without its script");
    // The tests are scripted too, but are described by what they measure instead of by tempo and
    // pace. The ending of the sentence depends on whether the script also checks the input level.
    if (e.kind == kKindTests)
        return "メトロノームの案内で、ふだんの読書速度を " + Num(script->readingChecks) +
               " 回測り" +
               (script->inputChecks > 0 ? "、見わたしの「入力レベル」をチェックします" : "ます") +
               "。いつも読んでいる本を用意します";
    // Indexed by the pace itself: 0 is a page, and 1 to 3 are that many lines. Paces 0, 1 and 3
    // read "1 ページ・1 行・3 行".
    static const char* paceNames[] = {"1 ページ", "1 行", "2 行", "3 行"};
    std::string paces;
    for (int p : script->paces) {
        if (!paces.empty()) paces += "・";
        paces += paceNames[std::clamp(p, 0, 3)];
    }
    // A script that keeps one tempo shows a single number, such as "120"; otherwise the range is
    // shown, such as "90〜150".
    const std::string tempo = script->lowTempo == script->highTempo
                                  ? Num(script->lowTempo)
                                  : Num(script->lowTempo) + "〜" + Num(script->highTempo);
    return "テンポ " + tempo + "、進む単位は " + paces + "。本を 1 冊用意します";
}

// One day as the pages need it. main fills it for all days before any page is written, and DayPage
// and CoursePage only read it. The names in newNames are finished links, so they must not be
// escaped again.
struct DayMenu {
    std::vector<Item> items;  // in the launcher's order, empty slots left out
    int seconds = 0;
    bool test = false;
    std::vector<std::string> newNames;  // what the course meets for the first time (links)
};

// Reads one day's menu file strictly: a missing file, a wrong number of lines or a line that does
// not parse throws with the file's name. Empty slots are returned too, and main skips them.
std::vector<TrainingEntry> ReadMenu(const fs::path& menus, int day) {
    const fs::path file = menus / StepMenuFileName(day);
    const auto bytes = ReadFileBytes(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    const auto lines = SplitLines(*bytes);
    if (lines.size() != size_t(kMenuSize))
        throw std::runtime_error(file.string() + ": not twelve lines");
    std::vector<TrainingEntry> entries;
    for (const std::string& line : lines) {
        TrainingEntry e;
        // kKindEmpty is the highest kind accepted, so the range test lets empty slots through.
        if (ParseMenuLine(line, e) < 12 || e.kind < 1 || e.kind > kKindEmpty)
            throw std::runtime_error(file.string() + ": a line that does not parse: " + line);
        entries.push_back(e);
    }
    return entries;
}

// Opens a page and leaves the body and the page's div open; kFoot has to follow. The title is
// escaped here, so callers pass plain text. The style sheet is one folder up, because the pages
// are written to guide/hmc.
std::string Head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           Escape(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"../guide.css\">\n</head>\n<body>\n"
           "<div class=\"page\">\n";
}

// Closes exactly what Head opened, in reverse order.
const char* kFoot = "</div>\n</body>\n</html>\n";
// Names and times of the menu table stay on one line; the text of what an entry does takes the
// rest.
const char* kNoWrap = " style=\"white-space: nowrap\"";

// The link is relative to guide/hmc, where both sorts of page lie, and so leads to guide/kinds.
std::string KindLink(int kind) {
    return "<a href=\"../kinds/" + KindPageName(kind) + "\">" + CourseKindName(kind) + "</a>";
}

// Puts the separator only between names; an empty list gives an empty string. The names are
// inserted as HTML.
std::string NameList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "、") + n;
    return out;
}

// What the course meets for the first time: a kind, or for the brain training one of its types.
std::string FirstName(int kind, Brain brain) {
    // Other kinds are named by their link alone; only the brain training adds its type in
    // brackets.
    if (kind != kKindBrain) return KindLink(kind);
    static const char* types[] = {"記憶とイラスト", "キモリミ", "フラッシュ記憶"};
    return KindLink(kind) + "（" + types[brain] + "）";
}

// Counts from zero, so it can index kWeeks; the page adds one. Day 8 gives 1, shown as "第 2 週".
int WeekOf(int day) {
    for (size_t w = 0; w < kWeeks.size(); ++w)
        if (day >= kWeeks[w].first && day <= kWeeks[w].last) return int(w);
    throw std::logic_error("a day outside the weeks");
}

// Builds a day's page from its text and its filled DayMenu, from top to bottom: heading, aim, new
// trainings, menu table, the test notice if there is one, tip and notes. It reads no files, so
// everything about the entries must already be in m.
std::string DayPage(int day, const DayMenu& m) {
    // The table starts at day 1, so the index is one less than the day, unlike the vector of menus
    // in main.
    const DayText& t = kDayTexts[size_t(day - 1)];
    // The size is in bytes, and a Japanese character takes three. With the longest week name, 24
    // bytes, the line needs 72 of the 95 available. A much longer name would be cut off, possibly
    // in the middle of a character.
    char kicker[96];
    std::snprintf(kicker, sizeof kicker, "Lumetra in 30days ・ Day %02d ・ 第 %d 週「%s」", day,
                  WeekOf(day) + 1, kWeeks[size_t(WeekOf(day))].name);
    const std::string h1 = Num(day) + " 日目　" + t.title;
    std::string p = Head(h1);
    p += std::string("<p class=\"kicker\">") + kicker + "</p>\n";
    p += "<h1>" + Escape(h1) + "</h1>\n";
    p += "<p class=\"lead\">" + Escape(t.aim) + "</p>\n";
    // The paragraph is left out on days that bring nothing new.
    if (!m.newNames.empty())
        p += "<p><strong>今日から始まるトレーニング：</strong>" + NameList(m.newNames) + "</p>\n";
    p += "<h2>今日のメニュー（合計 " + Duration(m.seconds) + "）</h2>\n";
    p += "<p class=\"note\">ランチャーの上から順に、一つずつ進めます。</p>\n";
    p += "<table "
         "class=\"menu\">\n<tr><th></th><th>トレーニング</th><th>内容</th><th>時間</th></tr>\n";
    int n = 0;
    // The number counts the entries shown, so empty slots leave no gap in it. The detail is
    // already HTML and goes in as it is.
    for (const Item& it : m.items)
        p += "<tr><td>" + Num(++n) + "</td><td" + kNoWrap + ">" + KindLink(it.entry.kind) +
             "</td><td>" + it.detail + "</td><td" + kNoWrap + ">" + Duration(it.seconds) +
             "</td></tr>\n";
    p += std::string("<tr><th></th><th>合計</th><th></th><th") + kNoWrap + ">" +
         Duration(m.seconds) + "</th></tr>\n</table>\n";
    // The notice is placed after the table but before the tip, and tells the learner to have a
    // book ready before starting.
    if (m.test)
        p += "<div class=\"check\"><strong>今日は読書速度テストの日です。</strong>"
             "いつも読んでいるような本を 1 冊用意してから始めてください。"
             "結果は自動的に記録され、ランチャーの「レポート」で振り返ることができます。"
             "</div>\n";
    p += "<div class=\"tip\"><strong>今日のひとこと：</strong>" + Escape(t.tip) + "</div>\n";
    // The tests are scripted as well but are left out here, so a day whose only scripted entry is
    // the test does not get the metronome note.
    const bool metronome = std::any_of(m.items.begin(), m.items.end(), [](const Item& it) {
        return Scripted(it.entry.kind) && it.entry.kind != kKindTests;
    });
    if (metronome)
        p += "<p class=\"note\">"
             "メトロノームを使うトレーニングは、ランチャーの「スタート」で"
             "ツールウィンドウの台本どおりにすぐ始まります。止めるときは Esc キーです。"
             "</p>\n";
    p += "<p class=\"note\">"
         "ランチャーで上の 6 項目のどれかを選んでから「選んだトレーニング」を押すと、"
         "その進め方が表示されます。表のトレーニング名からも開けます。"
         "</p>\n";
    return p + kFoot;
}

// The opening page of the course: how a day goes, and the month week by week, from the menus.
std::string CoursePage(const std::vector<DayMenu>& days) {
    // The page is fixed text except for the table of weeks, which is gathered from the menus of
    // all days.
    std::string p = Head("Lumetra in 30days　コースのはじめに");
    p += "<p class=\"kicker\">Lumetra in 30days ・ コースのはじめに</p>\n";
    p += "<h1>31 日間のコース</h1>\n";
    p += "<p class=\"lead\">"
         "一日に一つのステップ、31 日で眼の動きから読み方まで、"
         "トレーニングを一つずつ身につけていきます。一日のメニューは 20〜30 分ほどです。"
         "</p>\n";
    p += "<h2>一日の進め方</h2>\n<ol>\n"
         "<li>ランチャーに、今日のステップのメニューが表示されます。"
         "「ガイド」を押すと、その日の案内が開きます。</li>\n"
         "<li>メニューの項目を上から順にクリックし、「スタート」を押します。"
         "トレーニング画面では Enter キーで始まり、Esc キーで止まります。"
         "メトロノームを使うトレーニングは、そのまま始まります。</li>\n"
         "<li>全部終わったら「終了」で終えます。"
         "次の日は「ステップ変更」で次のステップに進みます。</li>\n"
         "</ol>\n";
    p += "<h2>ひと月の流れ</h2>\n<table class=\"menu\">\n";
    for (const Week& w : kWeeks) {
        std::vector<std::string> introduced;
        std::vector<int> tests;
        // The day is the index itself, since element 0 of days is left empty.
        for (int d = w.first; d <= w.last; ++d) {
            const DayMenu& m = days[size_t(d)];
            // Names come in day order and cannot repeat, because main adds each one only on the
            // day it is first met.
            introduced.insert(introduced.end(), m.newNames.begin(), m.newNames.end());
            if (m.test) tests.push_back(d);
        }
        std::string cell = Escape(w.aim);
        // The aim was escaped just above; the names are links and are added unchanged.
        if (!introduced.empty()) cell += "<br>始まるトレーニング：" + NameList(introduced);
        if (!tests.empty()) {
            std::string list;
            // Tests on days 1 and 8 would read "1 日目・8 日目".
            for (int d : tests) list += (list.empty() ? "" : "・") + Num(d) + " 日目";
            cell += "<br>読書速度テスト：" + list;
        }
        p += std::string("<tr><td") + kNoWrap + ">" + Num(w.first) + "〜" + Num(w.last) +
             " 日目<br><strong>" + w.name + "</strong></td><td>" + cell + "</td></tr>\n";
    }
    p += "</table>\n";
    p += "<div class=\"tip\"><strong>続けるコツ：</strong>"
         "毎日同じ時間に、短くても続けることがいちばんの近道です。"
         "疲れた日は、その日のメニューの前半だけでもかまいません。</div>\n";
    return p + kFoot;
}

// Turns a failed save into an exception that carries the file's name and the reason, so main ends
// with an error code.
void Write(const fs::path& file, const std::string& text) {
    std::string error;
    if (!SaveBytesAtomically(file, text, &error))
        throw std::runtime_error(file.string() + ": " + error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: generate_day_pages <run folder> <folder of the step menus>\n");
        return 2;
    }
    const fs::path run = argv[1];
    const fs::path menus = argv[2];
    try {
        StartFolder = run;  // the scripts are loaded from the run folder, as the tools window does
        ContentsFolder = run / "contents";
        // One element more than there are days, so that a day is its own index; element 0 stays
        // unused.
        std::vector<DayMenu> days(kDays + 1);
        // Holds what the course has met so far. It lives outside the loop, and the days must be
        // visited in ascending order for "first time" to be right.
        std::set<int> met;
        for (int day = 1; day <= kDays; ++day) {
            const DayText& text = kDayTexts[size_t(day - 1)];
            DayMenu& m = days[size_t(day)];
            bool brain = false;
            for (const TrainingEntry& e : ReadMenu(menus, day)) {
                if (e.kind == kKindEmpty) continue;
                // Stays at zero for kinds without a script, so EntrySeconds then receives 0 as the
                // script's time.
                ScriptFacts facts;
                if (Scripted(e.kind)) facts = ReadScript(e, day);
                // The pointer to facts is used only during the call; the item keeps finished text
                // and no reference to the script.
                Item it{e, course::EntrySeconds(e, facts.seconds),
                        Detail(e, day, text.brain, Scripted(e.kind) ? &facts : nullptr, menus)};
                // Totals are kept in seconds and rounded only for the range check and for display.
                m.seconds += it.seconds;
                m.test = m.test || e.kind == kKindTests;
                brain = brain || e.kind == kKindBrain;
                // Only a brain entry takes the day's type; otherwise the other entries of that day
                // would be counted as new again.
                const Brain type = e.kind == kKindBrain ? text.brain : kNoBrain;
                // The key joins kind and type: kind 7 without a type gives 70, while a brain entry
                // adds 1, 2 or 3 to ten times its kind. The addition stays below ten, so two kinds
                // cannot share a key. insert reports true only for a key not seen before, so each
                // brain type is announced once.
                if (met.insert(e.kind * 10 + type + 1).second)
                    m.newNames.push_back(FirstName(e.kind, type));
                m.items.push_back(it);
            }
            // Compared after the whole menu is read, since the brain entry may stand at any place.
            // A day whose text names a type while its menu has no brain entry stops the build
            // here.
            if (brain != (text.brain != kNoBrain))
                throw std::runtime_error("day " + Num(day) +
                                         ": the brain training type does not fit the menu");
            // The limits apply to the rounded minutes, the same figure the page shows.
            const int minutes = course::RoundedMinutes(m.seconds);
            if (minutes < course::kDayMinutesMin || minutes > course::kDayMinutesMax)
                throw std::runtime_error("day " + Num(day) + " takes " + Num(minutes) + " minutes");
        }
        // Writing starts only after every day has passed its checks, so a bad menu stops the
        // program before any page is replaced. The course page also needs all the days.
        const fs::path folder = run / "guide" / "hmc";
        fs::create_directories(folder);
        for (int day = 1; day <= kDays; ++day) {
            char name[32];
            // The day is padded to two digits: day 1 gives "day01-0.html".
            std::snprintf(name, sizeof name, "day%02d-0.html", day);
            Write(folder / name, DayPage(day, days[size_t(day)]));
        }
        Write(folder / "day00-0.html", CoursePage(days));
    } catch (const std::exception& e) {
        // Errors from reading, checking and writing all arrive here and end in code 1, which makes
        // the build fail; code 2 is kept for wrong usage.
        std::fprintf(stderr, "generate_day_pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
