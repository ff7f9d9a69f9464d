#include "textio/disk_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/error_numbers.h"
#include "tests/test_support.h"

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
  EXPECT_EQ(disk.FolderOf("res/out.txt"), std::filesystem::current_path().string());
#ifdef _WIN32
  EXPECT_EQ(disk.FolderOf("C:\\data\\out.txt"), "");
  EXPECT_EQ(disk.FolderOf("\\\\server\\share\\out.txt"), "");
  // A drive-relative name is taken in its drive's current folder, a name
  // from a root in the current drive's root.
  std::string working = disk.FolderOf("out.txt");
  ASSERT_GE(working.size(), 3u);
  EXPECT_EQ(disk.FolderOf("\\out.txt"), working.substr(0, 2) + "\\");
  std::string drive = working.substr(0, 2) == "C:" ? "D:" : "C:";
  std::string other = disk.FolderOf(drive + "out.txt");
  EXPECT_EQ(other.substr(0, 3), drive + "\\") << other;
  EXPECT_EQ(disk.FolderOf(working.substr(0, 2) + "out.txt"), working);
#else
  EXPECT_EQ(disk.FolderOf("/data/out.txt"), "");
#endif
}
