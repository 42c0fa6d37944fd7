/*
 * Checks the import of plain text into the ".tav" training text, from source bytes to what the
 * reader hands a learner. The conversion tests give bytes to ConvertText and compare the result
 * with Tav, which builds the expected CP932 bytes from readable UTF-8 lines. The file tests go
 * through ImportFile or the command line in a temporary folder, and two of them open the written
 * file again with the shared TrainingText reader. Tests that need phrase marks are skipped where
 * MeCab is not installed. The file fixture sets the simulated host before a test body runs and
 * removes it afterwards.
 */
#include "text/import/text_import.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "app/settings/settings.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "text/training_text.h"
#include "text/import/aozora.h"
#include "text/import/encoding.h"
#include "text/import/import_command.h"
#include "text/import/phrase_marks.h"

namespace lumetra::textimport {
namespace {

namespace fs = std::filesystem;

// utf8 converted by iconv into encoding (a byte-order mark only where the name asks for one).
std::string Iconv(const std::string& utf8, const char* encoding) {
    // The helpers use EXPECT, not ASSERT: a failing ASSERT returns without a value, which compiles
    // only in a void function.
    iconv_t cd = iconv_open(encoding, "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << encoding;
    // Four bytes per input byte plus 16 leave room for wider characters and for the escape
    // sequences of ISO-2022-JP.
    std::string out(utf8.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(utf8.data());
    size_t left = utf8.size();
    char* dst = out.data();
    size_t room = out.size();
    EXPECT_NE(iconv(cd, &src, &left, &dst, &room), static_cast<size_t>(-1)) << encoding;
    // A call without input writes the closing shift sequence of a stateful encoding such as
    // ISO-2022-JP. It goes on at dst and lowers room, so it must come before the resize.
    iconv(cd, nullptr, nullptr, &dst, &room);
    iconv_close(cd);
    // iconv has counted room down, so a buffer of 100 bytes with 30 left is cut to the 70 written.
    out.resize(out.size() - room);
    return out;
}

// The ".tav" bytes of UTF-8 lines: CP932 with CR LF after each line.
std::string Tav(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        // Checking for loss here makes a mistyped expectation fail by itself, instead of comparing
        // the import with text that was already damaged.
        bool lossless = true;
        out += sjis::FromUtf8(l, &lossless) + "\r\n";
        EXPECT_TRUE(lossless) << l;
    }
    return out;
}

std::string ReadFile(const fs::path& p) {
    // Binary mode keeps each CR LF as it is, since the line ends are part of what the tests
    // compare.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // a test goes on to import the file.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Our own short text: a title, punctuation, a quotation, a WAVE DASH, ASCII with a slash and
// spaces at the line ends.
const std::string kSource =
    "港の朝\n"
    "夜明け前の港は、まだ静かだった。漁船の灯りがひとつ、またひとつと沖へ出ていく。\n"
    "\n"
    "「今日は波が高いぞ」と、老いた漁師が空を見上げて言った〜。\n"
    "  黒板のＡ欄に 3/4 と書いた。  \n";
// What kSource must become: the blank line is gone, the spaces at the line ends are trimmed while
// those inside stay, the WAVE DASH is a full-width tilde and the ASCII slash is full-width. The
// slash has to change because a "/" byte in a ".tav" file is a phrase mark.
const std::vector<std::string> kSourceTav = {
    "港の朝",
    "夜明け前の港は、まだ静かだった。漁船の灯りがひとつ、またひとつと沖へ出ていく。",
    "「今日は波が高いぞ」と、老いた漁師が空を見上げて言った～。",
    "黒板のＡ欄に 3／4 と書いた。",
};

struct EncodingCase {
    // Becomes part of the test name, so it may hold letters and digits but no spaces or hyphens.
    const char* name;
    std::string bytes;
    // The label ConvertText reports. It can differ from the name used to make the bytes: EUC-JP
    // input is reported as EUC-JP-MS.
    const char* detected;
};

class ImportEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ImportEncoding, EveryEncodingGivesTheSameTrainingText) {
    const EncodingCase& c = GetParam();
    const ImportResult r = ConvertText(c.bytes, {});
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_EQ(r.encoding, c.detected);
    EXPECT_EQ(r.tav, Tav(kSourceTav));
    // The WAVE DASH and the slash change form but still count as mapped; only characters that end
    // up as 〓 are counted here.
    EXPECT_EQ(r.replaced, 0u);
    EXPECT_FALSE(r.aozora);
}

// The byte-order marks are added by hand, because iconv writes none when the name fixes the byte
// order. The two UTF-16 cases without a mark make the detector work out the byte order from the
// content alone.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ImportEncoding,
    ::testing::Values(
        EncodingCase{"Utf8", kSource, "UTF-8"},
        EncodingCase{"Utf8WithBom", "\xEF\xBB\xBF" + kSource, "UTF-8"},
        EncodingCase{"Utf8WithCrLf",
                     [] {
                         // Puts a CR before each LF, so the text differs from kSource in its line
                         // ends only.
                         std::string s;
                         for (char ch : kSource)
                             s += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
                         return s;
                     }(),
                     "UTF-8"},
        EncodingCase{"Utf16LeWithBom", "\xFF\xFE" + Iconv(kSource, "UTF-16LE"), "UTF-16LE"},
        EncodingCase{"Utf16BeWithBom", "\xFE\xFF" + Iconv(kSource, "UTF-16BE"), "UTF-16BE"},
        EncodingCase{"Utf16LeWithoutBom", Iconv(kSource, "UTF-16LE"), "UTF-16LE"},
        EncodingCase{"Utf16BeWithoutBom", Iconv(kSource, "UTF-16BE"), "UTF-16BE"},
        EncodingCase{"ShiftJis", Iconv(kSource, "CP932"), "CP932"},
        EncodingCase{"EucJp", Iconv(kSource, "EUC-JP"), "EUC-JP-MS"},
        EncodingCase{"Iso2022Jp", Iconv(kSource, "ISO-2022-JP"), "ISO-2022-JP-2"}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) {
        return std::string(info.param.name);
    });

// An Aozora Bunko file of our own writing, with every kind of markup.
const std::string kAozora =
    "灯台守の夜\n"
    "海野しずく\n"
    "\n"
    "-------------------------------------------------------\n"
    "【テキスト中に現れる記号について】\n"
    "\n"
    "《》：ルビ\n"
    "（例）灯台守《とうだいもり》\n"
    "\n"
    "｜：ルビの付く文字列の始まりを特定する記号\n"
    "（例）古い｜石造り《いしづくり》\n"
    "\n"
    "［＃］：入力者注　主に外字の説明や、傍点の位置の指定\n"
    "（例）※［＃「火＋炎」、第3水準1-87-64］\n"
    "-------------------------------------------------------\n"
    "\n"
    "［＃３字下げ］一［＃「一」は中見出し］\n"
    "　岬《みさき》の先に、古い｜石造り《いしづくり》の灯台が立っている。\n"
    "　灯台守の老人は、毎晩※［＃丸1、1-13-1］番の窓から海を見た。［＃「海を見た」に傍点］\n"
    "　窓辺には※［＃「にんべん＋具」、第3水準1-14-1］楽部の古い写真と、※［＃「區＋鳥」、U+9DD7、12-"
    "3］"
    "の羽根が飾ってあった。\n"
    "　夜の沖に※［＃「火＋炎」、第3水準1-87-64］のような光が見え、※［＃「てへん＋劣」、12-"
    "5］がした。\n"
    "\n"
    "\n"
    "底本：「灯台守の夜」架空書房\n"
    "　　2020（令和2）年1月1日初版発行\n"
    "入力：だれか\n"
    "校正：だれか\n"
    "このファイルは、インターネットの図書館、青空文庫で作られました。\n";

// The legend between the two rules, the ruby readings, the layout notes and everything from the 底本
// line on must go, while the title and the author stay. The full-width indents and the blank lines
// go as in any other text.
TEST(ImportAozora, KeepsTitleAndBodyAndRemovesTheMarkup) {
    const ImportResult r = ConvertText(kAozora, {});
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_TRUE(r.aozora);
    EXPECT_EQ(r.tav, Tav({
                         "灯台守の夜",
                         "海野しずく",
                         "一",
                         "岬の先に、古い石造りの灯台が立っている。",
                         "灯台守の老人は、毎晩①番の窓から海を見た。",
                         "窓辺には倶楽部の古い写真と、鴎の羽根が飾ってあった。",
                         "夜の沖に〓のような光が見え、〓がした。",
                     }));
    // 燄 has no CP932 form or equivalent; the last note names no code at all.
    EXPECT_EQ(r.replaced, 2u);
}

// A pair of rules is cut only when it encloses the legend title. Here the 底本 line is still removed
// and the text still counts as Aozora, but both rules and the line between them stay.
TEST(ImportAozora, RulesWithoutTheLegendTitleAreTheAuthors) {
    const ImportResult r =
        ConvertText("題\n----------\n本文です。\n----------\n底本：架空書房\n", {});
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_TRUE(r.aozora);
    EXPECT_EQ(r.tav, Tav({"題", "----------", "本文です。", "----------"}));
}

TEST(ImportAozora, MarkupLookalikesInAnOrdinaryTextStay) {
    // Without Aozora markers, 《》 and ｜ are the author's own characters.
    const ImportResult r = ConvertText("題《だい》と｜縦線\n", {});
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_FALSE(r.aozora);
    EXPECT_EQ(r.tav, Tav({"題《だい》と｜縦線"}));
}

// A note names its character by plane-row-cell, as in 1-87-64, or by a U+ number. Two numbers
// alone, as in 12-5, are a page and line, so the result is empty. The page and line placeholder
// after U+546D must not disturb the code before it.
TEST(ImportAozora, GaijiNotesNameCharactersByPlaneRowCellOrUnicode) {
    EXPECT_EQ(GaijiCharacter(U"「火＋炎」、第3水準1-87-64"), U"燄");
    EXPECT_EQ(GaijiCharacter(U"丸1、１－１３－１"), U"①");  // full-width digits
    // Plane 2 in EUC-JISX0213 is the prefix 8F, then row and cell each added to A0: row 4 gives
    // A4, and cell 41 (hex 29) gives C9.
    EXPECT_EQ(GaijiCharacter(U"「土へん＋丁」、第4水準2-4-41"),
              DecodeAs("\x8F\xA4\xC9", "EUC-JISX0213"));
    EXPECT_EQ(GaijiCharacter(U"「口＋世」、U+546D、ページ数-行数"), U"呭");
    EXPECT_EQ(GaijiCharacter(U"「てへん＋劣」、12-5"), U"");
}

struct MappingCase {
    const char* name;
    std::string utf8;
    std::string expected;  // UTF-8 of the CP932 text
    // How many 〓 the import put in; characters that are mapped or dropped add nothing.
    size_t replaced;
};

class ImportMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ImportMapping, CharactersOutsideCp932AreMappedOrReplacedAndCounted) {
    const MappingCase& c = GetParam();
    const ImportResult r = ConvertText(c.utf8, {});
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_EQ(r.tav, Tav({c.expected}));
    EXPECT_EQ(r.replaced, c.replaced);
}

// An equivalent form is preferred to a 〓: 𠮟 becomes 叱, and a kana with a separate voicing mark is
// joined. う with that mark turns into katakana ヴ, as CP932 has no hiragana form. Invisible
// characters vanish uncounted. In the broken UTF-8 case the lone FF is one replacement and the
// cut-off pair E3 81 is one more, not two, which makes 2.
INSTANTIATE_TEST_SUITE_P(
    Characters, ImportMapping,
    ::testing::Values(MappingCase{"WaveDashAndMinus", "〜５−３", "～５－３", 0},
                      MappingCase{"EmDashAndDoubleBar", "—‖", "―∥", 0},
                      MappingCase{"JisX0213Kanji", "𠮟る鷗外と剝がす頰", "叱る鴎外と剥がす頬", 0},
                      MappingCase{"DecomposedKana", "か\u3099ハ\u309Aう\u3099", "がパヴ", 0},
                      MappingCase{"SmallKatakanaOfAinu", "カㇺイ", "カムイ", 0},
                      MappingCase{"MarkupBytesBecomeFullWidth", "a/b$c", "a／b＄c", 0},
                      MappingCase{"EmojiAndHangul", "晴れ😀한글", "晴れ〓〓〓", 3},
                      MappingCase{"ZeroWidthAndVariationSelectorsDropped", "葛\U000E0100城\u200B市",
                                  "葛城市", 0},
                      MappingCase{"BrokenUtf8Bytes", "夜明け前の港は\xFFまだ静かだった\xE3\x81",
                                  "夜明け前の港は〓まだ静かだった〓", 2}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

// A start folder with a contents folder, and a simulated host for the reader.
class ImportFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&host_);
        // Only the path is set. The folder is not created here, so a first successful import has
        // to make it.
        contents_ = temp_ / "contents";
    }
    // host_ dies with the fixture, so the pointer to it must be withdrawn first.
    void TearDown() override { SetHost(nullptr); }

