#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts in the core are byte strings in code page 932 (Shift-JIS), so that
// byte widths, trimming and separators work on exactly the bytes of the files.
// Front ends convert at their boundary.
namespace Runtime {

// Bytes that are no valid Shift-JIS, or characters that have no place in code
// page 932, become "?": a text is always shown or stored, never dropped.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Groups' labels in UTF-8, in group order. A label that is no valid code
// page 932 raises a conversion error naming the group.
std::vector<std::string> Utf8Labels(const std::vector<std::string>& cp932Labels);

// Whether a data file's bytes are taken for UTF-8 or for Shift-JIS. They are
// UTF-8 when they are well-formed UTF-8 throughout (the byte-order mark
// included, when there is one) and hold at least one multi-byte character;
// anything else is Shift-JIS.
//
// Shift-JIS Japanese is practically never well-formed UTF-8: its lead bytes
// 0x81-0x9F (the kana, the punctuation and the common kanji) and its
// half-width katakana 0xA1-0xDF stand where UTF-8 allows only continuation
// bytes. So a spreadsheet's or R's UTF-8 file, with or without the mark, is
// told from the workbench's own files. The rare Shift-JIS text that is
// well-formed UTF-8 (a pair of half-width katakana such as "ﾂｧ", bytes C2 A7,
// is UTF-8's "§") is kept from being misread by its writer: ShiftJisEnding.
//
// The scan takes the bytes in pieces, as a file is written or read.
class Utf8Scan {
 public:
  void Add(std::string_view bytes);
  // Well-formed UTF-8 up to here.
  bool WellFormed() const { return wellFormed_ && pending_ == 0; }
  // And with a multi-byte character among it.
  bool ReadsAsUtf8() const { return WellFormed() && multiByte_; }

 private:
  bool wellFormed_ = true;
  bool multiByte_ = false;
  int pending_ = 0;                         // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next one
};

bool ReadsAsUtf8(std::string_view bytes);

// The text of a file in code page 932: a UTF-8 file (ReadsAsUtf8) without
// its byte-order mark and converted, any other file's bytes as they are. A
// character that code page 932 cannot hold raises a conversion error naming
// it and its line.
std::string FileTextAsCp932(std::string bytes);

// What ends a Shift-JIS data file whose bytes would read as UTF-8: a byte 26,
// which ends the text for every reader of the format, then a byte that no
// UTF-8 holds, so that the file reads back as the Shift-JIS it is.
inline constexpr std::string_view ShiftJisEnding = "\x1A\xFF";

// Code page 932 text in another character set known to iconv (UTF-8,
// EUC-JP, ...), with the same "?" for what it cannot hold.
std::string Cp932ToCharset(std::string_view cp932, const std::string& charset);

// The character set of the user's locale (LC_CTYPE), as iconv names it:
// "UTF-8" in most terminals today, "ANSI_X3.4-1968" in the C locale.
std::string LocaleCharset();

}  // namespace Runtime
