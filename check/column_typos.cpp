/*
 * Works out which columns a mistyped column list most likely means, and words the advice of the
 * report. Tokens cuts the text into characters with a role; MeanColumns makes a list of them,
 * through MeantNumbers when no letter is left and otherwise item by item against the names of the
 * header. ColumnCharacterWarning and ColumnListCure put the result into sentences.
 * ColumnListEndWarning and ColumnRangeCure look instead at the column text, what remains after the
 * reader has dropped characters. No value or an empty string means that there is nothing to say.
 */
#include "check/column_typos.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "check/character_name.h"
#include "check/wording.h"
#include "control/column_list.h"
#include "textio/data_layout.h"
#include "textio/number.h"
#include "textio/text.h"

namespace {

// What a character does in a list. kBlank is a plain space or TAB, kDash a dash other than the
// plain hyphen, kLoose a separator or blank of another form, and kOther a character whose meaning
// is not guessed. A single kLetter makes the whole list one of names.
enum class Kind {
  kDigit,
  kDigitLike,  // a letter O or l among digits: most likely a 0 or a 1
  kComma,
  kHyphen,
  kBlank,
  kDash,
  kRange,
  kLoose,
  kLetter,
  kOther
};

// `bytes` is a view into the text given to Tokens, so a token must not outlive that text.
struct Token {
  Kind kind;
  std::string_view bytes;
  std::string name;     // of a character the reader drops; empty for a blank
  bool plural = false;  // the name is of two characters
  char digit = 0;       // the digit a kDigitLike most likely is
};

bool IsDigitish(Kind kind) { return kind == Kind::kDigit || kind == Kind::kDigitLike; }

// The digit that the letter `c` most likely stands for among digits: O for
// 0, l and I for 1; 0 for any other.
char DigitLookingLike(char c) {
  // The result is the character '0' or '1', so the value 0 is free to mean that the letter looks
  // like no digit.
  if (c == 'O' || c == 'o') return '0';
  if (c == 'l' || c == 'I') return '1';
  return 0;
}

// Marks the letters O and l of a run of digits and such letters, with no
// other letter beside it ("1O", "2l-3O", but not "Col1"), as the digits
// they most likely are.
void MarkDigitLikeLetters(std::vector<Token>& tokens) {
  for (std::size_t start = 0; start < tokens.size();) {
    // Letters count here only if they look like a digit. In "Col1" the run is thus "ol1", and the
    // C before it is what rules it out below.
    auto inRun = [&](std::size_t i) {
      return tokens[i].kind == Kind::kDigit ||
             (tokens[i].kind == Kind::kLetter && tokens[i].bytes.size() == 1 &&
              DigitLookingLike(tokens[i].bytes[0]) != 0);
    };
    if (!inRun(start)) {
      ++start;
      continue;
    }
    std::size_t end = start;
    bool digits = false;
    bool letters = false;
    while (end < tokens.size() && inRun(end)) {
      (tokens[end].kind == Kind::kDigit ? digits : letters) = true;
      ++end;
    }
    // A letter on either side makes the run part of a name. In "1Ox" the x follows the run "1O",
    // so the O stays a letter and the item is looked up in the header.
    bool bounded = (start == 0 || tokens[start - 1].kind != Kind::kLetter) &&
                   (end == tokens.size() || tokens[end].kind != Kind::kLetter);
    // Both sorts are required: digits alone need no change, and letters alone, as "Ol", may be a
    // name.
    if (digits && letters && bounded) {
      for (std::size_t i = start; i < end; ++i) {
        Token& token = tokens[i];
        if (token.kind != Kind::kLetter) continue;
        token.kind = Kind::kDigitLike;
        token.digit = DigitLookingLike(token.bytes[0]);
        // The name ends in a comma to close the aside, because ColumnCharacterWarning puts its
        // verb right after it.
        token.name += std::string(", most likely the digit ") + token.digit + ",";
      }
    }
    start = end;
  }
}

std::vector<Token> Tokens(std::string_view value) {
  std::vector<Token> tokens;
  for (std::size_t at = 0; at < value.size();) {
    char c = value[at];
    if (IsColumnTextByte(c) || c == ' ' || c == '\t') {
      Kind kind = IsDecimalDigit(c) ? Kind::kDigit
                  : c == ','        ? Kind::kComma
                  : c == '-'        ? Kind::kHyphen
                                    : Kind::kBlank;
      // These tokens get no name, which is how ColumnCharacterWarning knows that they are not to
      // be listed among the dropped characters. It judges blanks by their place instead.
      tokens.push_back({kind, value.substr(at, 1), "", false, 0});
      ++at;
      continue;
    }
    // Tested before the single character is read, so that the pair makes one range mark: "1..4" is
    // then meant as 1-4.
    if (value.substr(at, 2) == "..") {  // two full stops: a range
      tokens.push_back(
          {Kind::kRange, value.substr(at, 2), "the two full stops \"..\" (U+002E)", true, 0});
      at += 2;
      continue;
    }
    // The whole character is taken, which may be several bytes. The loop moves on by its length,
    // so that length must be at least 1.
    Character character = CharacterAt(value, at);
    Kind kind = Kind::kOther;
    switch (character.role) {
      case CharacterRole::kDash:
        kind = Kind::kDash;
        break;
      case CharacterRole::kRange:
        kind = Kind::kRange;
        break;
      case CharacterRole::kSeparator:
      case CharacterRole::kBlank:
        kind = Kind::kLoose;
        break;
      case CharacterRole::kLetter:
        kind = Kind::kLetter;
        break;
      default:
        break;
    }
    tokens.push_back({kind, value.substr(at, character.length), character.name, false, 0});
    at += character.length;
  }
  // Comes last, since it needs the neighbours on both sides of a letter.
  MarkDigitLikeLetters(tokens);
  return tokens;
}

// Blanks and other separators between two digits become ", ", or "-" when
// they hold a range mark; other dashes become "-"; other characters go.
std::string MeantNumbers(const std::vector<Token>& tokens) {
  std::string meant;
  for (std::size_t i = 0; i < tokens.size();) {
    Kind kind = tokens[i].kind;
    if (kind == Kind::kDigit || kind == Kind::kComma || kind == Kind::kHyphen) {
      meant += tokens[i++].bytes;
      continue;
    }
    if (kind == Kind::kDigitLike) {
      meant += tokens[i++].digit;
      continue;
    }
    if (kind == Kind::kDash) {
      // A dash needs no digits beside it, and blanks around it are kept as they stand: a long dash
      // in "1 – 4" gives "1 - 4".
      meant += '-';
      ++i;
      continue;
    }
    std::size_t end = i;
    bool range = false;
    std::string blanks;
    // Gathers the whole gap up to the next digit, comma, hyphen, dash or letter, so that several
    // characters in a row give one separator and not one each.
    while (end < tokens.size() &&
           (tokens[end].kind == Kind::kBlank || tokens[end].kind == Kind::kRange ||
            tokens[end].kind == Kind::kLoose || tokens[end].kind == Kind::kOther)) {
      range = range || tokens[end].kind == Kind::kRange;
      if (tokens[end].kind == Kind::kBlank) blanks += tokens[end].bytes;
      ++end;
    }
    // Only a letter gets here without having moved `end`. It is skipped by hand, or the loop would
    // stand still.
    if (end == i) {  // a letter outside a name
      ++i;
      continue;
    }
    // The left side is judged by the text built so far, where a letter taken for a digit already
    // stands as that digit. "1 4" becomes "1, 4", but in "1, 4" the blank follows a comma and is
    // simply kept.
    bool between = !meant.empty() && IsDecimalDigit(meant.back()) && end < tokens.size() &&
                   IsDigitish(tokens[end].kind);
    meant += between ? (range ? std::string("-") : std::string(", ")) : blanks;
    i = end;
  }
  return meant;
}

// The cell of `header` named `name`: by its bytes, else by its letters in
// any case; 0 when none is.
std::size_t CellNamed(const ColumnHeader& header, std::string_view name) {
  // The exact match is tried over the whole header before the case is ignored. With the cells "Rh"
  // and "RH", the name "RH" gives 2 and not 1. Among equal names the first cell wins, and cells
  // count from 1.
  for (std::size_t cell = 0; cell < header.names.size(); ++cell) {
    if (header.names[cell] == name) return cell + 1;
  }
  for (std::size_t cell = 0; cell < header.names.size(); ++cell) {
    if (Lower(header.names[cell]) == Lower(name)) return cell + 1;
  }
  return 0;
}

// A range of two names of `header` ("T_air_2m-RH_2m"), split at the first
// hyphen that leaves a name on both sides.
std::optional<std::pair<std::size_t, std::size_t>> NamedRange(const ColumnHeader& header,
                                                              std::string_view item) {
  // A name may have hyphens of its own, so each one is tried in turn. With the cells "a-b" and
  // "c", the item "a-b-c" fails at its first hyphen and gives 1 and 2 at the second.
  for (std::size_t hyphen = item.find('-'); hyphen != std::string_view::npos;
       hyphen = item.find('-', hyphen + 1)) {
    std::size_t from = CellNamed(header, Trim(item.substr(0, hyphen)));
    std::size_t to = CellNamed(header, Trim(item.substr(hyphen + 1)));
    if (from > 0 && to > 0) return std::make_pair(from, to);
  }
  return std::nullopt;
}

bool IsItemEnd(const Token& token) { return token.kind == Kind::kComma; }

// Why the item `item` of a column list, which the program's expansion
// refuses, is no column: a range split at its first hyphen, each end a
// number from 1 to kCellsPerLine.
std::string ColumnItemCure(std::string_view item) {
  const std::string cells = std::to_string(kCellsPerLine);
  std::size_t hyphen = item.find('-');
  std::string_view ends[] = {item.substr(0, hyphen), std::string_view{}};
  std::size_t count = 1;
  if (hyphen != std::string_view::npos) {
    ends[1] = item.substr(hyphen + 1);
    count = 2;
  }
  // The form of both ends is tested before any number is, so "1-2-3", whose second end is "2-3",
  // is called no range and not a column out of bounds.
  for (std::size_t n = 0; n < count; ++n) {
    if (ends[n].empty() || ends[n].find('-') != std::string_view::npos) {
      return Quoted(item) +
             " is no column and no range: a range is two numbers with a hyphen between, as 1-4.";
    }
  }
  for (std::size_t n = 0; n < count; ++n) {
    std::int32_t number = 0;
    // A text that does not convert gets the same answer as a number outside the limits; `number`
    // is looked at only after a conversion that worked.
    if (!ConvertSigned(ends[n], number) || number < 1 || number > kCellsPerLine) {
      return "column " + std::string(ends[n]) + " lies outside the " + cells +
             " cells a data line can have: write columns from 1 to " + cells + ".";
    }
  }
  // Both ends are numbers within the limits, as in "4-1": there is no advice for such an item.
  return "";
}

// Why the column text `text` is refused: the first item that the program's
// expansion refuses, or the count of columns past the limit.
std::string ColumnRangeCure(std::string_view text) {
  std::uint64_t entries = 0;
  std::vector<std::int32_t> columns;
  for (;;) {
    std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    if (item.empty()) break;  // an empty item ends the list
    columns.clear();
    // One item at a time goes to the program's own expansion, so that the first one it refuses can
    // be named. The columns are cleared for each item and only their count is carried on.
    if (ExpandColumnList(item, columns) != nullptr) return ColumnItemCure(item);
    entries += columns.size();
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  // The limit is for the whole list, so it is tested after the last item; an item refused earlier
  // takes precedence.
  if (entries > static_cast<std::uint64_t>(kMaxColumnEntries)) {
    return "the list gives " + std::to_string(entries) + " columns, more than the " +
           std::to_string(kMaxColumnEntries) + " a run takes: write a shorter list.";
  }
  return "";
}

}  // namespace

MeantColumns MeanColumns(std::string_view value, const ColumnHeader& header) {
  MeantColumns meant;
  std::vector<Token> tokens = Tokens(Trim(value));
  // Asked after Tokens has turned the O and l among digits into digits, so "1O" is still a list of
  // numbers.
  meant.names = std::any_of(tokens.begin(), tokens.end(),
                            [](const Token& token) { return token.kind == Kind::kLetter; });
  if (!meant.names) {
    meant.list = MeantNumbers(tokens);
    return meant;
  }
  // Names may hold any character but a comma: the items are split there.
  std::vector<std::string> found;
  std::vector<std::string> unknown;
  for (std::size_t i = 0; i < tokens.size();) {
    std::size_t end = i;
    while (end < tokens.size() && !IsItemEnd(tokens[end])) ++end;
    std::vector<Token> item(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                            tokens.begin() + static_cast<std::ptrdiff_t>(end));
    // Joined again from the bytes as written, with the blanks, hyphens and dashes that belong to a
    // name, for the search in the header.
    std::string text;
    for (const Token& token : item) text += token.bytes;
    std::string_view name = Trim(text);
    bool letters = std::any_of(item.begin(), item.end(),
                               [](const Token& token) { return token.kind == Kind::kLetter; });
    std::string written;
    // In a list with names, an item of numbers is still read as numbers. Otherwise the whole item
    // is looked up as one name first and as a range second, so that a name with a hyphen is not
    // torn apart.
    if (!letters) {
      written = std::string(Trim(MeantNumbers(item)));
    } else if (std::size_t cell = CellNamed(header, name); cell > 0) {
      written = std::to_string(cell);
      found.push_back(Outside(name) + " is column " + written);
    } else if (auto range = NamedRange(header, name)) {
      written = std::to_string(range->first) + "-" + std::to_string(range->second);
      found.push_back(Outside(name) + " is columns " + written);
    } else {
      meant.resolved = false;
      // Copied into a string of its own, because `name` views `text`, which ends with this round
      // of the loop.
      unknown.emplace_back(name);
    }
    // An item that gives nothing adds no comma, so the proposed list has no empty item, at which a
    // run would stop reading.
    if (!written.empty()) meant.list += (meant.list.empty() ? "" : ", ") + written;
    i = end < tokens.size() ? end + 1 : end;
  }
  // Without a header no name can be called unknown, so namesSaid is left alone and the callers
  // just ask for numbers.
  if (header.names.empty()) {
    meant.resolved = false;
    return meant;
  }
  if (!unknown.empty()) {
    meant.namesSaid = Quoted(unknown.front()) + " is no name in the header of " + header.file;
  } else {
    for (std::size_t n = 0; n < found.size(); ++n) {
      meant.namesSaid += (n == 0 ? "" : n + 1 == found.size() ? " and " : ", ") + found[n];
    }
    meant.namesSaid += " of " + header.file;
  }
  return meant;
}

std::optional<std::string> ColumnCharacterWarning(std::string_view value,
                                                  std::string_view columnText,
                                                  const ColumnHeader& header) {
  value = Trim(value);
  std::vector<Token> tokens = Tokens(value);
  // Points into `tokens`, which must not change from here on.
  std::vector<const Token*> dropped;  // the characters, each name once
  bool blanksBetween = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    // Blanks matter only between two digits, where dropping them joins the numbers: "1 4" would be
    // read as 14. In "1 , 4" the comma keeps them apart.
    if (token.kind == Kind::kBlank && i > 0 && IsDigitish(tokens[i - 1].kind)) {
      std::size_t next = i;
      while (next < tokens.size() && tokens[next].kind == Kind::kBlank) ++next;
      blanksBetween = blanksBetween || (next < tokens.size() && IsDigitish(tokens[next].kind));
    }
    if (token.name.empty() || token.kind == Kind::kLetter) continue;
    if (std::none_of(dropped.begin(), dropped.end(),
                     [&](const Token* earlier) { return earlier->name == token.name; })) {
      dropped.push_back(&token);
    }
  }
  MeantColumns meant = MeanColumns(value, header);
  // Letters are left out of `dropped`, so they are asked for separately here.
  if (dropped.empty() && !blanksBetween && !meant.names) return std::nullopt;
  std::string what;
  if (meant.names) {
    what = "names and letters are";
  } else if (!dropped.empty()) {
    what = dropped.front()->name;
    what += dropped.size() == 1 ? (dropped.front()->plural ? " are" : " is")
            : dropped.size() == 2
                ? " and 1 other character are"
                : " and " + std::to_string(dropped.size() - 1) + " other characters are";
  } else {
    what = "the blanks between numbers are";
  }
  std::string text = "the column list " + Quoted(value) + " is read as " + Quoted(columnText) +
                     ": only digits, commas and hyphens count, so " + what + " dropped.";
  // An item that was not found is absent from the list, so the list is not offered.
  if (meant.names && !meant.resolved) {
    return text + (meant.namesSaid.empty() ? "" : " " + meant.namesSaid + ".") +
           " Write the numbers of the columns, counted from 1 in the header.";
  }
  if (meant.names) return text + " " + meant.namesSaid + ": write " + meant.list + ".";
  bool unknown = std::any_of(tokens.begin(), tokens.end(),
                             [](const Token& token) { return token.kind == Kind::kOther; });
  if (unknown) {  // no guess what it stands for
    return text + " Write the list with digits, commas and hyphens only, as 1-4, 6.";
  }
  return text + " Write " + meant.list + ".";
}

