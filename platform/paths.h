#pragma once
// Paths. The data files store Windows-era names ("contents\\a.tav", "C:\\x\\my.mtr",
// "IllustList.dat") in Shift-JIS; here they become std::filesystem paths with "/" and, when the
// exact name is missing, the file of the same name in another letter case is used.

#include <filesystem>
#include <string>
#include <string_view>

namespace lumetra::paths {

namespace fs = std::filesystem;

// The folder that holds the running program.
fs::path ProgramFolder();

// A stored name (CP932 bytes, "\\" or "/" as separators) as a path, separators made "/".
fs::path FromStored(std::string_view storedSjis);
// A path as a stored name: CP932 bytes with the separators it has ("/" on this system).
std::string ToStored(const fs::path& p);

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
