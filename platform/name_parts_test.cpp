/*
 * Checks the name functions against tables whose rows are chosen at compile time, since a name
 * comes apart differently by system: "res\\out.txt" is a file in a folder on Windows and a single
 * name elsewhere. The first two tests make a folder "res" under a TempFolder; the last works on
 * names alone.
 */
#include "platform/name_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/test_support.h"

// The folder a new file is created in and the name it gets, as this
// system's file functions take the name.
TEST(NameParts, FollowTheSystemsRuleOfSeparators) {
  TempFolder folder;
  std::filesystem::create_directory("res");
#ifdef _WIN32
  // Windows answers with full paths, so the folder expected for a relative name starts with the
  // working folder.
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    std::string name, folder, finalPart;
  } cases[] = {
      {"out.txt", here, "out.txt"},
      {"res\\out.txt", here + "\\res", "out.txt"},
      {"res/out.txt", here + "\\res", "out.txt"},
      {"out.txt.", here, "out.txt"},
      {"Morvela_2011_data.xls .", here, "Morvela_2011_data.xls"},
      {"Q:\\sub\\out.txt", "Q:\\sub", "out.txt"},
  };
#else
  struct Case {
    std::string name, folder, finalPart;
  } cases[] = {
      {"out.txt", ".", "out.txt"},           {"res/out.txt", "res", "out.txt"},
      {"/out.txt", "/", "out.txt"},          {"/data/station/out.txt", "/data/station", "out.txt"},
      {"res\\out.txt", ".", "res\\out.txt"},  // a backslash is part of a name
      {"out.txt.", ".", "out.txt."},
  };
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FolderPartOf(c.name), c.folder) << c.name;
    EXPECT_EQ(platform::FinalPartOf(c.name), c.finalPart) << c.name;
  }
}

TEST(NameParts, TellWhichNamesMakeOneFile) {
  TempFolder folder;
  // "res" must exist for the row "res/../": on POSIX, stat of "res/.." fails without it, and the
  // fallback would compare "res/.." with "." and find them different.
  std::filesystem::create_directory("res");
  // No file of this name is written: the comparison needs only the folders to exist.
  const std::string data = "Morvela_2010_data.xls";
  struct Case {
    std::string created;
    bool same;
  } cases[] = {
      {data, true},
      {"./" + data, true},
      {"res/../" + data, true},
      {"res/" + data, false},
      {"Morvela_2011_data.xls", false},
#ifdef _WIN32
      {data + ".", true},
      {data + " .", true},
      {"MORVELA_2010_DATA.XLS", true},
      {".\\" + data, true},
#else
      {data + ".", false},
      {"MORVELA_2010_DATA.XLS", false},
#endif
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::NameOneFile(c.created, data), c.same) << c.created;
}

TEST(NameParts, NameThePartsTheSystemChanges) {
#ifdef _WIN32
  // Only the changed part is given back, here the folder "res." and not the whole name.
  EXPECT_EQ(platform::PartTheSystemChanges("res.\\out.txt"), "res.");
  EXPECT_EQ(platform::PartTheSystemChanges("out.txt."), "out.txt.");
  // Wrapping one side in std::string makes this compare the text, not two pointers.
  EXPECT_EQ(platform::ForeignSeparators(), std::string());
#else
  EXPECT_EQ(platform::PartTheSystemChanges("res./out.txt."), "");
  EXPECT_EQ(platform::ForeignSeparators(), std::string("\\"));
#endif
  // Holds on both systems, as neither part ends in a dot or a blank.
  EXPECT_EQ(platform::PartTheSystemChanges("res/out.txt"), "");
}
