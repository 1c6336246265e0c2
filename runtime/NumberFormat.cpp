/*
 * Converts extended-precision numbers to text and typed text back to numbers, working with locale
 * objects of its own rather than changing the process's locale. For output, FormatGeneral settles
 * NaN, infinities and zero first, then has DecimalDigits reduce the magnitude to rounded digits
 * and an exponent, from which it picks fixed or scientific notation. For input, the StrTo
 * functions scan the text byte by byte and throw ConversionError unless all of it fits. The
 * overloads without a format or separator read the shared program format at each call, so a change
 * to it shows in the next conversion.
 */
#include "NumberFormat.h"

#include <langinfo.h>
#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "Cp932.h"
#include "Errors.h"

namespace Runtime {

// The static is built on the first call, so it is ready even for code that runs before main.
// Callers get a reference and change the format in place; until then it is '.' with padded
// exponents.
NumberFormat& ProgramNumberFormat() {
  static NumberFormat format;
  return format;
}

char LocaleDecimalSeparator() {
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, user);
  // A separator of more than one byte doesn't fit in a char and falls back to '.'. The byte is
  // copied before freelocale because the string belongs to `user`.
  char separator = (point != nullptr && point[0] != '\0' && point[1] == '\0') ? point[0] : '.';
  freelocale(user);
  return separator;
}

namespace {

// The significant decimal digits of a finite, non-zero magnitude, and its
// decimal exponent E with magnitude = 0.d1d2…dn × 10^E.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// Eighteen significant digits, rounded to nearest, then rounded half up to
// `precision` digits: the two roundings of the general format, in this order.
Digits DecimalDigits(Extended magnitude, int precision) {
  constexpr int kFullDigits = 18;
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", kFullDigits - 1, magnitude);
  Digits result;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    // Keeping digits alone drops the decimal point, whichever character the current C locale
    // prints there.
    if (*p >= '0' && *p <= '9') result.digits += *p;
  }
  // The printed form is d.ddd, while Digits counts from 0.ddd, hence the extra 1: 123.45 prints as
  // 1.2345…e+02 and gets exponent 3.
  result.exponent = std::atoi(p + 1) + 1;

  // With precision 18 this index equals the string's size, where std::string yields '\0', so
  // nothing is rounded a second time.
  const bool roundUp = result.digits[precision] >= '5';
  result.digits.resize(precision);
  if (roundUp) {
    int i = precision - 1;
    while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
    // The carry ran through every digit. 9996 at three digits becomes 999 with a carry, then "1"
    // with the exponent raised from 4 to 5, which is 10000.
    if (i < 0) {
      result.digits = "1";
      ++result.exponent;
    } else {
      ++result.digits[i];
    }
  }
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

std::string FixedNotation(const Digits& d, char separator) {
  // Zeros go between the separator and the digits: 0.00012 is "12" with exponent -3, giving
  // "0.00012".
  if (d.exponent <= 0) {
    if (d.digits.empty()) return "0";
    return std::string("0") + separator + std::string(-d.exponent, '0') + d.digits;
  }
  const std::size_t whole = static_cast<std::size_t>(d.exponent);
  // The dropped trailing zeros of a whole number are put back here: 1200 is "12" with exponent 4.
  // No separator is written when no fraction remains.
  if (d.digits.size() <= whole) return d.digits + std::string(whole - d.digits.size(), '0');
  return d.digits.substr(0, whole) + separator + d.digits.substr(whole);
}

// One digit stands before the separator, so the exponent written is one less than the stored one:
// "1" with exponent -4 becomes "1E-5", or "1E-0005" when padded to four digits. A positive
// exponent gets no plus sign.
std::string ScientificNotation(const Digits& d, int exponentDigits, const NumberFormat& format) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += format.decimalSeparator + d.digits.substr(1);
  text += 'E';
  const int exponent = d.exponent - 1;
  if (exponent < 0) text += '-';
  std::string magnitude = std::to_string(std::abs(exponent));
  // Asking for more than four exponent digits turns padding off rather than limiting it to four.
  int width = exponentDigits > 4 ? 0 : exponentDigits;
  if (format.exponentStyle == ExponentStyle::Minimal) width = 0;
  if (static_cast<int>(magnitude.size()) < width) {
    magnitude.insert(0, width - magnitude.size(), '0');
  }
  return text + magnitude;
}

}  // namespace

