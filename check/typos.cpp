/*
 * Recognises control texts that are valid for the reader but probably not what was meant, and
 * words a warning with a cure for each. The checks are independent, keep no state between calls
 * and return nothing when there is no complaint. Those for the delimiter and the missing code both
 * rest on FrameOf, which judges the first and last byte of a value. Within a check the first match
 * decides, so the order of its tests is part of its meaning.
 */
#include "check/typos.h"

#include <algorithm>
#include <vector>

#include "check/character_name.h"
#include "check/wording.h"
#include "control/control_template.h"
#include "platform/name_parts.h"
#include "textio/data_layout.h"
#include "textio/text.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The final part of a name as the file created under it is named.
std::string FinalPart(std::string_view name) { return platform::FinalPartOf(std::string(name)); }

const char* const kForeignSeparators = platform::ForeignSeparators();

}  // namespace

NearMarker NearMarkerOf(std::string_view line) {
  if (IsMarkerLine(line)) return NearMarker::kNone;
  // The three bytes are the UTF-8 byte-order mark. It is not a blank, so the steps below would not
  // skip it.
  if (line.substr(0, 3) == "\xEF\xBB\xBF" && IsMarkerLine(line.substr(3))) {
    return NearMarker::kByteOrderMark;
  }
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t start = 0;
  while (start < line.size() && blank(line[start])) ++start;
  const std::string_view rest = line.substr(start);
  if (start > 0 && IsMarkerLine(rest)) return NearMarker::kBlanksBefore;
  std::string squeezed;
  // Squeezing a short start of the line is enough to find three = with blanks between them, as in
  // "= = =", however long the line is.
  for (char c : rest.substr(0, 16)) {
    if (!blank(c)) squeezed += c;
  }
  if (IsMarkerLine(squeezed)) return NearMarker::kBlanksBetween;
  // Any three = in a row or with few blanks between them were caught above, so what is left here
  // has two and then something else.
  if (rest.substr(0, 2) == "==") return NearMarker::kTwo;
  return NearMarker::kNone;
}

const char* ControlLineRole(int index) {
  static const char* const kRoles[] = {"the first day", "the last day",     "the column list",
                                       "the delimiter", "the missing code", "the output name"};
  // The index is not checked: it must be 0 to 5, and the texts must stay in the order of the
  // control lines.
  return kRoles[index];
}

std::string ByteName(char byte) {
  // As a plain char a byte beyond ASCII may be negative, which would spoil both the number shown
  // and the range test below.
  auto code = static_cast<unsigned char>(byte);
  std::string number = " (byte " + std::to_string(code) + ")";
  if (byte == '\t') return "TAB" + number;
  if (byte == ' ') return "a space" + number;
  if (IsLetter(byte)) return "the letter " + std::string(1, byte) + number;
  if (IsDecimalDigit(byte)) return "the digit " + std::string(1, byte) + number;
  // TAB is also below 32, so it has to be named before this test. The name given here comes
  // without the number added to it.
  if (code < 32 || code >= 127) return CharacterAt(std::string_view(&byte, 1), 0).name;
  return Quoted(std::string(1, byte)) + number;
}

std::optional<std::string> InvisibleCharacterWarning(int index, std::string_view value,
                                                     const ExtractionSettings& settings) {
  std::vector<Character> invisible = UnusualCharacters(value, true);
  if (invisible.empty()) return std::nullopt;
  const std::string plain = PlainText(value, false);
  std::string text = std::string(ControlLineRole(index)) + " " + Quoted(value) + " holds " +
                     CharactersSaid(invisible) + ": ";
  switch (index) {
    case kDelimiterLine:
      // The value without its invisible characters is a usable cure only if it still has three
      // bytes, a delimiter in its frame; otherwise (;) is proposed.
      return text + "a run takes its middle byte, " + ByteName(settings.delimiter) +
             ", as the delimiter. Write " + (plain.size() == 3 ? Outside(plain) : "(;)") + ".";
    case kMissingCodeLine:
      return text + "a run writes " + Quoted(settings.missingCode) + " (" +
             Plural(settings.missingCode.size(), "byte", "bytes") +
             ") for each cell -99, those bytes too. Write " + Outside(plain) + ".";
    // Every other index ends here and is worded as an output name, so callers should ask only
    // about the delimiter, the missing code and the output name.
    default:
      return text + "a run creates a file whose name holds it. Write " + Outside(plain) + ".";
  }
}

