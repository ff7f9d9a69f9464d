/*
 * Holds a control file's text with the offsets of its control lines, and writes new values into it
 * while copying the other bytes. The constructor mends the encoding first, then reads the text as
 * a run would and records each line's place; the offsets refer to the mended text, not to the
 * original bytes. WithValues copies that text piece by piece around the replaced values and puts
 * missing lines in where a run stops reading. Labels and the marker line for additions are cut out
 * of the example control file.
 */
#include "form/control_document.h"

#include <cstdint>
#include <vector>

#include "control/control_template.h"
#include "form/served_files.h"
#include "textio/line_reader.h"

namespace {

// One line of a text, by its offsets.
struct LineOffsets {
  std::size_t begin = 0;
  std::size_t valueBegin = 0;
  std::size_t end = 0;   // its line end, or the end of the text
  std::size_t next = 0;  // past its line end
  bool marker = false;
};

// Every line of `text` as the program's line reader splits it, and the
// offset at which it stops reading (a byte 26, or the end).
std::vector<LineOffsets> LinesOf(const std::string& text, std::size_t& readableEnd) {
  // The text is served as a file under the control file's name, so offsets come from the same
  // reader that a run uses.
  const std::string name(kControlFileName);
  ServedFiles files(name, text);
  LineReader reader(files);
  reader.Open(name);
  std::vector<LineOffsets> lines;
  // The body runs once before the end is tested, so an empty text still gives one line and the
  // result is never empty.
  do {
    LineOffsets line;
    line.begin = static_cast<std::size_t>(reader.Position());
    std::string_view read = reader.ReadLine();
    line.end = line.begin + read.size();
    // The value is a view into the line just read, so the distance between the two pointers is its
    // offset in the line.
    line.valueBegin =
        line.begin + static_cast<std::size_t>(ControlValue(read).data() - read.data());
    line.marker = IsMarkerLine(read);
    line.next = static_cast<std::size_t>(reader.Position());
    lines.push_back(line);
  } while (!reader.AtEnd());
  readableEnd = static_cast<std::size_t>(reader.Position());
  reader.Close();
  return lines;
}

ControlReading ReadThrough(const std::string& text) {
  ServedFiles files(std::string(kControlFileName), text);
  return ReadControlFileThrough(files);
}

// The example's marker line and its six labels with their colons, as its
// lines begin.
struct ExampleLines {
  std::string marker;
  std::array<std::string, kControlLineCount> labels;
};

// Built on the first call and shared afterwards.
const ExampleLines& Example() {
  static const ExampleLines example = [] {
    ExampleLines lines;
    const std::string bytes = ExampleControlFileBytes();
    std::size_t end = 0;
    std::vector<LineOffsets> offsets = LinesOf(bytes, end);
    // The search and the indexes after it rely on the example holding a marker line with its
    // control lines right behind it.
    std::size_t marker = 0;
    while (!offsets[marker].marker) ++marker;
    const LineOffsets& line = offsets[marker];
    lines.marker = bytes.substr(line.begin, line.end - line.begin);
    for (std::size_t i = 0; i < lines.labels.size(); ++i) {
      const LineOffsets& control = offsets[marker + 1 + i];
      lines.labels[i] = bytes.substr(control.begin, control.valueBegin - control.begin);
    }
    return lines;
  }();
  return example;
}

// The blanks that stand before an old value, kept before a new one; one
// blank where there were none, or where they would push the value past what
// a run reads.
std::string BlanksBefore(std::string_view old, std::size_t valueSize) {
  // A value of blanks alone has no first other character and is kept whole. With 4 old blanks and
  // a new value of 998 bytes the sum 1002 passes the limit of 999, so one blank is written
  // instead.
  std::size_t blanks = old.find_first_not_of(' ');
  std::string kept(old.substr(0, blanks == std::string_view::npos ? old.size() : blanks));
  if (kept.empty() || kept.size() + valueSize > kMaxControlValueLength) kept = " ";
  return kept;
}

// Writes one code point as one to four bytes, six bits in each byte after the first: E4 gives C0 |
// 3 = C3 and 80 | 24 = A4, with 24 in hex.
void AppendCodePoint(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  std::string_view start = bytes.substr(0, 2);
  return start == "\xFF\xFE" || start == "\xFE\xFF" || bytes[0] == '\0' || bytes[1] == '\0';
}

std::string Utf8OfUtf16(std::string_view bytes) {
  // Without a mark, a zero first byte before a nonzero second tells big-endian order, as in 00 3D
  // for "="; otherwise little-endian is assumed. A mark overrides this guess and is removed only
  // after both comparisons.
  bool bigEndian = bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0';
  if (bytes.substr(0, 2) == "\xFE\xFF") bigEndian = true;
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") bytes.remove_prefix(2);
  auto unit = [&](std::size_t i) {
    auto byte = [&](std::size_t at) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
    };
    return bigEndian ? (byte(i) << 8) | byte(i + 1) : byte(i) | (byte(i + 1) << 8);
  };
  std::string out;
  // The division drops an odd last byte, so unit() never reads past the end.
  std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t c = unit(2 * i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
      std::uint32_t low = unit(2 * (i + 1));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex; the extra step of i skips the low
        // half.
        AppendCodePoint(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    // A surrogate that gets here has no partner.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    AppendCodePoint(out, c);
  }
  return out;
}

ControlDocument::ControlDocument(std::string bytes)
    : original_(std::move(bytes)), text_(original_) {
  ControlReading reading = ReadThrough(text_);
  // Conversion is tried only when no block was found, so a file that a run can read is not
  // converted for its zero bytes.
  if (!reading.blockFound && LooksLikeUtf16(text_)) {
    text_ = Utf8OfUtf16(original_);
    mendings_.fromUtf16 = true;
    reading = ReadThrough(text_);
  }
  // Comes after the conversion, as it looks at UTF-8 bytes. A mark in front of ordinary text hides
  // no marker line and stays.
  if (text_.starts_with("\xEF\xBB\xBF") && IsMarkerLine(std::string_view(text_).substr(3))) {
    text_.erase(0, 3);
    mendings_.byteOrderMark = true;
    reading = ReadThrough(text_);
  }
  // Must follow both mendings, since each of them moves the offsets.
  std::vector<LineOffsets> offsets = LinesOf(text_, readableEnd_);
  lineEnd_ = "\r\n";
  if (reading.blockFound) {
    const LineOffsets& marker = offsets[static_cast<std::size_t>(reading.lines[0].number - 2)];
    if (marker.next > marker.end) lineEnd_ = text_.substr(marker.end, marker.next - marker.end);
  } else {
    // Without a block all control lines count as missing, but the marker is added only if no line
    // is one.
    bool marker = false;
    for (const LineOffsets& line : offsets) marker = marker || line.marker;
    mendings_.markerAdded = !marker;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    ControlLinePlace& place = lines_[i];
    const ControlLineRead& read = reading.lines[i];
    place.present = reading.blockFound && !read.pastTheEnd;
    if (!place.present) {
      ++mendings_.linesAdded;
      continue;
    }
    const LineOffsets& line = offsets[static_cast<std::size_t>(read.number - 1)];
    place.begin = line.begin;
    place.valueBegin = line.valueBegin;
    place.end = line.end;
  }
}

std::string_view ControlDocument::WholeValue(int index) const {
  const ControlLinePlace& place = Line(index);
  if (!place.present) return {};
  // The view points into text_ and lives no longer than the document.
  return std::string_view(text_).substr(place.valueBegin, place.end - place.valueBegin);
}

std::string ControlDocument::WithValues(const ControlValues& values) const {
  bool changes = mendings_.Any();
  for (const auto& value : values) changes = changes || value.has_value();
  // Mendings count as changes, so past this point the text is written even when no value is given.
  if (!changes) return original_;
  const ExampleLines& example = Example();
  std::string out;
  // The first byte of text_ not yet copied. It only moves forward because the control lines are
  // visited in their order in the file.
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const ControlLinePlace& place = lines_[i];
    if (!place.present || !values[i]) continue;
    const std::string& value = *values[i];
    if (place.valueBegin > place.begin) {
      out.append(text_, at, place.valueBegin - at);
      out += BlanksBefore(WholeValue(static_cast<int>(i)), value.size());
    } else {
      // A line without a colon is its value as a whole, so the old line is left out and the
      // example's label takes its place.
      out.append(text_, at, place.begin - at);
      out += example.labels[i] + " ";
    }
    out += value;
    at = place.end;
  }
  // Copying stops where a run stops reading: lines added after a byte 26 would never be read.
  out.append(text_, at, readableEnd_ - at);
  if (mendings_.markerAdded || mendings_.linesAdded > 0) {
    // An unfinished last line needs its end first, or the first added line would run on from it.
    if (readableEnd_ > 0 && text_[readableEnd_ - 1] != '\n' && text_[readableEnd_ - 1] != '\r') {
      out += lineEnd_;
    }
    if (mendings_.markerAdded) out += example.marker + lineEnd_;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (lines_[i].present) continue;
      out += example.labels[i];
      if (values[i] && !values[i]->empty()) out += " " + *values[i];
      out += lineEnd_;
    }
  }
  // What follows the readable part, from a byte 26 on, goes out unchanged.
  out.append(text_, readableEnd_);
  return out;
}
