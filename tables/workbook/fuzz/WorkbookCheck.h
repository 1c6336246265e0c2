#pragma once

#include <optional>
#include <string>

// What the .xlsx and .ods readers must do with any bytes at all: give the
// sheet asked for, its columns as long as its row numbers, or refuse the
// bytes with their own error; nothing else may escape them.
//
// The first byte chooses: bit 0 the reader (xlsx, ods); bit 1 whether the
// rest is the zip itself or the XML parts, split at zero bytes, which the
// check zips with their right checksums (xlsx: workbook, its relationships,
// shared strings, first and second sheet; ods: content); bits 2 and 3 the
// sheet asked for ("", "1", "2", "chickwts").
namespace Fuzzing {

std::optional<std::string> CheckWorkbookReaders(const std::string& bytes);

}  // namespace Fuzzing
