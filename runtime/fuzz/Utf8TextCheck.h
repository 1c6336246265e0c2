#pragma once

#include <optional>
#include <string>

// What the reading of a data file's bytes must do with any bytes at all:
// take them for UTF-8 exactly when iconv takes them for well-formed UTF-8
// with a multi-byte character, then give iconv's code page 932 text or name
// the first character that code page 932 cannot hold; leave any other bytes
// as they are; and never take a file ended by the writer for UTF-8.
namespace Fuzzing {

std::optional<std::string> CheckUtf8Text(const std::string& bytes);

}  // namespace Fuzzing
