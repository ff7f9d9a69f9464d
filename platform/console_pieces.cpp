/*
 * Each function measures only the first piece of a text, so a caller takes that many units off the
 * front and asks again for the rest.
 */
#include "platform/console_pieces.h"

namespace platform::console {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::size_t Utf8Piece(std::string_view text) {
  if (text.size() <= kBytePiece) return text.size();
  // text[cut] is the first byte after the piece: a character starts there.
  std::size_t cut = kBytePiece;
  while (cut > 0 && IsContinuationByte(text[cut])) --cut;
  // With continuation bytes all the way down, cut reaches 0; the full limit is returned instead,
  // so that a loop over the pieces still advances.
  return cut > 0 ? cut : kBytePiece;
}

std::size_t CodePagePiece(std::string_view text, bool (*isLeadByte)(unsigned char)) {
  if (text.size() <= kBytePiece) return text.size();
  std::size_t cut = 0;
  while (cut < kBytePiece) {
    std::size_t step = isLeadByte(static_cast<unsigned char>(text[cut])) ? 2 : 1;
    // A pair starting at byte 65535 would reach 65537, so the piece ends at 65535.
    if (cut + step > kBytePiece) break;
    cut += step;
  }
  return cut;
}

std::size_t WidePiece(std::wstring_view text) {
  if (text.size() <= kWidePiece) return text.size();
  std::size_t count = kWidePiece;
  // A high half at index 8191 has its low half at 8192, in the next piece, so both go there.
  if (IsHighSurrogate(text[count - 1])) --count;
  return count;
}

}  // namespace platform::console
