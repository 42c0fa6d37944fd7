/*
 * Reads and writes the training history, a text file with a header and one tab-separated line per
 * training. AppendHistory adds a formatted line at the end of the file, while ReadHistory takes in
 * the file up to a size limit and parses it line by line. A line that does not parse is skipped,
 * which also disposes of the header. kHeader, FormatHistoryLine and ParseHistoryLine must agree on
 * the order of the fields, so a change to one calls for a change to the others.
 */
#include "progress/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

namespace lumetra::progress {

namespace {

constexpr std::string_view kHeader =
    "date\ttime\tstep\tposition\tkind\tsubkind\tseconds\tlevel_before\tlevel_after\tpace_cpm\t"
    "record\ttarget\tverdict";
// Two texts, five required numbers and six optional ones; the offsets 2 and 7 in ParseHistoryLine
// follow from this.
constexpr size_t kFields = 13;

// The whole field must be one number within 32 bits: "-1" passes, while "12a", "+5" and an empty
// field do not.
std::optional<int32_t> Number(std::string_view s) {
    int32_t v = 0;
    const char* end = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
    return v;
}

// An empty field is no value; anything else must be a number.
bool Optional(std::string_view s, std::optional<int32_t>& out) {
    if (s.empty()) {
        out.reset();
        return true;
    }
    out = Number(s);
    return out.has_value();
}

// Does not check the length of s; IsDate and IsTime test the size first, and their && keeps that
// order.
bool Digits(std::string_view s, size_t at, size_t n) {
    for (size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool IsDate(std::string_view s) {
    return s.size() == 10 && Digits(s, 0, 4) && s[4] == '-' && Digits(s, 5, 2) && s[7] == '-' &&
           Digits(s, 8, 2);
}

bool IsTime(std::string_view s) {
    return s.size() == 8 && Digits(s, 0, 2) && s[2] == ':' && Digits(s, 3, 2) && s[5] == ':' &&
           Digits(s, 6, 2);
}

std::string Field(const std::optional<int32_t>& v) {
    return v ? std::to_string(*v) : std::string();
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take fewer bytes than asked, so the loop goes on with the rest; a call
        // interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string_view HistoryHeader() {
    return kHeader;
}

std::string FormatHistoryLine(const HistoryRecord& r) {
    std::string line;
    const auto add = [&line](const std::string& f) {
        if (!line.empty()) line += '\t';
        line += f;
    };
    // Free-text fields never carry a tab or a line end into the file.
    const auto clean = [](std::string s) {
        for (char& c : s)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        return s;
    };
    add(clean(r.date));
    // The tab is added by hand: after an empty date, add would find line still empty and leave the
    // tab out, shifting each later field one place to the left.
    line += '\t';
    line += clean(r.time);
    for (int32_t v : {r.step, r.position, r.kind, r.subkind, r.seconds}) add(std::to_string(v));
    for (const auto* v :
         {&r.levelBefore, &r.levelAfter, &r.paceCpm, &r.record, &r.target, &r.verdict}) {
        line += '\t';
        line += Field(*v);
    }
    return line;
}

std::optional<HistoryRecord> ParseHistoryLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // Fields beyond the thirteenth are ignored, so a line with extra columns at its end still
    // reads.
    if (f.size() < kFields || !IsDate(f[0]) || !IsTime(f[1])) return std::nullopt;

    HistoryRecord r;
    r.date = f[0];
    r.time = f[1];
    int32_t* required[] = {&r.step, &r.position, &r.kind, &r.subkind, &r.seconds};
    for (size_t i = 0; i < std::size(required); ++i) {
        const auto v = Number(f[2 + i]);
        if (!v) return std::nullopt;
        *required[i] = *v;
    }
    std::optional<int32_t>* optional[] = {&r.levelBefore, &r.levelAfter, &r.paceCpm,
                                          &r.record,      &r.target,     &r.verdict};
    // An empty field is kept as no value, but a field with other text rejects the whole line.
    for (size_t i = 0; i < std::size(optional); ++i)
        if (!Optional(f[7 + i], *optional[i])) return std::nullopt;
    return r;
}

std::vector<HistoryRecord> ParseHistory(std::string_view text) {
    std::vector<HistoryRecord> out;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) break;  // the rest is torn (or empty)
        if (auto r = ParseHistoryLine(text.substr(start, nl - start))) out.push_back(std::move(*r));
        start = nl + 1;
    }
    return out;
}

// Serves the reading log as well as the history. A missing file and a directory both give an empty
// text.
std::string ReadProgressFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char buf[65536];
    while (in && text.size() < kProgressFileMaxBytes) {
        // Asks for no more than the limit still allows, so text never grows past it. A history cut
        // there loses its unfinished last line in ParseHistory.
        in.read(buf, static_cast<std::streamsize>(
                         std::min(sizeof buf, kProgressFileMaxBytes - text.size())));
        text.append(buf, static_cast<size_t>(in.gcount()));
    }
    return text;
}

std::vector<HistoryRecord> ReadHistory(const std::filesystem::path& file) {
    return ParseHistory(ReadProgressFile(file));
}

bool AppendHistory(const std::filesystem::path& file, const HistoryRecord& r) {
    // O_APPEND puts each write at the end of the file as it then stands; read access is needed for
    // the pread of the last byte.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string data;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    if (st.st_size == 0) {
        data += kHeader;
        data += '\n';
    } else {
        // A crash in the middle of a write leaves a line without its end: close it off, so the
        // new line stands on its own and the torn one is skipped as a broken line.
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') data += '\n';
    }
    data += FormatHistoryLine(r);
    data += '\n';
    // fsync runs only after a full write, so true means the line was handed to the disk and not
    // just to the page cache.
    const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when ok is false.
    return ::close(fd) == 0 && ok;
}

std::filesystem::path HistoryFileBeside(const std::filesystem::path& recordFile) {
    std::filesystem::path p = recordFile;
    // Only the extension changes: "a.lcs" becomes "a.hst" in the same directory, and a name
    // without an extension gains one.
    p.replace_extension(".hst");
    return p;
}

}  // namespace lumetra::progress
