/*
 * Checks the text by which a failure names its file: LocatedName is called directly on a
 * MemoryFiles whose folder and long paths are set by hand, then the same text is looked for in
 * failures of LineReader and LineWriter.
 */
#include "textio/files.h"

#include <gtest/gtest.h>

#include "tests/caught_failure.h"
#include "tests/memory_files.h"
#include "tests/test_support.h"
#include "textio/io_error.h"
#include "textio/line_reader.h"
#include "textio/line_writer.h"

TEST(LocatedName, NamesTheFolderOfARelativeName) {
  MemoryFiles files;
  EXPECT_EQ(LocatedName(files, "a.xls"), "\"a.xls\"");
  files.workingFolder = "/data/station";
  EXPECT_EQ(LocatedName(files, "a.xls"), "\"a.xls\" in \"/data/station\"");
  EXPECT_EQ(LocatedName(files, "../a.xls"), "\"../a.xls\" in \"/data/station\"");
  // A name from a root leaves the folder out, although one is still set.
  EXPECT_EQ(LocatedName(files, "/elsewhere/a.xls"), "\"/elsewhere/a.xls\"");
}

TEST(LocatedName, NamesAFullPathTooLongForTheShortFormAndItsLength) {
  MemoryFiles files;
  files.workingFolder = "C:\\data";
  std::string name(255, 'x');
  // The folder with its backslash has 8 characters and the name 255, which makes 263, beyond the
  // 259 that Windows takes in the short form.
  files.longFullPaths[name] = {"C:\\data\\" + name, 263};
  EXPECT_EQ(LocatedName(files, name), "\"" + name + "\" in \"C:\\data\", full path \"C:\\data\\" +
                                          name + "\" (263 characters)");
  EXPECT_EQ(LocatedName(files, "a.xls"), "\"a.xls\" in \"C:\\data\"");
}

TEST(LocatedName, IsHowEveryFailedFileOperationNamesItsFile) {
  MemoryFiles files;
  files.workingFolder = "/data/station";
  files.files["in.txt"] = "line\r\n";
  LineReader reader(files);
  EXPECT_EQ(CaughtFailure([&] { reader.Open("Morvela_2009_data.xls"); }).operation,
            "opening \"Morvela_2009_data.xls\" in \"/data/station\" for reading");
  files.failRead = 1;
  files.failNumber = 161;
  // Open stays outside CaughtFailure, since the failure set up above is expected from ReadLine.
  reader.Open("in.txt");
  EXPECT_EQ(CaughtFailure([&] { reader.ReadLine(); }).operation,
            "reading \"in.txt\" in \"/data/station\"");
  files.folders.insert("out");
  LineWriter writer(files);
  EXPECT_EQ(CaughtFailure([&] { writer.Create("out"); }).operation,
            "creating \"out\" in \"/data/station\"");
}
