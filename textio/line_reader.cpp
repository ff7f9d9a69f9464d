/*
 * Cuts a byte source into lines inside one growable buffer, whose unread bytes lie from begin_ up
 * to end_. ReadLineOf drives each read: it scans for a line end, takes the line if it is complete,
 * and otherwise drops what need not be kept, refills and scans on. A line's progress is held as
 * offsets, since a refill can move or reallocate the bytes. A source must be opened before any
 * read.
 */
#include "textio/line_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>

#include "textio/io_error.h"
#include "textio/line_end_bits.h"
#include "textio/line_end_search.h"

LineReader::LineReader(FileSystem& files, std::size_t bufferSize)
    : files_(files),
      buffer_(static_cast<char*>(std::malloc(std::max<std::size_t>(bufferSize, 2)))),
      capacity_(std::max<std::size_t>(bufferSize, 2)) {
  if (!buffer_) throw std::bad_alloc();
}

void LineReader::Open(const std::string& name, CallSite caller) {
  // Drops the previous file and resets the offsets before the new file is opened into file_.
  Open(nullptr, name);
  int number = files_.OpenForReading(name, file_);
  if (number != 0)
    RaiseIoFailure(number, "opening " + LocatedName(files_, name) + " for reading", caller);
}

void LineReader::Open(std::unique_ptr<ByteSource>&& file, const std::string& name) {
  name_ = name;
  begin_ = end_ = 0;
  ended_ = false;
  passed_ = 0;
  lastLineEnded_ = false;
  file_ = std::move(file);
}

void LineReader::Fill(CallSite caller) {
  if (begin_ > 0) {
    passed_ += begin_;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // A buffer of the largest size is never full here: its bytes are one
    // line's kept part, which ReadLine has refused as too long.
    if (capacity_ == kMaxBufferSize) RefuseKeptPart(caller);
    // From 64 KiB, doubling reaches 256 MiB; the next step is cut to 256 MiB plus 64 KiB.
    std::size_t grown = std::min(2 * capacity_, kMaxBufferSize);
    void* bytes = std::realloc(buffer_.get(), grown);
    if (bytes == nullptr) throw std::bad_alloc();
    // After a successful realloc the old pointer must be let go without a free; had it failed,
    // buffer_ would still own the block.
    buffer_.release();
    buffer_.reset(static_cast<char*>(bytes));
    capacity_ = grown;
  }
  std::size_t got = 0;
  int number = file_->Read(buffer_.get() + end_, capacity_ - end_, got);
  if (number != 0) RaiseIoFailure(number, "reading " + LocatedName(files_, name_), caller);
  // Zero bytes stand for the end of the file, so Read must not be asked for zero; the growth above
  // leaves room.
  if (got == 0) ended_ = true;
  end_ += got;
}

std::string_view LineReader::ReadLine(std::size_t cells, CallSite caller) {
  LinePart part{cells, cells == kNoCell ? 0 : kWholeLine};
  return ReadLineOf<false>(part, nullptr, caller);
}

std::string_view LineReader::ReadLine(std::size_t cells, LineRest& rest, CallSite caller) {
  LinePart part{cells, cells == kNoCell ? 0 : kWholeLine};
  return ReadLineOf<true>(part, &rest, caller);
}

void LineReader::ReadLine(std::size_t cells, SplitLine& split, CallSite caller) {
  assert(cells <= static_cast<std::size_t>(kCellsPerLine));  // the slots of CellEnds
  LinePart part{cells, cells == kNoCell ? 0 : kWholeLine, StartCellEnds(cells, split.ends)};
  split.line = ReadLineOf<false>(part, nullptr, caller);
  split.cells = FinishCellEnds(part.slots, split.line.size(), split.ends);
}

template <bool kRest>
inline std::string_view LineReader::ReadLineOf(LinePart& part, LineRest* rest, CallSite caller) {
  for (;;) {
    const std::size_t from = part.scanned;
    const std::size_t length = ScanLine(from, part.slots);
    // Taken after the scan, which lowers end_ when it meets a 26.
    const std::size_t size = end_ - begin_;
    // A CR as the last byte read may be the first half of CR LF: read on.
    if (ended_ || (length < size && (buffer_[begin_ + length] == '\n' || length + 1 < size))) {
      return TakeLine<kRest>(part, length, rest, caller);
    }
    // With "a\r" read so far, length is 1 and size 2: scanned becomes 1, and the CR is searched
    // again once more is read.
    part.scanned = length;
    CountKeptPart(part, buffer_.get() + begin_, from, length);
    // While kept is unknown, all scanned bytes count as kept, so the smaller of the two is what
    // must stay in memory.
    if (std::min(part.kept, part.scanned) > kMaxKeptLength) RefuseKeptPart(caller);
    // Must come before Fill, which could otherwise find the buffer full and grow it for bytes that
    // are not kept.
    DropPastKeptPart<kRest>(part, rest, caller);
    Fill(caller);
  }
}

