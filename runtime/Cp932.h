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

// The text of a file that starts with the UTF-8 byte-order mark, without the
// mark, in code page 932; any other file's bytes as they are. A character
// that code page 932 cannot hold, or bytes that are no UTF-8, raise a
// conversion error naming the line.
std::string FileTextAsCp932(std::string bytes);

// Code page 932 text in another character set known to iconv (UTF-8,
// EUC-JP, ...), with the same "?" for what it cannot hold.
std::string Cp932ToCharset(std::string_view cp932, const std::string& charset);

// The character set of the user's locale (LC_CTYPE), as iconv names it:
// "UTF-8" in most terminals today, "ANSI_X3.4-1968" in the C locale.
std::string LocaleCharset();

}  // namespace Runtime
