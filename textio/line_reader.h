// Reading a text file line by line.
//
// A line ends at LF, at CR LF, or at a CR not followed by LF; the line end is
// not part of the line, and a line may be of any length. A byte 26 (Ctrl-Z)
// ends the file. Reading at the end of the file gives an empty line and is no
// error. Every failure of the system raises an IoFailure for the caller's
// location.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "textio/call_site.h"
#include "textio/file.h"

class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;

  explicit LineReader(std::size_t bufferSize = kDefaultBufferSize);

  void Open(const std::string& name,
            CallSite caller = CallSite::Here());

  // The next line. The view stays valid until the next call of any member of
  // this reader.
  std::string_view ReadLine(
      CallSite caller = CallSite::Here());

  // The next line, as ReadLine gives it, when that needs no more bytes from
  // the file: returns false, and takes nothing, when it would have to read.
  bool TakeBufferedLine(std::string_view& line);

  // True when no byte remains (or the next byte is 26).
  bool AtEnd(CallSite caller = CallSite::Here());

  void Close(CallSite caller = CallSite::Here());

 private:
  // Moves the unread bytes to the front, grows the buffer if it is full, and
  // reads more. Sets ended_ when the file has no more bytes.
  void Fill(CallSite caller);

  platform::File file_;
  std::string name_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte read
  std::size_t scanned_ = 0;  // bytes from begin_ on known to hold no line end
  bool ended_ = false;     // nothing more will come from the file
};
