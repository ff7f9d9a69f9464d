#include "textio/line_writer.h"

#include <cstring>

#include "textio/io_error.h"

void LineWriter::Create(const std::string& name, CallSite caller) {
  name_ = name;
  used_ = 0;
  failed_ = false;
  written_ = 0;
  file_.reset();
  int number = files_.CreateNew(name, file_);
  if (number != 0) RaiseIoFailure(number, "creating " + LocatedName(files_, name), caller);
}

void LineWriter::WriteLong(std::string_view text, CallSite caller) {
  // Fill the room, write out what is due, and go on; each round leaves at
  // most one block behind.
  while (text.size() > room_.size() - used_) {
    std::size_t part = room_.size() - used_;
    Store(text.substr(0, part));
    text.remove_prefix(part);
    WriteDueBlocks(caller);
  }
  if (!text.empty()) Store(text);
}

void LineWriter::WriteDueBlocks(CallSite caller) {
  if (used_ <= kBlockSize) return;
  // The current block holds 1 to 256 bytes: a full block becomes due only
  // when a byte more is stored.
  std::size_t due = (used_ - 1) / kBlockSize * kBlockSize;
  for (std::size_t at = 0; at < due; at += kBlockSize) {
    WriteBlock(room_.data() + at, kBlockSize, caller);
  }
  std::memmove(room_.data(), room_.data() + due, used_ - due);
  used_ -= due;
}

void LineWriter::WriteBlock(const char* bytes, std::size_t size, CallSite caller) {
  if (failed_) return;
  if (file_->Write(bytes, size) != 0) {
    failed_ = true;
    RaiseIoFailure(kDiskFull, "writing " + LocatedName(files_, name_), caller);
  }
  written_ += size;
}

void LineWriter::Close(CallSite caller) {
  WriteDueBlocks(caller);
  if (used_ > 0) WriteBlock(room_.data(), used_, caller);
  used_ = 0;
  // Checked after the last write and before the close, while the file is
  // still held: a file removed meanwhile would take everything with it; one
  // shortened meanwhile lost what it held then, and as every write goes to
  // its end, it ends short of the bytes written; one that another program
  // wrote to or extended meanwhile holds bytes of its among the run's.
  if (!file_->HasName()) {
    failed_ = true;
    RaiseIoFailure(
        kFileNotFound,
        "closing " + LocatedName(files_, name_) + ": it was removed while it was written", caller);
  }
  if (std::optional<std::uint64_t> size = file_->Size(); size && *size != written_) {
    failed_ = true;
    RaiseIoFailure(
        kDiskFull,
        "closing " + LocatedName(files_, name_) +
            (*size < written_ ? ": it was shortened while it was written"
                              : ": it was changed by another program while it was written"),
        caller);
  }
  int number = file_->Close();
  file_.reset();
  if (number != 0) RaiseIoFailure(kDiskFull, "closing " + LocatedName(files_, name_), caller);
}
