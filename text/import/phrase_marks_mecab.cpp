// Phrase marks with MeCab (linked when the build found it).
#include <mecab.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "text/import/phrase_marks.h"

#ifndef LUMETRA_MECAB_DICDIR
// The build may set this folder. DefaultDictionary tries it before the other places.
#define LUMETRA_MECAB_DICDIR "/var/lib/mecab/dic/ipadic-utf8"
#endif

namespace lumetra::textimport {

namespace {

// Texts shorter than this are marked on the calling thread.
constexpr size_t kBytesPerThread = 256 * 1024;
// With 256 KiB a thread, the eighth thread comes in at 1792 KiB of text.
constexpr unsigned kMostThreads = 8;

// The error_code overloads make a missing or unreadable folder a plain false instead of an
// exception.
bool IsDictionary(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "sys.dic", ec) &&
           std::filesystem::is_regular_file(dir / "dicrc", ec);
}

// The first fields of an IPA dictionary feature: part of speech, its first sub-class, base form.
struct Features {
    std::string_view pos, sub1, base;
};

// The result holds views into feature, so it lasts no longer than the node. Fields that are absent
// stay empty: with fewer than seven, base is "" and matches no verb.
Features Split(const char* feature) {
    std::array<std::string_view, 7> f{};
    std::string_view s(feature ? feature : "");
    for (size_t i = 0; i < f.size(); ++i) {
        const size_t comma = s.find(',');
        f[i] = s.substr(0, comma);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return {f[0], f[1], f[6]};
}

bool EndsSentence(std::string_view surface) {
    return surface == "。" || surface == "．" || surface == "！" || surface == "？" ||
           surface == "!" || surface == "?";
}

// One tagger and lattice over the shared model.
class Worker {
  public:
    explicit Worker(mecab_model_t* model)
        : tagger_(mecab_model_new_tagger(model)), lattice_(mecab_model_new_lattice(model)) {}
    ~Worker() {
        if (lattice_) mecab_lattice_destroy(lattice_);
        if (tagger_) mecab_destroy(tagger_);
    }
    bool ok() const { return tagger_ && lattice_; }

    // Walks the tokens once and decides before each whether a phrase starts there; if so, the mark
    // that closes the previous phrase is written first. 東京/に/行く/。 gives 東京に/行く。$: に and 。 attach
    // to what precedes them, 行く starts a phrase, and 。 turns the last mark into "$". line must not
    // change meanwhile, because token positions are taken as offsets from its data.
    std::string Mark(const std::string& line) {
        mecab_lattice_set_sentence2(lattice_, line.data(), line.size());
        // A line that cannot be parsed becomes one phrase, so it still ends with a mark.
        if (!mecab_parse_lattice(tagger_, lattice_)) return line + "/";
        std::string out;
        out.reserve(line.size() + line.size() / 4);
        const char* const begin = line.data();
        size_t emitted = 0;
        // joinNext begins true so that no mark is put before the first token.
        bool joinNext = true, prevNoun = false, prevSahen = false, sentenceEnded = false;
        bool any = false;
        for (const mecab_node_t* n = mecab_lattice_get_bos_node(lattice_); n; n = n->next) {
            if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE) continue;
            const std::string_view surface(n->surface, n->length);
            const Features f = Split(n->feature);
            bool start;
            if (f.pos == "記号") {
                start = f.sub1 == "括弧開" || f.sub1 == "空白" || f.sub1 == "アルファベット";
            } else if (f.pos == "助詞" || f.pos == "助動詞") {
                start = false;
            } else if (f.pos == "動詞") {
                // 勉強 followed directly by する stays whole; in 勉強をする the を clears prevSahen, and する
                // starts a phrase.
                start = f.sub1 != "非自立" && f.sub1 != "接尾" &&
                        !(prevSahen && (f.base == "する" || f.base == "できる"));
            } else if (f.pos == "形容詞") {
                start = f.sub1 != "非自立" && f.sub1 != "接尾";
            } else if (f.pos == "名詞") {
                start = f.sub1 != "非自立" && f.sub1 != "接尾" && !prevNoun;
            } else {
                start = true;  // adverbs, adnominals, conjunctions, interjections, prefixes
            }
            if (joinNext) start = false;

            // The token with the spaces MeCab passed over before it.
            const size_t to = static_cast<size_t>(n->surface - begin) + n->length;
            // sentenceEnded still describes the tokens before this one. The mark goes in ahead of
            // any skipped spaces, which are copied with the token.
            if (start && any) out += sentenceEnded ? '$' : '/';
            out.append(line, emitted, to - emitted);
            emitted = to;
            any = true;

            if (EndsSentence(surface) || f.sub1 == "句点")
                sentenceEnded = true;
            else if (f.sub1 != "括弧閉")
                sentenceEnded = false;
            joinNext =
                f.pos == "接頭詞" || (f.pos == "記号" && (f.sub1 == "括弧開" || f.sub1 == "空白"));
            // A letter counts as a noun here, so a noun right after it joins its phrase.
            prevNoun = f.pos == "名詞" || (f.pos == "記号" && f.sub1 == "アルファベット");
            prevSahen = f.pos == "名詞" && f.sub1 == "サ変接続";
        }
        // Copies what follows the last token, such as trailing spaces, before the closing mark.
        out.append(line, emitted, std::string::npos);
        out += sentenceEnded ? '$' : '/';
        return out;
    }

  private:
    mecab_t* tagger_;
    mecab_lattice_t* lattice_;
};

}  // namespace

