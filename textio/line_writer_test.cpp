#include "textio/line_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/test_support.h"
#include "textio/disk_files.h"
#include "textio/io_error.h"
#include "textio/output_first.h"

namespace {

using Operations = std::vector<std::string>;

// An operation on another file through OutputFirst: the writer's due blocks
// are written before it.
void OperateOnAnotherFile(MemoryFiles& files, LineWriter& writer) {
  // WriteDueBlocks is private and OutputFirst is its friend, so the tests reach it by this route.
  OutputFirst ordered(files, writer);
  std::unique_ptr<ByteSource> other;
  // The outcome of the open is not looked at: no test here creates other.txt, and only the writes
  // made before it matter.
  ordered.OpenForReading("other.txt", other);
}

}  // namespace

TEST(LineWriter, WritesWhole256ByteBlocksAndTheRestOnClose) {
  MemoryFiles files;
  LineWriter writer(files);
  writer.Create("out.txt");
  writer.Write(std::string(256, 'a'));  // fits exactly: stays in the current block
  OperateOnAnotherFile(files, writer);
  EXPECT_EQ(files.files["out.txt"], "");
  writer.Write("b");
  writer.WriteLine(std::string(600, 'c'));  // 1 + 600 + 2 bytes: two more blocks
  EXPECT_EQ(files.files["out.txt"], "");    // gathered, not yet written
  OperateOnAnotherFile(files, writer);
  // 256 + 1 + 602 = 859 bytes are stored, so (859 - 1) / 256 = 3 blocks are due and 91 bytes stay
  // behind.
  EXPECT_EQ(files.files["out.txt"].size(), 768u);
  // With 91 bytes left no block is due, so this call must add no write to the log below.
  OperateOnAnotherFile(files, writer);
  writer.Close();
  EXPECT_EQ(files.files["out.txt"], std::string(256, 'a') + "b" + std::string(600, 'c') + "\r\n");
  EXPECT_EQ(files.OperationsOn("out.txt"),
            (Operations{"create", "write 256", "write 256", "write 256", "write 91", "close"}));
}

TEST(LineWriter, WritesTheDueBlocksWhenItsRoomIsFull) {
  MemoryFiles files;
  LineWriter writer(files);
  writer.Create("out.txt");
  writer.Write(std::string(LineWriter::kGatherSize, 'a'));
  EXPECT_EQ(files.files["out.txt"].size(), 0u);
  // The room is full to the last byte, yet its last block is not due until this byte comes: 255
  // blocks go out and 256 bytes stay.
  writer.Write("b");
  EXPECT_EQ(files.files["out.txt"].size(), LineWriter::kGatherSize - 256);
  // A text longer than the room goes out block by block as it is stored.
  std::string longText(3 * LineWriter::kGatherSize + 5, 'c');
  writer.Write(longText);
  OperateOnAnotherFile(files, writer);
  // The total is 4 * 65536 + 6 bytes, which leaves 6 for the close.
  EXPECT_EQ(files.files["out.txt"].size(), 4 * LineWriter::kGatherSize);
  writer.Close();
  EXPECT_EQ(files.files["out.txt"], std::string(LineWriter::kGatherSize, 'a') + "b" + longText);
  for (const std::string& operation : files.OperationsOn("out.txt")) {
    EXPECT_TRUE(operation == "create" || operation == "write 256" || operation == "write 6" ||
                operation == "close")
        << operation;
  }
}

TEST(LineWriter, LendsItsRoomOnlyAsFarAsItReaches) {
  // Bytes put in the room and stored count as written text; a room that is
  // asked for more than is left is not lent, and nothing is written out.
  MemoryFiles files;
  LineWriter writer(files);
  writer.Create("out.txt");
  writer.Write(std::string(LineWriter::kGatherSize - 10, 'a'));
  char* room = writer.Room(10);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(writer.Room(11), nullptr);
  room[0] = 'b';
  room[1] = 'c';
  room[2] = 'x';  // put there, but not stored
  writer.Stored(room + 2);
  EXPECT_EQ(writer.Room(9), nullptr);
  ASSERT_NE(writer.Room(8), nullptr);
  EXPECT_EQ(files.files["out.txt"], "");
  writer.WriteLine("d");
  OperateOnAnotherFile(files, writer);
  writer.Close();
  EXPECT_EQ(files.files["out.txt"], std::string(LineWriter::kGatherSize - 10, 'a') + "bcd\r\n");
}

TEST(LineWriter, TakesEmptyTextOfAnyKind) {
  MemoryFiles files;
  LineWriter writer(files);
  writer.Create("out.txt");
  // A default string_view has a null data pointer, which must not reach memcpy even for a size of
  // 0.
  writer.Write(std::string_view());
  writer.WriteLine(std::string_view());
  writer.Close();
  EXPECT_EQ(files.files["out.txt"], "\r\n");
}

TEST(LineWriter, AWriterLeftUnclosedKeepsOnlyTheBlocksWritten) {
  for (bool writeDue : {false, true}) {
    MemoryFiles files;
    {
      LineWriter writer(files);
      writer.Create("out.txt");
      writer.WriteLine(std::string(300, 'x'));
      // Of the 302 bytes one block is due; the other 46 are lost with the writer.
      if (writeDue) OperateOnAnotherFile(files, writer);
    }
    EXPECT_EQ(files.files["out.txt"], std::string(writeDue ? 256 : 0, 'x'));
  }
}

