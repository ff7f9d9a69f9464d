#include "platform/windows_names.h"

#include <gtest/gtest.h>

#include <string>

namespace names = platform::names;

TEST(WindowsNames, TakeValidUtf8BeyondAsciiAsUtf8AndAllElseInTheAnsiCodePage) {
  struct Case {
    const char* bytes;
    bool utf8;
  } cases[] = {
      {"M\xc3\xa4rz.txt", true},                                       // Notepad's UTF-8
      {"\xe3\x83\x9d\xe3\x82\xa4\xe3\x83\xb3\xe3\x83\x88.txt", true},  // katakana
      {"\xf0\x9f\x93\x88.txt", true},                                  // beyond U+FFFF
      {"M\xe4rz.txt", false},                                          // ANSI 1252
      {"\x83\x7c\x83\x43\x83\x93\x83\x67.txt", false},                 // the same in code page 932
      {"out.txt", false},                                              // ASCII: the same in both
      {"", false},
      {"\xc3", false},              // cut short
      {"\xc0\xa4.txt", false},      // overlong
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80.txt", false},  // a surrogate
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xf5\x80\x80\x80", false},  // no lead byte
      {"a\x80z", false},            // a lone continuation byte
      {"\xef\xbb\xbf"
       "out.txt",
       true},  // a byte-order mark is a character like any other
  };
  for (const Case& c : cases) EXPECT_EQ(names::IsUtf8Name(c.bytes), c.utf8) << c.bytes;
}

TEST(WindowsNames, WriteANameInTheAnsiCodePageOnlyWhereThoseBytesAreNoUtf8) {
  EXPECT_EQ(names::NameBytes("M\xe4rz.txt", "M\xc3\xa4rz.txt"), "M\xe4rz.txt");
  EXPECT_EQ(names::NameBytes("", "\xe6\x97\xa5.txt"), "\xe6\x97\xa5.txt");  // not in the page
  // The ANSI form of "\xc3\x83\xc2\xa4" reads as UTF-8 ("\xc3\xa4"): UTF-8 it is.
  EXPECT_EQ(names::NameBytes("\xc3\xa4", "\xc3\x83\xc2\xa4"), "\xc3\x83\xc2\xa4");
  EXPECT_EQ(names::NameBytes("out.txt", "out.txt"), "out.txt");
}

TEST(WindowsNames, FindForbiddenCharactersAmongCharactersNotBytes) {
  struct Case {
    std::wstring name;
    bool forbidden;
  } cases[] = {
      // U+30DD, whose code page 932 form ends in the byte of '|'; U+56DB and
      // U+5104 likewise in code pages 936 and 950.
      {L"\u30dd\u30a4\u30f3\u30c8.txt", false},
      {L"\u56db.txt", false},
      {L"\u5104.txt", false},
      {L"M\u00e4rz.txt", false},
      {L"C:\\data\\out.txt", false},
      {L"c:out.txt", false},
      {L"a|b", true},
      {L"a?b", true},
      {L"a*b", true},
      {L"a<b", true},
      {L"a>b", true},
      {L"a\"b", true},
      {L"\\\\?\\C:\\out.txt", true},
      {L"out:txt", true},
      {L"Morvela_2009_data.xls:hidden", true},
      {L"C:out.txt:x", true},
      {L"1:out.txt", true},
      {L"Z::out.txt", true},  // a second colon right after the drive
      {L"C::", true},
      {L"C:", false},
      {L":", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names::HasForbiddenCharacter(c.name), c.forbidden) << c.name.size();
  }
}

// The decisions on the full paths that GetFullPathNameW gives, as each
// Windows version gives them: Windows 10 turns "aux.txt" and
// "C:\data\nul.txt" into devices, Windows 11 only the bare device names.
TEST(WindowsNames, DecideByTheFullPathWhatANameIs) {
  struct Case {
    std::wstring fullPath;
    bool device;
    std::wstring longForm;
  } cases[] = {
      {L"\\\\.\\NUL", true, L"\\\\.\\NUL"},
      {L"\\\\.\\CON", true, L"\\\\.\\CON"},
      {L"\\\\.\\COM1", true, L"\\\\.\\COM1"},
      {L"\\\\.\\aux", true, L"\\\\.\\aux"},                        // aux.txt before Windows 11
      {L"C:\\data\\aux.txt", false, L"\\\\?\\C:\\data\\aux.txt"},  // on Windows 11
      {L"\\\\.\\pipe\\x", true, L"\\\\.\\pipe\\x"},
      {L"//./nul", true, L"//./nul"},
      {L"\\\\.", true, L"\\\\."},
      {L"C:\\data\\out.txt", false, L"\\\\?\\C:\\data\\out.txt"},
      {L"Z:\\m\u00e4rz.txt", false, L"\\\\?\\Z:\\m\u00e4rz.txt"},
      {L"\\\\server\\share\\station\\out.txt", false,
       L"\\\\?\\UNC\\server\\share\\station\\out.txt"},
      {L"\\\\?\\C:\\out.txt", false, L"\\\\?\\C:\\out.txt"},
      {L"\\\\..\\x", false, L"\\\\?\\UNC\\..\\x"},  // a server named "..", no device
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names::IsDevicePath(c.fullPath), c.device) << c.fullPath.size();
    EXPECT_EQ(names::LongForm(c.fullPath), c.longForm) << c.fullPath.size();
  }
}

