/*
 * Translates between stored Shift-JIS names and file system paths, and decides which folders a run
 * reads from and writes to. Stored names are taken apart as bytes, a lead byte skipped together
 * with its second byte, and become paths by way of UTF-8. RunFolder finds the shipped data,
 * WritableFolder decides for a start folder where to write and caches the answer, and
 * SeedWritableFolder fills that place. The store base and the cached decision are static state,
 * and SetStartFolder has to run before ToStored can use its relative form.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/sjis.h"

namespace lumetra::paths {

namespace {

// The settings file, whose presence in a writable folder means it has been saved to.
constexpr const char* kSeededSettingsName = "tav2012.ini";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Byte offset of the last separator of a Shift-JIS name, or npos; a 0x5C that is the second
// byte of a character is not a separator.
size_t LastSeparator(std::string_view s) {
    // Example: "a\" followed by the bytes 83 5C and ".tav" gives 1, since the 5C at offset 3 is
    // skipped with its lead byte at 2. A lead byte that ends the string counts as a single byte.
    size_t last = std::string_view::npos;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (sjis::IsLeadByte(c) && i + 1 < s.size()) {
            i += 2;
            continue;
        }
        if (IsSeparator(s[i])) last = i;
        ++i;
    }
    return last;
}

// Folds ASCII letters only; bytes from 0x80 up, which make up the other UTF-8 characters, must
// match exactly.
bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x < 0x80 && y < 0x80) {
            if (std::tolower(x) != std::tolower(y)) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

fs::path& StoreBase() {
    static fs::path base;
    return base;
}

// The part of p below base, when p lies in base (both absolute); "." for base itself.
std::optional<fs::path> PartBelow(const fs::path& p, const fs::path& base) {
    auto lexically = [](const fs::path& a, const fs::path& b) -> std::optional<fs::path> {
        if (!a.is_absolute() || !b.is_absolute()) return std::nullopt;
        // "/run/contents/a.tav" against "/run" gives "contents/a.tav"; "/other/a.tav" gives
        // "../other/a.tav" and is rejected.
        fs::path rel = a.lexically_normal().lexically_relative(b.lexically_normal());
        if (rel.empty() || *rel.begin() == "..") return std::nullopt;
        return rel;
    };
    if (auto rel = lexically(p, base)) return rel;
    // The same folder reached through a link.
    std::error_code e1, e2;
    // weakly_canonical resolves links in the part that exists, so p may name a file not yet made.
    const fs::path cp = fs::weakly_canonical(p, e1), cb = fs::weakly_canonical(base, e2);
    if (e1 || e2) return std::nullopt;
    return lexically(cp, cb);
}

}  // namespace

void SetStartFolder(const fs::path& folder) {
    StoreBase() = folder;
}

fs::path ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

namespace {

// The installed data folder, when the program runs from an installation: its folder holds no
// shipped data and the data folder is where the build installed it.
fs::path InstalledDataFolder() {
#ifdef LUMETRA_DATA_FROM_PROGRAM
    std::error_code ec;
    const fs::path program = ProgramFolder();
    // Shipped data beside the program wins, so a build's run folder is not taken for an
    // installation.
    if (fs::is_directory(program / "images", ec)) return {};
    const fs::path data = (program / LUMETRA_DATA_FROM_PROGRAM).lexically_normal();
    if (fs::is_directory(data / "images", ec)) return data;
#endif
    return {};
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // Compares the folders themselves, not their names; false when the comparison fails, as with a
    // folder that does not exist.
    return fs::equivalent(a, b, ec);
}

// Root may write anywhere: an installed data folder is never written, whoever runs it.
bool StartIsWritable(const fs::path& start) {
    const fs::path installed = InstalledDataFolder();
    if (!installed.empty() && SameFolder(start, installed)) return false;
    return ::access(start.c_str(), W_OK) == 0;
}

const char* HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset and the password database is asked instead.
    if (home && *home) return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw ? pw->pw_dir : nullptr;
}

}  // namespace

fs::path RunFolder() {
    const fs::path installed = InstalledDataFolder();
    return installed.empty() ? ProgramFolder() : installed;
}

fs::path ChooseWritableFolder(const fs::path& start, bool startWritable, const char* xdgDataHome,
                              const char* home) {
    if (startWritable) return start;
    // With XDG_DATA_HOME "data" and HOME "/home/u", the first is skipped as relative and the
    // result is "/home/u/.local/share/lumetra".
    if (xdgDataHome && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / "lumetra";
    if (home && home[0] == '/') return fs::path(home) / ".local" / "share" / "lumetra";
    return start;
}

namespace {

struct WritableDecision {
    fs::path start, writable;
};

WritableDecision& Decided() {
    static WritableDecision decided;
    return decided;
}

}  // namespace

fs::path WritableFolder(const fs::path& start) {
    WritableDecision& d = Decided();
    // Only the latest start folder is remembered; another one, or an empty stored result, is
    // decided afresh.
    if (d.writable.empty() || d.start != start)
        d = {start, ChooseWritableFolder(start, StartIsWritable(start),
                                         std::getenv("XDG_DATA_HOME"), HomeFolder())};
    return d.writable;
}

void SetWritableFolder(const fs::path& start, const fs::path& writable) {
    Decided() = {start, writable};
}

bool SeedWritableFolder(const fs::path& start, const fs::path& writable) {
    if (SameFolder(start, writable)) return true;
    std::error_code ec;
    fs::create_directories(writable, ec);
    if (ec) return false;
    // Seeded once: after the first save the learner's folder is theirs, deletions included.
    if (fs::exists(writable / kSeededSettingsName, ec)) return true;
    bool whole = true;
    const auto copyMissing = [&whole](const fs::path& from, const fs::path& to) {
        std::error_code e;
        if (fs::exists(to, e)) return;
        if (!fs::copy_file(from, to, e)) {
            whole = false;
            return;
        }
        // The copy is the learner's to change, whatever the shipped file's mode.
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        e);
    };
    for (const char* folder : {"user", "Data"}) {
        const fs::path from = start / folder, to = writable / folder;
        if (!fs::is_directory(from, ec)) continue;
        fs::create_directories(to, ec);
        std::error_code walk;
        // A folder is visited before its contents, so its target can be made before a file is
        // copied into it. An error in the walk ends the loop and is seen after it through walk.
        for (fs::recursive_directory_iterator it(from, walk), end; !walk && it != end;
             it.increment(walk)) {
            std::error_code e;
            const fs::path target = to / it->path().lexically_relative(from);
            if (it->is_directory(e))
                fs::create_directories(target, e);
            else if (it->is_regular_file(e))
                copyMissing(it->path(), target);
            if (e) whole = false;
        }
        if (walk || !fs::is_directory(to, ec)) whole = false;
    }
    // Copied last, because this file marks the folder as seeded: a run cut short earlier fills in
    // what is missing next time.
    if (fs::is_regular_file(start / kSeededSettingsName, ec))
        copyMissing(start / kSeededSettingsName, writable / kSeededSettingsName);
    return whole;
}

fs::path FromStored(std::string_view storedSjis) {
    // Converted first, so that a 0x5C trail byte cannot be taken for a separator.
    std::string utf8 = sjis::ToUtf8(storedSjis);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return fs::path(utf8);
}

std::string ToStored(const fs::path& p) {
    if (auto exact = ToStoredExactly(p)) return *exact;
    if (!StoreBase().empty())
        if (auto relative = ToStoredRelative(p, StoreBase())) return *relative;
    return sjis::FromUtf8(p.string());
}

std::optional<std::string> ToStoredExactly(const fs::path& p) {
    const std::string& text = p.native();
    // A backslash in a name would read back as a separator.
    if (text.find('\\') != std::string::npos) return std::nullopt;
    return sjis::FromUtf8Exactly(text);
}

std::optional<std::string> ToStoredRelative(const fs::path& p, const fs::path& base) {
    // Only the part below base is converted, so base itself may hold characters outside the code
    // page.
    std::optional<fs::path> below = PartBelow(p, base);
    if (!below) return std::nullopt;
    std::string out = ".";
    for (const auto& part : *below) {
        if (part.empty() || part == ".") continue;
        auto stored = ToStoredExactly(part);
        if (!stored) return std::nullopt;
        out += '\\';
        out += *stored;
    }
    return out;
}

bool IsAbsoluteStored(std::string_view stored) {
    if (stored.empty()) return false;
    if (IsSeparator(stored[0])) return true;
    // Setting bit 0x20 turns "C" (0x43) into "c" (0x63) and leaves small letters as they are.
    const char letter = static_cast<char>(stored[0] | 0x20);
    return stored.size() >= 2 && letter >= 'a' && letter <= 'z' && stored[1] == ':';
}

// The result points into stored and is valid no longer than its bytes; the same holds for
// FileNamePart and ExtensionPart.
std::string_view DirectoryPart(std::string_view stored) {
    size_t i = LastSeparator(stored);
    return i == std::string_view::npos ? std::string_view() : stored.substr(0, i + 1);
}

std::string_view FileNamePart(std::string_view stored) {
    size_t i = LastSeparator(stored);
    return i == std::string_view::npos ? stored : stored.substr(i + 1);
}

std::string_view ExtensionPart(std::string_view stored) {
    // Searching the name alone keeps a dot in a folder from counting: "a.b\c" has no extension,
    // and "a.b.mtr" has ".mtr".
    std::string_view name = FileNamePart(stored);
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < name.size();) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (sjis::IsLeadByte(c) && i + 1 < name.size()) {
            i += 2;
            continue;
        }
        if (name[i] == '.') dot = i;
        ++i;
    }
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string ReplaceExtension(std::string_view stored, std::string_view newExt) {
    std::string_view ext = ExtensionPart(stored);
    // The extension is a suffix of stored, so cutting its length leaves the rest: "x\my.mtr" with
    // ".mt6" gives "x\my.mt6".
    std::string out(stored.substr(0, stored.size() - ext.size()));
    out += newExt;
    return out;
}

fs::path Join(const fs::path& base, std::string_view storedSjis) {
    fs::path p = FromStored(storedSjis);
    // Only a leading separator makes a name absolute here.
    if (p.is_absolute()) return p;
    return base / p;
}

fs::path Resolve(const fs::path& p) {
    std::error_code ec;
    if (p.empty() || fs::exists(p, ec)) return p;
    // Walk the components, replacing each missing one by its only case-insensitive match.
    fs::path out = p.is_absolute() ? p.root_path() : fs::path();
    for (const auto& part : p.relative_path()) {
        fs::path candidate = out / part;
        // Parts that exist are kept as given, so a folder is listed only where a name fails.
        if (part == "." || part == ".." || fs::exists(candidate, ec)) {
            out = candidate;
            continue;
        }
        fs::path folder = out.empty() ? fs::path(".") : out;
        fs::path found;
        int matches = 0;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (EqualsNoCase(it->path().filename().string(), part.string())) {
                // Only the name is taken, so the "." listed for a relative path does not end up in
                // the result.
                found = it->path().filename();
                ++matches;
            }
        }
        // No match, or several such as "A.tav" and "a.tav" for "A.TAV", gives back the whole path
        // as asked, not a half-corrected one.
        if (matches != 1) return p;
        out /= found;
    }
    return out;
}

bool FileExists(const fs::path& p) {
    std::error_code ec;
    // A folder at p gives false.
    return fs::is_regular_file(Resolve(p), ec);
}

}  // namespace lumetra::paths
