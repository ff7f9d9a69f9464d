#include "textio/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textio/io_error.h"
#include "tests/test_support.h"

namespace {

// Reads `name` to its end; every line read while AtEnd() was false. With
// `takeFirst`, each line is taken from the buffer when it is there already.
std::vector<std::string> ReadAll(const std::string& name, std::size_t bufferSize,
                                 bool takeFirst = false) {
  LineReader reader(bufferSize);
  reader.Open(name);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) {
    std::string_view line;
    if (!takeFirst || !reader.TakeBufferedLine(line)) line = reader.ReadLine();
    lines.emplace_back(line);
  }
  reader.Close();
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineReader, SplitsAtEveryLineEndRule) {
  TempFolder folder;
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\rc", {"a", "b", "c"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"a\x1a" "b\r\nc", {"a"}},
      {"a\r\n\x1a" "b", {"a"}},
      {"\x1a" "abc", {}},
      {"a\r\x1a", {"a"}},
      {std::string("a\0b\tc\n", 6), {std::string("a\0b\tc", 5)}},
      {"\xff\xfe\n", {"\xff\xfe"}},
  };
  // Buffer sizes that put line ends and CR LF pairs across refills.
  for (std::size_t bufferSize : {2u, 3u, 5u, 64u * 1024u}) {
    for (const Case& c : cases) {
      WriteBytes("in.txt", c.bytes);
      EXPECT_EQ(ReadAll("in.txt", bufferSize), c.lines)
          << "buffer " << bufferSize << ", bytes '" << c.bytes << "'";
      EXPECT_EQ(ReadAll("in.txt", bufferSize, true), c.lines)
          << "buffer " << bufferSize << ", bytes '" << c.bytes << "', taking first";
    }
  }
}

TEST(LineReader, TakesOnlyLinesThatNeedNoMoreReading) {
  TempFolder folder;
  WriteBytes("in.txt", "a\r\nb\r");
  LineReader reader;
  reader.Open("in.txt");
  std::string_view line = "unchanged";
  EXPECT_FALSE(reader.TakeBufferedLine(line));  // nothing read yet
  EXPECT_EQ(line, "unchanged");
  EXPECT_EQ(reader.ReadLine(), "a");
  EXPECT_FALSE(reader.TakeBufferedLine(line));  // the last CR may be half of CR LF
  EXPECT_EQ(reader.ReadLine(), "b");
  ASSERT_TRUE(reader.TakeBufferedLine(line));   // at the end: nothing more to read
  EXPECT_EQ(line, "");
  reader.Close();
}

TEST(LineReader, ReadsLinesLongerThanItsBuffer) {
  TempFolder folder;
  std::string longLine(200000, 'x');
  longLine[123456] = '\t';
  WriteBytes("in.txt", longLine + "\r\nshort\r\n" + longLine);
  EXPECT_EQ(ReadAll("in.txt", LineReader::kDefaultBufferSize), (Lines{longLine, "short", longLine}));
}

TEST(LineReader, ReadingAtTheEndGivesEmptyLinesWithoutError) {
  TempFolder folder;
  WriteBytes("in.txt", "one\r\n");
  LineReader reader;
  reader.Open("in.txt");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "one");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_TRUE(reader.AtEnd());
  reader.Close();
}

TEST(LineReader, OpenFailuresRaiseTheirErrorNumber) {
  TempFolder folder;
  WriteBytes("file", "");
  struct Case {
    std::string name;
    int number;
  } cases[] = {{"missing.txt", kFileNotFound}, {".", kAccessDenied}, {"file/below", kInvalidFilename}};
  for (const Case& c : cases) {
    LineReader reader;
    try {
      reader.Open(c.name);
      ADD_FAILURE() << c.name;
    } catch (const IoFailure& failure) {
      EXPECT_EQ(failure.number, c.number) << c.name;
      EXPECT_EQ(failure.operation, "opening \"" + c.name + "\" for reading");
    }
  }
}
