// Reading a text file line by line.
//
// A line ends at LF, at CR LF, or at a CR not followed by LF; the line end is
// not part of the line, and a line may be of any length. A byte 26 (Ctrl-Z)
// ends the file. Reading at the end of the file gives an empty line and is no
// error. Every failure of the system raises an IoFailure for the caller's
// location. Each byte of a line is searched once, for CR, LF and 26 together
// (line_end_search.h); a line read split is swept once for its TABs and its
// end together as far as its cells go (cell_ends.h).
//
// Memory is bounded by what the caller keeps of a line, not by the line: a
// caller that needs only a line's first cells asks for them, and the rest of
// the line is scanned for its end and dropped. A kept part longer than
// kMaxKeptLength (256 MiB) ends the run as out of memory (number 203), while
// one of exactly that length is read; the buffer never grows past room for
// it and one read. A line longer than kMaxLineLength, kept or not, ends it
// as invalid input (number 106), so that a file that never ends (/dev/zero)
// ends the run too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "textio/call_site.h"
#include "textio/cell_ends.h"
#include "textio/files.h"

// What a caller takes of the bytes of a line past the part that ReadLine
// keeps, which the reader otherwise drops unseen: handed over in order, in
// one or more pieces, before ReadLine returns. With a kept part of one cell
// or more, the first piece starts at the TAB that ends it; with none, at
// the line's first byte.
class LineRest {
 public:
  virtual void Take(std::string_view bytes) = 0;

 protected:
  ~LineRest() = default;
};

class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;
  static constexpr std::size_t kMaxKeptLength = std::size_t{256} << 20;
  // Past what a 32-bit size_t holds: a count of its own width.
  static constexpr std::uint64_t kMaxLineLength = std::uint64_t{4} << 30;
  // The buffer grows no further: room for the longest kept part and a read.
  static constexpr std::size_t kMaxBufferSize = kMaxKeptLength + kDefaultBufferSize;
  // The buffer doubles as it grows, within the width of any size_t.
  static_assert(kMaxBufferSize <= SIZE_MAX / 2);
  // Cells of a line to keep (see ReadLine): every cell, or none at all.
  static constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);
  static constexpr std::size_t kNoCell = 0;

  explicit LineReader(FileSystem& files, std::size_t bufferSize = kDefaultBufferSize);

  void Open(const std::string& name, CallSite caller = CallSite::Here());
  // Reads `file`, which its caller has opened already, as the file `name`:
  // its failures are reported under that name, located by the file system.
  // Taken by reference, so that the caller's frame holds no temporary of
  // it: with one, the check's scan (check/data_scan.cpp), whose hot loops
  // share that frame, took 1.08 times as long at 333 columns (paired runs).
  void Open(std::unique_ptr<ByteSource>&& file, const std::string& name);

  // The next line, kept as far as its first `cells` cells go: its bytes
  // before its `cells`-th TAB, or all of it when it has fewer TABs. The view
  // holds at least that part and may hold more of the line. It stays valid
  // until the next call of any member of this reader.
  std::string_view ReadLine(std::size_t cells = kWholeLine, CallSite caller = CallSite::Here());
  // The same, handing the bytes of the line past the view it returns to
  // `rest`: the view and the pieces together are the whole line.
  std::string_view ReadLine(std::size_t cells, LineRest& rest, CallSite caller = CallSite::Here());
  // The next line as ReadLine(cells) gives it, for `cells` up to
  // kCellsPerLine, split in the same sweep that finds its end: split.line is
  // that line, and split.cells and split.ends are what FindCellEnds
  // (cell_ends.h) gives for it and `cells`.
  void ReadLine(std::size_t cells, SplitLine& split, CallSite caller = CallSite::Here());

  // True when no byte remains (or the next byte is 26).
  bool AtEnd(CallSite caller = CallSite::Here());

  // The offset in the file of the next byte to read; at the end, the offset
  // where the file ended: its size, or that of the byte 26 that ended it.
  std::uint64_t Position() const { return passed_ + begin_; }
  // Whether the last line read ended in a line end, rather than at the end
  // of the file or at a byte 26; false before the first line.
  bool LastLineEnded() const { return lastLineEnded_; }

  void Close(CallSite caller = CallSite::Here());

 private:
  struct FreeBuffer {
    void operator()(char* bytes) const { std::free(bytes); }
  };

  // A line being read. Its offsets count from begin_, so that they stay
  // valid when Fill moves the unread bytes to the front.
  struct LinePart {
    std::size_t cells;  // cells to keep, as ReadLine was asked
    std::size_t kept;   // the kept part's length, kWholeLine until known
    // The line's split, when it is split as it is swept: its TABs up to the
    // kept part's end are recorded there, and not counted.
    CellSlots slots = {nullptr, nullptr};
    std::size_t tabs = 0;       // TABs among the bytes scanned, while kept is not known
    std::size_t scanned = 0;    // bytes that hold no CR, LF or 26
    std::uint64_t dropped = 0;  // bytes scanned and dropped past the kept part
  };

  // The line, as far as `part` keeps it; compiled with and without a rest:
  // a test of one in each step made a run take 1.014 and 1.035 times as
  // long at 40 and 333 columns (bash bench/run.sh --ab, 40 pairs).
  template <bool kRest>
  std::string_view ReadLineOf(LinePart& part, LineRest* rest, CallSite caller);

  // Moves the unread bytes to the front, grows the buffer if it is full, and
  // reads more. Sets ended_ when the file has no more bytes.
  void Fill(CallSite caller);
  // The offset of the first CR or LF of the line from offset `from` on, or
  // the end of what is read, recording the TABs on the way that the line's
  // split wants. A byte 26 found on the way ends the file there.
  std::size_t ScanLine(std::size_t from, CellSlots& slots);
  // The kept part's length: counts the TABs of the line's bytes from `from`
  // to `to` until the part is complete, or takes it from the split.
  static void CountKeptPart(LinePart& part, const char* line, std::size_t from, std::size_t to);
  // Taking a finished line that ends at `length` (a CR or LF, or the end of
  // the file): the reader moves past its end and gives at least its kept
  // part.
  template <bool kRest>
  std::string_view TakeLine(LinePart& part, std::size_t length, LineRest* rest, CallSite caller);
  // Dropping what lies past the kept part of a line that goes on past what
  // is read, so that only the kept part takes memory.
  template <bool kRest>
  void DropPastKeptPart(LinePart& part, LineRest* rest, CallSite caller);
  // Ends the run: a kept part longer than kMaxKeptLength (number 203).
  [[noreturn]] void RefuseKeptPart(CallSite caller);

  FileSystem& files_;
  std::unique_ptr<ByteSource> file_;
  std::string name_;
  // Grown with realloc and never cleared, so that only the bytes read take
  // memory.
  std::unique_ptr<char[], FreeBuffer> buffer_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;       // first unread byte
  std::size_t end_ = 0;         // one past the last byte read
  bool ended_ = false;          // nothing more will come from the file
  std::uint64_t passed_ = 0;    // bytes of the file before the buffer's front
  bool lastLineEnded_ = false;  // the last line taken had its line end
};
