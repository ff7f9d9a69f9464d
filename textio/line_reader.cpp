#include "textio/line_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "textio/io_error.h"

namespace {

constexpr char kEndOfFileByte = 26;

}  // namespace

LineReader::LineReader(FileSystem& files, std::size_t bufferSize)
    : files_(files),
      buffer_(static_cast<char*>(std::malloc(std::max<std::size_t>(bufferSize, 2)))),
      capacity_(std::max<std::size_t>(bufferSize, 2)) {
  if (!buffer_) throw std::bad_alloc();
}

void LineReader::Open(const std::string& name, CallSite caller) {
  name_ = name;
  begin_ = end_ = lineFeedSearched_ = 0;
  lineFeed_ = kNone;
  ended_ = false;
  file_.reset();
  int number = files_.OpenForReading(name, file_);
  if (number != 0)
    RaiseIoFailure(number, "opening " + LocatedName(files_, name) + " for reading", caller);
}

inline const char* LineReader::FindLineEnd(std::size_t from) {
  char* data = buffer_.get();
  if (lineFeed_ == kNone || lineFeed_ < from) {
    std::size_t start = std::max(from, lineFeedSearched_);
    const void* lf = std::memchr(data + start, '\n', end_ - start);
    lineFeed_ =
        lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : kNone;
    lineFeedSearched_ = lf != nullptr ? lineFeed_ : end_;
  }
  std::size_t limit = lineFeed_ != kNone ? lineFeed_ : end_;
  const void* cr = std::memchr(data + from, '\r', limit - from);
  return cr != nullptr ? static_cast<const char*>(cr) : data + limit;
}

void LineReader::Fill(CallSite caller) {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    lineFeed_ = lineFeed_ != kNone && lineFeed_ >= begin_ ? lineFeed_ - begin_ : kNone;
    lineFeedSearched_ -= std::min(lineFeedSearched_, begin_);
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // A buffer of the largest size is never full here: its bytes are one
    // line's kept part, which ReadLine has refused as too long.
    if (capacity_ == kMaxBufferSize) RefuseKeptPart(caller);
    std::size_t grown = std::min(2 * capacity_, kMaxBufferSize);
    void* bytes = std::realloc(buffer_.get(), grown);
    if (bytes == nullptr) throw std::bad_alloc();
    buffer_.release();
    buffer_.reset(static_cast<char*>(bytes));
    capacity_ = grown;
  }
  std::size_t got = 0;
  int number = file_->Read(buffer_.get() + end_, capacity_ - end_, got);
  if (number != 0) RaiseIoFailure(number, "reading " + LocatedName(files_, name_), caller);
  if (got == 0) {
    ended_ = true;
    return;
  }
  const char* fresh = buffer_.get() + end_;
  const void* stop = std::memchr(fresh, kEndOfFileByte, got);
  if (stop != nullptr) {
    got = static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
    ended_ = true;
  }
  end_ += got;
}

std::string_view LineReader::ReadLine(std::size_t cells, CallSite caller) {
  // Offsets from begin_, which stay valid when Fill moves the unread bytes.
  std::size_t scanned = 0;        // bytes known to hold no line end
  std::size_t counted = 0;        // bytes whose TABs are counted
  std::size_t tabs = 0;           // the TABs among them
  std::size_t kept = kWholeLine;  // length of the kept part, once it is complete
  std::uint64_t dropped = 0;      // bytes of the line scanned and dropped
  if (cells == kNoCell) kept = 0;
  for (;;) {
    char* const line = buffer_.get() + begin_;
    const std::size_t size = end_ - begin_;
    const char* lineEnd = FindLineEnd(begin_ + scanned);
    const std::size_t length = static_cast<std::size_t>(lineEnd - line);
    // A CR as the last byte read may be the first half of CR LF: read on.
    if (length < size && (*lineEnd == '\n' || length + 1 < size || ended_)) {
      std::size_t next = length + 1;
      if (*lineEnd == '\r' && next < size && line[next] == '\n') ++next;
      begin_ += next;
      std::string_view read(line, std::min(length, kept));
      if (read.size() > kMaxKeptLength) [[unlikely]]
        CheckKeptPart(read, cells, caller);
      return read;
    }
    if (ended_) {  // the last line, without a line end
      begin_ = end_;
      std::string_view read(line, std::min(size, kept));
      if (read.size() > kMaxKeptLength) [[unlikely]]
        CheckKeptPart(read, cells, caller);
      return read;
    }
    // The line goes on past what is read: see whether its kept part is
    // complete, drop what lies beyond it, and read on.
    scanned = length;
    if (cells != kWholeLine) {
      while (kept == kWholeLine && counted < scanned) {
        const void* tab = std::memchr(line + counted, '\t', scanned - counted);
        if (tab == nullptr) {
          counted = scanned;
        } else {
          std::size_t at = static_cast<std::size_t>(static_cast<const char*>(tab) - line);
          counted = at + 1;
          if (++tabs == cells) kept = at;
        }
      }
    }
    if (std::min(kept, scanned) > kMaxKeptLength) RefuseKeptPart(caller);
    if (kept != kWholeLine && scanned > kept) {
      // What is not yet scanned (a CR at most) moves down to the kept part;
      // no LF was among what is dropped.
      std::memmove(line + kept, line + scanned, size - scanned);
      end_ -= scanned - kept;
      lineFeedSearched_ = begin_ + kept;
      dropped += scanned - kept;
      scanned = kept;
      if (dropped > kMaxLineLength) {
        RaiseIoFailure(kInvalidInput, "reading a line of " + LocatedName(files_, name_), caller);
      }
    }
    Fill(caller);
  }
}

void LineReader::RefuseKeptPart(CallSite caller) {
  RaiseIoFailure(kOutOfMemory, "keeping a line of " + LocatedName(files_, name_), caller);
}

void LineReader::CheckKeptPart(std::string_view read, std::size_t cells, CallSite caller) {
  // The view may hold more than the kept part: its TABs were not all counted.
  std::size_t kept = read.size();
  for (std::size_t at = 0, tabs = 0; cells != kWholeLine && at < read.size(); ++at) {
    if (read[at] == '\t' && ++tabs == cells) {
      kept = at;
      break;
    }
  }
  if (kept > kMaxKeptLength) RefuseKeptPart(caller);
}

bool LineReader::AtEnd(CallSite caller) {
  if (begin_ == end_ && !ended_) Fill(caller);
  return begin_ == end_;
}

void LineReader::Close(CallSite caller) {
  int number = file_->Close();
  file_.reset();
  if (number != 0) RaiseIoFailure(number, "closing " + LocatedName(files_, name_), caller);
}
