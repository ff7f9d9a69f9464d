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
#else
  EXPECT_EQ(disk.FolderOf("/data/out.txt"), "");
#endif
}
