#pragma once
// Key-value text files: the settings file, the user data file and the tools' settings file.
// Shift-JIS lines "key=value" with CRLF ends. Lookup takes the first line whose text before the
// first "=" equals the key in any letter case. Writing replaces the whole file with the lines of
// a fixed key order; a save goes to a temporary file renamed over the old one, so a crash or a
// full disk never leaves a half-written file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

namespace fs = std::filesystem;

class KeyValueFile {
public:
    // Reads the lines of a file (any bytes; CRLF, LF or a lone CR end a line). Returns false, with
    // no lines, when the file is missing, not a regular file, or unreadable.
    bool Read(const fs::path& file);
    // Read(), and when the file was read, writes the same lines to backup, replacing it.
    bool ReadWithBackup(const fs::path& file, const fs::path& backup);

    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // The value of the first line whose key matches, or nothing when no line has the key.
    std::optional<std::string_view> Find(std::string_view key) const;
    // The value as a decimal integer (optional sign, digits, nothing else; within 32 bits), or
    // def when the key is missing, the value empty or not such an integer.
    int32_t GetInt(std::string_view key, int32_t def) const;
    // The value text, or def when the key is missing or the value empty.
    std::string GetText(std::string_view key, std::string_view def) const;

private:
    std::vector<std::string> lines_;
};

// Builds the lines of a key-value file in order and saves them.
class KeyValueWriter {
public:
    void Add(std::string_view key, int32_t value);
    void Add(std::string_view key, std::string_view value);
    const std::vector<std::string>& Lines() const { return lines_; }
    // Writes the lines with CRLF ends through a temporary file in the same folder and a rename.
    // On failure the old file is untouched and error (when given) holds the system's message.
    bool Save(const fs::path& file, std::string* error = nullptr) const;

private:
    std::vector<std::string> lines_;
};

// Parses a whole decimal integer as the key-value files store them.
std::optional<int32_t> ParseInt(std::string_view text);

// Writes lines with CRLF ends, atomically as KeyValueWriter::Save does.
bool SaveLinesAtomically(const fs::path& file, const std::vector<std::string>& lines,
                         std::string* error = nullptr);
// Writes bytes atomically (temporary file, flush, rename).
bool SaveBytesAtomically(const fs::path& file, std::string_view bytes, std::string* error = nullptr);

// The temporary file of an atomic save: the file's name followed by this.
inline constexpr const char* kTemporarySuffix = ".tmp~";
// Removes the temporary files an atomic save left in folder when the program was ended between
// writing and renaming (regular files named "….tmp~"; sub-folders are not searched). Call only
// while no save of this folder can be under way. Returns how many were removed.
int RemoveLeftoverTemporaries(const fs::path& folder);

// The backup name: "~" before the extension ("tav2012.ini" -> "tav2012.~ini").
fs::path BackupPathFor(const fs::path& file);

// Reads a whole file, at most maxBytes of it. Missing, not a regular file or unreadable: nothing.
std::optional<std::string> ReadFileBytes(const fs::path& file, size_t maxBytes = 64u << 20);
// Splits bytes into lines at CRLF, LF or a lone CR; a last line without an end counts.
std::vector<std::string> SplitLines(std::string_view bytes);

}  // namespace lumetra
