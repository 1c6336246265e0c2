#pragma once

#include <string>

#include "Cp932.h"

// Texts for tests: Japanese written in UTF-8 in the test source, as the core
// holds it (code page 932), and numbers written with "." turned to another
// decimal separator.
inline std::string Sjis(const char* utf8) { return Runtime::Utf8ToCp932(utf8); }

inline std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}
