/*
 * Turns the bytes of a source text into CP932 lines and stores them as a file. ConvertText works
 * in memory alone: decoding, line-end unification, markup cleaning, character mapping, line
 * splitting and phrase marking follow one another, each taking what the step before it left.
 * ImportFile puts the file checks before that and a write through a temporary file after it. Both
 * report through one ImportResult, whose status decides whether the work goes on and which message
 * ImportMessage builds.
 */
#include "text/import/text_import.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/file_read.h"
#include "platform/sjis.h"
#include "text/import/aozora.h"
#include "text/import/cp932_mapping.h"
#include "text/import/encoding.h"
#include "text/import/phrase_marks.h"

namespace lumetra::textimport {

namespace fs = std::filesystem;

namespace {

// More bad characters than one in this many (and more than a couple, which a short text with a
// broken byte may have): not a text.
constexpr size_t kBadCharacterShare = 50;
constexpr size_t kBadCharactersTolerated = 2;

bool IsSpace(char32_t c) {
    return c == ' ' || c == U'　';
}

// CR LF, a lone CR and a form feed all end a line.
std::u32string UnifyLineEnds(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += '\n';
        } else if (c == '\f' || c == 0x2028 || c == 0x2029 || c == 0x85) {
            out += '\n';
        } else {
            out += c;
        }
    }
    return out;
}

// The lines with spaces trimmed from both ends, empty ones left out.
std::vector<std::u32string_view> TextLines(std::u32string_view text) {
    // The views point into the caller's string, which has to stay alive and unchanged while they
    // are used.
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view line = text.substr(start, end - start);
        while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
        while (!line.empty() && IsSpace(line.back())) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Utf8Name(const fs::path& p) {
    return p.filename().string();
}

}  // namespace

bool IsTavFile(const fs::path& file) {
    std::string ext = file.extension().string();
    // tolower is undefined for negative values other than EOF, which a plain char holding a UTF-8
    // byte may be, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".tav";
}

// Only the last extension goes, so "a.b.txt" gives "a.b.tav", and "a.txt" and "a.html" share one
// output path.
fs::path TavPathFor(const fs::path& source, const fs::path& contentsFolder) {
    std::string stem = source.stem().string();
    // The user data stores the text's name in CP932: a name it cannot hold takes the same
    // equivalents and 〓 as the text.
    if (!sjis::FromUtf8Exactly(stem)) stem = ToUtf8(MapToCp932(FromUtf8(stem), nullptr));
    return contentsFolder / (stem + ".tav");
}

ImportResult ConvertText(std::string_view bytes, const ImportOptions& options) {
    ImportResult r;
    if (bytes.size() > kMostSourceBytes) {
        r.status = ImportStatus::TooLarge;
        return r;
    }
    DecodedText decoded = Decode(bytes);
    r.encoding = decoded.encoding;
    // The larger of the two limits applies: 1000 characters may hold 20 bad ones, while 60
    // characters would allow 1 by the share and so get the fixed 2.
    if (decoded.badCharacters >
        std::max(decoded.text.size() / kBadCharacterShare, kBadCharactersTolerated)) {
        r.status = ImportStatus::NotText;
        return r;
    }
    std::u32string text = UnifyLineEnds(decoded.text);
    // At four bytes a character the decoded copy is worth giving back before the later steps make
    // their own.
    decoded.text.clear();
    decoded.text.shrink_to_fit();

    // Markup goes before the mapping, so that the mapping counts only characters of the cleaned
    // text.
    if (LooksLikeAozora(text)) {
        AozoraResult a = CleanAozora(text);
        text = std::move(a.text);
        r.aozora = true;
        r.replaced += a.gaijiUnresolved;
    }
    MappingCount count;
    text = MapToCp932(text, &count);
    r.replaced += count.replaced;
    r.mapped = count.mapped;

    const std::vector<std::u32string_view> lines = TextLines(text);
    r.lines = lines.size();
    if (lines.empty()) {
        r.status = ImportStatus::Empty;
        return r;
    }
    // CP932 takes at most two bytes a character and each line adds CR and LF: 100 characters in 5
    // lines reserve 210 bytes. Phrase marks may take more, and the string then grows.
    r.tav.reserve(text.size() * 2 + lines.size() * 2);
    PhraseMarker* marker = nullptr;
    std::unique_ptr<PhraseMarker> owned;
    // marker stays null when marks are not wanted, not available or the marker is not ok; the text
    // is then converted without them.
    if (options.phraseMarks && PhraseMarksAvailable()) {
        owned = std::make_unique<PhraseMarker>();
        if (owned->ok()) marker = owned.get();
    }
    if (marker) {
        std::vector<std::string> utf8;
        utf8.reserve(lines.size());
        for (std::u32string_view l : lines) utf8.push_back(ToUtf8(l));
        marker->MarkLines(utf8);
        for (const std::string& l : utf8) {
            AppendCp932(FromUtf8(l), r.tav);
            r.tav += "\r\n";
        }
        r.phraseMarks = true;
    } else {
        for (std::u32string_view l : lines) {
            AppendCp932(l, r.tav);
            r.tav += "\r\n";
        }
    }
    return r;
}