inline std::size_t LineReader::ScanLine(std::size_t from, CellSlots& slots) {
  const char* line = buffer_.get() + begin_;
  const std::size_t size = end_ - begin_;
  const std::size_t length =
      slots.Wanted() ? FindLineEndAndCells(line, from, size, slots)
                     : static_cast<std::size_t>(FindLineEndByte(line + from, line + size) - line);
  // With end_ cut back to the 26, the line looks like one that stops at the end of the file, so
  // TakeLine steps over no line end.
  if (length != size && line[length] == kEndOfFileByte) {
    end_ = begin_ + length;  // nothing after a 26 is read
    ended_ = true;
  }
  return length;
}

// The count in tabs carries over between calls, so each range must start where the last one
// stopped. For "a\tbb\tc" and 2 cells, the TABs stand at 1 and 4, and kept becomes 4.
void LineReader::CountKeptPart(LinePart& part, const char* line, std::size_t from, std::size_t to) {
  if (part.kept != kWholeLine) return;
  if (part.slots.last != nullptr) {
    if (!part.slots.Wanted()) part.kept = *part.slots.last;  // the TAB of the last cell kept
    return;
  }
  if (part.cells == kWholeLine) return;
  while (part.kept == kWholeLine && from < to) {
    const void* tab = std::memchr(line + from, '\t', to - from);
    if (tab == nullptr) return;
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(tab) - line);
    if (++part.tabs == part.cells) part.kept = at;
    from = at + 1;
  }
}

template <bool kRest>
inline std::string_view LineReader::TakeLine(LinePart& part, std::size_t length,
                                             [[maybe_unused]] LineRest* rest, CallSite caller) {
  const char* line = buffer_.get() + begin_;
  const std::size_t size = end_ - begin_;
  std::size_t next = length;  // past the line end
  lastLineEnded_ = length < size;
  if (length < size) {
    next = length + 1;
    if (line[length] == '\r' && next < size && line[next] == '\n') ++next;
  }
  begin_ += next;
  std::string_view read(line, std::min(length, part.kept));
  if (read.size() > kMaxKeptLength) [[unlikely]] {
    // The view may hold more than the kept part: the TABs of its last bytes
    // were not counted.
    CountKeptPart(part, line, part.scanned, read.size());
    if (std::min(part.kept, read.size()) > kMaxKeptLength) RefuseKeptPart(caller);
  }
  if constexpr (kRest) {
    // Pieces dropped earlier were cut out of the buffer, so this last one follows on from them.
    if (read.size() < length) rest->Take({line + read.size(), length - read.size()});
  }
  return read;
}

template <bool kRest>
void LineReader::DropPastKeptPart(LinePart& part, [[maybe_unused]] LineRest* rest,
                                  CallSite caller) {
  if (part.kept >= part.scanned) return;
  // What is not yet scanned (a CR at most) moves down to the kept part.
  char* line = buffer_.get() + begin_;
  // Handed over before the memmove overwrites it. For "ab\txxxx" and 1 cell, kept is 2 and scanned
  // 7: 5 bytes go, and the scan resumes at offset 2.
  if constexpr (kRest) rest->Take({line + part.kept, part.scanned - part.kept});
  std::memmove(line + part.kept, line + part.scanned, end_ - begin_ - part.scanned);
  end_ -= part.scanned - part.kept;
  passed_ += part.scanned - part.kept;
  part.dropped += part.scanned - part.kept;
  part.scanned = part.kept;
  if (part.dropped > kMaxLineLength) {
    RaiseIoFailure(kInvalidInput, "reading a line of " + LocatedName(files_, name_), caller);
  }
}

void LineReader::RefuseKeptPart(CallSite caller) {
  RaiseIoFailure(kOutOfMemory, "keeping a line of " + LocatedName(files_, name_), caller);
}

bool LineReader::AtEnd(CallSite caller) {
  if (begin_ == end_ && !ended_) Fill(caller);
  // A 26 right after a line end may not have been scanned yet; without this test it would pass for
  // one more, empty line.
  if (begin_ < end_ && buffer_[begin_] == kEndOfFileByte) {
    end_ = begin_;  // the file ends here
    ended_ = true;
  }
  return begin_ == end_;
}

void LineReader::Close(CallSite caller) {
  int number = file_->Close();
  // Let go of before a failure is raised, so that the reader holds no file either way.
  file_.reset();
  if (number != 0) RaiseIoFailure(number, "closing " + LocatedName(files_, name_), caller);
}
