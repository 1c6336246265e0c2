#pragma once

#include <string>

// Byte rules on code page 932 texts. No byte of a double-byte character is 32
// or below, so they see whole characters.
namespace Runtime {

// Bytes of codes 0 to 32 removed from both ends; inner blanks stay.
inline std::string TrimBlanks(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

}  // namespace Runtime
