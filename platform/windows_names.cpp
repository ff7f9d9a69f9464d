/*
 * Decides from text alone how a file name is encoded, which characters it may hold, and what its
 * full path refers to. Utf8CharacterAt is the base of the encoding rules: IsUtf8Name walks a name
 * with it, and NameBytes uses that answer to pick bytes that will read back correctly. The path
 * functions take either slash as a separator and expect the kind of input their parameter states,
 * a name as written or a full path. No state is kept between calls.
 */
#include "platform/windows_names.h"

namespace platform::names {
namespace {

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool StartsWithDrive(std::wstring_view name) {
  return name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == L':';
}

}  // namespace

// On a return of 0, `codePoint` holds the lead byte or a partial value and must not be used.
std::size_t Utf8CharacterAt(std::string_view bytes, std::size_t at, std::uint32_t& codePoint) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  codePoint = lead;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  // Only the second byte has a range narrowed by the lead, so it is checked here and the loop
  // checks the later ones against 80 to BF.
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  // The mask keeps the lead's payload bits: 1F, 0F or 07 for lengths 2, 3 and 4. For E3 83 9D the
  // value goes 3, C3, 30DD.
  codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= 2 && (byte(at + i) < 0x80 || byte(at + i) > 0xBF)) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  return length;
}

bool IsUtf8Name(std::string_view bytes) {
  bool high = false;
  std::uint32_t codePoint = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = Utf8CharacterAt(bytes, at, codePoint);
    // One bad sequence rejects the whole name, even after valid characters; stopping here also
    // keeps a length of 0 from looping forever.
    if (length == 0) return false;
    high = high || length > 1;
    at += length;
  }
  return high;
}

std::string NameBytes(std::string_view ansi, std::string_view utf8) {
  return std::string(!ansi.empty() && !IsUtf8Name(ansi) ? ansi : utf8);
}

std::size_t ForbiddenCharacterAt(std::wstring_view name) {
  // The search skips a drive's own colon, so "C:out.txt:x" yields 9, while in "1:out.txt" the
  // colon at 1 counts. Later colons need no search, as the first one already ends the scan.
  const std::size_t colon = name.find(L':', StartsWithDrive(name) ? 2 : 0);
  for (std::size_t at = 0; at < name.size(); ++at) {
    const wchar_t c = name[at];
    if ((c >= 1 && c <= 31) || std::wstring_view(L"?*<>|\"").find(c) != std::wstring_view::npos ||
        at == colon) {
      return at;
    }
  }
  return std::wstring_view::npos;
}

bool HasForbiddenCharacter(std::wstring_view name) {
  return ForbiddenCharacterAt(name) != std::wstring_view::npos;
}

std::wstring BaseOf(std::wstring_view name) {
  if (StartsWithDrive(name)) {
    if (name.size() >= 3 && IsSlash(name[2])) return L"";
    return std::wstring(name.substr(0, 2));
  }
  // Two slashes must be tested before one, or a share would be taken as a name from the current
  // drive's root.
  if (name.size() >= 2 && IsSlash(name[0]) && IsSlash(name[1]))
    return L"";  // a share, or a \\?\ or \\.\ form
  if (!name.empty() && IsSlash(name[0])) return L"\\";
  return L".";
}

std::wstring FolderOfBase(std::wstring_view baseFullPath) {
  std::wstring folder(baseFullPath);
  bool driveRoot = folder.size() == 3 && StartsWithDrive(folder);
  if (!driveRoot && folder.size() > 1 && IsSlash(folder.back())) folder.pop_back();
  return folder;
}

bool IsDevicePath(std::wstring_view fullPath) {
  return fullPath.size() >= 3 && IsSlash(fullPath[0]) && IsSlash(fullPath[1]) &&
         fullPath[2] == L'.' && (fullPath.size() == 3 || IsSlash(fullPath[3]));
}

bool IsLongFullPath(std::wstring_view fullPath) {
  return fullPath.size() > kShortPathLimit && !IsDevicePath(fullPath);
}

std::wstring FinalPartOfFullPath(std::wstring_view fullPath) {
  std::size_t slash = fullPath.find_last_of(L"\\/");
  std::wstring_view final =
      slash == std::wstring_view::npos ? fullPath : fullPath.substr(slash + 1);
  // A part of nothing but dots and blanks, such as "...", gives npos here and so an empty result.
  std::size_t kept = final.find_last_not_of(L". ");
  return std::wstring(final.substr(0, kept == std::wstring_view::npos ? 0 : kept + 1));
}

std::wstring FolderOfFullPath(std::wstring_view fullPath) {
  std::size_t slash = fullPath.find_last_of(L"\\/");
  if (slash == std::wstring_view::npos) return L"";
  std::wstring folder(fullPath.substr(0, slash));
  // Without the backslash, "C:" would mean the drive's current folder instead of its root.
  if (!folder.empty() && folder.back() == L':') folder += L'\\';  // a drive's root
  return folder;
}

std::wstring PartWindowsChanges(std::wstring_view name) {
  if (StartsWithDrive(name)) name.remove_prefix(2);
  while (!name.empty()) {
    std::size_t slash = 0;
    while (slash < name.size() && !IsSlash(name[slash])) ++slash;
    std::wstring_view part = name.substr(0, slash);
    bool last = slash == name.size();
    // A blank closing the last part is not reported, so "out.txt " gives an empty result, whereas
    // "res \out.txt" gives "res ".
    if (part != L"." && part != L".." && !part.empty() &&
        (part.back() == L'.' || (!last && part.back() == L' '))) {
      return std::wstring(part);
    }
    name.remove_prefix(last ? slash : slash + 1);
  }
  return L"";
}

std::wstring LongForm(std::wstring_view fullPath) {
  bool twoSlashes = fullPath.size() >= 2 && IsSlash(fullPath[0]) && IsSlash(fullPath[1]);
  if (twoSlashes && fullPath.size() >= 3 && (fullPath[2] == L'?' || fullPath[2] == L'.') &&
      (fullPath.size() == 3 || IsSlash(fullPath[3]))) {
    return std::wstring(fullPath);  // already a \\?\ or a \\.\ form
  }
  // The share's two leading slashes are replaced by the prefix: "\\server\share\x" becomes
  // "\\?\UNC\server\share\x".
  if (twoSlashes) return L"\\\\?\\UNC\\" + std::wstring(fullPath.substr(2));
  // Windows does not resolve "." or ".." or convert '/' behind this prefix, so the input must
  // already be a full path from GetFullPathNameW.
  return L"\\\\?\\" + std::wstring(fullPath);
}

}  // namespace platform::names
