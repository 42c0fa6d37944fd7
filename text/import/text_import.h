#pragma once
// Any Japanese text file made into a ".tav" training text.
//
// The bytes are decoded from the encoding found (encoding.h), line ends made one kind, Aozora
// Bunko markup cleaned when the text has it (aozora.h), every character brought into CP932
// (cp932_mapping.h: equivalents, else 〓, counted), each line trimmed of spaces at its ends and
// empty lines dropped; with phrase marks, MeCab puts "/" and "$" in (phrase_marks.h). The
// result is CP932 with CR LF line ends, what the training text reader reads.
//
// Nothing is written unless the whole conversion succeeded, and then through a temporary file
// renamed into place, so a failed or interrupted import leaves no partial ".tav"; a ".tav" of
// the same name is replaced only when the caller says so.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumetra::textimport {

enum class ImportStatus {
    Ok,
    Unreadable,   // the source could not be read
    TooLarge,     // over kMostSourceBytes
    NotText,      // binary data, or bytes that no encoding reads as text
    Empty,        // no text left (an empty file, or only markup and blank lines)
    Exists,       // the ".tav" is already there and overwriting was not allowed
    WriteFailed,  // the ".tav" could not be written
};

// A long novel is a few megabytes; the conversion holds several copies of the text at four
// bytes a character.
inline constexpr size_t kMostSourceBytes = 32u * 1024 * 1024;

struct ImportOptions {
    bool phraseMarks = false;  // ignored when PhraseMarksAvailable() is false
};

struct ImportResult {
    ImportStatus status = ImportStatus::Ok;
    std::string tav;           // the converted text, CP932 bytes
    std::string encoding;      // iconv name of the encoding the source was read in
    bool aozora = false;       // Aozora Bunko markup was cleaned
    bool phraseMarks = false;  // phrase marks were put in
    size_t replaced = 0;  // characters that became 〓 (gaiji notes naming no character included)
    size_t mapped = 0;    // characters that became their CP932 equivalent
    size_t lines = 0;     // lines of the result
    std::filesystem::path output;  // the ".tav" (ImportFile)
};

// A ".tav" file (any letter case): used as it is, never imported.
bool IsTavFile(const std::filesystem::path& file);

// The ".tav" that importing source makes in contentsFolder: its name with ".tav" (characters
// CP932 cannot hold mapped as in the text, so that the user data can store the name).
std::filesystem::path TavPathFor(const std::filesystem::path& source,
                                 const std::filesystem::path& contentsFolder);

// Converts the bytes of a text file; status Ok, NotText, TooLarge or Empty.
ImportResult ConvertText(std::string_view bytes, const ImportOptions& options);

// Reads source, converts it and writes TavPathFor(source, contentsFolder) (creating the folder).
ImportResult ImportFile(const std::filesystem::path& source,
                        const std::filesystem::path& contentsFolder, const ImportOptions& options,
                        bool overwrite);

// What the learner is told about the result, in UTF-8: the success with the count of replaced
// characters, or what went wrong.
std::string ImportMessage(const ImportResult& result);
// The question before a ".tav" of the same name is replaced.
std::string OverwriteQuestion(const std::filesystem::path& tav);

}  // namespace lumetra::textimport
