#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Extended.h"

// How numbers are written and read: the decimal separator of the user's
// regional settings, and the way the exponent of a number in scientific
// notation is written.
namespace Runtime {

enum class ExponentStyle {
  Padded,   // at least the asked number of exponent digits: "5E-0005"
  Minimal,  // as few digits as needed, whatever was asked: "5E-5"
};

struct NumberFormat {
  char decimalSeparator = '.';
  ExponentStyle exponentStyle = ExponentStyle::Padded;
};

// The program-wide format, set once at start from the user's locale. The
// workbench and the engine's log pad the exponent; the calculator does not.
NumberFormat& ProgramNumberFormat();

// The decimal separator of the user's LC_NUMERIC locale ("." when unset).
char LocaleDecimalSeparator();

// The general number format: up to `precision` significant digits (limited to
// 2…18), trailing zeros dropped, fixed notation for decimal exponents from -3
// to `precision`, scientific notation otherwise. NaN and infinities are
// written as "NAN", "INF" and "-INF".
std::string FormatGeneral(Extended value, int precision, int exponentDigits, const NumberFormat& format);
std::string FormatGeneral(Extended value, int precision, int exponentDigits);

// Conversions of typed text (bytes in code page 932). A real: optional spaces,
// sign, digits with an optional decimal separator and fraction, an optional
// exponent, optional spaces. An integer: optional spaces, sign, decimal digits
// or a hexadecimal number after "$" or "0x", within the 32-bit signed range.
// Anything else raises ConversionError with the text in its message.
Extended StrToFloat(std::string_view text, char decimalSeparator);
Extended StrToFloat(std::string_view text);
std::int32_t StrToInt(std::string_view text);

// Whether a double carries the value: it rounds to a finite double. Every
// result of an analysis is a double, so a value beyond ±1.797E308 (1e400,
// which StrToFloat takes into the extended range) is no data for one.
// A value that underflows (1e-400) is carried: it rounds to 0 or to a
// subnormal double, and the analysis keeps its extended value.
bool WithinDoubleRange(Extended value);

// Whether the text is a word for an infinity or NaN as programs and
// spreadsheets write them: "inf", "infinity" or "nan" in any case, with an
// optional sign, and spaces around as StrToFloat allows them around a number.
// StrToFloat takes none of them; a user who types one meant a number.
bool IsNonFiniteWord(std::string_view text);

}  // namespace Runtime
