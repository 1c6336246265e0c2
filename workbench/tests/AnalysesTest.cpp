/*
 * Drives the summary and raw analyses from a filled grid to the report file, and checks the cell
 * parsing and formatting they rest on. A fake front end supplies the report path, or a cancelled
 * dialog, and records dialog titles, messages and whether the window closed; a scratch folder
 * shows which files remain. The tables of failures are split by when the failure comes: bad input
 * stops a run before the dialog opens, while arithmetic errors come after it and must leave the
 * chosen file alone. Expected texts are Japanese in UTF-8, so report bytes are converted from code
 * page 932 before they are searched.
 */
#include "Analyses.h"
#include "AnalysisRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "Cp932.h"
#include "Errors.h"
#include "FakeFrontEnd.h"
#include "Messages.h"
#include "ReaderChecks.h"
#include "Report.h"
#include "ScratchFolder.h"
#include "SummaryFile.h"
#include "WorkedExamples.h"

namespace {

using namespace UPairlo;

// Each group is its label, mean, size and, when given, SD.
CellGrid SummaryGrid(const std::vector<std::vector<std::string>>& groups) {
  // Column 0 is kept for row titles, so group g (from 0) goes to column g + 1. Row 0 holds the
  // group titles, which is why a group's own texts start at row 1.
  CellGrid grid(static_cast<int>(groups.size()) + 1, kSdRow + 1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t row = 1; row <= groups[g].size(); ++row) {
      grid.SetCell(static_cast<int>(g) + 1, static_cast<int>(row), groups[g][row - 1]);
    }
  }
  NumberGroupTitles(grid);
  return grid;
}

// A raw grid with `rows` observation rows; each group is its label and then
// its cells from row 2 down.
CellGrid RawGrid(const std::vector<std::vector<std::string>>& groups, int rows) {
  // Two rows stand above the observations: titles in row 0 and labels in row 1. A group longer
  // than `rows` is still written in full, so its surplus cells lie outside the row count, which
  // some tests below rely on.
  CellGrid grid(static_cast<int>(groups.size()) + 1, rows + 2);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t k = 0; k < groups[g].size(); ++k) {
      grid.SetCell(static_cast<int>(g) + 1, static_cast<int>(k) + 1, groups[g][k]);
    }
  }
  return grid;
}

// gtest builds a new fixture for each test, so no report file or front-end record carries over
// from one test to the next.
class Analysis : public ::testing::Test {
 protected:
  ScratchFolder folder;
  // Must stay declared after `folder`: members are initialised in order of declaration, and this
  // one calls into it.
  std::string path = folder.File("report.txt");
};

TEST_F(Analysis, SummaryWorkedExampleByteForByte) {
  const CellGrid grid = SummaryGrid({{"A", "10.2", "5"}, {"B", "12.5", "5"}, {"C", "15.1", "4"}});
  FakeFrontEnd frontEnd(path);
  RunSummaryAnalysis(grid, "2.5", "5", frontEnd);
  EXPECT_EQ(ReadBytes(path), SummaryExampleReport());
  EXPECT_EQ(frontEnd.dialogTitles, std::vector<std::string>{"計算結果の出力用ファイル"});
  EXPECT_EQ(frontEnd.messages, std::vector<std::string>{"Calculation ended...Output File = " + path});
  EXPECT_TRUE(frontEnd.closed);
  // The report being the sole entry also shows that no temporary file is left after a successful
  // run.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"report.txt"});
}

// Three million observations: nu far beyond where the chi density's constant
// can be formed directly.
TEST_F(Analysis, SummaryWithMillionsOfObservations) {
  const CellGrid grid = SummaryGrid({{"A", "10.2", "1000000"}, {"B", "10.205", "1000000"}, {"C", "10.2", "1000000"}});
  FakeFrontEnd frontEnd(path);
  RunSummaryAnalysis(grid, "2.5", "5", frontEnd);
  const std::string report = Runtime::Cp932ToUtf8(ReadBytes(path));
  // nu is the total size less the number of groups: 3 * 1000000 - 3 = 2999997.
  EXPECT_NE(report.find("\r\nnu    = 2999997\r\nq     = 3.314\r\n"), std::string::npos) << report;
  EXPECT_TRUE(frontEnd.closed);
}

