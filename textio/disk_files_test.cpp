#include "textio/disk_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/file_hooks.h"
#include "tests/test_support.h"

// One file goes through its whole life: created, written, closed, then read back. The Close must
// come before OpenForReading, which would otherwise answer kAccessDenied.
TEST(DiskFiles, AreTheFilesOfTheWorkingFolder) {
  TempFolder folder;
  DiskFiles disk;
  std::unique_ptr<ByteSink> sink;
  ASSERT_EQ(disk.CreateNew("out.txt", sink), 0);
  ASSERT_EQ(sink->Write("one\r\n", 5), 0);
  ASSERT_EQ(sink->Close(), 0);
  EXPECT_TRUE(disk.Exists("out.txt"));
  EXPECT_EQ(ReadBytes("out.txt"), "one\r\n");
  std::unique_ptr<ByteSource> source;
  ASSERT_EQ(disk.OpenForReading("out.txt", source), 0);
  char bytes[16];
  std::size_t got = 0;
  ASSERT_EQ(source->Read(bytes, sizeof bytes, got), 0);
  EXPECT_EQ(std::string(bytes, got), "one\r\n");
  ASSERT_EQ(source->Close(), 0);
}

// The pointers stay null because DiskFiles hands a stream over only after the system has opened
// it. A directory is a special case: Exists denies it, yet neither reading nor creating under its
// name is possible.
TEST(DiskFiles, GiveNoFileForAFailedOpen) {
  TempFolder folder;
  DiskFiles disk;
  std::filesystem::create_directory("folder");
  std::unique_ptr<ByteSource> source;
  EXPECT_EQ(disk.OpenForReading("missing.txt", source), kFileNotFound);
  EXPECT_EQ(disk.OpenForReading("folder", source), kAccessDenied);
  EXPECT_EQ(source, nullptr);
  std::unique_ptr<ByteSink> sink;
  EXPECT_EQ(disk.CreateNew("folder", sink), kAccessDenied);
  EXPECT_EQ(sink, nullptr);
  EXPECT_FALSE(disk.Exists("folder"));
  EXPECT_FALSE(disk.Exists("missing.txt"));
}

TEST(DiskFiles, TakeARelativeNameInTheWorkingFolder) {
  TempFolder folder;
  DiskFiles disk;
  EXPECT_EQ(disk.FolderOf("Morvela_2009_data.xls"), std::filesystem::current_path().string());
  // The answer is the folder the name is resolved from, not the one the file lies in, so "res" is
  // not part of it.
  EXPECT_EQ(disk.FolderOf("res/out.txt"), std::filesystem::current_path().string());
#ifdef _WIN32
  EXPECT_EQ(disk.FolderOf("C:\\data\\out.txt"), "");
  EXPECT_EQ(disk.FolderOf("\\\\server\\share\\out.txt"), "");
  // A drive-relative name is taken in its drive's current folder, a name
  // from a root in the current drive's root.
  std::string working = disk.FolderOf("out.txt");
  // The substr calls below take the first two characters as the drive, as "C:" from "C:\\work".
  ASSERT_GE(working.size(), 3u);
  EXPECT_EQ(disk.FolderOf("\\out.txt"), working.substr(0, 2) + "\\");
  // Any drive other than the working one will do, so that the answer cannot simply be the working
  // folder.
  std::string drive = working.substr(0, 2) == "C:" ? "D:" : "C:";
  std::string other = disk.FolderOf(drive + "out.txt");
  EXPECT_EQ(other.substr(0, 3), drive + "\\") << other;
  EXPECT_EQ(disk.FolderOf(working.substr(0, 2) + "out.txt"), working);
#else
  // A full name depends on no folder, hence the empty answer.
  EXPECT_EQ(disk.FolderOf("/data/out.txt"), "");
#endif
}

TEST(DiskFiles, NeverReadTheFileTheyWriteUnderAnyName) {
  // The output is refused to a reader under its own name, a link, or
  // another path, also where the file system has no locks (the lock of
  // the output then stops nobody); another file is read, and so is the
  // output once it is closed.
  for (bool withoutLocks : {false, true}) {
    SCOPED_TRACE(withoutLocks ? "without locks" : "with locks");
    TempFolder folder;
    WriteBytes("other.txt", "other");
    platform::FileHooks hooks;
    hooks.withoutLocks = withoutLocks;
    platform::SetFileHooks(hooks);
    DiskFiles disk;
    std::unique_ptr<ByteSink> sink;
    ASSERT_EQ(disk.CreateNew("out.txt", sink), 0);
    // "./out.txt" has a slash and another length, so the comparison of spellings passes it over;
    // it is refused because it is the same file. The same holds for the two links added below.
    std::vector<std::string> names = {"out.txt", "./out.txt"};
#ifndef _WIN32
    std::filesystem::create_hard_link("out.txt", "hard.txt");
    std::filesystem::create_symlink("out.txt", "soft.txt");
    names.insert(names.end(), {"hard.txt", "soft.txt"});
#endif
    for (const std::string& name : names) {
      std::unique_ptr<ByteSource> source;
      EXPECT_EQ(disk.OpenForReading(name, source), kAccessDenied) << name;
      EXPECT_EQ(source, nullptr) << name;
    }
    std::unique_ptr<ByteSource> other;
    // Shows that an open sink blocks its own file only, not reading in general.
    EXPECT_EQ(disk.OpenForReading("other.txt", other), 0);
    // Close takes the sink off the list, after which the same name opens.
    ASSERT_EQ(sink->Close(), 0);
    std::unique_ptr<ByteSource> closed;
    EXPECT_EQ(disk.OpenForReading("out.txt", closed), 0);
    platform::SetFileHooks({});
  }
}

