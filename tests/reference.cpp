#include "tests/reference.h"

#include <fstream>
#include <sstream>

#include "extract/yearly_walk.h"

DecimalReference ReferenceDecimal(std::string_view text) {
  DecimalReference result;
  if (text.size() >= 256) return result;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return result;
  // "0x" would be a radix prefix, not decimal.
  if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    return result;
  }
  std::int64_t value = 0;
  bool big = false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return result;
    if (!big) value = value * 10 + (text[i] - '0');
    if (value > 4000000000) big = true;
  }
  result.valid = true;
  if (negative) value = -value;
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
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReferenceCells(std::string_view line) {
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
    if (column >= 1 && column <= 333 && static_cast<std::size_t>(column) <= cells.size()) {
      cell = cells[static_cast<std::size_t>(column) - 1];
    }
    out += cell == "-99" ? settings.missingCode : cell;
  }
  return out;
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
    int firstHour = year == firstYear ? DayOfYear(settings.firstDay) * 24 - 23 : 1;
    int lastHour =
        year == lastYear ? DayOfYear(settings.lastDay) * 24 : (year % 4 == 0 ? 8784 : 8760);
    for (int hour = firstHour; hour <= lastHour; ++hour) {
      extract += ReferenceConversion(line(hour), settings) + "\r\n";
    }
  }
  return extract;
}

std::size_t DueBytes(std::size_t stored) { return stored > 256 ? (stored - 1) / 256 * 256 : 0; }

std::string DueBlocksOf(const std::string& whole) {
  return whole.substr(0, DueBytes(whole.size()));
}
