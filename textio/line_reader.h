// Reading a text file line by line.
//
// A line ends at LF, at CR LF, or at a CR not followed by LF; the line end is
// not part of the line, and a line may be of any length. A byte 26 (Ctrl-Z)
// ends the file. Reading at the end of the file gives an empty line and is no
// error. Every failure of the system raises an IoFailure for the caller's
// location.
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
#include "textio/files.h"

class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;
  static constexpr std::size_t kMaxKeptLength = std::size_t{256} << 20;
  // 4 GiB is past a 32-bit size_t: line lengths are counted in 64 bits.
  static constexpr std::uint64_t kMaxLineLength = std::uint64_t{4} << 30;
  // The buffer grows no further: room for the longest kept part and a read.
  static constexpr std::size_t kMaxBufferSize = kMaxKeptLength + kDefaultBufferSize;
  // The buffer doubles up to that size, also where size_t has 32 bits.
  static_assert(kMaxBufferSize <= SIZE_MAX / 2, "the largest buffer and its doubling fit a size_t");
  // Cells of a line to keep (see ReadLine): every cell, or none at all.
  static constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);
  static constexpr std::size_t kNoCell = 0;

  explicit LineReader(FileSystem& files, std::size_t bufferSize = kDefaultBufferSize);

  void Open(const std::string& name, CallSite caller = CallSite::Here());

  // The next line, kept as far as its first `cells` cells go: its bytes
  // before its `cells`-th TAB, or all of it when it has fewer TABs. The view
  // holds at least that part and may hold more of the line. It stays valid
  // until the next call of any member of this reader.
  std::string_view ReadLine(std::size_t cells = kWholeLine, CallSite caller = CallSite::Here());

  // True when no byte remains (or the next byte is 26).
  bool AtEnd(CallSite caller = CallSite::Here());

  void Close(CallSite caller = CallSite::Here());

 private:
  struct FreeBuffer {
    void operator()(char* bytes) const { std::free(bytes); }
  };

  // Moves the unread bytes to the front, grows the buffer if it is full, and
  // reads more. Sets ended_ when the file has no more bytes.
  void Fill(CallSite caller);
  // Ends the run: a kept part longer than kMaxKeptLength (number 203).
  [[noreturn]] void RefuseKeptPart(CallSite caller);
  // Refuses `read`, a line of more than kMaxKeptLength bytes, when its kept
  // part for `cells` is too.
  void CheckKeptPart(std::string_view read, std::size_t cells, CallSite caller);
  // The first CR or LF from offset `from` on, or the end of what is read.
  // The LF found is kept for the lines up to it, so that in a file of lone
  // CRs the search for an LF does not run over the same bytes again: every
  // byte is searched at most once for each of the two.
  const char* FindLineEnd(std::size_t from);

  FileSystem& files_;
  std::unique_ptr<ByteSource> file_;
  std::string name_;
  // Grown with realloc and never cleared, so that only the bytes read take
  // memory.
  std::unique_ptr<char[], FreeBuffer> buffer_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read
  bool ended_ = false;     // nothing more will come from the file
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t lineFeed_ = kNone;      // the next LF at or after begin_, if known
  std::size_t lineFeedSearched_ = 0;  // no LF between begin_ and this offset
};
