/*
 * Tests the search for the critical q from the outside in: whole searches with their result, log
 * and window calls, then the argument checks, then the Newton and bisection solvers alone, and
 * last the log's memo and number format. The solver tests use simple functions whose steps can be
 * worked out by hand, so that each safeguard is reached on purpose and shows in the log. Log lines
 * tell the phases apart: "x = " is a Newton step, "New x0 = " a point moved by the slope
 * safeguard, "m = " a bisection midpoint.
 */
#include "SeekQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "Errors.h"
#include "ExtendedTesting.h"
#include "KnownSearches.h"
#include "NumberFormat.h"
#include "RecordingProgress.h"

namespace {

using namespace USeekQNEq;

// Six significant digits, so the pinned strings fix q to about half a unit of the sixth digit and
// not to the bit.
std::string Calculator(Extended q) { return Runtime::FormatGeneral(q, 6, 1, {'.', Runtime::ExponentStyle::Minimal}); }

TEST(SeekQ, FivePercentPointForThreeGroupsAndThirtyDf) {
  RecordingProgress progress;
  const Extended q = SeekQ(3, 30, 0.05L, progress);
  EXPECT_EQ(Calculator(q), "3.48642");
  EXPECT_EQ(progress.lines, kLogK3Df30Alpha05);
  EXPECT_EQ(progress.opened, 1);
  EXPECT_EQ(progress.closed, 1);
}

// Searches on two threads at once, as the workbench runs one for its report
// and others for its results windows, each find the bits and the log they
// find alone: each has its own distribution and its own log.
TEST(SeekQ, SearchesOnTwoThreadsAtOnceKeepTheirBits) {
  RecordingProgress first, second;
  const Extended alone = SeekQ(3, 30, 0.05L, first);
  const Extended other = SeekQ(10, 5, 0.01L, second);
  Extended together = 0;
  RecordingProgress log;
  // The second thread runs a different search, so working values shared between the two would
  // disturb both results. Its captures are references to locals, which is why it must be joined
  // before the test ends.
  std::thread beside([&] {
    RecordingProgress quiet;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SeekQ(10, 5, 0.01L, quiet), other);
  });
  for (int i = 0; i < 3; ++i) together = SeekQ(3, 30, 0.05L, log);
  beside.join();
  EXPECT_EQ(together, alone);
  // The log collects the lines of all three searches; its tail, as long as the log of the search
  // run alone, is the last of them.
  EXPECT_EQ(std::vector<std::string>(log.lines.end() - first.lines.size(), log.lines.end()), first.lines);
}

struct QCase {
  const char* name;
  std::int32_t groups;
  std::int32_t df;
  Extended alpha;
  const char* q;
};

class SeekQTable : public ::testing::TestWithParam<QCase> {};

TEST_P(SeekQTable, CriticalValueToSixDigits) {
  const QCase& c = GetParam();
  RecordingProgress progress;
  EXPECT_EQ(Calculator(SeekQ(c.groups, c.df, c.alpha, progress)), c.q);
  EXPECT_EQ(progress.closed, 1);
}

const QCase kQCases[] = {
    {"k3_df1_a05", 3, 1, 0.05L, "26.9755"},
    {"k20_df5_a001", 20, 5, 0.001L, "19.5024"},
    {"k2_df10_a05", 2, 10, 0.05L, "3.15106"},  // table: 3.151
    {"k5_df20_a05", 5, 20, 0.05L, "4.23186"},  // table: 4.232
};

