/*
 * Expected results are computed here from whole strings held in memory, for comparison with what
 * the program gives. Control text is cut into lines and turned into settings, with the column text
 * expanded number by number. Those settings then drive the extraction, which turns the two days
 * into hour ranges, reads each year's file and converts it line by line through its cells. The
 * block functions at the end work only from a length and tell how much of an output is already
 * written at that point.
 */
#include "tests/reference.h"

#include <algorithm>
#include <fstream>
#include <sstream>

DecimalReference ReferenceDecimal(std::string_view text) {
  DecimalReference result;
  // Text of 256 bytes or more counts as not decimal, whatever it holds.
  if (text.size() >= 256) return result;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, blanks alone and a sign without digits all end here as not valid.
  if (i == text.size()) return result;
  // "0x" would be a radix prefix, not decimal.
  if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    return result;
  }
  std::int64_t value = 0;
  // Once the value passes 4000000000 it stops growing, so it stays below 40000000010 and cannot
  // overflow however many digits follow. The loop still runs on, because a later character that is
  // no digit must make the text invalid.
  bool big = false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return result;
    if (!big) value = value * 10 + (text[i] - '0');
    if (value > 4000000000) big = true;
  }
  result.valid = true;
  if (negative) value = -value;
  // "-2147483648" fits while "2147483648" does not; the latter is valid with value 0.
  result.fits = !big && value >= -2147483648LL && value <= 2147483647LL;
  result.value = result.fits ? value : 0;
  return result;
}

std::vector<std::string> ReferenceLines(std::string_view bytes) {
  std::size_t stop = bytes.find('\x1a');
  if (stop != std::string_view::npos) bytes = bytes.substr(0, stop);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skipping the LF of a CR LF keeps the pair from giving an extra empty line: "a\r\n\nb"
      // gives "a", "" and "b".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Only a last line with bytes in it is added, so "a\r\n" is one line and not two.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReferenceCells(std::string_view line) {
  // Starting with one cell makes n TABs give n + 1 cells; an empty line has one empty cell.
  std::vector<std::string> cells(1);
  for (char c : line) {
    if (c == '\t') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::string ReferenceConversion(std::string_view line, const ExtractionSettings& settings) {
  std::vector<std::string> cells = ReferenceCells(line);
  std::string out;
  for (std::size_t i = 0; i < settings.columns.size(); ++i) {
    if (i > 0) out += settings.delimiter;
    std::int32_t column = settings.columns[i];
    std::string cell;
    // Columns count from 1, so column 3 is cells[2]. A column past the end leaves the cell empty
    // but keeps its delimiter.
    if (static_cast<std::size_t>(column) <= cells.size()) {
      cell = cells[static_cast<std::size_t>(column) - 1];
    }
    // The whole cell must match: "-99.0" is passed on unchanged.
    out += cell == "-99" ? settings.missingCode : cell;
  }
  return out;
}

int ReferenceDayOfYear(std::string_view date) {
  // With eight digits assured, the std::stoi calls below cannot throw.
  if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  int year = std::stoi(std::string(date.substr(0, 4)));
  int month = std::stoi(std::string(date.substr(4, 2)));
  int day = std::stoi(std::string(date.substr(6, 2)));
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes lengths, so the order of these tests matters.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > lengths[month - 1]) return 0;
  // For 20040301 this adds 31 and 29 to day 1, giving 61.
  for (int before = 1; before < month; ++before) day += lengths[before - 1];
  return day;
}

std::vector<std::int32_t> ReferenceColumns(std::string_view text) {
  std::vector<std::int32_t> columns;
  // The added comma ends the last item like the others. The loop stops at a comma in first place,
  // an empty item, or when nothing is left: "3-1,7" gives 3, 2, 1, 7 and "5,,7" gives only 5.
  std::string rest = std::string(text) + ",";
  for (std::size_t comma; (comma = rest.find(',')) != 0 && comma != std::string::npos;) {
    std::string item = rest.substr(0, comma);
    rest.erase(0, comma + 1);
    std::size_t hyphen = item.find('-');
    if (hyphen == std::string::npos) {
      columns.push_back(static_cast<std::int32_t>(ReferenceDecimal(item).value));
      continue;
    }
    std::int64_t from = ReferenceDecimal(item.substr(0, hyphen)).value;
    std::int64_t to = ReferenceDecimal(item.substr(hyphen + 1)).value;
    for (std::int64_t c = from;; c += from <= to ? 1 : -1) {
      columns.push_back(static_cast<std::int32_t>(c));
      // Tested after the push, so both ends are included and "4-4" gives 4 once.
      if (c == to) break;
    }
  }
  return columns;
}

ExtractionSettings ReferenceSettings(std::string_view controlFile) {
  std::vector<std::string> lines = ReferenceLines(controlFile);
  std::size_t marker = 0;
  while (marker < lines.size() && lines[marker].compare(0, 3, "===") != 0) ++marker;
  // Makes lines marker + 1 to marker + 6 exist, empty if the text ends early or has no marker, so
  // that value can index them unchecked.
  lines.resize(std::max(lines.size(), marker + 7));
  auto value = [&](std::size_t n) {
    const std::string& line = lines[marker + n];
    std::size_t colon = line.find(':');
    // The cut to 999 bytes comes before the trimming, so blanks after the colon count towards it.
    // A line without a colon is taken whole.
    std::string v = line.substr(colon == std::string::npos ? 0 : colon + 1).substr(0, 999);
    while (!v.empty() && static_cast<unsigned char>(v.back()) <= 32) v.pop_back();
    while (!v.empty() && static_cast<unsigned char>(v.front()) <= 32) v.erase(0, 1);
    return v;
  };
  ExtractionSettings settings;
  settings.firstDay = value(1);
  settings.lastDay = value(2);
  std::string columns;
  for (char c : value(3)) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '-') columns += c;
  }
  settings.columns = ReferenceColumns(columns);
  std::string delimiter = value(4);
  std::string code = value(5);
  settings.delimiter = delimiter.size() == 3 ? delimiter[1] : '\0';
  settings.missingCode = code.size() >= 2 ? code.substr(1, code.size() - 2) : "";
  settings.outputName = value(6);
  return settings;
}