std::string FormatGeneral(Extended value, int precision, int exponentDigits, const NumberFormat& format) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (precision < 2) precision = 2;
  if (precision > 18) precision = 18;
  // Negative zero also compares equal to 0 and loses its sign. DecimalDigits relies on zero having
  // been handled before it.
  if (value == 0) return "0";

  const Digits d = DecimalDigits(std::fabs(value), precision);
  const std::string sign = value < 0 ? "-" : "";
  // The test uses the exponent after rounding. At precision 3, 999.6 carries to "1" with exponent
  // 4 and is written in scientific notation, while 999.4 stays "999".
  if (d.exponent >= -3 && d.exponent <= precision) {
    return sign + FixedNotation(d, format.decimalSeparator);
  }
  return sign + ScientificNotation(d, exponentDigits, format);
}

std::string FormatGeneral(Extended value, int precision, int exponentDigits) {
  return FormatGeneral(value, precision, exponentDigits, ProgramNumberFormat());
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void NotAFloat(std::string_view text) {
  throw ConversionError(MessageCode::NotAFloat, {Cp932ToUtf8(text)});
}

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw ConversionError(MessageCode::NotAnInteger, {Cp932ToUtf8(text)});
}

// Created once and kept for the life of the program, so parsing doesn't build a locale for each
// number.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

// Only signs, digits, a point and an exponent reach strtold_l, so the hexadecimal, infinity and
// NaN forms it would accept are turned away here.
Extended StrToFloat(std::string_view text, char decimalSeparator) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;

  // Rebuild the number in the C locale's notation for strtold_l.
  std::string number;
  if (i < n && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t mantissaDigits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++mantissaDigits) number += text[i];
  if (i < n && text[i] == decimalSeparator) {
    number += '.';
    for (++i; i < n && IsDigit(text[i]); ++i, ++mantissaDigits) number += text[i];
  }
  // Digits on both sides of the separator count together, so "5." and ".5" pass but a lone "."
  // fails.
  if (mantissaDigits == 0) NotAFloat(text);
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    number += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t exponentDigits = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++exponentDigits) number += text[i];
    if (exponentDigits == 0) NotAFloat(text);
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) NotAFloat(text);

  // A value beyond the extended range is no number the system can hold.
  const Extended value = strtold_l(number.c_str(), nullptr, CLocale());
  if (std::isinf(value)) NotAFloat(text);
  return value;
}

Extended StrToFloat(std::string_view text) { return StrToFloat(text, ProgramNumberFormat().decimalSeparator); }

bool WithinDoubleRange(Extended value) { return std::isfinite(static_cast<double>(value)); }

bool IsNonFiniteWord(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  // A non-space was found above, so this search can't fail and the 1 is added to a real position.
  const std::size_t end = text.find_last_not_of(' ') + 1;
  if (text[begin] == '+' || text[begin] == '-') ++begin;
  const std::string_view word = text.substr(begin, end - begin);
  const auto sameLetter = [](char typed, char lower) {
    return (typed >= 'A' && typed <= 'Z' ? static_cast<char>(typed - 'A' + 'a') : typed) == lower;
  };
  for (const std::string_view name : {std::string_view("inf"), std::string_view("infinity"), std::string_view("nan")}) {
    // The four-iterator form of std::equal compares lengths too, so neither "in" nor "info"
    // matches.
    if (std::equal(word.begin(), word.end(), name.begin(), name.end(), sameLetter)) return true;
  }
  return false;
}

// Unlike StrToFloat, this takes no trailing spaces: "12 " stops at the space and is refused.
std::int32_t StrToInt(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }

  // The magnitude may reach 2^31 for the most negative value.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  std::size_t digits = 0;
  for (; i < n; ++i, ++digits) {
    const int d = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (d < 0) break;
    magnitude = magnitude * base + d;
    // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the text
    // is.
    if (magnitude > kLimit) NotAnInteger(text);
  }
  // Catches a prefix with no digits, such as "$" or "0x", as well as leftover characters.
  if (digits == 0 || i != n) NotAnInteger(text);
  // 2^31 fits only with a minus sign: "-2147483648" passes and "2147483648" fails. Hexadecimal
  // follows the same rule, so "$FFFFFFFF" is refused, not read as -1.
  if (!negative && magnitude == kLimit) NotAnInteger(text);
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace Runtime
