#pragma once

#include <string>
#include <string_view>

#include "Table.h"

// The workbooks of Excel and LibreOffice: .xlsx (Office Open XML) and .ods
// (OpenDocument), zipped XML read with minizip and Expat, and the legacy
// .xls read with FreeXL. A cell holds a number, a shared or inline string,
// or the value a formula last computed; a cell's place is its row and
// column, and the first row holds the columns' names.
namespace Tables {

// The sheet named `sheet`; else, where `sheet` is a number k from 1 that
// names no sheet, the k-th; the first sheet when `sheet` is empty. Problem::NoSuchSheet when there is no
// such sheet, Problem::Unreadable for anything that is no workbook of its
// kind.
TableFile ReadXlsx(std::string_view bytes, const std::string& sheet);
TableFile ReadOds(std::string_view bytes, const std::string& sheet);
TableFile ReadXls(const std::string& path, const std::string& sheet);

}  // namespace Tables
