#pragma once

#include <map>
#include <string>
#include <vector>

// A workbook read back for the tests: the parts of its zip and the cells of
// a sheet, as a spreadsheet would take them. Enough of the XML for what
// libxlsxwriter writes, not a reader for any workbook.
namespace XlsxReading {

// Each part of the zip by its name, inflated.
std::map<std::string, std::string> Parts(const std::string& path);

// The sheets' names in the workbook's order (xl/workbook.xml).
std::vector<std::string> SheetNames(const std::map<std::string, std::string>& parts);

enum class Kind { Number, Text, Boolean };
struct Cell {
  Kind kind;
  std::string value;  // the digits of a number as written, the text, or "true"/"false"
};

// The cells of xl/worksheets/sheetN.xml by reference ("B2"); strings shared
// or inline alike, entities decoded.
std::map<std::string, Cell> Cells(const std::map<std::string, std::string>& parts, int sheet);

// The reference of a cell, 0-based: row 0, column 1 is "B1".
std::string Reference(std::size_t row, std::size_t column);

// The rows of a CSV text (RFC 4180, CR LF, quoted fields).
std::vector<std::vector<std::string>> CsvRows(const std::string& csv);

// Expects the sheet to hold the CSV cell for cell and nothing else: the
// header row as texts, a finite number as a number cell of the same double,
// true and false as booleans, an empty field as no cell, any other field
// (Inf included) as the same text. Returns how many fields were numbers
// whose double needs 17 significant digits, which 16 would not give back.
int ExpectSheetHoldsCsv(const std::map<std::string, std::string>& parts, int sheet, const std::string& csv);

}  // namespace XlsxReading