    testing::TempFolder temp_;
    SimulatedHost host_;
    fs::path contents_;
};

// A refused source must give its own status and a message for the user, and must leave no output
// file.
TEST_F(ImportFileTest, BadSourcesWriteNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string bytes;
        ImportStatus status;
    };
    // The fixed seed gives the same junk in each run, so the verdict on it cannot change from one
    // run to the next.
    std::mt19937 random(15);
    std::string junk(4096, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    // The zeros come from a counted string because a literal would end at its first NUL when
    // turned into a std::string.
    std::string zeros = "\x89PNG\r\n\x1A\n" + std::string(2000, '\0');
    // blank.txt also holds a full-width space, which must count as blank. The colophon file
    // becomes empty only after its markup is cut, and huge.txt is a single byte over the limit.
    const std::vector<Case> cases = {
        {"empty.txt", "", ImportStatus::Empty},
        {"blank.txt", " \r\n　\r\n\r\n", ImportStatus::Empty},
        {"only-colophon.txt", "底本：「なし」\n入力：だれか\n", ImportStatus::Empty},
        {"junk.bin", junk, ImportStatus::NotText},
        {"picture.png", zeros, ImportStatus::NotText},
        {"huge.txt", std::string(kMostSourceBytes + 1, 'a'), ImportStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(temp_ / c.name, c.bytes);
        const ImportResult r = ImportFile(temp_ / c.name, contents_, {}, false);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(ImportMessage(r).empty());
        EXPECT_FALSE(fs::exists(r.output));
    }
    // Both outcomes are accepted: the folder was never made, or it was made and nothing was left
    // in it.
    EXPECT_TRUE(!fs::exists(contents_) || fs::is_empty(contents_));
    EXPECT_EQ(ImportFile(temp_ / "missing.txt", contents_, {}, false).status,
              ImportStatus::Unreadable);
    // A folder with a text file's name exists but cannot be read as a file, so it gets the same
    // status as a missing one.
    fs::create_directories(temp_ / "folder.txt");
    EXPECT_EQ(ImportFile(temp_ / "folder.txt", contents_, {}, false).status,
              ImportStatus::Unreadable);
}

// The last argument of ImportFile allows replacing. Without it a second import reports Exists and
// the first result keeps its bytes; with it the new text takes over.
TEST_F(ImportFileTest, WritesTheTavBesideTheOthersAndAsksBeforeReplacing) {
    WriteFile(temp_ / "港の朝.txt", kSource);
    const ImportResult first = ImportFile(temp_ / "港の朝.txt", contents_, {}, false);
    ASSERT_EQ(first.status, ImportStatus::Ok);
    EXPECT_EQ(first.output, contents_ / "港の朝.tav");
    EXPECT_EQ(ReadFile(first.output), Tav(kSourceTav));

    WriteFile(temp_ / "港の朝.txt", "別の文章。\n");
    const ImportResult again = ImportFile(temp_ / "港の朝.txt", contents_, {}, false);
    EXPECT_EQ(again.status, ImportStatus::Exists);
    EXPECT_EQ(ReadFile(first.output), Tav(kSourceTav));
    EXPECT_EQ(ImportFile(temp_ / "港の朝.txt", contents_, {}, true).status, ImportStatus::Ok);
    EXPECT_EQ(ReadFile(first.output), Tav({"別の文章。"}));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(contents_), fs::directory_iterator()), 1);
}

