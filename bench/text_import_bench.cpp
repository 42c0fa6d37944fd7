// The time to import a 5 MB Aozora Bunko file into a ".tav" (read, detect, decode, clean, map,
// phrase marks, write), best of three runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "text/import/phrase_marks.h"
#include "text/import/text_import.h"

namespace {

namespace fs = std::filesystem;

// 5,242,880 bytes. AozoraFile treats this as the least size, and main reports the real one.
constexpr size_t kBytes = 5u * 1024 * 1024;

// Sentences of our own, with the markup an Aozora file has in its body.
const char* const kSentences[] = {
    "　夕暮《ゆうぐ》れの坂道を、少年はひとりで上っていった。",
    "｜古い石垣《ふるいいしがき》の上には、季節はずれの朝顔が咲いている。",
    "［＃「一」は中見出し］母の声が聞こえたような気がして、彼は振り返った。",
    "　遠くの港で汽笛が鳴り、※［＃「火＋炎」、第3水準1-87-64］のような夕日が海に沈んでいく。",
    "「もうすぐ雨になるよ」と、店先の老人が空を見上げて言った。",
    "　彼は鞄《かばん》の中から古い地図を取り出し、灯台までの道をもう一度確かめた。",
    "　風が変わった。潮の匂いに、どこか懐かしい土の匂いが混じっている。",
};

// Builds the whole text in memory: title and author, the legend of symbols between two dashed
// rules, body paragraphs until the size is reached, then the closing lines that name the source
// book.
std::string AozoraFile() {
    std::string s =
        "坂の上の灯台\n架空の作者\n\n"
        "-------------------------------------------------------\n"
        "【テキスト中に現れる記号について】\n\n《》：ルビ\n（例）夕暮《ゆうぐ》れ\n"
        "-------------------------------------------------------\n\n";
    size_t k = 0;
    // The size is tested before a paragraph is added, so the body ends up to one paragraph beyond
    // kBytes.
    while (s.size() < kBytes) {
        std::string paragraph;
        // Steps of three through seven sentences never repeat one within a paragraph: k = 0 takes
        // sentences 0, 3, 6, 2 and k = 1 takes 1, 4, 0, 3. The pattern starts again after seven
        // paragraphs.
        for (int i = 0; i < 4; ++i) paragraph += kSentences[(k + i * 3) % std::size(kSentences)];
        s += paragraph + "\n";
        ++k;
    }
    s += "\n\n底本：「坂の上の灯台」架空書房\n入力：だれか\n";
    return s;
}

}  // namespace

int main() {
    using namespace lumetra::textimport;
    const fs::path folder = fs::temp_directory_path() / "lumetra-import-bench";
    fs::create_directories(folder);
    const fs::path source = folder / "aozora.txt";
    const std::string text = AozoraFile();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the first import reads it. Binary mode keeps its length equal to text.size().
    std::ofstream(source, std::ios::binary) << text;

    ImportOptions options;
    // Phrase marks are part of the measured work, so a figure taken without MeCab does not compare
    // with one taken with it.
    options.phraseMarks = PhraseMarksAvailable();
    if (!options.phraseMarks) std::fprintf(stderr, "MeCab is not installed: no phrase marks\n");

    double best = 1e9;
    ImportResult r;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        r = ImportFile(source, folder / "contents", options, true);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // The fastest run is the one least disturbed by other processes and cold file caches.
        best = std::min(best, ms);
        // A failed import ends the benchmark before the result line, so no time is printed for
        // work that was not done.
        if (r.status != ImportStatus::Ok) {
            std::fprintf(stderr, "import failed: %s\n", ImportMessage(r).c_str());
            return 1;
        }
    }
    std::printf("import bytes=%zu ms=%.0f\n", text.size(), best);
    std::fprintf(stderr, "lines=%zu tav_bytes=%zu phrase_marks=%d replaced=%zu\n", r.lines,
                 r.tav.size(), r.phraseMarks ? 1 : 0, r.replaced);
    // The error_code overload does not throw, so a folder that cannot be removed does not spoil a
    // finished measurement.
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
