#pragma once

#include <string_view>

#include "Table.h"

// Delimited text as spreadsheets, R and pandas write it: comma-, tab- or
// semicolon-separated values, quoted as RFC 4180 quotes them (a quoted field
// may hold the delimiter, doubled quotes and line ends).
namespace Tables {

// The text's characters: UTF-8 with or without its byte-order mark, UTF-16
// with its mark (Excel's "Unicode text"), or else Shift-JIS; as UTF-8
// without a mark.
std::string DelimitedTextAsUtf8(std::string_view bytes);

// The delimiter the records use: of comma, tab and semicolon, the one that
// splits the first records into the same number of fields, more than one;
// tab before semicolon before comma when several do.
char FindDelimiter(std::string_view utf8);

// The sheet of a delimited text. The first record is the header unless it
// holds a number (then the columns are named "1", "2", ...). A header one
// field short, as R's write.table writes it over its row names, names the
// first column "". A semicolon file takes decimal commas ("4,17"), as
// European spreadsheets write them. Lines that are wholly empty are no
// records.
Sheet ReadDelimited(std::string_view bytes);

}  // namespace Tables