FrameState FrameOf(std::string_view framed) {
  // One byte or none has no two ends to compare.
  if (framed.size() < 2) return FrameState::kGood;
  const char open = framed.front();
  const char close = framed.back();
  // "999", "x;x", "-;-" and "NAN" lose their ends to the frame, too.
  auto partOfValue = [](char c) { return IsLetter(c) || IsDecimalDigit(c) || c == '-'; };
  // Must come before the test for equal ends, or "x;x" and "999" would pass as framed by their own
  // letters and digits.
  if (partOfValue(open) || partOfValue(close)) return FrameState::kLost;
  // Equal ends count as a frame even when they are brackets, as in "(;(".
  if (open == close) return FrameState::kGood;
  constexpr std::string_view kOpening = "([{<";
  constexpr std::string_view kClosing = ")]}>";
  // The two lists pair by position: "[" is at 1 in the first, and "]" at 1 in the second.
  std::size_t kind = kOpening.find(open);
  if (kind != std::string_view::npos && kClosing[kind] == close) return FrameState::kGood;
  // Reached only by ends that differ and are no pair. One bracket among them makes a mismatch, as
  // in "(;|"; two other signs, as in "/;|", are accepted as a frame.
  bool bracket = kind != std::string_view::npos || kClosing.find(close) != std::string_view::npos ||
                 kOpening.find(close) != std::string_view::npos ||
                 kClosing.find(open) != std::string_view::npos;
  return bracket ? FrameState::kMismatch : FrameState::kGood;
}

namespace {

// "... whose frame pairs "(" with "]": one bracket meets another kind".
std::string MismatchSaid(std::string_view framed) {
  return ", whose frame pairs " + Quoted(framed.substr(0, 1)) + " with " +
         Quoted(framed.substr(framed.size() - 1)) +
         ": one bracket meets another kind. The first and the last byte are the frame, "
         "whatever they are";
}

}  // namespace

std::optional<std::string> DelimiterWarning(std::string_view framed, char delimiter) {
  // The wording speaks of a middle byte, which only a value of three bytes has.
  if (framed.size() != 3) return std::nullopt;
  std::string read =
      "the delimiter is read as " + ByteName(delimiter) + ", the middle byte of " + Quoted(framed);
  const std::string cure = "Write (;) for a semicolon, or \"(\", a TAB, \")\" for a TAB.";
  // Asked before the frame, so that "TAB", read as the letter A, is explained as a word and not as
  // a lost frame.
  if (IsLetter(delimiter) || IsDecimalDigit(delimiter)) {
    return read + ": a word does not name a delimiter. " + cure;
  }
  switch (FrameOf(framed)) {
    case FrameState::kLost:
      return read + ", whose frame looks lost: the first and the last byte are taken as the " +
             "frame. " + cure;
    case FrameState::kMismatch:
      // The delimiter itself was read as meant, so the cure keeps it and changes just the frame:
      // "(;]" becomes "(;)".
      return read + MismatchSaid(framed) + ". Write (" + Outside(std::string(1, delimiter)) + ").";
    default:
      return std::nullopt;
  }
}

std::optional<std::string> MissingCodeWarning(std::string_view framed, std::string_view code) {
  FrameState state = FrameOf(framed);
  std::string text = "the missing code is read as " + Quoted(code) + " (" +
                     std::to_string(code.size()) + (code.size() == 1 ? " byte" : " bytes") + ")";
  if (state == FrameState::kGood) {
    // A code of blanks alone is meant: "( )" is one space.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::string_view inner = code;
    while (!inner.empty() && blank(inner.front())) inner.remove_prefix(1);
    while (!inner.empty() && blank(inner.back())) inner.remove_suffix(1);
    // Equal sizes mean that nothing was trimmed, which covers an empty code too. An empty rest of
    // a longer code means blanks alone.
    if (inner.size() == code.size() || inner.empty()) return std::nullopt;
    // The cure keeps the frame as the user wrote it: "[ NA ]" becomes "[NA]".
    return text + ": the blanks inside its frame " + Quoted(framed) +
           " are part of the code, and each missing cell of the output holds them. Write " +
           Outside(framed.front() + std::string(inner) + framed.back()) + ".";
  }
  if (state == FrameState::kMismatch) {
    return text + MismatchSaid(framed) + ". Write (" + Outside(code) + ").";
  }
  text += ": the first and the last byte of " + Quoted(framed) +
          " are taken as its frame, which looks lost. ";
  std::size_t open = framed.find('(');
  // The closing bracket is searched from the opening one onwards. Without an opening one, `close`
  // takes over npos, and the test below needs to look at `close` alone.
  std::size_t close = open == std::string_view::npos ? open : framed.find(')', open);
  if (close != std::string_view::npos) {
    // A complete frame followed by other text: "(NA) x" ends in a letter and so looks lost, but
    // the cure is its part "(NA)".
    return text + "Write " + Outside(framed.substr(open, close - open + 1)) +
           " with nothing after it on the line.";
  }
  // The one bracket that is there is kept, not written twice.
  std::string_view bare = framed;
  if (bare.front() == '(') bare.remove_prefix(1);
  // A lost frame has at least two bytes, so one is left here even after the front was cut. "(NA"
  // and "NA)" both lead to "(NA)".
  if (bare.back() == ')') bare.remove_suffix(1);
  return text + "Write (" + Outside(bare) + ").";
}

