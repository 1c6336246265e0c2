#include "Cp932.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <stdexcept>

#include "Errors.h"

namespace Runtime {
namespace {

// What takes the place of a sequence iconv cannot convert, and how many of
// the input's bytes it stands for.
struct Replacement {
  std::string text;
  std::size_t skip;
};
using Unconvertible = std::function<Replacement(std::string_view in, std::size_t at)>;

// Converts with iconv; each sequence that cannot be converted goes to
// `unconvertible`, which replaces it or raises an error.
std::string Convert(const char* to, const char* from, std::string_view in, const Unconvertible& unconvertible) {
  iconv_t opened = iconv_open(to, from);
  if (opened == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  const std::unique_ptr<void, int (*)(iconv_t)> cd(opened, iconv_close);
  std::string out;
  out.reserve(in.size() * 3 / 2 + 4);
  char* inPtr = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char buffer[4096];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t rc = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL: an invalid or incomplete sequence.
      const Replacement replacement = unconvertible(in, static_cast<std::size_t>(inPtr - in.data()));
      out += replacement.text;
      inPtr += replacement.skip;
      inLeft -= replacement.skip;
      iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

// "?" in place of one byte, or of the whole character when the input is
// UTF-8, and on after it.
Unconvertible QuestionMark(bool utf8) {
  return [utf8](std::string_view in, std::size_t at) {
    std::size_t skip = 1;
    if (utf8) {
      while (at + skip < in.size() && (static_cast<unsigned char>(in[at + skip]) & 0xC0) == 0x80) ++skip;
    }
    return Replacement{"?", skip};
  };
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

// A file's UTF-8 text stops at the first character that code page 932
// cannot hold: a label must not change on its way into the grid.
Replacement RefuseUnconvertible(std::string_view utf8, std::size_t at) {
  const std::string line = std::to_string(1 + std::count(utf8.begin(), utf8.begin() + at, '\n'));
  const std::size_t length = Utf8CharacterLength(utf8.substr(at));
  if (length == 0) throw ConversionError(line + " 行目は UTF-8 として正しくありません");
  throw ConversionError(line + " 行目の文字「" + std::string(utf8.substr(at, length)) +
                        "」は Shift-JIS (コードページ 932) で表せません");
}

}  // namespace

std::string FileTextAsCp932(std::string bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) != 0) return bytes;
  return Convert("CP932", "UTF-8", std::string_view(bytes).substr(kByteOrderMark.size()), RefuseUnconvertible);
}

std::string Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932, QuestionMark(false)); }

std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, QuestionMark(true)); }

std::string Cp932ToCharset(std::string_view cp932, const std::string& charset) {
  return Convert(charset.c_str(), "CP932", cp932, QuestionMark(false));
}

std::string LocaleCharset() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";
  const std::string charset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return charset;
}

}  // namespace Runtime