ImportResult ImportFile(const fs::path& source, const fs::path& contentsFolder,
                        const ImportOptions& options, bool overwrite) {
    ImportResult r;
    r.output = TavPathFor(source, contentsFolder);
    std::error_code ec;
    if (!overwrite && fs::exists(r.output, ec)) {
        r.status = ImportStatus::Exists;
        return r;
    }
    const FileRead read = ReadFileCapped(source, kMostSourceBytes);
    if (!read.HasBytes()) {
        r.status = ImportStatus::Unreadable;
        return r;
    }
    if (read.status == FileReadStatus::TooLarge) {
        r.status = ImportStatus::TooLarge;
        return r;
    }
    const std::string& bytes = read.bytes;
    // ConvertText returns a fresh result, so the path is set aside and put back.
    fs::path output = r.output;
    r = ConvertText(bytes, options);
    r.output = output;
    if (r.status != ImportStatus::Ok) return r;

    fs::create_directories(contentsFolder, ec);
    std::random_device rd;
    // The temporary file lies in the target folder, so the rename stays within one file system.
    const fs::path temp =
        contentsFolder / ("." + output.filename().string() + "." + std::to_string(rd()) + ".part");
    bool written = false;
    if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
        // Each call stands left of its &&, so flush, sync and close run even after a failed write
        // and the handle is always closed. The sync precedes the rename, so that the final name is
        // not given to data still on its way to the disk.
        written = std::fwrite(r.tav.data(), 1, r.tav.size(), f) == r.tav.size();
        written = std::fflush(f) == 0 && written;
        written = fsync(fileno(f)) == 0 && written;
        written = std::fclose(f) == 0 && written;
    }
    if (written) {
        fs::rename(temp, output, ec);
        written = !ec;
    }
    if (!written) {
        fs::remove(temp, ec);
        r.status = ImportStatus::WriteFailed;
    }
    return r;
}

std::string ImportMessage(const ImportResult& r) {
    switch (r.status) {
        case ImportStatus::Ok: {
            std::string m = "「" + Utf8Name(r.output) + "」を訓練用テキストとして取り込みました。";
            if (r.replaced > 0)
                m += "\nシフトJISで表せない文字 " + std::to_string(r.replaced) +
                     " 字を〓に置き換えました。";
            return m;
        }
        case ImportStatus::Unreadable:
            return "ファイルを読み込めません。";
        case ImportStatus::TooLarge:
            return "ファイルが大きすぎます（" + std::to_string(kMostSourceBytes / (1024 * 1024)) +
                   "MBまで取り込めます）。";
        case ImportStatus::NotText:
            return "このファイルは文章のテキストとして読めません。\n"
                   "文字コードが分からないか、テキストファイルではありません。";
        case ImportStatus::Empty:
            return "このファイルには取り込める文章がありません。";
        case ImportStatus::Exists:
            // This text is a question: a caller who gets a yes can import again with overwrite
            // set.
            return OverwriteQuestion(r.output);
        case ImportStatus::WriteFailed:
            return "訓練用テキスト「" + Utf8Name(r.output) + "」を書き込めません。";
    }
    return {};
}

std::string OverwriteQuestion(const fs::path& tav) {
    return "訓練用テキスト「" + Utf8Name(tav) + "」は既にあります。\n上書きしますか？";
}

}  // namespace lumetra::textimport
