/*
 * Reads a file through one descriptor: open, check its kind, then append blocks of up to 64 KB
 * until the end or one byte past the cap. The outcome of each step becomes the status of the
 * returned value. A failed read clears what was gathered, so partial bytes come back only with
 * TooLarge.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lumetra {

namespace {

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A link loop or a path through a non-directory counts as missing, since the name leads to no
// file.
FileReadStatus OpenFailure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return FileReadStatus::Missing;
        case EISDIR:
        case ENXIO:
            return FileReadStatus::NotAFile;
        default:
            return FileReadStatus::Unreadable;
    }
}

}  // namespace

FileRead ReadFileCapped(const std::filesystem::path& file, size_t maxBytes) {
    FileRead out;
    if (file.empty()) return out;
    // Non-blocking, so that a pipe standing in for the file cannot stop the open.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (d.fd < 0) {
        out.status = OpenFailure(errno);
        return out;
    }
    struct stat st;
    if (::fstat(d.fd, &st) != 0) {
        out.status = FileReadStatus::Unreadable;
        return out;
    }
    // Checked on the open descriptor, so the test and the reads concern the same file even if the
    // path is replaced meanwhile.
    if (!S_ISREG(st.st_mode)) {
        out.status = FileReadStatus::NotAFile;
        return out;
    }
    try {
        out.bytes.reserve(
            std::min<size_t>(static_cast<size_t>(std::max<off_t>(st.st_size, 0)), maxBytes));
        char buf[65536];
        // One byte past the cap tells a file of exactly maxBytes from a longer one.
        while (out.bytes.size() <= maxBytes) {
            // With a cap of 100 the first request is for 101 bytes: a 100-byte file ends at 100
            // and is Ok, a longer one reaches 101 and is cut back as TooLarge.
            const size_t want = std::min(sizeof buf, maxBytes + 1 - out.bytes.size());
            const ssize_t r = ::read(d.fd, buf, want);
            if (r < 0) {
                if (errno == EINTR) continue;
                out.bytes.clear();
                out.status = FileReadStatus::Unreadable;
                return out;
            }
            if (r == 0) break;
            out.bytes.append(buf, static_cast<size_t>(r));
        }
    } catch (const std::bad_alloc&) {
        out.bytes.clear();
        out.status = FileReadStatus::Unreadable;
        return out;
    }
    if (out.bytes.size() > maxBytes) {
        out.bytes.resize(maxBytes);
        out.status = FileReadStatus::TooLarge;
    } else {
        out.status = FileReadStatus::Ok;
    }
    return out;
}

}  // namespace lumetra
