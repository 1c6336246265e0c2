#pragma once

#include <string>
#include <string_view>

// Texts in the core are byte strings in code page 932 (Shift-JIS), so that
// byte widths, trimming and separators work on exactly the bytes of the files.
// Front ends convert at their boundary.
namespace Runtime {

// Bytes that are no valid Shift-JIS, or characters that have no place in code
// page 932, become "?": a text is always shown or stored, never dropped.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace Runtime
