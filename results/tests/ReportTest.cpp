/*
 * Pins the exact text of the report, from a single padded field up to the four-line block of a
 * pair. The writers append to a MemoryReport, whose lines are then compared with literals, so a
 * shifted space or another digit fails here. For the comparisons, Groups builds the table and the
 * local WriteComparisons runs CompareAllPairs on it before writing, so these tests cover the
 * decision as well as its wording. The tests share no state but the program's number format, which
 * the last one changes and puts back.
 */
#include "Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp932.h"
#include "Errors.h"
#include "MemoryReport.h"
#include "NumberFormat.h"
#include "TestTexts.h"

namespace {

using namespace UPairlo;

TEST(PadToWidth, TrimsThenPadsInFrontNeverCuts) {
  // Trimming takes spaces, tabs and line ends off both sides but leaves inner spaces: " a b "
  // becomes "a b" and gets one space to reach 4. A text already as wide as the field or wider
  // comes back whole.
  const std::tuple<std::string, int, std::string> cases[] = {
      {"  A ", 10, "         A"},
      {"", 10, "          "},
      {"\tB\r\n", 3, "  B"},
      {"123456789012", 10, "123456789012"},
      {"1234567890", 10, "1234567890"},
      {Sjis("対照"), 6, "  " + Sjis("対照")},  // four bytes wide
      {" a b ", 4, " a b"},
  };
  for (const auto& [text, width, padded] : cases) EXPECT_EQ(PadToWidth(text, width), padded) << text;
}

struct GroupLineCase {
  const char* name;
  int g;
  std::string label;
  Extended mean;
  int size;
  std::string line;
};

// The fields after the heading are 3, 10, 15 and 10 bytes wide: group number, label, mean, size.
// The label of twelve characters overruns its ten, so it touches the group number and pushes the
// later columns right by two. Means keep five significant digits, so 123456 turns into 1.2346E5.
TEST(WriteGroupLine, Formats) {
  const GroupLineCase cases[] = {
      {"Example", 1, "A", 10.2L, 5, Sjis("条件  1         A           10.2         5")},
      {"FiveDigits", 2, "  A ", 12.345678L, 12, Sjis("条件  2         A         12.346        12")},
      {"LargeMean", 3, "C", 123456, 4, Sjis("条件  3         C       1.2346E5         4")},
      {"LongLabelAndTwoDigitGroup", 10, "LongLabel123", -0.5L, 7, Sjis("条件 10LongLabel123           -0.5         7")},
      {"JapaneseLabel", 4, Sjis("対照群"), 1, -3, Sjis("条件  4    対照群              1        -3")},
  };
  for (const GroupLineCase& c : cases) {
    MemoryReport report;
    WriteGroupLine(report, c.g, c.label, c.mean, c.size);
    ASSERT_EQ(report.lines.size(), 1u);
    EXPECT_EQ(report.lines[0], c.line) << c.name;
  }
}

// Two significant digits turn 12.5 into 13 but leave 2.5 and 0.5 as they are. The empty string at
// the end is part of the block: a blank line closes it.
TEST(WriteTestParameters, LevelInPercentWithTwoDigits) {
  const std::pair<Extended, const char*> cases[] = {
      {5 * 0.01L, "Alpha = 5%"},      {12.5L * 0.01L, "Alpha = 13%"}, {2.5L * 0.01L, "Alpha = 2.5%"},
      {0.5L * 0.01L, "Alpha = 0.5%"}, {1 * 0.01L, "Alpha = 1%"},
  };
  for (const auto& [alpha, line] : cases) {
    MemoryReport report;
    WriteTestParameters(report, alpha, 3, 11, 3.8195883L);
    EXPECT_EQ(report.lines, (std::vector<std::string>{line, "a     = 3", "nu    = 11", "q     = 3.82", ""}));
  }
}

TEST(WriteMswgLine, FiveDigits) {
  MemoryReport report;
  WriteMswgLine(report, 2.5L);
  WriteMswgLine(report, 0.55666666666666667L);
  EXPECT_EQ(report.lines, (std::vector<std::string>{"MSWG = 2.5", "MSWG = 0.55667"}));
}

// The order of the tuples matters, since the reports number the groups from 1 in the order they
// were added.
GroupTable Groups(const std::vector<std::tuple<std::string, Extended, int>>& groups) {
  GroupTable table;
  for (const auto& [label, mean, size] : groups) table.Add(label, mean, size);
  return table;
}

// The blocks of every pair, compared as the report compares them.
void WriteComparisons(Runtime::LineWriter& report, const GroupTable& groups, Extended mswg, Extended q) {
  // The qualifier is needed because this helper has the same name and hides the one that the using
  // directive brings in.
  UPairlo::WriteComparisons(report, groups, Statistics::CompareAllPairs(groups, mswg, q));
}

TEST(WriteComparisons, TwoGroupsGiveOneBlock) {
  MemoryReport report;
  WriteComparisons(report, Groups({{" A ", 123456, 5}, {"B", 10.2L, 5}}), 2.5L, 3.8195883L);
  ASSERT_EQ(report.lines.size(), 4u);
  EXPECT_EQ(report.lines[0], "1 <-> 2 ==>  A  <-> B");  // labels as read
  // The first 40 characters end just before PsiqT, so its rounding is not tested here. The mean
  // appears as 123456, not as the 1.2346E5 of the group line.
  EXPECT_EQ(report.lines[1].substr(0, 40), "   S   Mean[1] = 123456   Mean[2] = 10.2");
  EXPECT_EQ(report.lines[3], "");
}

TEST(WriteComparisons, PairsComeInOrder) {
  MemoryReport report;
  WriteComparisons(report, Groups({{"a", 1, 2}, {"b", 2, 2}, {"c", 3, 2}, {"d", 4, 2}}), 1, 3);
  std::vector<std::string> firstLines;
  // A pair takes four lines, the last one blank, so every fourth line from 0 is a heading. Four
  // groups give six of them.
  for (std::size_t i = 0; i < report.lines.size(); i += 4) firstLines.push_back(report.lines[i]);
  EXPECT_EQ(firstLines,
            (std::vector<std::string>{"1 <-> 2 ==> a <-> b", "1 <-> 3 ==> a <-> c", "1 <-> 4 ==> a <-> d",
                                      "2 <-> 3 ==> b <-> c", "2 <-> 4 ==> b <-> d", "3 <-> 4 ==> c <-> d"}));
}

TEST(WriteComparisons, DifferenceEqualToTheCriticalDifferenceIsSignificant) {
  // q = 3, n = 1 and 1, MSWG = 1: PsiqT = 3 sqrt((1 + 1) * 1 / 2) = 3 exactly.
  MemoryReport report;
  // The difference is 10 - 7 = 3, so the interval is 3 - 3 to 3 + 3. Its lower end touches 0 and
  // the pair still counts as significant. Small whole numbers keep the tie exact, with no rounding
  // to tip it.
  WriteComparisons(report, Groups({{"A", 10, 1}, {"B", 7, 1}}), 1, 3);
  EXPECT_EQ(report.lines[1], "   S   Mean[1] = 10   Mean[2] = 7   PsiqT = 3");
  EXPECT_EQ(report.lines[2], "  Confidence interval ==> ( 0 , 6 )");
}

// Without spread within the groups PsiqT is 0: means that differ are told
// apart, and equal means are not, however |d| >= PsiqT reads.
TEST(WriteComparisons, ZeroMswgSeparatesOnlyMeansThatDiffer) {
  MemoryReport report;
  WriteComparisons(report, Groups({{"A", 5, 3}, {"B", 5, 4}, {"C", 6.5L, 2}}), 0, 3.5L);
  EXPECT_EQ(report.lines[1], "  NS   Mean[1] = 5   Mean[2] = 5   PsiqT = 0");
  EXPECT_EQ(report.lines[2], "  Confidence interval ==> ( 0 , 0 )");
  // Index 5 is the second line of the second block, the pair 1 and 3. Its difference is 5 - 6.5 =
  // -1.5, first mean minus second, and with PsiqT at 0 both ends of the interval fall on it.
  EXPECT_EQ(report.lines[5], "   S   Mean[1] = 5   Mean[3] = 6.5   PsiqT = 0");
  EXPECT_EQ(report.lines[6], "  Confidence interval ==> ( -1.5 , -1.5 )");
}

TEST(WriteComparisons, SizeZeroAndNegativeMswgAreFloatingPointErrors) {
  MemoryReport report;
  try {
    WriteComparisons(report, Groups({{"A", 1, 0}, {"B", 2, 3}}), 1, 3);
    // Reached only if nothing was thrown; the size of 0 has to raise the division error before
    // this.
    FAIL();
  } catch (const Runtime::FloatError& e) {
    EXPECT_STREQ(e.what(), "0 による浮動小数点数除算");
  }
  try {
    // With valid sizes the negative MSWG reaches the square root, which gives the other error,
    // that of an invalid operation.
    WriteComparisons(report, Groups({{"A", 1, 2}, {"B", 2, 3}}), -1, 3);
    FAIL();
  } catch (const Runtime::FloatError& e) {
    EXPECT_STREQ(e.what(), "不正な浮動小数点数演算命令");
  }
}

TEST(ReportNumbers, UseTheProgramsDecimalSeparator) {
  const Runtime::NumberFormat saved = Runtime::ProgramNumberFormat();
  Runtime::ProgramNumberFormat().decimalSeparator = ',';
  MemoryReport report;
  WriteMswgLine(report, 2.5L);
  // The format is one object for the whole program, so it is put back before the check; otherwise
  // later tests would write commas too.
  Runtime::ProgramNumberFormat() = saved;
  EXPECT_EQ(report.lines[0], "MSWG = 2,5");
}

}  // namespace
