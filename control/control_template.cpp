/*
 * Holds the example control file as a table of lines and serves it in two ways: written out whole
 * as a new file, or as the bare label of one control line. Both use the same table, so the labels
 * given out match those in the file. The label lookup counts from the first marker line, so the
 * six control lines must stay directly below it and in their order.
 */
#include "control/control_template.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "textio/line_writer.h"
#include "textio/text.h"

namespace {

// The colons of the six control lines stand in one column; the delimiter
// line holds a TAB between its parentheses; two lines end with a space.
constexpr std::string_view kTemplateLines[] = {
    "A pattern of Vantrimoleks.ini:",
    "",
    "The extraction of a table is controlled with phrases in the 6 control lines.",
    "Everything else in the control file has no effect on the extraction process.",
    "NB: Edit and save the control file before running the Vantrimoleks!",
    "",
    "=============================== CONTROL LINES ===============================",
    "First day to extract YYYYMMDD: 20090301",
    " Last day to extract YYYYMMDD: 20101031",
    "   List of columns to extract: 1-4, 33-20, 34",
    "Delimiter in the output table: (\t)",
    "  Missing entry in the output: (?)",
    "      Name of the output file: Morvela test extract.xl",
    "=============================== EXPLANATIONS ================================",
    "",
    "The variables to be extracted should be indicated with numbers of columns in",
    "the data files. The numbers should be delimited with commas or hyphens. A pair",
    "of hyphen-limited numbers denotes a range from the first to the second number",
    "in the similar way as in the list of pages when printing a document in MS Word.",
    "An extra option is possibility to define an inverted range like 33-20 in the",
    "example above. Here the variables will be extracted in order of 33, 32, .. 20.",
    "",
    "Delimiters and missing entry codes can include invisible symbols and must be",
    "written between parentheses. E.g. the output delimiter above is the invisible",
    "symbol of tabulator. The parentheses are used here only as a frame and do not",
    "belong to the code. A delimiter should be presented with one symbol while",
    "a missing entry code may consist of several symbols, one symbol or nothing.",
    "In the last case a delimiter will immediately follow the preceding delimiter.",
    "",
    "NB: the cells of a table are interpreted and compared as the text. ",
    "Thus the cells containing 999 and 999.0 are considered not equal.",
    "",
    "NB: the files Vantrimoleks.exe, Vantrimoleks.ini and all 11 Morvela data files",
    "(Morvela_2004.xls ... Morvela_2014.xls) must be located in the common folder. ",
    "",
    "NOTES ADDED BY THE USER:",
    "",
};

}  // namespace

std::string_view ExampleControlLabel(int index) {
  // The search finds the first of the table's two marker lines, the one above the control lines,
  // so it cannot run off the end.
  const std::string_view* marker =
      std::find_if(std::begin(kTemplateLines), std::end(kTemplateLines), IsMarkerLine);
  // Index 0 is the line right after the marker. The index is not checked; 6 would already give the
  // second marker line.
  std::string_view line = marker[1 + index];
  // The blanks in front only align the colons: index 1 gives "Last day to extract YYYYMMDD".
  return Trim(line.substr(0, line.find(':')));
}

void WriteControlFileTemplate(FileSystem& files) {
  LineWriter file(files);
  // Fails with an IoFailure if the name is in use, even by a directory, before anything is
  // written.
  file.Create(std::string(kControlFileName));
  for (std::string_view line : kTemplateLines) file.WriteLine(line);
  // The writer sends out whole blocks as they fill, so the rest of the text is written only here,
  // and a full disk can still show up at this point.
  file.Close();
}
