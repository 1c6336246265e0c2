#pragma once

#include <optional>
#include <string>

// What the core's messages must do with any values: the messages carry
// values typed or pasted by the user (a cell's text, a label), so any bytes
// may sit where a value goes. The first byte of the input picks a form; the
// rest, split at NUL bytes, are its values. An error thrown with the form's
// code must say in what() the Japanese form filled with the values, and in
// English that form's English text around the same values, whose markers
// are the Japanese form's. The input as a plain text passes through both
// languages unchanged.
namespace Fuzzing {

std::optional<std::string> CheckMessages(const std::string& bytes);

}  // namespace Fuzzing