// Twenty MiB must come through with no line lost or cut short.
TEST_F(ImportFileTest, ALargeTextImportsWhole) {
    const std::string paragraph =
        "　遠くの山に雪が降りはじめると、村の人たちは冬じたくを急いだ。薪を割り、"
        "漬物を仕込み、屋根の雪おろしの道具を納屋から出してくる。\n";
    std::string text;
    // The loop can overshoot the target by less than one paragraph, so this reserve spares the
    // string from growing again.
    text.reserve(20u * 1024 * 1024 + paragraph.size());
    size_t lines = 0;
    while (text.size() < 20u * 1024 * 1024) {
        text += paragraph;
        ++lines;
    }
    WriteFile(temp_ / "big.txt", text);
    const ImportResult r = ImportFile(temp_ / "big.txt", contents_, {}, false);
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_EQ(r.lines, lines);
    // The import trims the indent and the line end: the full-width space takes 3 bytes in UTF-8
    // and the LF takes 1, so the line starts at byte 3 and is 4 bytes shorter.
    const std::string line = Tav({paragraph.substr(3, paragraph.size() - 4)});
    // The lines are identical, so the size of one, CR LF included, times their number gives the
    // exact file size.
    EXPECT_EQ(fs::file_size(r.output), line.size() * lines);
}

