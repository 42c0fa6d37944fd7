/*
 * Reads, looks up and saves text files of key=value lines. Reading loads the bytes, splits them
 * into lines and keeps those as they are; each lookup scans them from the top, and the typed
 * getters fall back to a default. Every save ends in SaveBytesAtomically, which fills a temporary
 * file beside the target and renames it into place. RemoveLeftoverTemporaries clears what an
 * interrupted save left, finding it by the same suffix.
 */
#include "platform/keyvalue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace lumetra {

namespace {

// Only A to Z are folded, so the result does not depend on the locale and other bytes must match
// exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool KeyEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// A write may accept fewer bytes than asked, so the pointer and the count advance until nothing is
// left; an interrupted call is repeated.
bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& file, size_t maxBytes) {
    // O_NONBLOCK keeps the open from hanging on a named pipe without a writer; the file type can
    // only be checked afterwards, on the open descriptor.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;
        // The loop stops once the limit is reached, so the subtraction cannot wrap. A longer file
        // is cut at maxBytes and still counts as read.
        size_t take = std::min(static_cast<size_t>(r), maxBytes - data.size());
        data.append(buf, take);
        if (data.size() >= maxBytes) break;
    }
    ::close(fd);
    return data;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            lines.emplace_back(bytes.substr(start, i - start));
            // CRLF is taken as one end: "a\r\n\r\nb" gives "a", an empty line and "b".
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Bytes after the last line end form one more line; a file that closes with a line end gains
    // no empty one.
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

std::optional<int32_t> ParseInt(std::string_view t) {
    if (t.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i == t.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
        // Checked after each digit, so v cannot overflow however long the text is. 2147483648
        // itself passes here because it is valid with a minus sign; the range check below rejects
        // it without one.
        if (v > 2147483648LL) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

bool KeyValueFile::Read(const fs::path& file) {
    lines_.clear();
    auto bytes = ReadFileBytes(file);
    if (!bytes) return false;
    lines_ = SplitLines(*bytes);
    return true;
}

// The backup is rebuilt from the split lines, so it has CRLF ends whatever the source used. When
// the read fails, an existing backup stays as it was.
bool KeyValueFile::ReadWithBackup(const fs::path& file, const fs::path& backup) {
    if (!Read(file)) return false;
    // The backup keeps the state from before this run; a failure to write it changes nothing.
    SaveLinesAtomically(backup, lines_);
    return true;
}

// The returned view points into lines_, so it is valid only until the lines are replaced or the
// object is gone. Lines without "=" are skipped, and spaces around the key count as part of it.
std::optional<std::string_view> KeyValueFile::Find(std::string_view key) const {
    for (const auto& line : lines_) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (KeyEquals(std::string_view(line).substr(0, eq), key))
            return std::string_view(line).substr(eq + 1);
    }
    return std::nullopt;
}

int32_t KeyValueFile::GetInt(std::string_view key, int32_t def) const {
    auto v = Find(key);
    if (!v) return def;
    return ParseInt(*v).value_or(def);
}

std::string KeyValueFile::GetText(std::string_view key, std::string_view def) const {
    auto v = Find(key);
    if (!v || v->empty()) return std::string(def);
    return std::string(*v);
}

void KeyValueWriter::Add(std::string_view key, int32_t value) {
    lines_.push_back(std::string(key) + "=" + std::to_string(value));
}

void KeyValueWriter::Add(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    lines_.push_back(std::move(line));
}

bool KeyValueWriter::Save(const fs::path& file, std::string* error) const {
    return SaveLinesAtomically(file, lines_, error);
}

bool SaveLinesAtomically(const fs::path& file, const std::vector<std::string>& lines,
                         std::string* error) {
    std::string bytes;
    for (const auto& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    return SaveBytesAtomically(file, bytes, error);
}

bool SaveBytesAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
    fs::path tmp = file;
    tmp += kTemporarySuffix;
    // The error number is passed by value before the clean-up calls can change errno. An fd of -1
    // means that nothing is left to close, as after a failed close.
    auto fail = [&](int err, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        if (error) *error = file.string() + ": " + std::strerror(err);
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(errno, -1);
    if (!WriteAll(fd, bytes.data(), bytes.size())) return fail(errno, fd);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing content.
    if (::fsync(fd) != 0) return fail(errno, fd);
    if (::close(fd) != 0) return fail(errno, -1);
    struct stat st;
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EISDIR, -1);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(errno, -1);
    return true;
}

int RemoveLeftoverTemporaries(const fs::path& folder) {
    const std::string suffix = kTemporarySuffix;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the suffix, so a file called just ".tmp~" is kept.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::error_code fileEc;
        // is_regular_file follows links, so a link to a regular file needs its own test to be left
        // alone.
        if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
        if (fs::remove(it->path(), fileEc)) ++removed;
    }
    return removed;
}

fs::path BackupPathFor(const fs::path& file) {
    fs::path ext = file.extension();
    fs::path out = file;
    if (ext.empty()) {
        out += ".~";
    } else {
        // substr(1) drops the dot that extension() includes: "a.ini" becomes "a.~ini", while
        // "data" takes the other branch and becomes "data.~".
        out.replace_extension(".~" + ext.string().substr(1));
    }
    return out;
}

}  // namespace lumetra
