#pragma once

#include <string>
#include <string_view>

#include "Table.h"

// Any data file that researchers bring, read by the reader of its kind.
namespace Tables {

// The kind of a file, told from its first bytes (a zip, an OLE compound
// document, the packages' headers); the name's extension decides only
// between kinds whose contents look alike (a .por is text, an old .dta has
// no signature). Anything else is delimited text.
FileKind KindOf(std::string_view head, const std::string& path);

// The file's sheet `sheet` (by name or number from 1; the first when
// empty). Runtime::IoError when the file cannot be read; Tables::Error for
// what is wrong inside it.
TableFile ReadTableFile(const std::string& path, const std::string& sheet = "");

}  // namespace Tables