TEST_F(Analysis, RawExampleBeginsWithTheObservationTable) {
  const CellGrid grid =
      RawGrid({{"A", "10.1", "11.3", "9.8"}, {"B", "12.0", "13.4"}, {"C", "15.2", "14.8", "15.9", "16.1"}}, 4);
  FakeFrontEnd frontEnd(path);
  RunRawAnalysis(grid, "5", frontEnd);
  const std::string expected = RawExampleReportStart();
  // If the report is shorter than the expected start, substr returns what there is and the
  // comparison fails instead of throwing.
  EXPECT_EQ(ReadBytes(path).substr(0, expected.size()), expected);
  EXPECT_TRUE(frontEnd.closed);
}

TEST_F(Analysis, RawStatisticsAndTheLevelOfTheRawTab) {
  // Five observation rows for groups of three leave two rows that are blank in both columns.
  const CellGrid grid = RawGrid({{"x", "1", "2", "3"}, {"y", "4", "5", "6"}}, 5);
  FakeFrontEnd frontEnd(path);
  RunRawAnalysis(grid, "1", frontEnd);
  const std::string report = Runtime::Cp932ToUtf8(ReadBytes(path));
  EXPECT_NE(report.find("\r\n              \r\n              \r\n"), std::string::npos)
      << "rows below every group are spaces only";
  EXPECT_NE(report.find("条件  1         x              2         3\r\n"), std::string::npos);
  // The group means are 2 and 5, so the squared deviations sum to 2 + 2 = 4. With nu = 6 - 2 = 4,
  // MSWG is 4 / 4 = 1.
  EXPECT_NE(report.find("\r\nMSWG = 1\r\n\r\n\r\nAlpha = 1%\r\na     = 2\r\nnu    = 4\r\n"), std::string::npos);
}

// A text without a digit counts as no observation and is reported through `found`, so it can end a
// group quietly. Once a digit is present the whole text has to convert, or ParseCell throws: "abc"
// is merely not found, but "12kg" is an error.
TEST(ParseCell, DigitsDecide) {
  const std::pair<std::string, Extended> found[] = {
      {"12", 12}, {" 3.5 ", 3.5L}, {"-0.25", -0.25L}, {"1e3", 1000}, {"+7", 7}};
  for (const auto& [text, value] : found) {
    const CellValue cell = ParseCell(text);
    EXPECT_TRUE(cell.found) << text;
    EXPECT_EQ(cell.value, value) << text;
  }
  for (const std::string text : {"", " ", "-", ".", "abc", "\x82\x50\x82\x51"}) {
    EXPECT_FALSE(ParseCell(text).found) << text;
  }
  for (const std::string text : {"12kg", "1,5", "1 2"}) {
    try {
      ParseCell(text);
      // ADD_FAILURE records the failure and carries on, so the remaining texts are still tried;
      // FAIL would leave the test at the first one.
      ADD_FAILURE() << text;
    } catch (const Runtime::ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + text + "' は浮動小数点数ではありません");
    }
  }
}

// A word of infinity or NaN is an observation, as a number beyond the
// doubles is, and both are refused: the user meant a number that no result
// can carry. A value that underflows is an observation like any other.
TEST(ParseCell, WordsAndNumbersNoDoubleCarriesAreRefused) {
  // 1.8e308 lies just above the largest double, about 1.79769e308, while a long double can still
  // hold it. The limit is therefore tested on the converted value and not left to the conversion
  // to detect.
  for (const std::string text : {"1e400", "-1e400", "1.8e308", "inf", " -Infinity ", "NaN", "+nan"}) {
    try {
      ParseCell(text);
      ADD_FAILURE() << text;
    } catch (const Runtime::OutOfDoubleRange& e) {
      // The text is quoted with its surrounding spaces. ParseCell knows no position, so this
      // message names no group; the raw analysis words it with the group and the observation
      // number, as the refusal cases below expect.
      EXPECT_EQ(e.what(), "観測値 '" + text + "' は ±1.797E308 以内の有限の数ではありません");
    }
  }
  // 1e-400 would become zero as a double. Comparing with a long double literal shows that the
  // value is kept in extended precision.
  EXPECT_EQ(ParseCell("1e-400").value, 1e-400L);
  EXPECT_EQ(ParseCell("-1.7976931348623157e308").value, -1.7976931348623157e308L);
}