TEST_F(ImportFileTest, CommandLineImportReportsAndRefusesToOverwrite) {
    WriteFile(temp_ / "a.txt", "短い文章です。\n");
    // argv needs writable char pointers, so the arguments live in named strings that must outlast
    // it.
    std::string program = "TAV2008", import = "--import", file = (temp_ / "a.txt").string();
    char* argv[] = {program.data(), import.data(), file.data()};
    ASSERT_TRUE(IsImportCommand(3, argv));
    // The exit codes are 0 for a finished import, 1 when a.tav already exists, and 2 when the file
    // argument is missing, as with a count of 2.
    EXPECT_EQ(RunImportCommand(3, argv, contents_), 0);
    EXPECT_EQ(ReadFile(contents_ / "a.tav"), Tav({"短い文章です。"}));
    EXPECT_EQ(RunImportCommand(3, argv, contents_), 1);
    EXPECT_EQ(RunImportCommand(2, argv, contents_), 2);
}

// Reads the text with the training text reader: characters in UTF-8, "/" for a phrase mark,
// "$" for a sentence mark, "|" for a line end, until the end of the file.
std::string ReadAsLearner(const fs::path& tav) {
    EXPECT_TRUE(TrainingText.OpenText(tav.string()));
    std::string out;
    // The cap ends the loop even if the reader never reports the end of the file.
    for (int i = 0; i < 10000; ++i) {
        const int32_t r = TrainingText.ReadChar();
        if (r == kReadCharacter) {
            // The reader hands out a character as two CP932 bytes, so the sample texts are made of
            // double-byte characters.
            out += sjis::ToUtf8(std::string{static_cast<char>(TrainingText.lead),
                                            static_cast<char>(TrainingText.trail)});
        } else if (r == kReadPhraseMark) {
            out += "/";
        } else if (r == kReadSentenceMark) {
            out += "$";
        } else {
            // The end of the file comes back like a line end; a lead of -1 is what tells them
            // apart.
            if (TrainingText.lead == -1) break;
            out += "|";
        }
    }
    // The reader is one shared object, so it is closed here before another test opens its own
    // file.
    TrainingText.CloseText();
    return out;
}

