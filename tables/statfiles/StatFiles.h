#pragma once

#include <string_view>

#include "Table.h"

// The data files of the statistical packages, read with ReadStat: SPSS
// .sav, .zsav and .por, Stata .dta, SAS .sas7bdat and .xpt (transport). A
// variable is a column named by the variable's name; its value labels go
// with the column; system-missing and user-missing values (SPSS's missing
// values and ranges, Stata's and SAS's special missing values) are missing
// cells.
namespace Tables {

// `kind` is one of Sav, Zsav, Por, Dta, Sas7bdat, Xpt. Problem::Unreadable
// for anything that is no file of its kind.
TableFile ReadStatFile(std::string_view bytes, FileKind kind);

}  // namespace Tables
