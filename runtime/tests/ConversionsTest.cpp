/*
 * Checks the conversion of typed text to extended and 32-bit integer values, and the tests for a
 * double's range and for words such as "inf". Accepted and rejected texts stand in tables; the
 * real ones are rewritten by WithSeparator and run with a point and with a comma. Rejected texts
 * are code page 932 bytes, and the error message must quote them in UTF-8. The last test changes
 * the program-wide number format and puts it back, since later tests in the same process read it
 * too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Cp932.h"
#include "Errors.h"
#include "NumberFormat.h"
#include "TestTexts.h"

namespace {

using namespace Runtime;

// Texts are written with "." as the separator and run again with ",".
struct RealCase {
  const char* text;
  Extended value;
};

// Values are compared exactly, so the parser must round to the same extended value as the compiler
// does for the literal. The comparison can't tell -0 from 0. 1e-4940 is denormal, yet it must be
// accepted and keep its value.
const RealCase kReals[] = {
    {"0.05", 0.05L},
    {"3", 3},
    {"  1.5  ", 1.5L},
    {"+2", 2},
    {"-2.5e3", -2500},
    {"1E-2", 0.01L},
    {".5", 0.5L},
    {"5.", 5},
    {"1e+3", 1000},
    {"-0", 0},
    {"007.50", 7.5L},
    {"1e-4940", 1e-4940L},
    {"123456789012345678901234567890", 123456789012345678901234567890.0L},
};

// Leading spaces are allowed but tabs are not, and a point needs a digit on at least one side.
// 1e5000 is well formed but too large for an extended, so it is refused as if it were no number.
const char* const kNotReals[] = {
    "",
    " ",
    "abc",
    "1.5x",
    "e5",
    "1e",
    "1e+",
    "--1",
    "+-1",
    "1 2",
    "0x10",
    "$10",
    "\t1",
    "1\t",
    "1..5",
    ".",
    "-.",
    "1e5000",
    "-1e5000",
    "\x82\x50\x82\x51",  // "１２" in full-width digits
};

TEST(StrToFloat, AcceptsTheNumbersOfTheGrammar) {
  for (char separator : {'.', ','}) {
    for (const RealCase& c : kReals) {
      EXPECT_EQ(StrToFloat(WithSeparator(c.text, separator), separator), c.value)
          << "'" << c.text << "' with '" << separator << "'";
    }
  }
}

TEST(StrToFloat, RejectsEverythingElseWithTheTextInTheMessage) {
  for (char separator : {'.', ','}) {
    for (const char* text : kNotReals) {
      const std::string typed = WithSeparator(text, separator);
      try {
        StrToFloat(typed, separator);
        // Records the failure without leaving the test, so the remaining texts are still tried.
        ADD_FAILURE() << "'" << typed << "' was accepted";
      } catch (const ConversionError& e) {
        EXPECT_EQ(e.what(), "'" + Cp932ToUtf8(typed) + "' は浮動小数点数ではありません");
      }
    }
  }
}

TEST(StrToFloat, TheOtherSeparatorIsNotANumber) {
  EXPECT_THROW(StrToFloat("1,5", '.'), ConversionError);
  EXPECT_THROW(StrToFloat("0.05", ','), ConversionError);
  EXPECT_EQ(StrToFloat("0,05", ','), 0.05L);
}

TEST(StrToFloat, MessageShowsJapaneseTextAsTyped) {
  try {
    StrToFloat("\x82\x50\x82\x51", '.');
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'１２' は浮動小数点数ではありません");
  }
}

// What a double carries: the extended values StrToFloat gives, rounded to a
// double, up to the edge of the range and no further; underflow is carried.
struct RangeCase {
  const char* text;
  bool carried;
};

// Doubles near DBL_MAX lie about 2e292 apart, so the rounding limit is about
// 1.79769313486231581e308. The text ending in 158 is below it and rounds down to DBL_MAX; the one
// ending in 159 is above it and would become infinite. 1e-400 rounds to zero, which counts as
// carried.
const RangeCase kRanges[] = {
    {"1e308", true},
    {"1.7976931348623157e308", true},  // DBL_MAX
    {"-1.7976931348623157e308", true},
    {"1.7976931348623158e308", true},  // beyond DBL_MAX, but its nearest double
    {"1.7976931348623159e308", false},
    {"-1.7976931348623159e308", false},
    {"1.8e308", false},
    {"1e400", false},
    {"-1e400", false},
    {"1e4900", false},
    {"1e-400", true},
    {"-1e-4940", true},
    {"0", true},
    {"123.5", true},
};

TEST(WithinDoubleRange, TheDoublesEdgeWhateverTheSeparator) {
  for (char separator : {'.', ','}) {
    for (const RangeCase& c : kRanges) {
      const Extended value = StrToFloat(WithSeparator(c.text, separator), separator);
      EXPECT_EQ(WithinDoubleRange(value), c.carried) << "'" << c.text << "' with '" << separator << "'";
    }
  }
  // Infinities and NaN are passed directly because StrToFloat never returns them for these words
  // or for an overflowing text.
  EXPECT_FALSE(WithinDoubleRange(std::numeric_limits<Extended>::infinity()));
  EXPECT_FALSE(WithinDoubleRange(-std::numeric_limits<Extended>::infinity()));
  EXPECT_FALSE(WithinDoubleRange(std::numeric_limits<Extended>::quiet_NaN()));
}

// The words are none of StrToFloat's numbers: each would otherwise be taken
// for no number at all.
TEST(IsNonFiniteWord, InfinityAndNanInAnyCaseWithASign) {
  for (const char* word : {"inf", "INF", "Inf", "-inf", "+inf", "infinity", "-Infinity", "INFINITY", "nan", "NaN",
                           "-nan", "+NAN", "  inf  ", " -nan"}) {
    EXPECT_TRUE(IsNonFiniteWord(word)) << "'" << word << "'";
    EXPECT_THROW(StrToFloat(word), ConversionError) << "'" << word << "'";
  }
  // The whole text must be the word: leading spaces and one sign are allowed, but a tab, a second
  // sign or anything after the word is not.
  for (const char* text :
       {"", " ", "-", "in", "infinit", "infinityy", "infs", "nan1", "1nan", "na", "in f", "--inf", "+-nan", "\tinf",
        "inf\t", "inf.", "nan(1)", "\x82\x89\x82\x8E\x82\x86"}) {  // "ｉｎｆ" in full-width letters
    EXPECT_FALSE(IsNonFiniteWord(text)) << "'" << text << "'";
  }
}

struct IntegerCase {
  const char* text;
  std::int32_t value;
};

// A sign may stand before the hexadecimal prefix, so -$10 is -16. The lowest value is written as a
// difference because 2147483648 alone does not fit a 32-bit int.
const IntegerCase kIntegers[] = {
    {"3", 3},
    {"  30", 30},
    {"-1", -1},
    {"+7", 7},
    {"0", 0},
    {"007", 7},
    {"$1F", 31},
    {"0x1f", 31},
    {"0X1F", 31},
    {"-$10", -16},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"$7FFFFFFF", 2147483647},
};

// Trailing spaces are refused although leading ones are accepted. $80000000 is 2147483648, one
// beyond the range, and must not wrap round to a negative number.
const char* const kNotIntegers[] = {
    "3.5", "",   " ",   "30 ", "abc", "2147483648", "-2147483649", "99999999999999999999",
    "$",   "0x", "1e3", "+",   "- 1", "$80000000",  "0x1G",        "\x82\x52",  // "３"
};

TEST(StrToInt, AcceptsDecimalAndHexadecimalIntegers) {
  for (const IntegerCase& c : kIntegers) {
    EXPECT_EQ(StrToInt(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(StrToInt, RejectsEverythingElseWithTheTextInTheMessage) {
  for (const char* text : kNotIntegers) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "'" << text << "' was accepted";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + Cp932ToUtf8(text) + "' は整数ではありません");
    }
  }
}

TEST(Conversions, ProgramFormatGivesTheSeparator) {
  // A copy, not a reference: the next line changes the shared format itself.
  const NumberFormat saved = ProgramNumberFormat();
  ProgramNumberFormat().decimalSeparator = ',';
  EXPECT_EQ(StrToFloat("2,5"), 2.5L);
  EXPECT_THROW(StrToFloat("2.5"), ConversionError);
  ProgramNumberFormat() = saved;
}

}  // namespace
