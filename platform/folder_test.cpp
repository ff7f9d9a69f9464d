#include "platform/folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/test_support.h"

namespace {

// Creates `name` (its bytes as the program takes a name) holding `bytes`.
void Create(const std::string& name, const std::string& bytes) {
  platform::File file;
  ASSERT_EQ(file.CreateNew(name), 0) << name;
  ASSERT_EQ(file.Write(bytes.data(), bytes.size()), 0);
  ASSERT_EQ(file.Close(), 0);
}

// What the file of `name` holds, through the program's own opening; empty
// when it cannot be opened.
std::string Contents(const std::string& name) {
  platform::File file;
  if (file.OpenForReading(name) != 0) return "";
  char buffer[64];
  std::size_t got = 0;
  std::string bytes;
  while (file.Read(buffer, sizeof buffer, got) == 0 && got > 0) bytes.append(buffer, got);
  file.Close();
  return bytes;
}

}  // namespace

TEST(Folder, ListsEachNameInBytesThatNameTheSameFileAgain) {
  // Names in UTF-8: one of ASCII, one in the ANSI code page 1252 of the
  // Windows tests, one beyond it, and one whose form in code page 1252
  // ("\xc3\xa4") would read as UTF-8 ("ä").
  const std::vector<std::string> names = {"plain.txt", "M\xc3\xa4rz.txt",
                                          "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1.txt",
                                          "\xc3\x83\xc2\xa4.txt"};
  TempFolder folder;
  for (std::size_t i = 0; i < names.size(); ++i) Create(names[i], "file " + std::to_string(i));
  std::filesystem::create_directory("sub");
  std::vector<std::string> listed = platform::WorkingFolderNames();
  ASSERT_EQ(listed.size(), names.size() + 1);
  std::vector<std::string> found;
  for (const std::string& name : listed) {
    SCOPED_TRACE(name);
    if (name == "sub") {
      EXPECT_EQ(platform::KindOf(name), platform::FileKind::kDirectory);
      continue;
    }
    EXPECT_EQ(platform::KindOf(name), platform::FileKind::kRegular);
    found.push_back(Contents(name));
  }
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"file 0", "file 1", "file 2", "file 3"}));
  // Each name as created is found as the file functions find it.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(platform::KindOf(name), platform::FileKind::kRegular);
  }
  EXPECT_EQ(platform::KindOf("missing.txt"), platform::FileKind::kMissing);
  EXPECT_EQ(platform::KindOf("sub/missing.txt"), platform::FileKind::kMissing);
}