// Group "a" ends at its empty cell, so the 7 below the gap is dropped. Group "d" has four values
// but the grid has three observation rows, so the 4 is cut off. Group "c" keeps an empty entry,
// which holds labels and observations at matching indices.
TEST(ReadRawGroups, EachGroupIsTheUnbrokenRunFromRowTwo) {
  const CellGrid grid = RawGrid({{"a", "5", "", "7"}, {"b", "1", " ", "2"}, {"c"}, {"d", "1", "2", "3", "4"}}, 3);
  const RawGroups groups = ReadRawGroups(grid);
  EXPECT_EQ(groups.rows, 3);
  EXPECT_EQ(groups.observations, (std::vector<std::vector<Extended>>{{5}, {1}, {}, {1, 2, 3}}));
  EXPECT_EQ(groups.labels, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// What lies below the end of a group is not read, a word of infinity too.
TEST(ReadRawGroups, AWordBelowTheEndOfAGroupIsNotRead) {
  // Reading 1e400 would throw, so a normal return proves that reading stopped at "x".
  const RawGroups groups = ReadRawGroups(RawGrid({{"a", "5", "", "inf"}, {"b", "1", "x", "1e400"}}, 3));
  EXPECT_EQ(groups.observations, (std::vector<std::vector<Extended>>{{5}, {1}}));
}

TEST(ReadRawGroups, RowTwoCountsEvenWithoutObservationRows) {
  // With no observation rows the grid ends at row 1, yet the 5 in row 2 is taken. The 6 in row 3
  // is not, so the exception covers that first cell alone.
  const RawGroups groups = ReadRawGroups(RawGrid({{"a", "5", "6"}, {"b"}}, 0));
  EXPECT_EQ(groups.rows, 0);
  EXPECT_EQ(groups.observations, (std::vector<std::vector<Extended>>{{5}, {}}));
}

// Checks the formatter against a second one that works from the decimal digits. The fixed seed
// makes a failure repeatable.
TEST(ObservationCell, AgreesWithTheDecimalExpansion) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> exponent(-40, 59);
  std::uniform_int_distribution<int> halfTenths(-2000000, 2000000);
  std::uniform_int_distribution<int> steps(-3, 3);
  for (int i = 0; i < 100000; ++i) {
    // Any value, and one a few units of the last place from a half-tenth.
    const Extended any = std::ldexp(static_cast<Extended>(random()), exponent(random) - 64);
    // An odd number of twentieths lies midway between two tenths: halfTenths = 4 gives 9 / 20 =
    // 0.45. These are the values where a small error flips the rounding.
    Extended nearHalf = (2 * halfTenths(random) + 1) / 20.0L;
    // Moves s representable values up or down, counting s towards zero; s = -2 takes two steps
    // down, and s = 0 leaves the value as it is.
    for (int s = steps(random); s != 0; s += s > 0 ? -1 : 1) {
      nearHalf = std::nextafter(nearHalf, s > 0 ? 1e30L : -1e30L);
    }
    for (const Extended value : {any, -any, nearHalf}) {
      // 21 significant digits are enough to identify an 80-bit long double, so the printed value
      // reproduces the failing case.
      ASSERT_EQ(ObservationCell(value), ObservationCellFromDecimals(value)) << std::setprecision(21) << value;
    }
  }
}

TEST(ObservationCell, OneDecimalHalfAwayFromZeroSevenWide) {
  // Seven is a minimum width: longer numbers run over it and are not cut. The sign follows the
  // input and not the rounded digits, so -0.04 prints as -0.0, but a negative zero prints without
  // a sign. 9.96 and -999.95 check that the carry reaches new leading digits.
  const std::pair<Extended, const char*> cases[] = {
      {2.25L, "    2.3"},
      {-2.25L, "   -2.3"},
      {-0.04L, "   -0.0"},
      {123456.78L, "123456.8"},
      {0.05L, "    0.1"},
      {0.25L, "    0.3"},
      {9.96L, "   10.0"},
      {0, "    0.0"},
      {-0.0L, "    0.0"},
      {12.0L, "   12.0"},
      {-999.95L, "-1000.0"},
      {1e10L, "10000000000.0"},
      {1152921504606846975.875L, "1152921504606846975.9"},
      {-1e20L, "-100000000000000000000.0"},
      {0x1p-16445L, "    0.0"},
      {0x1.fp-5L, "    0.1"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ObservationCell(value), text);
}

TEST_F(Analysis, PossibleErrorNamesBothCellsAndOpensNoDialog) {
  const CellGrid grid = SummaryGrid({{"A", "10", "5"}, {"B", "", "6"}, {"C", "abc", "x"}});
  FakeFrontEnd frontEnd(path);
  RunSummaryAnalysis(grid, "2", "5", frontEnd);
  // Cells are named as column, row, so group 2 has its mean in [2,2] and its size in [2,3]. Group
  // C is bad as well, but the run stops at the first bad group with one message and no exception.
  EXPECT_EQ(frontEnd.messages, std::vector<std::string>{"Possible Error ===>  Cells[2,2] =    Cells[2,3] = 6"});
  EXPECT_TRUE(frontEnd.dialogTitles.empty());
  EXPECT_FALSE(frontEnd.closed);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(Analysis, SizeWithATrailingSpaceIsAGroupError) {
  const CellGrid grid = SummaryGrid({{"A", " 10.5 ", "5 "}, {"B", "1", "2"}});
  FakeFrontEnd frontEnd(path);
  RunSummaryAnalysis(grid, "2", "5", frontEnd);
  // Both texts are shown with their own spaces, so the trailing space after the 5 survives in the
  // message.
  EXPECT_EQ(frontEnd.messages, std::vector<std::string>{"Possible Error ===>  Cells[1,2] =  10.5    Cells[1,3] = 5 "});
}

// One summary input that must be refused, with MSWG and level as the user types them. `name`
// becomes part of the gtest name, so it must be unique and made of letters, digits or underscores.
struct EarlyFailure {
  const char* name;
  std::string mswg;
  std::string alpha;
  std::vector<std::vector<std::string>> groups;
  const char* message;
};

// Adds the parameter to the shared fixture through WithParamInterface, so that Analysis itself
// remains usable with plain TEST_F.
class SummaryEarlyFailure : public Analysis, public ::testing::WithParamInterface<EarlyFailure> {};

// Refused before the dialog: no dialog, no file, the window stays.
TEST_P(SummaryEarlyFailure, NoDialogAndNoFile) {
  const EarlyFailure& c = GetParam();
  FakeFrontEnd frontEnd(path);
  try {
    RunSummaryAnalysis(SummaryGrid(c.groups), c.mswg, c.alpha, frontEnd);
    FAIL();
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_TRUE(frontEnd.dialogTitles.empty());
  EXPECT_FALSE(frontEnd.closed);
  EXPECT_TRUE(folder.Names().empty());
}

// Must stay above kEarlyFailures, which copies it during dynamic initialisation; within one source
// file that runs in order of definition.
const std::vector<std::vector<std::string>> kTwoGroups = {{"A", "10", "5"}, {"B", "12", "5"}};

// The first message is split after its question marks because two of them followed by an
// apostrophe form a trigraph under older language rules. In DfOverflow the sizes add up to
// 4294967294, more than a 32-bit int holds.
const EarlyFailure kEarlyFailures[] = {
    {"MswgStartText", "?????", "5", kTwoGroups,
     "'?????"
     "' は浮動小数点数ではありません"},
    {"LevelNotANumber", "2", "abc", kTwoGroups, "'abc' は浮動小数点数ではありません"},
    {"LevelZero", "2", "0", kTwoGroups, "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください"},
    {"OneGroup", "2", "5", {{"A", "10", "5"}}, "群の数は 2 以上 1000 以下で指定してください"},
    {"DfOverflow", "2", "5", {{"A", "1", "2147483647"}, {"B", "1", "2147483647"}}, "整数のオーバーフロー"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SummaryEarlyFailure, ::testing::ValuesIn(kEarlyFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Analysis, CancelledDialogWritesNothing) {
  // An empty optional plays the part of the user cancelling. The data is valid in both runs, so
  // each gets as far as the dialog.
  FakeFrontEnd summary(std::nullopt);
  RunSummaryAnalysis(SummaryGrid(kTwoGroups), "2", "5", summary);
  FakeFrontEnd raw(std::nullopt);
  RunRawAnalysis(RawGrid({{"A", "1", "2"}, {"B", "3", "4"}}, 2), "5", raw);
  for (const FakeFrontEnd* frontEnd : {&summary, &raw}) {
    EXPECT_EQ(frontEnd->dialogTitles.size(), 1u);
    EXPECT_TRUE(frontEnd->messages.empty());
    EXPECT_FALSE(frontEnd->closed);
  }
  EXPECT_TRUE(folder.Names().empty());
}

// Input that passes the checks before the dialog and fails in the arithmetic; `raw` chooses which
// analysis runs.
struct LateFailure {
  const char* name;
  bool raw;
  std::vector<std::vector<std::string>> groups;
  const char* message;
};

class AnalysisLateFailure : public Analysis, public ::testing::WithParamInterface<LateFailure> {};

// Errors after the dialog leave the chosen file as it was and no temporary
// file behind.
TEST_P(AnalysisLateFailure, KeepsTheChosenFile) {
  const LateFailure& c = GetParam();
  const std::string old = "an earlier report\r\n";
  // Puts a file at the chosen path first, so that a report written straight over it would show up
  // as changed bytes.
  WriteBytes(path, old);
  FakeFrontEnd frontEnd(path);
  try {
    if (c.raw) {
      RunRawAnalysis(RawGrid(c.groups, 3), "5", frontEnd);
    } else {
      RunSummaryAnalysis(SummaryGrid(c.groups), "2", "5", frontEnd);
    }
    FAIL();
  } catch (const Runtime::FloatError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
  EXPECT_EQ(frontEnd.dialogTitles.size(), 1u);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"report.txt"});
  EXPECT_FALSE(frontEnd.closed);
}

// SummaryDfZero has nu = 1 + 1 - 2 = 0. SummarySizeZero has nu = 6 - 3 = 3, so there it is the
// size of 0 that fails. The raw cases come to 0 / 0, which floating-point arithmetic reports as an
// invalid operation and not as a division by zero, hence the other message.
const LateFailure kLateFailures[] = {
    {"SummaryDfZero", false, {{"A", "1", "1"}, {"B", "2", "1"}}, "0 による浮動小数点数除算"},
    {"SummarySizeZero", false, {{"A", "1", "0"}, {"B", "2", "3"}, {"C", "2", "3"}}, "0 による浮動小数点数除算"},
    {"RawEmptyGroup", true, {{"A", "1", "2"}, {"B"}}, "不正な浮動小数点数演算命令"},
    {"RawAllGroupsOfOne", true, {{"A", "1"}, {"B", "2"}}, "不正な浮動小数点数演算命令"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisLateFailure, ::testing::ValuesIn(kLateFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A value no double carries, typed into a cell or MSWG, is refused before
// the dialog with the place it stands in; a text that is no number at all
// keeps the conversion's message, as it always had.
struct Refusal {
  const char* name;
  bool raw;
  // Passed on by the summary cases alone; the raw analysis takes no MSWG.
  std::string mswg;
  std::vector<std::vector<std::string>> groups;
  const char* message;
  // The same error rendered in English from what Told() returns, so both languages must carry the
  // same group, label and text.
  const char* english;
};

class RefusedBeforeTheDialog : public Analysis, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedBeforeTheDialog, NamingWhereTheValueStands) {
  const Refusal& c = GetParam();
  FakeFrontEnd frontEnd(path);
  try {
    if (c.raw) {
      RunRawAnalysis(RawGrid(c.groups, 4), "5", frontEnd);
    } else {
      RunSummaryAnalysis(SummaryGrid(c.groups), c.mswg, "5", frontEnd);
    }
    FAIL();
  } catch (const Runtime::Error& e) {
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_EQ(Runtime::MessageIn(Runtime::Language::English, e.Told()), c.english);
  }
  EXPECT_TRUE(frontEnd.dialogTitles.empty());
  // These refusals arrive as exceptions, not as the "Possible Error" message that an unconvertible
  // mean or size gives.
  EXPECT_TRUE(frontEnd.messages.empty());
  EXPECT_TRUE(folder.Names().empty());
}

// 1e5000 exceeds even the extended range, about 1.19e4932, so the conversion itself fails and the
// message names no place. "inf" is refused as not finite when it is an observation, but as no
// number when it is MSWG. An MSWG beyond the limit is refused even where SDs are given.
const Refusal kRefusals[] = {
    {"ObservationBeyond",
     true,
     "",
     {{"A", "1", "2"}, {"B", "3", "4", "1e400"}},
     "群 2 (B) の 3 番目の観測値 '1e400' は ±1.797E308 以内の有限の数ではありません",
     "Observation 3 of group 2 (B), '1e400', is not a finite number within ±1.797E308"},
    {"ObservationBelow",
     true,
     "",
     {{"A", "-1e400", "2"}, {"B", "3", "4"}},
     "群 1 (A) の 1 番目の観測値 '-1e400' は ±1.797E308 以内の有限の数ではありません",
     "Observation 1 of group 1 (A), '-1e400', is not a finite number within ±1.797E308"},
    {"InfinityTyped",
     true,
     "",
     {{"A", "1", "2"}, {"B", "3", "inf", "4"}},
     "群 2 (B) の 2 番目の観測値 'inf' は ±1.797E308 以内の有限の数ではありません",
     "Observation 2 of group 2 (B), 'inf', is not a finite number within ±1.797E308"},
    {"MinusInfinityTyped",
     true,
     "",
     {{"A", "1", "2", "-Infinity"}, {"B", "3", "4"}},
     "群 1 (A) の 3 番目の観測値 '-Infinity' は ±1.797E308 以内の有限の数ではありません",
     "Observation 3 of group 1 (A), '-Infinity', is not a finite number within ±1.797E308"},
    {"NanTyped",
     true,
     "",
     {{"A", " NaN "}, {"B", "3", "4"}},
     "群 1 (A) の 1 番目の観測値 ' NaN ' は ±1.797E308 以内の有限の数ではありません",
     "Observation 1 of group 1 (A), ' NaN ', is not a finite number within ±1.797E308"},
    {"ObservationBeyondTheExtendedRange",
     true,
     "",
     {{"A", "1", "2"}, {"B", "3", "1e5000"}},
     "'1e5000' は浮動小数点数ではありません",
     "'1e5000' is not a valid floating point value"},
    {"MeanBeyond",
     false,
     "2",
     {{"A", "10", "5"}, {"B", "1e400", "5"}},
     "群 2 (B) の平均値 '1e400' は ±1.797E308 以内の有限の数ではありません",
     "The mean of group 2 (B), '1e400', is not a finite number within ±1.797E308"},
    {"MswgBeyond",
     false,
     "1e400",
     {{"A", "10", "5"}, {"B", "12", "5"}},
     "MSWG '1e400' は ±1.797E308 以内の有限の数ではありません",
     "MSWG '1e400' is not a finite number within ±1.797E308"},
    {"MswgInfinityIsNoNumber",
     false,
     "inf",
     {{"A", "10", "5"}, {"B", "12", "5"}},
     "'inf' は浮動小数点数ではありません",
     "'inf' is not a valid floating point value"},
    {"MswgBesideSdsBeyond",
     false,
     "-1e400",
     {{"A", "10", "5", "1"}, {"B", "12", "5", "2"}},
     "MSWG '-1e400' は ±1.797E308 以内の有限の数ではありません",
     "MSWG '-1e400' is not a finite number within ±1.797E308"},
    {"SdBeyond",
     false,
     "",
     {{"A", "10", "5", "1"}, {"B", "12", "5", "1e309"}},
     "群 2 (B) の標準偏差 '1e309' は ±1.797E308 以内の有限の数ではありません",
     "The SD of group 2 (B), '1e309', is not a finite number within ±1.797E308"},
    {"NegativeSdBeyond",
     false,
     "",
     {{"A", "10", "5", "-1e400"}, {"B", "12", "5", "2"}},
     "群 1 (A) の標準偏差 '-1e400' は ±1.797E308 以内の有限の数ではありません",
     "The SD of group 1 (A), '-1e400', is not a finite number within ±1.797E308"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedBeforeTheDialog, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A mean that does not convert, a word of infinity included, keeps the
// summary analysis's own message naming both cells of its group.
TEST_F(Analysis, AMeanOfInfinityIsAPossibleError) {
  FakeFrontEnd frontEnd(path);
  RunSummaryAnalysis(SummaryGrid({{"A", "10", "5"}, {"B", "inf", "5"}}), "2", "5", frontEnd);
  // Contrast MeanBeyond above: 1e400 converts and is then refused by an exception, while "inf"
  // does not convert and ends in this message.
  EXPECT_EQ(frontEnd.messages, std::vector<std::string>{"Possible Error ===>  Cells[2,2] = inf   Cells[2,3] = 5"});
  EXPECT_TRUE(frontEnd.dialogTitles.empty());
}

TEST_F(Analysis, RawCellWithADigitThatIsNoNumberStopsBeforeTheDialog) {
  FakeFrontEnd frontEnd(path);
  try {
    // Because it contains a digit, "12kg" does not end group A after the 1, as "abc" would; the
    // run stops instead of using a shortened group.
    RunRawAnalysis(RawGrid({{"A", "1", "12kg"}, {"B", "3", "4"}}, 2), "5", frontEnd);
    FAIL();
  } catch (const Runtime::ConversionError& e) {
    EXPECT_STREQ(e.what(), "'12kg' は浮動小数点数ではありません");
  }
  EXPECT_TRUE(frontEnd.dialogTitles.empty());
}

}  // namespace
