#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"

// The raw-data CSV file of the tab "Raw Data": one line per grid row from the
// label row down, each starting with the row's title, cells after commas as
// they stand (CR LF, code page 932). The reader splits with SplitCommaText,
// which drops blanks around fields and understands double quotes, so a save
// and load gives back the grid only as far as its cells allow.
namespace UPairlo {

// ".csv" appended unless the name ends in exactly ".csv" or ".CSV"; a name of
// four bytes or fewer always gets it.
std::string AppendCsvExt(const std::string& name);

// The fields of one line. Blanks (bytes 1 to 32) around fields are dropped, a
// byte 0 ends the line, a field starting with a double quote runs to the next
// undoubled quote, and a comma as the very last byte adds an empty field.
std::vector<std::string> SplitCommaText(std::string_view line);

// Writes rows 1 to RowCount - 1, title first. An existing file is replaced
// only when the new one is complete.
void WriteRawCsv(const std::string& path, const CellGrid& grid);

// Rebuilds the grid from the file: ColCount from the fields of line 1,
// RowCount the number of lines plus 1 (at least 3).
void ReadRawCsv(const std::string& path, CellGrid& grid);

}  // namespace UPairlo