// A report names the full path from 260 characters on, where with its
// closing null it no longer fits MAX_PATH, and never a device's.
TEST(WindowsNames, TellAFullPathLongFromTwoHundredAndSixtyCharactersOn) {
  const std::wstring folder = L"C:\\data\\";
  struct Case {
    std::wstring fullPath;
    bool isLong;
  } cases[] = {
      {folder + std::wstring(259 - folder.size(), L'n'), false},
      {folder + std::wstring(260 - folder.size(), L'n'), true},
      {folder + std::wstring(1000, L'n'), true},
      {L"C:\\out.txt", false},
      {L"\\\\.\\pipe\\" + std::wstring(300, L'p'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names::IsLongFullPath(c.fullPath), c.isLong) << c.fullPath.size();
  }
}

// Where a report says a name was taken: the full path of its base, as
// GetFullPathNameW gives it (with or without a closing backslash).
TEST(WindowsNames, NameTheFolderADriveRelativeNameIsTakenIn) {
  struct Case {
    std::wstring name;
    std::wstring base;
    std::wstring baseFullPath;  // what Windows makes of the base
    std::wstring folder;
  } cases[] = {
      {L"out.txt", L".", L"D:\\work", L"D:\\work"},
      {L"res\\out.txt", L".", L"D:\\work\\", L"D:\\work"},
      {L"..\\out.txt", L".", L"\\\\server\\share\\station", L"\\\\server\\share\\station"},
      {L"C:out.txt", L"C:", L"C:\\Users\\me\\", L"C:\\Users\\me"},  // drive C's own folder
      {L"c:res/out.txt", L"c:", L"c:\\", L"c:\\"},
      {L"\\out.txt", L"\\", L"D:\\", L"D:\\"},  // the current drive's root
      {L"/out.txt", L"\\", L"D:\\", L"D:\\"},
      {L"C:\\out.txt", L"", L"", L""},
      {L"C:/out.txt", L"", L"", L""},
      {L"\\\\server\\share\\out.txt", L"", L"", L""},
      {L"\\\\.\\NUL", L"", L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names::BaseOf(c.name), c.base) << c.name.size();
    if (!c.base.empty()) {
      EXPECT_EQ(names::FolderOfBase(c.baseFullPath), c.folder);
    }
  }
}

// What a full path that GetFullPathNameW gives names: the folder a new file
// is created in, and the last part as the file gets it, without the closing
// dots and blanks that Windows drops (which not every emulation drops).
TEST(WindowsNames, SplitAFullPathAsWindowsCreatesTheFile) {
  struct Case {
    std::wstring fullPath;
    std::wstring folder;
    std::wstring finalPart;
  } cases[] = {
      {L"D:\\work\\out.txt", L"D:\\work", L"out.txt"},
      {L"D:\\work\\Morvela_2011_data.xls.", L"D:\\work", L"Morvela_2011_data.xls"},
      {L"D:\\work\\Morvela_2011_data.xls .", L"D:\\work", L"Morvela_2011_data.xls"},
      {L"D:\\work\\out.txt. . ", L"D:\\work", L"out.txt"},
      {L"Q:\\out.txt", L"Q:\\", L"out.txt"},  // "Q:out.txt" on a drive without a folder of its own
      {L"Q:\\sub\\out.txt", L"Q:\\sub", L"out.txt"},
      {L"\\\\server\\share\\station\\out.txt", L"\\\\server\\share\\station", L"out.txt"},
      {L"\\\\?\\C:\\out.txt", L"\\\\?\\C:\\", L"out.txt"},
      {L"C:/data/out.txt", L"C:/data", L"out.txt"},
      {L"D:\\work\\", L"D:\\work", L""},
      {L"D:\\work\\...", L"D:\\work", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names::FolderOfFullPath(c.fullPath), c.folder) << c.fullPath.size();
    EXPECT_EQ(names::FinalPartOfFullPath(c.fullPath), c.finalPart) << c.fullPath.size();
  }
}

// The part of a name as written whose closing dot or blank Windows drops.
TEST(WindowsNames, FindThePartWhoseClosingDotOrBlankWindowsDrops) {
  struct Case {
    std::wstring name;
    std::wstring part;
  } cases[] = {
      {L"out.txt", L""},
      {L"out.txt.", L"out.txt."},
      {L"Morvela_2011_data.xls .", L"Morvela_2011_data.xls ."},
      {L"res.\\out.txt", L"res."},
      {L"res \\out.txt", L"res "},
      {L"a/res./out.txt", L"res."},
      {L".\\out.txt", L""},
      {L"..\\res\\out.txt", L""},
      {L"C:out.txt", L""},
      {L"C:\\data\\out.txt", L""},
      {L"my data\\out.txt", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(names::PartWindowsChanges(c.name), c.part) << c.name.size();
}

TEST(WindowsNames, ForbidTheCharactersOneToThirtyOne) {
  for (wchar_t c = 1; c < 32; ++c) {
    EXPECT_TRUE(names::HasForbiddenCharacter(std::wstring(L"out") + c + L".txt"))
        << static_cast<int>(c);
  }
  EXPECT_FALSE(names::HasForbiddenCharacter(L"out .txt"));
}
