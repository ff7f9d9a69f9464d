// Writing a text file in 256-byte blocks. When more bytes are to be stored
// than the current block holds, that block is full and due: it is written out
// as one 256-byte block; the rest is written when the file is closed. Lines
// end with CR LF. Every failure of the system raises an IoFailure for the
// caller's location.
//
// Due blocks are gathered and written out together, each with its own write,
// when the gathering room is full, when the file is closed, and before every
// operation on another file made through OutputFirst (output_first.h), which
// also writes them when the walk ends early. The system so sees exactly the
// writes, in the same order, of a writer that writes each block the moment it
// is due, and a run that stops leaves every block that was due. Converting a
// run of lines and then writing their blocks keeps the caches warm for both:
// writing each block the moment it is due instead (a room of two blocks)
// takes 1.045 and 1.039 times as long at 40 and 333 columns (bench/run.sh
// --ab, medians of 40 pinned pairs of whole runs).
//
// Every failure to write or close the file is number 101, whatever the
// system said. After a failure nothing more is written. Destroying a writer
// that was not closed releases the file without writing anything more: a run
// that ends early leaves only the blocks written so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textio/call_site.h"
#include "textio/files.h"

class LineWriter {
 public:
  static constexpr std::size_t kBlockSize = 256;
  // Room for the due blocks and the current one.
  static constexpr std::size_t kGatherSize = 256 * kBlockSize;

  explicit LineWriter(FileSystem& files) : files_(files) {}

  // Creates a new file; an existing name is never replaced.
  void Create(const std::string& name, CallSite caller = CallSite::Here());

  void Write(std::string_view text, CallSite caller = CallSite::Here()) {
    if (text.size() <= room_.size() - used_) {  // the usual case: it fits
      if (!text.empty()) Store(text);
      return;
    }
    WriteLong(text, caller);
  }

  // `text` followed by CR LF.
  void WriteLine(std::string_view text, CallSite caller = CallSite::Here()) {
    if (text.size() + 2 <= room_.size() - used_) {  // the usual case: it fits
      if (!text.empty()) Store(text);
      room_[used_] = '\r';
      room_[used_ + 1] = '\n';
      used_ += 2;
      return;
    }
    Write(text, caller);
    Write("\r\n", caller);
  }

  // Room for `size` bytes after what is stored, for a caller that puts a
  // text's bytes there itself and then stores them with Stored; or nullptr
  // when less room is left, and the caller writes through Write instead.
  char* Room(std::size_t size) {
    return size <= room_.size() - used_ ? room_.data() + used_ : nullptr;
  }
  // Stores the bytes put at Room() up to `end`, as Write would.
  void Stored(const char* end) { used_ = static_cast<std::size_t>(end - room_.data()); }

  // Writes what the buffer holds and closes the file. A file that another
  // program removed while it was written is number 2 ("File not found"),
  // told before the close; one whose size is not the bytes written, as
  // another program shortened it (blocks written did not all reach it) or
  // wrote to it or extended it (its bytes stand among the run's), is number
  // 101. A rewrite in place that keeps the size is not seen.
  void Close(CallSite caller = CallSite::Here());

 private:
  // The order of the writes is kept by OutputFirst, the one caller of
  // WriteDueBlocks besides the writer itself.
  friend class OutputFirst;

  // Writes out every due block; the current block stays.
  void WriteDueBlocks(CallSite caller = CallSite::Here());
  void Store(std::string_view text) {
    std::memcpy(room_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  void WriteLong(std::string_view text, CallSite caller);
  void WriteBlock(const char* bytes, std::size_t size, CallSite caller);

  FileSystem& files_;
  std::unique_ptr<ByteSink> file_;
  std::string name_;
  bool failed_ = false;        // a write failed: nothing more is written
  std::uint64_t written_ = 0;  // bytes the file took
  // The due blocks, then the current block.
  std::vector<char> room_ = std::vector<char>(kGatherSize);
  std::size_t used_ = 0;
};
