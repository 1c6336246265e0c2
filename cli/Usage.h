#pragma once

#include <string>

namespace Tukey {

// The usage text, from the command and option tables: the synopsis, each
// command's paragraphs, then each option's description, the methods' from
// the method table.
const std::string& UsageText();

}  // namespace Tukey
