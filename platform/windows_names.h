// The rules by which the Windows side takes a file name, as plain functions
// of the name and of the full paths Windows made of it, so that tests can
// give them any path any Windows version gives. They call nothing of the
// system; file_win32.cpp puts them to work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::names {

// True when `bytes` are valid UTF-8 (no overlong form, no surrogate, nothing
// above U+10FFFF) and hold at least one byte of 128 or more: such a name is
// taken as UTF-8, as Notepad saves it. Any other name is taken in the ANSI
// code page, and plain ASCII means the same in both.
bool IsUtf8Name(std::string_view bytes);

// The bytes in which a name is written so that IsUtf8Name takes it as the
// characters meant: `ansi`, their form in the ANSI code page (empty where the
// page lacks one of them), unless those bytes read as UTF-8; else `utf8`.
std::string NameBytes(std::string_view ansi, std::string_view utf8);

// The length of the valid UTF-8 character that starts at byte `at` of
// `bytes` (at < bytes.size()), by the rule above, with its code point; 0
// when no valid one starts there.
std::size_t Utf8CharacterAt(std::string_view bytes, std::size_t at, std::uint32_t& codePoint);

// True when the name, as the characters it stands for, holds a character
// that Windows forbids in file names (? * < > | " and the characters 1 to
// 31), or a ':' anywhere but
// after a drive letter at its start: that would name a stream inside
// another file ("data.xls:hidden"). Checked on the characters, never on the
// bytes, whose values in code pages 932, 936 and 950 include '|' as the
// second byte of ordinary characters.
bool HasForbiddenCharacter(std::wstring_view name);

// Where the first such character stands in `name`; npos when none does.
std::size_t ForbiddenCharacterAt(std::wstring_view name);

// The part of `name` that Windows resolves against a current folder, whose
// full path is the folder a report names: "." for a relative name, "C:" for
// one relative to drive C's current folder ("C:out.txt"), "\" for one from
// the root of the current drive ("\out.txt"); empty for a full name (a
// drive and a root, a share, the \\?\ or \\.\ forms).
std::wstring BaseOf(std::wstring_view name);

// The folder a report names, from the full path of the base above: without
// a closing backslash, except for a drive's root ("C:\").
std::wstring FolderOfBase(std::wstring_view baseFullPath);

// True when a full path lies in the device namespace, \\.\ in any spelling
// of its slashes (\\.\NUL, \\.\COM1, \\.\pipe\x): Windows turned the name
// into a device by its own rules (NUL, CON, and before Windows 11 also
// aux.txt or C:\data\nul.txt), so it never names a new file.
bool IsDevicePath(std::wstring_view fullPath);

// The last part of a full path, after its last separator, without the
// closing dots and blanks that Windows drops from the last part of a name
// (GetFullPathNameW does so on Windows, though not every emulation does):
// "C:\data\out.txt. ." names "out.txt". Empty for a path that ends in a
// separator.
std::wstring FinalPartOfFullPath(std::wstring_view fullPath);

// The folder of a full path, in which a new file of that path is created:
// everything before its last part, without the separator between, except
// that a drive's root keeps its backslash ("C:\", "\\?\C:\").
std::wstring FolderOfFullPath(std::wstring_view fullPath);

// The first part of `name`, as it is written, that Windows changes when it
// names a file: a last part that ends in a dot ("out.txt."), or a folder
// part that ends in a dot or a blank ("res.\out.txt", "res \out.txt").
// The parts "." and ".." and a drive ("C:") are no such parts. Empty when
// there is none.
std::wstring PartWindowsChanges(std::wstring_view name);

// The long form of a full path, which the wide file functions take at any
// length on every Windows version: \\?\C:\... for a drive, and
// \\?\UNC\server\share\... for a share. A path already in a \\?\ or \\.\ form stays.
std::wstring LongForm(std::wstring_view fullPath);

// The longest full path, in UTF-16 characters, that Windows takes without
// the long form (MAX_PATH less the closing null). A failure on a longer path
// names the full path in its report.
inline constexpr std::size_t kShortPathLimit = 259;

// True when a full path is longer than kShortPathLimit, from 260 UTF-16
// characters on, and lies outside the device namespace: a failure on it
// names the full path and its length in its report.
bool IsLongFullPath(std::wstring_view fullPath);

}  // namespace platform::names
