#pragma once
// Phrase (bunsetsu) marks found with MeCab and its IPA dictionary (UTF-8), for texts imported
// without marks of their own.
//
// A phrase is an independent word (noun, verb, adjective, adverb, ...) with the particles,
// auxiliaries, suffixes and punctuation that follow it; a compound noun and a sahen noun with
// its する stay one phrase, and a prefix or an opening bracket joins the word after it. A "/"
// ends each phrase, "$" instead ends one that closes a sentence (。．！？ and the brackets that
// follow them), and each marked line ends with one of them, as the shipped texts do.
//
// The feature exists only in a build with MeCab (LUMETRA_HAVE_MECAB) on a system with the
// dictionary; PhraseMarksAvailable() says whether to offer it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra::textimport {

// The folder of the UTF-8 IPA dictionary, or empty when there is none (or no MeCab in the
// build).
std::filesystem::path DefaultDictionary();
bool PhraseMarksAvailable();

class PhraseMarker {
  public:
    explicit PhraseMarker(const std::filesystem::path& dictionary = DefaultDictionary());
    ~PhraseMarker();
    PhraseMarker(const PhraseMarker&) = delete;
    PhraseMarker& operator=(const PhraseMarker&) = delete;

    // MeCab loaded with the dictionary.
    bool ok() const;

    // Each line (UTF-8, no newline, not empty) with its marks put in. Long texts are shared out
    // to several threads, each with its own tagger over the one dictionary.
    void MarkLines(std::vector<std::string>& lines) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumetra::textimport