INSTANTIATE_TEST_SUITE_P(Points, SeekQTable, ::testing::ValuesIn(kQCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadDfCase {
  std::int32_t df;
  const char* message;
};

// Degrees of freedom are not among the arguments refused beforehand: the window has opened and the
// first line is logged when the arithmetic fails, with a division by zero for 0 and an invalid
// operation for -1. The window must still be closed exactly once on the way out.
TEST(SeekQ, DegreesOfFreedomBelowOneEndWithTheirErrorAndCloseTheProgress) {
  const BadDfCase cases[] = {
      {0, "0 による浮動小数点数除算"},
      {-1, "不正な浮動小数点数演算命令"},
  };
  for (const BadDfCase& c : cases) {
    RecordingProgress progress;
    try {
      SeekQ(3, c.df, 0.05L, progress);
      ADD_FAILURE() << "df = " << c.df << " was accepted";
    } catch (const Runtime::FloatError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(progress.lines, std::vector<std::string>{"Calculation Started"});
    EXPECT_EQ(progress.opened, 1);
    EXPECT_EQ(progress.closed, 1);
  }
}

struct RejectedCase {
  std::int32_t groups;
  Extended alpha;
  // Selects the expected message: true for the one about the number of groups, false for the one
  // about alpha.
  bool groupsWrong;
};

// Allowed are 2 to 1000 groups and 0.001 <= alpha < 1. The cases sit just outside these limits (1
// and 1001 groups, alpha 0.000999999 and 1) as well as far outside, and the two calls at the end
// confirm the limits from inside. Unlike a bad df, a refused argument must leave the window
// unopened and the log empty.
TEST(CheckSearchArguments, RejectsWhatWouldNotEndBeforeAnythingIsShown) {
  const std::string groupsMessage = "群の数は 2 以上 1000 以下で指定してください";
  const std::string alphaMessage = "有意水準は 0.001 (0.1%) 以上 1 (100%) 未満で指定してください";
  const RejectedCase cases[] = {
      {1, 0.05L, true},    {0, 0.05L, true},   {-5, 0.05L, true}, {1001, 0.05L, true}, {2147483647, 0.05L, true},
      {3, 0, false},       {3, -0.05L, false}, {3, 1, false},     {3, 1.5L, false},    {3, 0.000999999L, false},
      {3, 1e-300L, false},
  };
  for (const RejectedCase& c : cases) {
    RecordingProgress progress;
    try {
      SeekQ(c.groups, 30, c.alpha, progress);
      ADD_FAILURE() << "a = " << c.groups << ", alpha = " << ExtendedText(c.alpha) << " accepted";
    } catch (const Runtime::ArgumentError& e) {
      EXPECT_EQ(e.what(), c.groupsWrong ? groupsMessage : alphaMessage);
    }
    EXPECT_EQ(progress.opened, 0);
    EXPECT_TRUE(progress.lines.empty());
  }
  EXPECT_NO_THROW(CheckSearchArguments(2, 0.001L));
  EXPECT_NO_THROW(CheckSearchArguments(1000, 0.999999L));
}

// Synthetic functions for the solver's safeguards.
Extended Identity(Extended x) { return x; }
Extended Ten(Extended) { return 10; }
Extended ExpCdf(Extended x) { return 1 - expl(-x); }
Extended ExpDensity(Extended x) { return expl(-x); }
// Rises with slope 1 up to 1 and stays flat beyond.
Extended Ramp(Extended x) { return x < 1 ? x : 1; }
Extended RampSlope(Extended x) { return x < 1 ? 1 : 0; }
// Flat except on [1, 2), so that a point below 1e-300 must be raised by 1.
Extended StepSlope(Extended x) { return x >= 1 && x < 2 ? 1 : 0; }

// The root is both input and output of NewtonSolve: it goes in as the starting point and comes
// back as the solution, and the log is returned for comparison.
std::vector<std::string> NewtonLog(Extended start, RealFunction f, RealFunction fp, Extended target, Extended& root) {
  RecordingProgress progress;
  root = start;
  NewtonSolve(root, f, fp, target, progress);
  return progress.lines;
}

TEST(NewtonSolve, StepAtOrBelowZeroIsReplacedByHalfThePoint) {
  // From 3, the step for 1 - exp(-x) = 0.5 lands far below zero.
  Extended root = 0;
  // At 3 the function is 0.9502 and its slope 0.0498, so the plain step leads to 3 - 0.4502 /
  // 0.0498, about -6. Half of 3 is taken instead, which is the 1.5 in the first line.
  const auto lines = NewtonLog(3, ExpCdf, ExpDensity, 0.5L, root);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "x = 1.5");
  EXPECT_NEAR_EXTENDED(root, logl(2), 1e-12L);
}

TEST(NewtonSolve, SlopeSafeguardHalvesUntilTheSlopeExceedsTheExitThreshold) {
  Extended root = 0;
  const auto lines = NewtonLog(3, Ramp, RampSlope, 0.5L, root);
  // The slope is 0 at 3 and at 1.5 and becomes 1 at 0.75. The Newton step from there, 0.75 + (0.5
  // - 0.75) / 1, hits 0.5 exactly, and a second step that changes nothing ends the search.
  const std::vector<std::string> expected = {"New x0 = 1.5", "New x0 = 0.75", "x = 0.5", "x = 0.5"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(root, 0.5L);
}

TEST(NewtonSolve, SlopeSafeguardRaisesATinyPointByOne) {
  Extended root = 0;
  // The start lies just above 1e-300 and has slope 0, so it is first halved to 7.5e-301 and only
  // then raised. Adding 1 rounds to exactly 1, where the slope is 1, and one step of 0.25 reaches
  // the root.
  const auto lines = NewtonLog(1.5e-300L, Identity, StepSlope, 1.25L, root);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "New x0 = 1");
  EXPECT_EQ(lines[1], "x = 1.25");
  EXPECT_EQ(root, 1.25L);
}

// Each step leaves nine tenths of the distance, so after 20 steps 2 * 0.9^20 = 0.243 of the
// initial 2 remains and X is about 4.757. The bracket [2.378, 5.757] then holds the root 5, and
// its first midpoint is about 4.068.
TEST(NewtonSolve, TwentyStepsWithoutConvergenceFallBackToBisection) {
  // A slope ten times too steep makes each step a tenth of what it should be.
  Extended root = 0;
  const auto lines = NewtonLog(3, Identity, Ten, 5, root);
  ASSERT_GT(lines.size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(lines[i].rfind("x = ", 0), 0u) << lines[i];
  for (std::size_t i = 20; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("m = ", 0), 0u) << lines[i];

  // The bracket is [X/2, X + 1] around the last iterate X.
  Extended x = 3;
  // Repeats the solver's iteration in extended precision, since the midpoint is compared as text
  // with fifteen digits.
  for (int i = 0; i < 20; ++i) x = x + (5 - x) / 10;
  EXPECT_EQ(lines[20], "m = " + LogNumber((x * 0.5L + (x + 1)) * 0.5L));
  EXPECT_NEAR_EXTENDED(root, 5, 5e-7L);
  // The root returned is not the last midpoint in the log, so the last "m = " line must not be
  // read as the result.
  EXPECT_NE("m = " + LogNumber(root), lines.back());
}

// After 24 halvings the width is 4.8e-7, still above 1e-7 * 3; after 25 it is 2.4e-7.
TEST(BisectSolve, StopsWhenTheIntervalIsSmallRelativeToHi) {
  RecordingProgress progress;
  Extended root = -1;
  BisectSolve(Identity, 0, 8, 3, 1, root, progress);
  // Halving the width 8 until it is below 1e-7 of hi (about 3) takes 25 steps.
  EXPECT_EQ(progress.lines.size(), 25u);
  EXPECT_EQ(progress.lines.front(), "m = 4");
  EXPECT_NEAR_EXTENDED(root, 3, 3e-7L);
}

TEST(BisectSolve, DecreasingFunctionWithNegativeSign) {
  RecordingProgress progress;
  Extended root = -1;
  // The -1 after the target marks a falling function. With it the search keeps the half that holds
  // the root, just as 1 does for a rising one.
  BisectSolve([](Extended x) { return -x; }, 0, 8, -3, -1, root, progress);
  EXPECT_NEAR_EXTENDED(root, 3, 3e-7L);
}

// At 6 and 7 the identity exceeds the target 5 by 1 and 2, so no sign change lies between them.
// The bracket is reported once, before any midpoint is logged, and the root keeps the value the
// caller gave it.
TEST(BisectSolve, EndsOnTheSameSideAreReportedAndStopTheSearch) {
  RecordingProgress progress;
  Extended root = -1;
  EXPECT_THROW(BisectSolve(Identity, 6, 7, 5, 1, root, progress), Runtime::SilentAbort);
  EXPECT_EQ(progress.reports, std::vector<std::string>{"上限と下限の組み合わせが不適切です。"});
  EXPECT_TRUE(progress.lines.empty());
  EXPECT_EQ(root, -1);
}

// A memo backed by a vector, standing in for the progress window's text view.
class VectorMemo : public LogMemo {
 public:
  int LineCount() const override { return static_cast<int>(lines.size()); }
  void DeleteLine(int index) override { lines.erase(lines.begin() + index); }
  void AppendLine(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

TEST(AppendToMemo, KeepsTheNewestTwentyOneLines) {
  VectorMemo memo;
  for (int i = 1; i <= 20; ++i) AppendToMemo(memo, std::to_string(i));
  AppendToMemo(memo, "21");
  EXPECT_EQ(memo.lines.size(), 21u);
  EXPECT_EQ(memo.lines.front(), "1");
  AppendToMemo(memo, "22");
  EXPECT_EQ(memo.lines.size(), 21u);
  EXPECT_EQ(memo.lines.front(), "2");
  EXPECT_EQ(memo.lines.back(), "22");

  VectorMemo fresh;
  for (int i = 1; i <= 25; ++i) AppendToMemo(fresh, std::to_string(i));
  std::vector<std::string> expected;
  for (int i = 5; i <= 25; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(fresh.lines, expected);
}

// Plain notation reaches down to 0.0001 and ends before 1e15, which would need sixteen digits.
// Beyond that the exponent is padded to four digits and has no plus sign.
TEST(LogNumber, FifteenDigitsWithFourExponentDigits) {
  EXPECT_EQ(LogNumber(3), "3");
  EXPECT_EQ(LogNumber(2.5L), "2.5");
  EXPECT_EQ(LogNumber(0.0001L), "0.0001");
  EXPECT_EQ(LogNumber(0.00005L), "5E-0005");
  EXPECT_EQ(LogNumber(1e15L), "1E0015");
}

}  // namespace
