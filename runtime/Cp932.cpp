#include "Cp932.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <algorithm>
#include <stdexcept>

#include "Errors.h"

namespace Runtime {
namespace {

// Converts with iconv, replacing each byte sequence that cannot be converted
// by "?" and going on after it.
std::string Convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  std::string out;
  out.reserve(in.size() * 3 / 2 + 4);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: an invalid or incomplete sequence. Skip one byte, or
      // the whole UTF-8 character when converting from UTF-8.
      out += '?';
      size_t skip = 1;
      if (std::string_view(from) == "UTF-8") {
        while (skip < inLeft && (static_cast<unsigned char>(inPtr[skip]) & 0xC0) == 0x80) ++skip;
      }
      inPtr += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

// The length of the UTF-8 character that starts `text`, or 0 when it starts
// with no well-formed one.
std::size_t Utf8CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.empty()) return 0;
  std::size_t length;
  if (byte(0) < 0x80) return 1;
  if (byte(0) >= 0xC2 && byte(0) <= 0xDF) {
    length = 2;
  } else if (byte(0) >= 0xE0 && byte(0) <= 0xEF) {
    length = 3;
  } else if (byte(0) >= 0xF0 && byte(0) <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// UTF-8 to code page 932 that stops at the first character it cannot carry
// over, naming its line.
std::string StrictUtf8ToCp932(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
  std::string out;
  out.reserve(utf8.size());
  char* inPtr = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      iconv_close(cd);
      const std::size_t at = static_cast<std::size_t>(inPtr - utf8.data());
      const std::string line = std::to_string(1 + std::count(utf8.begin(), utf8.begin() + at, '\n'));
      const std::size_t length = Utf8CharacterLength(utf8.substr(at));
      if (length == 0) throw ConversionError(line + " 行目は UTF-8 として正しくありません");
      throw ConversionError(line + " 行目の文字「" + std::string(utf8.substr(at, length)) +
                            "」は Shift-JIS (コードページ 932) で表せません");
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string FileTextAsCp932(std::string bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) != 0) return bytes;
  return StrictUtf8ToCp932(std::string_view(bytes).substr(kByteOrderMark.size()));
}

std::string Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932); }

std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8); }

std::string Cp932ToCharset(std::string_view cp932, const std::string& charset) {
  return Convert(charset.c_str(), "CP932", cp932);
}

std::string LocaleCharset() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";
  const std::string charset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return charset;
}

}  // namespace Runtime
