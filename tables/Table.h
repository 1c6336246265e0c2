#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The files that researchers keep their data in (delimited text, workbooks,
// the statistical packages' files), each read into one sheet of named
// columns of cells. No layout is assumed here: which column holds the groups
// and which the values is decided from the cells (Layout.h).
namespace Tables {

enum class CellKind : std::uint8_t {
  // An empty cell, NA, NaN, #N/A, "." or a package's missing value.
  Missing,
  // A finite double.
  Number,
  // Anything else, in UTF-8; also a number that no double holds (1e400).
  Text,
};

struct Cell {
  CellKind kind = CellKind::Missing;
  double number = 0;
  // The cell as the file wrote it, in UTF-8: a text's text, a number's
  // digits where the file has them as text (CSV), empty where the file holds
  // a binary number (workbooks, packages' files).
  std::string text;
};

struct Column {
  std::string name;
  // One cell a record, record r of every column in cells[r]; a ragged column
  // is filled up with missing cells, so all columns are as long.
  std::vector<Cell> cells;
  // The value labels of a numeric column (SPSS, Stata, SAS formats): the
  // code and its label, ordered by code.
  std::map<double, std::string> valueLabels;
};

struct Sheet {
  std::string name;
  std::vector<Column> columns;
  // The file's own number of each record, counted from 1 as the program
  // that wrote it counts (a CSV's line, a workbook's row, a package's case),
  // for messages; as long as the columns.
  std::vector<std::int64_t> rowNumbers;
  // Whether the first row held the columns' names; without a header the
  // columns are named by their numbers ("1", "2", ...).
  bool header = true;
};

// The kinds of file that are told apart, by content before name.
enum class FileKind : std::uint8_t { Delimited, Xlsx, Ods, Xls, Sav, Zsav, Por, Dta, Sas7bdat, Xpt };

// A file read: its kind, the names of all its sheets (one for every kind but
// the workbooks), and the sheet that was asked for.
struct TableFile {
  FileKind kind = FileKind::Delimited;
  std::vector<std::string> sheetNames;
  Sheet sheet;
};

// The problems a file can have, each with its values for the message. The
// front ends turn them into words through the message catalogue.
enum class Problem : std::uint8_t {
  // values: the file's kind ("xlsx", ...), what is wrong in the library's
  // or the reader's words
  Unreadable,
  // values: the sheet asked for, the sheets there are, comma-separated
  NoSuchSheet,
  // values: none
  Empty,
  // values: the columns that could be the groups, those that could be the
  // values, each comma-separated
  LayoutChoice,
  // values: the column asked for, the columns there are
  NoSuchColumn,
  // values: the columns there are
  NoLayout,
  // values: the sheet, the row, the column, the text
  NotANumber,
};

class Error : public std::exception {
 public:
  Error(Problem problem, std::vector<std::string> values);
  Problem problem() const { return problem_; }
  const std::vector<std::string>& values() const { return values_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  Problem problem_;
  std::vector<std::string> values_;
  std::string text_;
};

// A cell's text classified as delimited text and the workbooks' strings
// are: empty or blank, NA, NaN, #N/A or "." is missing; a number in C's
// notation (with the decimal comma when `decimalComma`) that a double
// holds, with blanks around it, is a number; anything else is a text.
Cell ClassifyText(std::string text, bool decimalComma = false);

// The name of a file kind as users know it: "csv", "xlsx", "sav", ...
const char* FileKindName(FileKind kind);

}  // namespace Tables