std::string ReferenceExtract(const ExtractionSettings& settings) {
  const int firstYear = std::stoi(settings.firstDay.substr(0, 4));
  const int lastYear = std::stoi(settings.lastDay.substr(0, 4));
  std::string extract;
  for (int year = firstYear; year <= lastYear; ++year) {
    std::ifstream file("Morvela_" + std::to_string(year) + "_data.xls", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::vector<std::string> lines = ReferenceLines(bytes.str());
    auto line = [&](int n) {
      return static_cast<std::size_t>(n) < lines.size() ? lines[static_cast<std::size_t>(n)]
                                                        : std::string();
    };
    if (year == firstYear) extract += ReferenceConversion(line(0), settings) + "\r\n";
    int firstHour = year == firstYear ? ReferenceDayOfYear(settings.firstDay) * 24 - 23 : 1;
    int lastHour = year == lastYear ? ReferenceDayOfYear(settings.lastDay) * 24
                                    : (year % 4 == 0 ? 8784 : 8760);
    for (int hour = firstHour; hour <= lastHour; ++hour) {
      // An hour the file lacks is converted as an empty line, so it still gives the delimiters
      // between its empty cells.
      extract += ReferenceConversion(line(hour), settings) + "\r\n";
    }
  }
  return extract;
}

// A full block waits for one more byte: 256 stored gives 0, 257 gives 256, 512 still 256 and 513
// gives 512. The comparison also keeps stored - 1 from wrapping at 0.
std::size_t DueBytes(std::size_t stored) { return stored > 256 ? (stored - 1) / 256 * 256 : 0; }

std::string DueBlocksOf(const std::string& whole) {
  return whole.substr(0, DueBytes(whole.size()));
}
