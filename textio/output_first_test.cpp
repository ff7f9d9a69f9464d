/*
 * Checks that OutputFirst gets the writer's due blocks out before it touches another file, and
 * when a walk ends in an exception. The writer and the wrapper share one MemoryFiles, whose log
 * tells how many bytes had been written before each operation.
 */
#include "textio/output_first.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/test_support.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"

namespace {

// The bytes written to all files before each operation on `name`.
std::vector<std::size_t> WrittenBefore(const MemoryFiles& files, const std::string& name) {
  std::vector<std::size_t> written;
  for (const MemoryFiles::Operation& operation : files.log) {
    if (operation.name == name) written.push_back(operation.writtenBefore);
  }
  return written;
}

}  // namespace

TEST(OutputFirst, WritesTheDueBlocksBeforeEveryOpenReadAndClose) {
  MemoryFiles files;
  files.files["in.txt"] = "one\r\ntwo\r\n";
  files.files["next.txt"] = "";
  // Each line with its CR LF is 5 bytes, so each ReadLine below needs a read of its own.
  files.readSize = 5;
  LineWriter output(files);
  output.Create("out.txt");
  OutputFirst ordered(files, output);
  LineReader reader(ordered);
  output.Write(std::string(300, 'a'));  // one block due
  reader.Open("in.txt");
  output.Write(std::string(300, 'b'));  // one more due
  EXPECT_EQ(reader.ReadLine(), "one");
  output.Write(std::string(300, 'c'));
  EXPECT_EQ(reader.ReadLine(), "two");
  output.Write(std::string(300, 'd'));
  reader.Close();
  output.Write(std::string(300, 'e'));
  reader.Open("next.txt");
  EXPECT_EQ(files.OperationsOn("in.txt"),
            (std::vector<std::string>{"open", "read 5", "read 5", "close"}));
  // Each step stores 300 bytes and makes one block due, while the rest stays in the room: 300
  // leaves 44, then 344 leaves 88, up to 476, which leaves 220 at the last open.
  EXPECT_EQ(WrittenBefore(files, "in.txt"), (std::vector<std::size_t>{256, 512, 768, 1024}));
  EXPECT_EQ(WrittenBefore(files, "next.txt"), (std::vector<std::size_t>{1280}));
}

TEST(OutputFirst, LeavesTheDueBlocksWrittenWhenTheWalkEndsEarly) {
  MemoryFiles files;
  LineWriter output(files);
  output.Create("out.txt");
  OutputFirst ordered(files, output);
  IoFailure failure = CaughtFailure([&] {
    ordered.Run([&] {
      output.Write(std::string(600, 'a'));  // two blocks due
      RaiseIoFailure(kInvalidInput, "reading a line of \"in.txt\"", CallSite::Here());
    });
  });
  EXPECT_EQ(failure.number, kInvalidInput);
  // Of the 600 bytes, (600 - 1) / 256 * 256 = 512 were due; the other 88 are the current block,
  // which Run leaves unwritten.
  EXPECT_EQ(files.files["out.txt"], std::string(512, 'a'));
  EXPECT_EQ(ordered.Run([] { return 7; }), 7);
}
