// Writing a text file through a 256-byte buffer. When more bytes are to be
// stored than fit, the buffer is filled up and written out as one 256-byte
// block; the rest is written when the file is closed. Lines end with CR LF.
// Every failure of the system raises an IoFailure for the caller's location.
//
// Destroying a writer that was not closed releases the file without writing
// the buffer: a run that ends early leaves only the blocks written so far.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textio/call_site.h"
#include "textio/file.h"

class LineWriter {
 public:
  static constexpr std::size_t kBlockSize = 256;

  // Creates a new file; an existing name is never replaced.
  void Create(const std::string& name,
              CallSite caller = CallSite::Here());

  void Write(std::string_view text,
             CallSite caller = CallSite::Here());

  // `text` followed by CR LF.
  void WriteLine(std::string_view text,
                 CallSite caller = CallSite::Here());

  // Writes what the buffer holds and closes the file.
  void Close(CallSite caller = CallSite::Here());

 private:
  void WriteBlock(const char* bytes, std::size_t size, CallSite caller);

  platform::File file_;
  std::string name_;
  char buffer_[kBlockSize];
  std::size_t used_ = 0;
};
