// What the check notes of a line's cells while the line reader keeps only
// the cells a run keeps: the count of its cells and, of its first cells,
// their first bytes, their size and what tells one from another, taken from
// the part the reader returns and the bytes it hands over past it
// (LineRest). Memory stays bounded by the notes, whatever the line holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textio/line_reader.h"

// One cell as noted.
struct CellNote {
  std::string start;         // its first bytes, as many as the notes keep
  std::uint64_t size = 0;    // all its bytes
  std::uint64_t digest = 0;  // of all its bytes (FNV-1a), where the notes keep digests
  char last = 0;             // its last byte, where it has one

  bool Cut() const { return start.size() < size; }
  // The same bytes, as far as the notes can tell.
  bool operator==(const CellNote& other) const {
    return size == other.size && digest == other.digest && start == other.start;
  }
};

class LineCells final : public LineRest {
 public:
  // Notes of cells 1 to `cells`, each kept to its first `startBytes`;
  // `digests` for a digest of every noted cell.
  LineCells(std::size_t cells, std::size_t startBytes, bool digests);

  // Before a line is read keeping `kept` cells (LineReader::ReadLine with
  // this as its rest); `skip` bytes at the line's start are not part of its
  // first cell's note (a byte-order mark).
  void Begin(std::size_t kept, std::size_t skip = 0) {
    kept_ = kept;
    skip_ = skip;
    tabs_ = 0;
    bytes_ = 0;
    restTaken_ = false;
    // With a kept part, the bytes past it begin at the TAB that ends its
    // last cell, which the kept part holds.
    restCell_ = kept == 0 ? 1 : kept;
    restNoting_ = kept == 0 && !notes_.empty();
  }
  // The bytes past the kept part, as the reader hands them over.
  void Take(std::string_view bytes) override;
  // After it: the part it returned.
  void TakeKept(std::string_view kept);
  // Whether the reader handed over bytes past the part it returned; where
  // not, that part is the whole line.
  bool RestTaken() const { return restTaken_; }

  // Bytes of the line.
  std::uint64_t Bytes() const { return bytes_; }
  // Cells of the line: one more than its TABs.
  std::uint64_t Cells() const { return tabs_ + 1; }
  // Cells noted: the first ones, up to the notes' count.
  std::size_t Noted() const;
  const CellNote& operator[](std::size_t index) const { return notes_[index]; }

 private:
  // Walks `bytes` on from cell `cell` (from 1): its bytes go to the note of
  // that cell where `noting`, and each TAB starts the next.
  void Walk(std::string_view bytes, std::size_t& cell, bool& noting);
  void Start(std::size_t cell);
  void Add(std::size_t cell, const char* from, std::size_t size);

  std::vector<CellNote> notes_;
  std::size_t startBytes_;
  bool digests_;
  std::size_t kept_ = 0;
  std::size_t skip_ = 0;
  std::uint64_t tabs_ = 0;
  std::uint64_t bytes_ = 0;
  bool restTaken_ = false;
  // Where the walk of the bytes past the kept part stands.
  std::size_t restCell_ = 0;
  bool restNoting_ = false;
};
