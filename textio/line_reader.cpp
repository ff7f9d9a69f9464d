#include "textio/line_reader.h"

#include <cstring>

#include "textio/io_error.h"

namespace {

constexpr char kEndOfFileByte = 26;

}  // namespace

LineReader::LineReader(std::size_t bufferSize) : buffer_(bufferSize < 2 ? 2 : bufferSize) {}

void LineReader::Open(const std::string& name, CallSite caller) {
  name_ = name;
  begin_ = end_ = scanned_ = 0;
  ended_ = false;
  int number = file_.OpenForReading(name);
  if (number != 0) RaiseIoFailure(number, "opening " + QuotedName(name) + " for reading", caller);
}

void LineReader::Fill(CallSite caller) {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  std::size_t got = 0;
  int number = file_.Read(buffer_.data() + end_, buffer_.size() - end_, got);
  if (number != 0) RaiseIoFailure(number, "reading " + QuotedName(name_), caller);
  if (got == 0) {
    ended_ = true;
    return;
  }
  const char* fresh = buffer_.data() + end_;
  const void* stop = std::memchr(fresh, kEndOfFileByte, got);
  if (stop != nullptr) {
    got = static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
    ended_ = true;
  }
  end_ += got;
}

bool LineReader::TakeBufferedLine(std::string_view& line) {
  char* data = buffer_.data();
  const char* from = data + begin_ + scanned_;
  const char* to = data + end_;
  const char* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(to - from)));
  const char* limit = lf != nullptr ? lf : to;
  const char* cr = static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(limit - from)));
  const char* lineEnd = cr != nullptr ? cr : lf;
  // A CR as the last byte read may be the first half of CR LF: read on.
  bool needMore = lineEnd == nullptr || (cr != nullptr && cr + 1 == to);
  if (needMore && !ended_) {
    scanned_ = static_cast<std::size_t>((cr != nullptr ? cr : to) - data) - begin_;
    return false;
  }
  if (lineEnd == nullptr) lineEnd = to;
  line = std::string_view(data + begin_, static_cast<std::size_t>(lineEnd - (data + begin_)));
  const char* next = lineEnd;
  if (next < to) {
    if (*next == '\r' && next + 1 < to && next[1] == '\n') ++next;
    ++next;
  }
  begin_ = static_cast<std::size_t>(next - data);
  scanned_ = 0;
  return true;
}

std::string_view LineReader::ReadLine(CallSite caller) {
  std::string_view line;
  while (!TakeBufferedLine(line)) Fill(caller);
  return line;
}

bool LineReader::AtEnd(CallSite caller) {
  if (begin_ == end_ && !ended_) Fill(caller);
  return begin_ == end_;
}

void LineReader::Close(CallSite caller) {
  int number = file_.Close();
  if (number != 0) RaiseIoFailure(number, "closing " + QuotedName(name_), caller);
}
