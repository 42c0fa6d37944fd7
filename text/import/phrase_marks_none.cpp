// The build without MeCab: no dictionary, so the import offers no phrase marks.
#include "text/import/phrase_marks.h"

namespace lumetra::textimport {

struct PhraseMarker::Impl {};

std::filesystem::path DefaultDictionary() {
    return {};
}

bool PhraseMarksAvailable() {
    return false;
}

PhraseMarker::PhraseMarker(const std::filesystem::path&) {}
PhraseMarker::~PhraseMarker() = default;

bool PhraseMarker::ok() const {
    return false;
}

void PhraseMarker::MarkLines(std::vector<std::string>&) const {}

}  // namespace lumetra::textimport