TEST(LineWriter, EveryFailureToWriteOrCloseIsADiskFull) {
  struct Case {
    int failWrite, failClose;
    bool shortWrite;
    std::string operation;
    std::size_t kept;  // bytes the file holds afterwards
  } cases[] = {
      {2, 0, false, "writing \"out.txt\"", 256},
      {2, 0, true, "writing \"out.txt\"", 256 + 128},  // a short write keeps what went
      {0, 1, false, "closing \"out.txt\"", 600},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    files.failWrite = c.failWrite;
    files.failClose = c.failClose;
    files.shortWrite = c.shortWrite;
    files.failNumber = 28;  // what the system said does not matter
    LineWriter writer(files);
    writer.Create("out.txt");
    // Nothing is written yet: Close makes the writes of 256, 256 and 88 bytes, so the second one
    // fails with 256 bytes already in the file.
    writer.Write(std::string(600, 'x'));
    IoFailure failure = CaughtFailure([&] { writer.Close(); });
    EXPECT_EQ(failure.number, kDiskFull) << c.operation;
    EXPECT_EQ(failure.operation, c.operation);
    EXPECT_EQ(files.files["out.txt"].size(), c.kept) << c.operation;
    // A failed write leaves all 600 bytes in the room, and only the failed flag holds them back;
    // after a failed close the room is already empty.
    OperateOnAnotherFile(files, writer);  // after a failure nothing more is written
    EXPECT_EQ(files.files["out.txt"].size(), c.kept) << c.operation;
  }
}

TEST(LineWriter, NeverReplacesOrFollowsAnExistingNameOnDisk) {
  TempFolder folder;
  DiskFiles disk;
  WriteBytes("old.txt", "keep me");
#ifndef _WIN32
  // The target does not exist, so a create that followed the link would make target.txt, which is
  // checked below.
  std::filesystem::create_symlink("target.txt", "link.txt");
#endif
  struct Case {
    std::string name;
    int number;
  } cases[] = {{"old.txt", kAccessDenied},
               {".", kAccessDenied},
#ifndef _WIN32
               {"link.txt", kAccessDenied},  // a dangling link is not followed
#endif
               {"missing/out.txt", kInvalidFilename},
               {"old.txt/out.txt", kInvalidFilename},
               {std::string("a\0b", 3), kInvalidFilename}};
  for (const Case& c : cases) {
    LineWriter writer(disk);
    EXPECT_EQ(CaughtFailure([&] { writer.Create(c.name); }).number, c.number) << c.name;
  }
  EXPECT_EQ(ReadBytes("old.txt"), "keep me");
  EXPECT_FALSE(PathExists("target.txt"));
  // A name cut at its NUL byte would have created this file.
  EXPECT_FALSE(PathExists("a"));
}

TEST(LineWriter, WritesAFileOnDisk) {
  TempFolder folder;
  DiskFiles disk;
  LineWriter writer(disk);
  writer.Create("out.txt");
  writer.WriteLine("one");
  writer.Close();
  EXPECT_EQ(ReadBytes("out.txt"), "one\r\n");
}

TEST(LineWriter, ReportsAFileOfAnotherSizeThanWrittenAfterItsLastWrite) {
  // Another program shortened the file after two blocks were written: the
  // last block goes to its new end, and the file ends short of the 600 bytes
  // written. Cut by a single byte, too, and a removed file that was also cut
  // is told as removed. One that another program wrote to or extended, by a
  // byte or by many, ends longer.
  const char* const kChanged = "changed by another program";
  struct Case {
    std::size_t keep;  // of the 512 bytes written when it is cut or extended
    bool removed;
    int number;
    const char* how;
  };
  for (const Case& c :
       {Case{0, false, kDiskFull, "shortened"}, Case{100, false, kDiskFull, "shortened"},
        Case{511, false, kDiskFull, "shortened"}, Case{512, false, 0, ""},
        Case{513, false, kDiskFull, kChanged}, Case{5000, false, kDiskFull, kChanged},
        Case{0, true, kFileNotFound, "removed"}}) {
    SCOPED_TRACE(std::to_string(c.keep) + (c.removed ? " removed" : ""));
    MemoryFiles files;
    files.workingFolder = "/data";
    LineWriter writer(files);
    writer.Create("out.txt");
    writer.Write(std::string(600, 'x'));
    OperateOnAnotherFile(files, writer);
    ASSERT_EQ(files.files["out.txt"].size(), 512u);
    files.files["out.txt"].resize(c.keep);
    if (c.removed) files.removed.insert("out.txt");
    Operations operations{"create", "write 256", "write 256", "write 88"};
    if (c.number == 0) {
      EXPECT_NO_THROW(writer.Close());
      operations.push_back("close");
    } else {
      IoFailure failure = CaughtFailure([&] { writer.Close(); });
      EXPECT_EQ(failure.number, c.number);
      EXPECT_EQ(failure.operation, std::string("closing \"out.txt\" in \"/data\": it was ") +
                                       c.how + " while it was written");
    }
    EXPECT_EQ(files.OperationsOn("out.txt"), operations);
  }
}

TEST(LineWriter, ReportsAFileRemovedWhileItWasWrittenAfterItsLastWrite) {
  // Another program removed the file: everything is written, then the file
  // is found without a name, before it is closed.
  MemoryFiles files;
  // With a folder set, the failure's text names it after the file.
  files.workingFolder = "/data";
  LineWriter writer(files);
  writer.Create("out.txt");
  writer.Write(std::string(600, 'x'));
  files.removed.insert("out.txt");
  IoFailure failure = CaughtFailure([&] { writer.Close(); });
  EXPECT_EQ(failure.number, kFileNotFound);
  EXPECT_EQ(failure.operation,
            "closing \"out.txt\" in \"/data\": it was removed while it was written");
  // No "close" is logged, because the name is checked first and the failure leaves Close early.
  EXPECT_EQ(files.OperationsOn("out.txt"),
            (Operations{"create", "write 256", "write 256", "write 88"}));
}
