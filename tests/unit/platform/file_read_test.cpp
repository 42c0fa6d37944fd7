// Reading a data file with a cap: what stands in the file's place, told apart without exceptions.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so it is flushed and closed when the statement ends and the file is
// complete before a test reads it. Binary mode keeps the bytes as given.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(FileReadTest, WhatStandsInTheFilesPlace) {
    testing::TempFolder dir;
    Write(dir / "good", "abc");
    Write(dir / "empty", "");
    fs::create_directory(dir / "folder");
    // The first argument is the target and the second the link. "gone" is never created, so this
    // link leads nowhere, while the next one is followed to a real file.
    fs::create_symlink(dir / "gone", dir / "dangling");
    fs::create_symlink(dir / "good", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        FileReadStatus status;
        std::string bytes;
    };
    // A path that goes through a regular file, like good/below, counts as missing, the same as a
    // name that does not exist. A folder or a pipe exists but has no file contents to give.
    const Case cases[] = {
        {"good", FileReadStatus::Ok, "abc"},
        {"empty", FileReadStatus::Ok, ""},
        {"link", FileReadStatus::Ok, "abc"},
        {"nothing", FileReadStatus::Missing, ""},
        {"dangling", FileReadStatus::Missing, ""},
        {"good/below", FileReadStatus::Missing, ""},
        {"folder", FileReadStatus::NotAFile, ""},
        {"pipe", FileReadStatus::NotAFile, ""},  // and the open does not wait for a writer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead r = ReadFileCapped(dir / c.name, 16);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.bytes, c.bytes);
        // HasBytes tells whether reading worked, not whether there is anything in it: it is true
        // for the empty file.
        EXPECT_EQ(r.HasBytes(), c.status == FileReadStatus::Ok);
    }
    EXPECT_EQ(ReadFileCapped({}, 16).status, FileReadStatus::Missing);
}

TEST(FileReadTest, AFileLongerThanTheCapGivesItsHead) {
    testing::TempFolder dir;
    Write(dir / "f", "0123456789");
    struct Case {
        size_t cap;
        FileReadStatus status;
        std::string bytes;
    };
    // A cap equal to the length of ten is still Ok; one byte less gives TooLarge with the first
    // nine bytes. A cap of 0 gives an empty head, and HasBytes holds even then.
    const Case cases[] = {{10, FileReadStatus::Ok, "0123456789"},
                          {11, FileReadStatus::Ok, "0123456789"},
                          {9, FileReadStatus::TooLarge, "012345678"},
                          {0, FileReadStatus::TooLarge, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        const FileRead r = ReadFileCapped(dir / "f", c.cap);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_TRUE(r.HasBytes());
    }
    // A large sparse file costs only the cap.
    fs::resize_file(dir / "f", 1ull << 32);
    const FileRead big = ReadFileCapped(dir / "f", 100000);
    EXPECT_EQ(big.status, FileReadStatus::TooLarge);
    EXPECT_EQ(big.bytes.size(), 100000u);
}

TEST(FileReadTest, AnUnreadableFileIsToldApart) {
    // The superuser can read the file in spite of its permissions, so the expected status would
    // not appear.
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    testing::TempFolder dir;
    Write(dir / "f", "abc");
    fs::permissions(dir / "f", fs::perms::none);
    EXPECT_EQ(ReadFileCapped(dir / "f", 16).status, FileReadStatus::Unreadable);
}

}  // namespace
}  // namespace lumetra
