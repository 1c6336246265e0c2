#pragma once

#include <optional>
#include <string>

#include "Table.h"

// What the reader of the statistical packages' files must do with any bytes
// at all: give a sheet whose columns are all as long as its record numbers,
// or its own error; nothing else may escape. The fuzz target runs it on every
// input; the tests run it on the seed files and on what fuzzing found.
namespace Fuzzing {

// The first byte chooses the kind of file, the rest are the file.
Tables::FileKind StatFileKindOf(unsigned char byte);

std::optional<std::string> CheckStatFile(const std::string& bytes);

}  // namespace Fuzzing