struct PhraseMarker::Impl {
    mecab_model_t* model = nullptr;
    ~Impl() {
        if (model) mecab_model_destroy(model);
    }
};

std::filesystem::path DefaultDictionary() {
    // The search runs once per process, so a dictionary installed later is not noticed until a
    // restart.
    static const std::filesystem::path found = [] {
        for (const char* dir :
             {LUMETRA_MECAB_DICDIR, "/var/lib/mecab/dic/ipadic-utf8",
              "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8", "/usr/lib/mecab/dic/ipadic-utf8",
              "/usr/share/mecab/dic/ipadic-utf8", "/usr/local/lib/mecab/dic/ipadic-utf8"}) {
            if (IsDictionary(dir)) return std::filesystem::path(dir);
        }
        return std::filesystem::path();
    }();
    return found;
}

// Looks only for the files; whether MeCab can load them is known from PhraseMarker::ok().
bool PhraseMarksAvailable() {
    return !DefaultDictionary().empty();
}

PhraseMarker::PhraseMarker(const std::filesystem::path& dictionary)
    : impl_(std::make_unique<Impl>()) {
    // Leaves model null, which makes ok() false and MarkLines a no-op.
    if (dictionary.empty() || !IsDictionary(dictionary)) return;
    // No resource file: the dictionary's own dicrc is all the set-up, so a user's ~/.mecabrc
    // (another dictionary, another output format) changes nothing.
    std::string dir = dictionary.string();
    char arg0[] = "mecab", argR[] = "-r", argRc[] = "/dev/null", argD[] = "-d";
    char* argv[] = {arg0, argR, argRc, argD, dir.data()};
    impl_->model = mecab_model_new(5, argv);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
PhraseMarker::~PhraseMarker() = default;

bool PhraseMarker::ok() const {
    return impl_->model != nullptr;
}

void PhraseMarker::MarkLines(std::vector<std::string>& lines) const {
    if (!ok() || lines.empty()) return;
    size_t bytes = 0;
    for (const std::string& l : lines) bytes += l.size();
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // 600 KiB of text gives 600 / 256 + 1 = 3 threads, if the machine has that many and there are
    // at least three lines.
    const unsigned threads = static_cast<unsigned>(
        std::min<size_t>({hardware, kMostThreads, bytes / kBytesPerThread + 1, lines.size()}));

    std::atomic<size_t> next{0};
    constexpr size_t kBatch = 64;
    const auto work = [&] {
        Worker w(impl_->model);
        // A worker that could not be set up takes no batch, leaving the lines to the others.
        if (!w.ok()) return;
        for (;;) {
            // Each fetch_add hands out a different range, so no two threads touch the same line
            // and no lock is needed. 130 lines go out as 0-63, 64-127 and 128-129.
            const size_t first = next.fetch_add(kBatch);
            if (first >= lines.size()) return;
            const size_t last = std::min(lines.size(), first + kBatch);
            for (size_t i = first; i < last; ++i) lines[i] = w.Mark(lines[i]);
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too. All are joined before returning, as work
    // refers to next and lines.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

}  // namespace lumetra::textimport
