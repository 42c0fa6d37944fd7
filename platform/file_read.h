#pragma once
// Reading a data file whole, with a byte cap, so that no file however large or strange holds up
// the program. Every reader of a data file comes through here: a directory, a dangling symbolic
// link, a device or a pipe where a file should be, or a file the user may not read, is told apart
// from a good file without an exception, and the reader shows its own text for a missing file.

#include <cstddef>
#include <filesystem>
#include <string>

namespace lumetra {

enum class FileReadStatus {
    Ok,          // the whole file is in bytes
    Missing,     // no such file (also a dangling link)
    NotAFile,    // a directory, a device or a pipe stands there
    Unreadable,  // the file is there but cannot be opened or read
    TooLarge,    // longer than the cap: bytes hold its first maxBytes
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;

    // The file's bytes are there (all of them, or the cap's worth of a larger file).
    bool HasBytes() const {
        return status == FileReadStatus::Ok || status == FileReadStatus::TooLarge;
    }
};

// Reads a regular file, at most maxBytes of it. Never blocks on a pipe and never throws.
FileRead ReadFileCapped(const std::filesystem::path& file, size_t maxBytes);

}  // namespace lumetra