TEST_F(ImportFileTest, PhraseMarksOnTwoSentencesReachTheReader) {
    if (!PhraseMarksAvailable()) GTEST_SKIP() << "MeCab or its IPA dictionary is not installed";
    StartFolder = temp_.path();
    WriteFile(temp_ / "weather.txt",
              "今日は良い天気です。明日も晴れるでしょう。\n漁船が港を出た。\n");
    const ImportResult r =
        ImportFile(temp_ / "weather.txt", contents_, {.phraseMarks = true}, false);
    ASSERT_EQ(r.status, ImportStatus::Ok);
    EXPECT_TRUE(r.phraseMarks);
    // The last phrase of a sentence takes "$" in place of "/", not both.
    EXPECT_EQ(r.tav,
              Tav({"今日は/良い/天気です。$明日も/晴れるでしょう。$", "漁船が/港を/出た。$"}));
    // The reader must pass the stored marks on as they are, without adding its own at the
    // punctuation.
    EXPECT_EQ(ReadAsLearner(r.output),
              "今日は/良い/天気です。$明日も/晴れるでしょう。$|漁船が/港を/出た。$|");
}

TEST_F(ImportFileTest, WithoutPhraseMarksTheReaderMarksAtPunctuation) {
    StartFolder = temp_.path();
    WriteFile(temp_ / "plain.txt", "雨が降る、風も吹く。\n");
    const ImportResult r = ImportFile(temp_ / "plain.txt", contents_, {}, false);
    ASSERT_EQ(r.status, ImportStatus::Ok);
    // The file holds no marks here, so the reader supplies them: a phrase mark after 、 and a
    // sentence mark after 。.
    EXPECT_EQ(ReadAsLearner(r.output), "雨が降る、/風も吹く。$|");
}

TEST(ImportPhraseMarks, PhrasesKeepCompoundsPrefixesAndBracketsTogether) {
    if (!PhraseMarksAvailable()) GTEST_SKIP() << "MeCab or its IPA dictionary is not installed";
    PhraseMarker marker;
    ASSERT_TRUE(marker.ok());
    std::vector<std::string> lines = {"商店街で勉強する。", "「おはよう。」と父が言った。",
                                      "お茶を飲む"};
    // MarkLines edits the strings in place. The 。 inside the quotation ends no sentence, since 」と
    // still belongs to the phrase, and a line without closing punctuation ends in "/" rather than
    // "$".
    marker.MarkLines(lines);
    EXPECT_EQ(lines[0], "商店街で/勉強する。$");
    EXPECT_EQ(lines[1], "「おはよう。」と/父が/言った。$");
    EXPECT_EQ(lines[2], "お茶を/飲む/");
}

}  // namespace
}  // namespace lumetra::textimport
