#pragma once

#include <optional>
#include <string>

// What the recognition of the core's messages must do with any text: the
// messages carry values typed or pasted by the user (a cell's text, a
// label), so any bytes may sit where a value goes. The first byte of the
// input picks a form; the rest, split at NUL bytes, are its values. The
// message made from them must be recognised, the form recognised must give
// back that message from its values, and the English one must be that form's
// English text around the same values. The input as a message of its own must
// be either not recognised or recognised the same way.
namespace Fuzzing {

std::optional<std::string> CheckMessages(const std::string& bytes);

}  // namespace Fuzzing
