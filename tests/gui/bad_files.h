#pragma once
// What can stand where a data file should be: a directory, a dangling symbolic link, a file the
// user may not read, or a file far larger than its format holds. Each reader treats the first
// three as a missing file (with its own message) and reads only what its format can hold of the
// last.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace lumetra::bad_files {

enum class BadFile { Directory, DanglingLink, Unreadable, Oversized };

inline const char* Name(BadFile b) {
    switch (b) {
        case BadFile::Directory:
            return "Directory";
        case BadFile::DanglingLink:
            return "DanglingLink";
        case BadFile::Unreadable:
            return "Unreadable";
        case BadFile::Oversized:
            return "Oversized";
    }
    return "?";
}

inline constexpr BadFile kMissingKinds[] = {BadFile::Directory, BadFile::DanglingLink,
                                            BadFile::Unreadable};
inline constexpr BadFile kAllKinds[] = {BadFile::Directory, BadFile::DanglingLink,
                                        BadFile::Unreadable, BadFile::Oversized};

// The size of an oversized file: the reported case.
inline constexpr uintmax_t kOversizedBytes = 50u * 1024 * 1024;

// Why a case cannot be made here, or "" when it can.
inline std::string Unavailable(BadFile b) {
    if (b == BadFile::Unreadable && ::geteuid() == 0)
        return "file permissions do not bind the superuser: an unreadable file cannot be made";
    return {};
}

// Puts the case at file, replacing what is there. An unreadable file holds head; an oversized
// one is head followed by NUL bytes up to kOversizedBytes (a sparse file, so it costs nothing).
inline void Place(BadFile b, const std::filesystem::path& file, std::string_view head = {}) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(file, ec);
    fs::create_directories(file.parent_path(), ec);
    switch (b) {
        case BadFile::Directory:
            fs::create_directory(file);
            std::ofstream(file / "inside.txt") << "a file in the folder\n";
            break;
        case BadFile::DanglingLink:
            fs::create_symlink(file.parent_path() / "no-such-target", file);
            break;
        case BadFile::Unreadable:
            std::ofstream(file, std::ios::binary) << head;
            fs::permissions(file, fs::perms::none);
            break;
        case BadFile::Oversized:
            std::ofstream(file, std::ios::binary) << head;
            fs::resize_file(file, kOversizedBytes);
            break;
    }
}

// The bytes of a file, or "" when it cannot be read.
inline std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace lumetra::bad_files

#define LUMETRA_SKIP_UNAVAILABLE(b)                                   \
    do {                                                              \
        const std::string why = ::lumetra::bad_files::Unavailable(b); \
        if (!why.empty()) GTEST_SKIP() << why;                        \
    } while (0)
