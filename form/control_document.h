// The control file as the form edits it: its bytes, and where a run finds
// its marker line and its six control lines in them, as the program's own
// line reader and control reader tell. Writing a value replaces the bytes
// after its line's first colon; every other byte stays as it was.
//
// A file that a run cannot read as it stands is mended on the way, in as
// few bytes as that takes, and each mending is told: UTF-16 is written as
// UTF-8; a byte-order mark before the === of line 1 is dropped; missing
// control lines are added at the end of the text with the example's labels,
// after the example's marker line where the file has none.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "control/control_reader.h"

// Where one control line lies in the text.
struct ControlLinePlace {
  bool present = false;        // the text holds the line before its end
  std::size_t begin = 0;       // its first byte
  std::size_t valueBegin = 0;  // after its first colon; `begin` when it has none
  std::size_t end = 0;         // its line end, or the end of the text
};

// What writing the document mends.
struct Mendings {
  bool fromUtf16 = false;      // the file is UTF-16; it is written as UTF-8
  bool byteOrderMark = false;  // a byte-order mark before the === of line 1 goes
  bool markerAdded = false;    // the file has no === line; the example's is added
  int linesAdded = 0;          // control lines added at the end, with the example's labels
  bool Any() const { return fromUtf16 || byteOrderMark || markerAdded || linesAdded > 0; }
};

// New values of the six control lines, in their order; nothing keeps a
// line's value as it is.
using ControlValues = std::array<std::optional<std::string>, kControlLineCount>;

class ControlDocument {
 public:
  explicit ControlDocument(std::string bytes);

  // The bytes as they are in the file.
  const std::string& original() const { return original_; }
  // Where a run finds control line `index` in the text that is written.
  const ControlLinePlace& Line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  // The whole text after the line's first colon (or the whole line), also
  // past the 999 bytes that a run reads; empty for a missing line.
  std::string_view WholeValue(int index) const;
  // What every write of this document mends.
  const Mendings& mendings() const { return mendings_; }

  // The bytes that hold `values`: each new value after its line's label,
  // its colon and the blanks that stood there (one blank where none did),
  // or after the example's label in a line without a colon; a missing line
  // is added with the example's label. The original bytes when nothing
  // changes.
  std::string WithValues(const ControlValues& values) const;

 private:
  std::string original_;
  std::string text_;             // as read: UTF-8 for UTF-16, without a mark that hides the ===
  std::size_t readableEnd_ = 0;  // where a run stops reading: the end, or a byte 26
  std::string lineEnd_;          // the line end of added lines
  std::array<ControlLinePlace, kControlLineCount> lines_;
  Mendings mendings_;
};

// The UTF-8 of UTF-16 bytes, of the order a mark at their start tells (FF FE
// or FE FF, which is dropped), or of little-endian order without one; a
// lone surrogate becomes U+FFFD and an odd last byte is dropped.
std::string Utf8OfUtf16(std::string_view bytes);

// True when the bytes look like UTF-16: a mark FF FE or FE FF, or a byte 0
// as the second or the first of their first two bytes.
bool LooksLikeUtf16(std::string_view bytes);