std::optional<std::string> ColumnListEndWarning(std::string_view value,
                                                std::string_view columnText) {
  const std::string kept(columnText);
  // The text before the first pair of commas is all that a run reads. For "1-4,,6" the pair is at
  // 3: the run reads "1-4", drops "6", and the proposal is "1-4,6".
  const std::size_t empty = kept.find(",,");
  // No warning if the list begins with a comma, as then nothing comes before an empty item, or if
  // only commas follow, as then no column is lost.
  if (empty == std::string::npos || kept[0] == ',' ||
      kept.find_first_not_of(',', empty) == std::string::npos) {
    return std::nullopt;
  }
  std::string meant;
  for (char c : kept) {
    // Keeps a comma only after something other than a comma, which closes up each row of commas.
    if (c != ',' || (!meant.empty() && meant.back() != ',')) meant += c;
  }
  return "the column list " + Quoted(Trim(value)) +
         " ends at its empty item, between two commas: a run reads " +
         Quoted(kept.substr(0, empty)) + " and drops " + Quoted(kept.substr(empty + 2)) +
         ". Write " + meant + ".";
}

std::string ColumnListCure(const ControlLineRead& line, std::string_view columnText,
                           const ColumnHeader& header) {
  // An accepted line has a column text, so the trouble lies in its numbers or their count.
  // Otherwise the advice has to come from the value as written.
  if (line.accepted) return ColumnRangeCure(columnText);
  MeantColumns meant = MeanColumns(line.value, header);
  if (meant.names && meant.resolved) return meant.namesSaid + ": write " + meant.list + ".";
  std::string said = meant.namesSaid.empty() ? "" : meant.namesSaid + ". ";
  return said + "Write the numbers of the columns, counted from 1 in the header, as 1-4, 6.";
}
