/*
 * Splits a line at its TABs while it arrives in pieces, and notes the start, size, last byte and,
 * where asked, the digest of its first cells. After Begin, Take gets the bytes past the kept part
 * and TakeKept comes last with the kept part, so a line's end may be walked before its start. Both
 * go through Walk, which adds to the same byte and TAB totals.
 */
#include "check/line_cells.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kDigestStart = 14695981039346656037ull;  // FNV-1a, 64 bits
constexpr std::uint64_t kDigestPrime = 1099511628211ull;

}  // namespace

LineCells::LineCells(std::size_t cells, std::size_t startBytes, bool digests)
    : notes_(cells), startBytes_(startBytes), digests_(digests) {
  for (CellNote& note : notes_) note.start.reserve(startBytes);
}

void LineCells::Take(std::string_view bytes) {
  if (!restTaken_) {
    restTaken_ = true;
    // With nothing kept, the first cell begins in these bytes, so its old note is cleared once,
    // before the first piece.
    if (restNoting_) Start(1);
  }
  Walk(bytes, restCell_, restNoting_);
}

void LineCells::TakeKept(std::string_view kept) {
  if (kept_ == 0 && restTaken_) return;  // the line came past an empty kept part
  std::size_t cell = 1;
  bool noting = !notes_.empty();
  if (noting) Start(1);
  Walk(kept, cell, noting);
}

std::size_t LineCells::Noted() const {
  return static_cast<std::size_t>(std::min<std::uint64_t>(Cells(), notes_.size()));
}

void LineCells::Walk(std::string_view bytes, std::size_t& cell, bool& noting) {
  bytes_ += bytes.size();
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at != end) {
    if (cell > notes_.size()) {  // past the noted cells: only their count
      tabs_ += static_cast<std::uint64_t>(std::count(at, end, '\t'));
      return;
    }
    const void* tab = std::memchr(at, '\t', static_cast<std::size_t>(end - at));
    const char* stop = tab != nullptr ? static_cast<const char*>(tab) : end;
    if (noting) Add(cell, at, static_cast<std::size_t>(stop - at));
    if (stop == end) return;
    ++tabs_;
    noting = ++cell <= notes_.size();
    // Started at the TAB, not at the next byte, so an empty last cell does not keep the note of an
    // earlier line.
    if (noting) Start(cell);
    at = stop + 1;
  }
}

void LineCells::Start(std::size_t cell) {
  CellNote& note = notes_[cell - 1];
  note.start.clear();
  note.size = 0;
  note.digest = kDigestStart;
  note.last = 0;
}

void LineCells::Add(std::size_t cell, const char* from, std::size_t size) {
  if (cell == 1 && skip_ > 0) {
    const std::size_t skipped = std::min(skip_, size);
    from += skipped;
    size -= skipped;
    skip_ -= skipped;
  }
  if (size == 0) return;
  CellNote& note = notes_[cell - 1];
  // `start` never outgrows startBytes_, so the subtraction cannot wrap. With 4 bytes kept,
  // "namexxxxA" leaves "name" and a size of 9.
  note.start.append(from, std::min(size, startBytes_ - note.start.size()));
  note.size += size;
  note.last = from[size - 1];
  if (!digests_) return;
  std::uint64_t digest = note.digest;
  for (std::size_t i = 0; i < size; ++i) {
    digest = (digest ^ static_cast<unsigned char>(from[i])) * kDigestPrime;
  }
  note.digest = digest;
}