#ifndef _WIN32
// The two names have equal length and differ only in case, so the check for another spelling runs
// to its last step. There the folder lists "OUT.txt" exactly as spelled, which proves it a
// separate file. Without that step this open would be refused.
TEST(DiskFiles, ReadAFileWhoseNameDiffersOnlyInCaseOnACaseSensitiveFileSystem) {
  // Here "OUT.txt" is a file of its own beside the output "out.txt".
  TempFolder folder;
  WriteBytes("OUT.txt", "another file");
  platform::FileHooks hooks;
  // With locking off, only the checks of DiskFiles can refuse the open.
  hooks.withoutLocks = true;
  platform::SetFileHooks(hooks);
  DiskFiles disk;
  std::unique_ptr<ByteSink> sink;
  int created = disk.CreateNew("out.txt", sink);
  std::unique_ptr<ByteSource> source;
  int opened = disk.OpenForReading("OUT.txt", source);
  // The hooks are put back before any assertion, since a failed ASSERT_EQ returns at once; that is
  // why both numbers are kept in variables.
  platform::SetFileHooks({});
  ASSERT_EQ(created, 0);
  EXPECT_EQ(opened, 0);
}

// A file can lose its names while it is open. The first removal leaves the hard link, so HasName
// stays true; after the second no name is left, yet Close still succeeds.
TEST(DiskFiles, TellWhetherTheFileWrittenStillHasAName) {
  TempFolder folder;
  DiskFiles disk;
  std::unique_ptr<ByteSink> sink;
  ASSERT_EQ(disk.CreateNew("out.txt", sink), 0);
  EXPECT_TRUE(sink->HasName());
  std::filesystem::create_hard_link("out.txt", "kept.txt");
  std::filesystem::remove("out.txt");
  EXPECT_TRUE(sink->HasName());  // it keeps a name
  std::filesystem::remove("kept.txt");
  EXPECT_FALSE(sink->HasName());
  EXPECT_EQ(sink->Close(), 0);
}

TEST(DiskFiles, TellTheSizeOfAFileThatAnotherProgramChangedAndWriteOnAtItsEnd) {
  // Both ways of a creation: an unnamed file given its name once locked,
  // and a name created at once.
  for (bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles ? "unnamed files" : "without unnamed files");
    TempFolder folder;
    platform::FileHooks hooks;
    hooks.withoutUnnamedFiles = !unnamedFiles;
    platform::SetFileHooks(hooks);
    DiskFiles disk;
    std::unique_ptr<ByteSink> sink;
    int created = disk.CreateNew("out.txt", sink);
    platform::SetFileHooks({});
    ASSERT_EQ(created, 0);
    ASSERT_EQ(sink->Write(std::string(1000, 'a').data(), 1000), 0);
    EXPECT_EQ(sink->Size(), 1000u);
    std::filesystem::resize_file("out.txt", 900);  // another program cuts 100 bytes
    EXPECT_EQ(sink->Size(), 900u);
    ASSERT_EQ(sink->Write("bbb", 3), 0);  // at the end it has now, not at 1000
    EXPECT_EQ(sink->Size(), 903u);
    // Another program appends, then extends it with a hole: the writes go on
    // after what it added.
    std::FILE* other = std::fopen("out.txt", "ab");
    ASSERT_NE(other, nullptr);
    EXPECT_GE(std::fputs("cc", other), 0);
    EXPECT_EQ(std::fclose(other), 0);
    EXPECT_EQ(sink->Size(), 905u);
    std::filesystem::resize_file("out.txt", 910);
    ASSERT_EQ(sink->Write("d", 1), 0);
    EXPECT_EQ(sink->Size(), 911u);
    EXPECT_EQ(sink->Close(), 0);
    EXPECT_EQ(ReadBytes("out.txt"), std::string(900, 'a') + "bbbcc" + std::string(5, '\0') + "d");
  }
}

TEST(DiskFiles, NameTheWorkingFolderOfAnyLength) {
  // Folders of 256 bytes and more, far past the first guess of its length.
  TempFolder folder;
  // Each level adds 60 letters and a separator, so twelve levels add 732 bytes, which is past the
  // 600 checked at the end wherever the temporary folder lies. The path grows level by level, so
  // many lengths are tried on the way.
  std::string part(60, 'f');
  for (int depth = 0; depth < 12; ++depth) {
    std::filesystem::create_directory(part);
    std::filesystem::current_path(part);
    std::string here = std::filesystem::current_path().string();
    DiskFiles disk;
    EXPECT_EQ(disk.FolderOf("data.xls"), here) << here.size();
    // LocatedName gets the folder through the same object, so a path cut short would show in its
    // text too.
    EXPECT_EQ(LocatedName(disk, "data.xls"), "\"data.xls\" in \"" + here + "\"");
  }
  EXPECT_GT(std::filesystem::current_path().string().size(), 600u);
}
#endif
