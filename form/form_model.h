// The form's model: the six control lines as fields, over the control file
// as it is in the folder (or the example one where there is none). It reads
// the values with the program's own reader, writes each edit into its own
// line's value only, refuses what a run would read otherwise than the field
// shows, and gives the bytes that Save writes. Nothing here touches a window
// or the disk.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/control_reader.h"
#include "form/control_document.h"
#include "form/field_text.h"

// A calendar day.
struct Day {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const Day&) const = default;
};

class FormModel {
 public:
  // Over the bytes of the folder's control file, or over the example one
  // when `file` is nothing; names and codes in the ANSI code page of `ansi`.
  explicit FormModel(std::optional<std::string> file, AnsiCodec ansi = kSystemAnsi);

  // The folder has no control file yet: Save creates it.
  bool NewFile() const { return newFile_; }
  // Save would create the file or change a byte of it.
  bool Dirty() const;
  // Some field holds a value that the form does not write.
  bool Refuses() const;
  // What Save mends of the file as it stands.
  const Mendings& mendings() const { return document_.mendings(); }

  // The program's reading of the bytes that Save writes.
  const ControlReading& reading() const { return reading_; }

  // What the fields show: the value a run reads, as the field's control
  // shows it; nothing where that control cannot show it, whereupon the
  // field shows ValueText with the check's finding.
  std::optional<Day> DayOf(int index) const;
  // The columns a run takes; nothing when the list cannot be expanded.
  std::optional<std::vector<std::int32_t>> Columns() const;
  std::optional<char> Delimiter() const;
  std::optional<std::string> MissingCode() const;
  std::optional<std::string> OutputName() const;
  // The value of control line `index` as a run reads it (trimmed but for
  // the column list), as text; empty for a missing line.
  std::string ValueText(int index) const;

  // Why the last edit of a field was not taken; empty when it was.
  const std::string& Refusal(int index) const { return refusals_[static_cast<std::size_t>(index)]; }
  // The field's value is the user's, not the file's.
  bool Edited(int index) const { return values_[static_cast<std::size_t>(index)].has_value(); }

  // Edits. Each changes only its own line's value; one that the form does
  // not write leaves the value as it was and tells why (Refusal). A value
  // that a run reads as the file's is no edit: the line stays as it is.
  void SetDay(int index, Day day);
  // A column list typed, written as it is typed.
  void SetColumnText(std::string_view typed);
  // A column list picked, written in its shortest form.
  void SetColumns(const std::vector<std::int32_t>& columns);
  // One character (UTF-8) that the output delimiter is to be.
  void SetDelimiter(std::string_view character);
  void SetMissingCode(std::string_view typed);
  void SetOutputName(std::string_view typed);

  // The bytes that Save writes: the file's own where nothing changes.
  std::string SavedBytes() const;
  // What the form has to say of the values beside the check: what Save
  // mends or adds, and the edits it does not write and why. What a run
  // makes of the values the check says.
  std::vector<std::string> Notes() const;
  // The bytes that Save wrote are the file's now.
  void Saved();

 private:
  // The run reads the line's value whole and as the field writes such a
  // value: accepted, not cut at what a run reads, a delimiter or a code
  // within a frame of signs.
  bool Shown(int index) const;
  void Take(int index, std::string value, std::string refusal, bool sameAsFile);
  void Reread();

  AnsiCodec ansi_;
  bool newFile_;
  ControlDocument document_;
  ControlReading fileReading_;  // of the file as it stands, mended
  ControlValues values_;
  std::array<std::string, kControlLineCount> refusals_;
  ControlReading reading_;
};

// The field name of control line `index`, as the form's notes name it.
const char* FieldName(int index);
