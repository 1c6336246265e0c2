/*
 * Checks how FormatGeneral writes an extended value: when it uses fixed or scientific notation,
 * how it rounds, and how the exponent is padded. Each case in the table gives the expected text
 * for both exponent styles and is run with both separators, with the format passed explicitly. A
 * separate test leaves the format out and checks that the program-wide one is used, restoring it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "NumberFormat.h"
#include "TestTexts.h"

namespace {

using namespace Runtime;

// Expected texts are written with "." as the separator; each case runs again
// with "," in its place.
struct FormatCase {
  const char* name;
  Extended value;
  // Significant digits, not decimals; values below 2 act as 2 and values above 18 as 18.
  int precision;
  // The least number of exponent digits in the padded style: with 4, an exponent of -5 is written
  // E-0005. The minimal style ignores it, and 5 gives no padding at all.
  int exponentDigits;
  const char* padded;   // the workbench's and the engine log's style
  const char* minimal;  // the calculator's style
};

const Extended kInf = std::numeric_limits<Extended>::infinity();

// The notation is chosen after rounding. With 6 digits, 999999.5 becomes 1000000, which needs
// seven digits and so turns into 1E6. With 5 digits, 0.0000999999 rounds up to 0.0001, the lowest
// value written in fixed form. Negative zero loses its sign.
const FormatCase kCases[] = {
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), 15, 4, "NAN", "NAN"},
    {"Infinity", kInf, 15, 4, "INF", "INF"},
    {"NegativeInfinity", -kInf, 15, 4, "-INF", "-INF"},
    {"Zero", 0.0L, 15, 4, "0", "0"},
    {"NegativeZero", -0.0L, 15, 4, "0", "0"},
    {"Integer", 3.0L, 15, 4, "3", "3"},
    {"Half", 2.5L, 15, 4, "2.5", "2.5"},
    {"SmallFixed", 0.0012L, 15, 4, "0.0012", "0.0012"},
    {"SmallestFixed", 0.0001L, 15, 4, "0.0001", "0.0001"},
    {"BelowFixedRange", 0.00005L, 15, 4, "5E-0005", "5E-5"},
    {"NegativeBelowFixedRange", -0.00005L, 15, 4, "-5E-0005", "-5E-5"},
    {"TrailingZerosOfInteger", 1200.0L, 15, 4, "1200", "1200"},
    {"Fraction", 12.5L, 15, 4, "12.5", "12.5"},
    {"LargestFixed", 999999999999999.0L, 15, 4, "999999999999999", "999999999999999"},
    {"PowerBeyondPrecision", 1e15L, 15, 4, "1E0015", "1E15"},
    {"RoundedIntoScientific", 12345.0L, 4, 1, "1.235E4", "1.235E4"},
    {"CarryOutOfNines", 999999.5L, 6, 1, "1E6", "1E6"},
    {"CarryStaysFixed", 0.99999L, 2, 1, "1", "1"},
    {"CarryIntoFixedRange", 0.0000999999L, 5, 4, "0.0001", "0.0001"},
    {"CalculatorResult", 3.486420012L, 6, 1, "3.48642", "3.48642"},
    {"Negative", -26.97552L, 6, 1, "-26.9755", "-26.9755"},
    {"RoundsHalfUp", 123456.5L, 6, 1, "123457", "123457"},
    // 2.675 is stored as 2.67499999999999999996: eighteen digits round it to
    // 2.675 first, which then rounds up.
    {"RoundsEighteenDigitsFirst", 2.675L, 3, 1, "2.68", "2.68"},
    {"PrecisionBelowTwo", 1.26L, 1, 1, "1.3", "1.3"},
    {"PrecisionAboveEighteen", 1.0L / 3, 25, 1, "0.333333333333333333", "0.333333333333333333"},
    {"ExponentDigitsAboveFour", 1e20L, 6, 5, "1E20", "1E20"},
    {"ExponentDigitsZero", 1e-7L, 6, 0, "1E-7", "1E-7"},
    {"FourDigitExponent", 1.5e-1234L, 15, 4, "1.5E-1234", "1.5E-1234"},
    {"LargestExtended", std::numeric_limits<Extended>::max(), 18, 1, "1.18973149535723177E4932",
     "1.18973149535723177E4932"},
    {"MantissaAndExponent", 6.02214076e23L, 9, 2, "6.02214076E23", "6.02214076E23"},
};

class FormatGeneralTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneralTest, WritesBothExponentStylesWithEitherSeparator) {
  const FormatCase& c = GetParam();
  for (char separator : {'.', ','}) {
    // Only the exponent style differs between the two formats, so a case whose texts differ shows
    // the effect of the style alone.
    const NumberFormat padded{separator, ExponentStyle::Padded};
    const NumberFormat minimal{separator, ExponentStyle::Minimal};
    EXPECT_EQ(FormatGeneral(c.value, c.precision, c.exponentDigits, padded), WithSeparator(c.padded, separator))
        << "separator '" << separator << "'";
    EXPECT_EQ(FormatGeneral(c.value, c.precision, c.exponentDigits, minimal), WithSeparator(c.minimal, separator))
        << "separator '" << separator << "'";
  }
}

// The generator puts the case's name in the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FormatGeneralTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatGeneral, UsesTheProgramFormat) {
  // Saved by value, because the next line overwrites the shared format that later tests also read.
  const NumberFormat saved = ProgramNumberFormat();
  ProgramNumberFormat() = {',', ExponentStyle::Minimal};
  // The padded style would give 5E-0005 here, so this text shows that the style came from the
  // program format.
  EXPECT_EQ(FormatGeneral(0.00005L, 15, 4), "5E-5");
  EXPECT_EQ(FormatGeneral(2.5L, 15, 4), "2,5");
  ProgramNumberFormat() = saved;
}

}  // namespace
