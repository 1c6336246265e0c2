#include "Quadrature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ExtendedTesting.h"

namespace {

using namespace USeekQNEq;

// Counts the cells that Integrate2D visits: each visit applies the product
// rule to four quadrants, and each application evaluates g nine times.
template <class InnerF, class OuterG>
Extended IntegrateCounting(InnerF f, OuterG g, Extended ylo, Extended yhi, Extended xlo, Extended xhi, Extended side,
                           Extended eps, long& cells) {
  long outerCalls = 0;
  const auto counted = [&](Extended x) {
    ++outerCalls;
    return g(x);
  };
  const Extended value = Integrate2D(f, counted, ylo, yhi, xlo, xhi, side, eps);
  cells = outerCalls / 36;
  EXPECT_EQ(outerCalls % 36, 0);
  return value;
}

const auto kOne = [](Extended) -> Extended { return 1; };

TEST(Integrate2D, ConstantNeedsExactlyTheForcedTwentyOneCells) {
  long cells = 0;
  const Extended value =
      IntegrateCounting([](Extended, Extended) -> Extended { return 1; }, kOne, -1, 1, 0, 1, 1, 1e-9L, cells);
  EXPECT_NEAR_EXTENDED(value, 2, 1e-17L);
  EXPECT_EQ(cells, 21);
}

TEST(Integrate2D, ZeroIsAcceptedByTheAbsoluteTestAfterTheForcedCells) {
  long cells = 0;
  const Extended value =
      IntegrateCounting([](Extended, Extended) -> Extended { return 0; }, kOne, -1, 1, 0, 1, 1, 1e-9L, cells);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(cells, 21);
}

TEST(Integrate2D, PolynomialsOfDegreeSeventeenAreExactAtTheFirstAcceptedLevel) {
  const auto f = [](Extended y, Extended x) { return powl(y, 16) + x * x * powl(y, 17) + 3; };
  const auto g = [](Extended x) { return powl(x, 17) + 1; };
  long cells = 0;
  const Extended value = IntegrateCounting(f, g, -1, 1, 0, 1, 1, 1e-9L, cells);
  // integral of (y^16 + 3) over [-1, 1] is 2/17 + 6; of x^17 + 1 over [0, 1], 1/18 + 1.
  EXPECT_NEAR_EXTENDED(value, (2.0L / 17 + 6) * (1.0L / 18 + 1), 1e-16L);
  EXPECT_EQ(cells, 21);
}

TEST(Integrate2D, SmoothIntegrandWithLargeSideIsAcceptedAtTheFirstLevel) {
  const auto f = [](Extended y, Extended x) { return expl(x + y); };
  long cells = 0;
  const Extended value = IntegrateCounting(f, kOne, -1, 1, 0, 1, 10, 1e-9L, cells);
  const Extended e = expl(1);
  EXPECT_NEAR_EXTENDED(value, (e - 1 / e) * (e - 1), 1e-15L);
  EXPECT_EQ(cells, 5);  // the top cell and its four quadrants
}

TEST(Integrate2D, KinkInsideACellSubdividesDeeper) {
  long onBoundary = 0;
  long inside = 0;
  const Extended atZero =
      IntegrateCounting([](Extended y, Extended) { return fabsl(y); }, kOne, -1, 1, 0, 1, 1, 1e-9L, onBoundary);
  const Extended atThird =
      IntegrateCounting([](Extended y, Extended) { return fabsl(y - 0.3L); }, kOne, -1, 1, 0, 1, 1, 1e-9L, inside);
  EXPECT_NEAR_EXTENDED(atZero, 1, 1e-17L);
  EXPECT_EQ(onBoundary, 21);  // the kink lies on a cell edge: each cell is a polynomial
  EXPECT_NEAR_EXTENDED(atThird, 0.5L * (1.3L * 1.3L + 0.7L * 0.7L), 1e-9L);
  EXPECT_GT(inside, 21);
}

struct Call {
  char kind;  // 'f' or 'g'
  Extended y;
  Extended x;
};

// Outer node by outer node, f at the nine inner nodes before g at the outer
// node, quadrants Q1 to Q4.
TEST(Integrate2D, EvaluationOrderIsFixed) {
  std::vector<Call> calls;
  const auto f = [&](Extended y, Extended x) {
    calls.push_back({'f', y, x});
    return y * x + 1;
  };
  const auto g = [&](Extended x) {
    calls.push_back({'g', 0, x});
    return x;
  };
  Integrate2D(f, g, -1, 1, 0, 1, 1, 1e-9L);

  // The top cell's quadrants (y halves of [-1, 1], x halves of [0, 1]).
  struct Quadrant {
    Extended ylo, yhi, xlo, xhi;
  };
  const Quadrant quadrants[4] = {{-1, 0, 0, 0.5L}, {-1, 0, 0.5L, 1}, {0, 1, 0, 0.5L}, {0, 1, 0.5L, 1}};
  ASSERT_GE(calls.size(), 4u * 90);
  std::size_t n = 0;
  for (const Quadrant& q : quadrants) {
    for (int i = 0; i < 9; ++i) {
      const Extended x = ((q.xhi - q.xlo) * 0.5L) * GaussNodes9[i] + (q.xhi + q.xlo) * 0.5L;
      for (int j = 0; j < 9; ++j, ++n) {
        const Extended y = ((q.yhi - q.ylo) * 0.5L) * GaussNodes9[j] + (q.yhi + q.ylo) * 0.5L;
        ASSERT_EQ(calls[n].kind, 'f') << "call " << n;
        ASSERT_EQ(calls[n].y, y) << "call " << n;
        ASSERT_EQ(calls[n].x, x) << "call " << n;
      }
      ASSERT_EQ(calls[n].kind, 'g') << "call " << n;
      ASSERT_EQ(calls[n].x, x) << "call " << n;
      ++n;
    }
  }
}

TEST(GaussRule, WeightsSumToTwoAndTheTableIsSymmetric) {
  Extended sum = 0;
  for (int i = 0; i < 9; ++i) {
    sum += GaussWeights9[i];
    EXPECT_EQ(GaussNodes9[i], -GaussNodes9[8 - i]);
    EXPECT_EQ(GaussWeights9[i], GaussWeights9[8 - i]);
  }
  EXPECT_NEAR_EXTENDED(sum, 2, 1e-17L);
}

}  // namespace
