#include "textio/line_writer.h"

#include <cstring>

#include "textio/io_error.h"

namespace {


}  // namespace

void LineWriter::Create(const std::string& name, CallSite caller) {
  name_ = name;
  used_ = 0;
  int number = file_.CreateNew(name);
  if (number != 0) RaiseIoFailure(number, "creating " + QuotedName(name), caller);
}

void LineWriter::WriteBlock(const char* bytes, std::size_t size,
                            CallSite caller) {
  int number = file_.Write(bytes, size);
  if (number != 0) RaiseIoFailure(number, "writing " + QuotedName(name_), caller);
}

void LineWriter::Write(std::string_view text, CallSite caller) {
  if (text.size() <= kBlockSize - used_) {  // the usual case: it fits
    if (!text.empty()) std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    return;
  }
  // Fill up the buffer and write it out, then write whole blocks straight
  // from the text; what is left waits in the buffer.
  std::size_t part = kBlockSize - used_;
  std::memcpy(buffer_ + used_, text.data(), part);
  text.remove_prefix(part);
  WriteBlock(buffer_, kBlockSize, caller);
  while (text.size() > kBlockSize) {
    WriteBlock(text.data(), kBlockSize, caller);
    text.remove_prefix(kBlockSize);
  }
  std::memcpy(buffer_, text.data(), text.size());
  used_ = text.size();
}

void LineWriter::WriteLine(std::string_view text, CallSite caller) {
  Write(text, caller);
  Write("\r\n", caller);
}

void LineWriter::Close(CallSite caller) {
  if (used_ > 0) WriteBlock(buffer_, used_, caller);
  used_ = 0;
  int number = file_.Close();
  if (number != 0) RaiseIoFailure(number, "closing " + QuotedName(name_), caller);
}
