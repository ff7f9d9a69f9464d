/*
 * Checks what can be learned about the place of a new output before anything is written there:
 * whether a creation would be refused, whether a name is a dangling link, and how an existing file
 * ends. The tests build small files, folders, links and a FIFO under relative names and compare
 * the answers. Cases that rest on mode bits, symbolic links or FIFOs are built only for POSIX
 * systems.
 */
#include "platform/output_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/error_numbers.h"
#include "platform/file.h"
#include "tests/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The number a creation in a folder that is not there fails with.
const int kPathNotFound = ErrorNumberOfSystemCode(3);

// The refusal a new file "out.txt" meets in `folder`.
int RefusalIn(const std::string& folder) {
  // Starts as true so that the check below proves the call itself clears it, on refusals as well
  // as on success.
  bool readOnly = true;
  int number = platform::CreationRefusalOf(folder + "/out.txt", readOnly);
  EXPECT_FALSE(readOnly) << folder;
  return number;
}

}  // namespace

TEST(OutputPlace, TellsAFolderANewFileCannotBeCreatedIn) {
  TempFolder folder;
  std::filesystem::create_directory("res");
  WriteBytes("file.txt", "x");
  EXPECT_EQ(RefusalIn("."), 0);
  EXPECT_EQ(RefusalIn("res"), 0);
  EXPECT_EQ(RefusalIn("missing"), kPathNotFound);
  EXPECT_EQ(RefusalIn("missing/deeper"), kPathNotFound);
  // A regular file in the folder's place counts as a missing folder.
  EXPECT_EQ(RefusalIn("file.txt"), kPathNotFound);
  EXPECT_TRUE(platform::FreeBytesIn(".").has_value());
}

#ifndef _WIN32
TEST(OutputPlace, TellsAFolderThisUserMayNotWriteOrSearch) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder of a writable file system";
  TempFolder folder;
  // A creation needs both write and search rights: 0555 lacks the first and 0666 the second, so
  // either one alone must be enough for a refusal.
  for (mode_t mode : {0555, 0666}) {
    std::filesystem::create_directory("locked");
    ASSERT_EQ(::chmod("locked", mode), 0);
    EXPECT_EQ(RefusalIn("locked"), kAccessDenied) << mode;
    ::chmod("locked", 0755);
    std::filesystem::remove("locked");
  }
}

TEST(OutputPlace, FindsASymbolicLinkThatLeadsNowhere) {
  TempFolder folder;
  WriteBytes("file.txt", "x");
  std::filesystem::create_symlink("nowhere", "dangling");
  std::filesystem::create_symlink("file.txt", "to-file");
  std::filesystem::create_directory_symlink(".", "to-folder");
  EXPECT_TRUE(platform::IsDanglingLink("dangling"));
  // The first two are links whose targets exist, the third is no link, and the last has no entry
  // at all, so a failed lookup alone must not count as dangling.
  for (const char* name : {"to-file", "to-folder", "file.txt", "missing"}) {
    EXPECT_FALSE(platform::IsDanglingLink(name)) << name;
  }
}

TEST(OutputPlace, NeverOpensAFifoForALook) {
  TempFolder folder;
  // Nobody holds the other end, so a plain blocking open for reading would wait here for a writer
  // and hang the test.
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  platform::ExistingFileLook look = platform::LookAtExistingFile("fifo");
  EXPECT_FALSE(look.looked);
}
#endif

TEST(OutputPlace, LooksAtAnExistingFileOnceWithoutHinderingARunThatHoldsIt) {
  TempFolder folder;
  // 510 + 2 gives 512 bytes, the same size as the cut file, so only the last byte tells the two
  // apart.
  WriteBytes("whole.txt", std::string(510, 'x') + "\r\n");
  WriteBytes("cut.txt", std::string(512, 'x'));
  platform::ExistingFileLook whole = platform::LookAtExistingFile("whole.txt");
  EXPECT_TRUE(whole.looked);
  EXPECT_EQ(whole.size, 512u);
  EXPECT_TRUE(whole.endsInLineEnd);
  platform::ExistingFileLook cut = platform::LookAtExistingFile("cut.txt");
  EXPECT_TRUE(cut.looked);
  EXPECT_EQ(cut.size, 512u);
  EXPECT_FALSE(cut.endsInLineEnd);
  EXPECT_FALSE(platform::LookAtExistingFile("missing.txt").looked);
  {
    // A run's output, held as a run holds it.
    platform::File output;
    ASSERT_EQ(output.CreateNew("out.txt"), 0);
    // The result is left unchecked, since only the effect on the open output matters here.
    platform::LookAtExistingFile("out.txt");
    // The look took no lock that stays: the run can still write and close.
    EXPECT_EQ(output.Write("x\r\n", 3), 0);
    EXPECT_EQ(output.Close(), 0);
  }
  EXPECT_TRUE(platform::LookAtExistingFile("out.txt").endsInLineEnd);
}