std::optional<std::string> CodeDelimiterWarning(std::string_view code, char delimiter) {
  // Each delimiter inside the code adds one cell: "N;A" with the delimiter ";" makes two cells of
  // one.
  auto count = static_cast<std::size_t>(std::count(code.begin(), code.end(), delimiter));
  if (count == 0) return std::nullopt;
  return "the missing code " + Quoted(code) + " holds the delimiter, " + ByteName(delimiter) +
         ": each missing cell becomes " + std::to_string(count + 1) +
         " cells of the output, so its lines have more cells than asked for. Write a code "
         "without it.";
}

std::optional<std::string> OutputNameWarning(std::string_view name) {
  // The tests go from the outer form of the name to its meaning and stop at the first hit, so a
  // name with several oddities gets one warning, and the next shows once that is cured.
  if (name.find_first_of("\"'") != std::string_view::npos) {
    std::string bare;
    for (char c : name) {
      if (c != '"' && c != '\'') bare += c;
    }
    return "the quotes of the output name " + Outside(name) +
           " are part of the name: a run creates a file with them in its name. Write " +
           Outside(bare) + ", without quotes.";
  }
  // The size is tested first because an empty name has no first or last byte.
  if (name.size() >= 2 && name.front() == '(' && name.back() == ')') {
    return "the parentheses of the output name " + Outside(name) +
           " are part of the name: only the delimiter and the missing code are framed. Write " +
           Outside(name.substr(1, name.size() - 2)) + ", without them.";
  }
  if (name.find_first_of(kForeignSeparators) != std::string_view::npos) {
    std::string meant(name);
    for (char& c : meant) {
      if (c == '\\') c = '/';
    }
    return "the output name " + Outside(name) +
           " holds a backslash, which this system takes as part of the name, not as a "
           "separator of folders. Write " +
           Outside(meant) + " for a file in another folder.";
  }
  if (IsMarkerLine(name)) {
    return "the output name " + Outside(name) +
           " is a marker line: a control line is missing, so every later line is read as the "
           "one before it. The six control lines follow the === line, in their order.";
  }
  // Only the final part is compared, in lower case on both sides, so a data file's name is noticed
  // in another folder and in other capitals as well.
  const std::string final = Lower(FinalPart(name));
  for (std::int32_t year = kFirstDataYear; year <= kLastDataYear; ++year) {
    if (final == Lower(DataFileName(year))) {
      return "the output name " + Outside(name) + " is that of the data file of " +
             std::to_string(year) +
             ": a run would create it, and later runs would read the output as that year's "
             "data. Choose another name.";
    }
  }
  return std::nullopt;
}

namespace {

// The index of the control line whose label `line` carries, or -1.
int LabelledAs(std::string_view line) {
  // A label is what stands before the first colon, compared without regard to case or outer
  // blanks. A line without a colon has none, which is no error.
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return -1;
  std::string label = Lower(Trim(line.substr(0, colon)));
  for (int index = 0; index < kControlLineCount; ++index) {
    if (label == Lower(ExampleControlLabel(index))) return index;
  }
  return -1;
}

}  // namespace

std::optional<std::string> ShiftedLinesWarning(const ControlReading& reading) {
  // Without a block there are no control lines whose place could be judged.
  if (!reading.blockFound) return std::nullopt;
  for (int index = 0; index < kControlLineCount; ++index) {
    const ControlLineRead& line = reading.lines[static_cast<std::size_t>(index)];
    int labelled = LabelledAs(line.text);
    // A line without a known label says nothing about a shift, and one with its own label is in
    // place. A line added ahead of the column list moves that list from index 2 to 3, where its
    // label gives it away. The first such line is reported, as the later ones follow from the same
    // shift.
    if (labelled < 0 || labelled == index) continue;
    return "line " + std::to_string(line.number) + ", read as " + ControlLineRole(index) +
           ", is labelled " + Quoted(ExampleControlLabel(labelled)) + ", the label of " +
           ControlLineRole(labelled) +
           ": a line too many or too few in the control block shifts every later line. The "
           "six control lines follow the === line, in their order, without a line between.";
  }
  // The six lines may show no wrong label, for instance when they have none, while a line pushed
  // out behind them still carries one.
  int labelled = LabelledAs(reading.lineAfter.text);
  if (labelled >= 0) {
    return "line " + std::to_string(reading.lineAfter.number) +
           ", after the six control lines, is labelled " + Quoted(ExampleControlLabel(labelled)) +
           " but is not read: a line too many in the control block shifts every later line. "
           "The six control lines follow the === line, in their order, without a line between.";
  }
  return std::nullopt;
}
