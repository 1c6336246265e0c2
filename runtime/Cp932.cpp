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
#include "Messages.h"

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

// The length of the UTF-8 character that a well-formed text has at its start.
std::size_t Utf8CharacterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// A file's UTF-8 text stops at the first character that code page 932
// cannot hold: a label must not change on its way into the grid.
Replacement RefuseUnconvertible(std::string_view utf8, std::size_t at) {
  const std::string line = std::to_string(1 + std::count(utf8.begin(), utf8.begin() + at, '\n'));
  const std::size_t length = Utf8CharacterLength(static_cast<unsigned char>(utf8[at]));
  throw ConversionError(MessageCode::CharacterNotInCp932, {line, std::string(utf8.substr(at, length))});
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void Utf8Scan::Add(std::string_view bytes) {
  // The well-formed sequences of the Unicode standard (table 3-7): no
  // overlong forms, no surrogates, nothing above U+10FFFF.
  for (const char c : bytes) {
    if (!wellFormed_) return;
    const auto byte = static_cast<unsigned char>(c);
    if (pending_ > 0) {
      wellFormed_ = byte >= low_ && byte <= high_;
      --pending_;
      low_ = 0x80;
      high_ = 0xBF;
      continue;
    }
    if (byte < 0x80) continue;
    multiByte_ = true;
    if (byte >= 0xC2 && byte <= 0xDF) {
      pending_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      pending_ = 2;
      if (byte == 0xE0) low_ = 0xA0;
      if (byte == 0xED) high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      pending_ = 3;
      if (byte == 0xF0) low_ = 0x90;
      if (byte == 0xF4) high_ = 0x8F;
    } else {
      wellFormed_ = false;
    }
  }
}

bool ReadsAsUtf8(std::string_view bytes) {
  Utf8Scan scan;
  scan.Add(bytes);
  return scan.ReadsAsUtf8();
}

std::string FileTextAsCp932(std::string bytes) {
  if (!ReadsAsUtf8(bytes)) return bytes;
  std::string_view text(bytes);
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return Convert("CP932", "UTF-8", text, RefuseUnconvertible);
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

std::vector<std::string> Utf8Labels(const std::vector<std::string>& cp932Labels) {
  std::vector<std::string> labels;
  for (std::size_t g = 1; g <= cp932Labels.size(); ++g) {
    const std::string& label = cp932Labels[g - 1];
    std::string utf8 = Cp932ToUtf8(label);
    // The conversion puts "?" for what it cannot read; the round trip finds it.
    if (Utf8ToCp932(utf8) != label) {
      throw ConversionError(MessageCode::LabelNotValidCp932, {std::to_string(g)});
    }
    labels.push_back(std::move(utf8));
  }
  return labels;
}

}  // namespace Runtime
