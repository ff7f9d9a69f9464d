// Column lists that a run reads otherwise than a person most likely meant:
// characters that the reader drops, names of the header instead of numbers,
// an empty item that ends the list; and what to write instead of a column
// list that a run refuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/control_reader.h"

// The header a column list is held against.
struct ColumnHeader {
  std::vector<std::string> names;  // of cells 1, 2, ...; empty when no header was read
  std::string file;                // the data file it is the header of
};

// What a person most likely meant by a column list.
struct MeantColumns {
  std::string list;       // the list as it should be written: "1-4, 6"
  bool names = false;     // it names columns by letters
  bool resolved = true;   // every name is one of the header's
  std::string namesSaid;  // "T_air_10m is column 6 of Morvela_2009_data.xls"
};

// The list meant by `value`: other dashes as hyphens, other commas, dots,
// slashes and blanks between numbers as commas, ":" and ".." as ranges, each
// name of `header` as its number, other characters dropped.
MeantColumns MeanColumns(std::string_view value, const ColumnHeader& header);

// A column list (`value`, as on the line) that holds a character other than
// digits, commas, hyphens and blanks, or blanks between two numbers: what a
// run reads (`columnText`, the reader's), which character it drops, and
// what to write.
std::optional<std::string> ColumnCharacterWarning(std::string_view value,
                                                  std::string_view columnText,
                                                  const ColumnHeader& header);

// A column list cut short by an empty item ("1,,2" is column 1 alone): the
// reader ignores every column after it. A list with no column before it is
// left to the warning of a list that gives none.
std::optional<std::string> ColumnListEndWarning(std::string_view value,
                                                std::string_view columnText);

// What to write instead of the column list of `line`, which a run refuses:
// as the reader refuses it, what it most likely meant, held against
// `header`; as the expansion of its digits, commas and hyphens
// (`columnText`) refuses it, the first item refused or the count of
// columns past the limit. Empty when there is nothing to say.
std::string ColumnListCure(const ControlLineRead& line, std::string_view columnText,
                           const ColumnHeader& header);
