#pragma once
// Paths. The data files store Windows-era names ("contents\\a.tav", "C:\\x\\my.mtr",
// "IllustList.dat") in Shift-JIS; here they become std::filesystem paths with "/" and, when the
// exact name is missing, the file of the same name in another letter case is used.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra::paths {

namespace fs = std::filesystem;

// The folder that holds the running program.
fs::path ProgramFolder();

// The run folder: the program's own folder when it holds the shipped data (the build's run
// folder, or a copy of it), otherwise the installed data folder that the build placed beside the
// program folder (<prefix>/share/lumetra for <prefix>/lib/lumetra/TAV2008).
fs::path RunFolder();

// Where a run on start keeps what it writes: the settings file, the default user folder, "Data"
// and the instance lock. The start folder itself when it may be written (a portable run folder);
// for the installed data folder, or any start folder that cannot be written, the learner's own
// folder $XDG_DATA_HOME/lumetra (~/.local/share/lumetra). Decided once per start folder.
fs::path WritableFolder(const fs::path& start);
// Makes writable the writable folder of start without deciding (tests of an installed run).
void SetWritableFolder(const fs::path& start, const fs::path& writable);
// The decision of WritableFolder: an XDG_DATA_HOME that is not absolute is ignored, as is an
// empty HOME; with neither, the start folder (its writes then fail and are reported).
fs::path ChooseWritableFolder(const fs::path& start, bool startWritable, const char* xdgDataHome,
                              const char* home);
// Gives a new writable folder the shipped defaults of start: before the first save there (no
// settings file yet), the files of start's "user" and "Data" folders and its settings file that
// the writable folder lacks, copied byte for byte; nothing is overwritten. Nothing to do when
// writable is start. False when a folder or file could not be made.
bool SeedWritableFolder(const fs::path& start, const fs::path& writable);

// The start folder, under which a path that Shift-JIS cannot hold is stored relative to it (see
// ToStored). Set once at start, before anything is stored.
void SetStartFolder(const fs::path& folder);

// A stored name (CP932 bytes, "\\" or "/" as separators) as a path, separators made "/".
fs::path FromStored(std::string_view storedSjis);
// A path as a stored name: CP932 bytes with the separators it has ("/" on this system). A path
// CP932 cannot hold exactly (a character outside the code page, or one that would read back as
// another) is stored relative to the start folder when it lies in it (".\\contents\\a.tav"), so
// what is read back names the same file; only a path outside it loses such characters to "?".
std::string ToStored(const fs::path& p);
// The stored name that reads back as exactly p, or nothing when CP932 cannot hold it.
std::optional<std::string> ToStoredExactly(const fs::path& p);
// p as a stored name relative to base in the Windows form: "." for base itself, ".\\user",
// ".\\contents\\a.tav". Nothing when p does not lie in base (both absolute) or CP932 cannot hold
// the part below base.
std::optional<std::string> ToStoredRelative(const fs::path& p, const fs::path& base);
// A stored name that names a place on its own: "/…", "\\…", or a Windows drive or network name
// ("C:\\…", "\\\\server\\…"), which never exists here.
bool IsAbsoluteStored(std::string_view stored);

// Parts of a stored name, lead-byte aware (0x5C can be the second byte of a character):
// the directory part including its last separator, the name after it, and the extension
// including its dot ("" when the name has none).
std::string_view DirectoryPart(std::string_view stored);
std::string_view FileNamePart(std::string_view stored);
std::string_view ExtensionPart(std::string_view stored);
// The stored name with its extension replaced by newExt (".mt6"), or newExt appended.
std::string ReplaceExtension(std::string_view stored, std::string_view newExt);

// A stored name resolved against base: a relative name is joined to base, an absolute one kept.
fs::path Join(const fs::path& base, std::string_view storedSjis);

// The path itself when it exists; otherwise the path whose components match in any letter case
// when exactly such a file exists; otherwise the path unchanged.
fs::path Resolve(const fs::path& p);
// A regular file exists at p, or at its case-insensitive match.
bool FileExists(const fs::path& p);

}  // namespace lumetra::paths
