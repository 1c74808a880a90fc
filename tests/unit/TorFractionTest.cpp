/*
 * Table-driven tests of the TorFraction helpers: reducing a fraction in place, the greatest common
 * divisor of magnitudes, the rounding scale for a denominator, rounding a decimal fraction to
 * steps of 1/denominator, and the bounds on a denominator.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "TorFraction.h"
#include "UnitTestSupport.h"

using unittest::AssertionRecorder;

TEST(TorFraction, reduceKeepsTheSigns) {
  struct Case {
    int numerator;
    int denominator;
    int reducedNumerator;
    int reducedDenominator;
  };
  const Case cases[] = {
      {8, 16, 1, 2},     // a power of two in common
      {-12, 16, -3, 4},  // the sign stays on the numerator
      {3, -8, 3, -8},    // nothing in common
      {-6, -9, -2, -3},  // an odd divisor
      {0, 0, 0, 0},      // no fraction at all
      {INT_MIN, 2, INT_MIN / 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator);
    int numerator = c.numerator;
    int denominator = c.denominator;
    // reduce changes both ints in place; each sign stays on the side it started on, and 0/0 is
    // left alone.
    TorFraction::reduce(numerator, denominator);
    EXPECT_EQ(numerator, c.reducedNumerator);
    EXPECT_EQ(denominator, c.reducedDenominator);
  }
}

TEST(TorFraction, greatestCommonDivisorOfMagnitudes) {
  struct Case {
    int a;
    int b;
    int expected;
  };
  // A zero on either side gives 1, not the other value, and INT_MIN enters through its magnitude
  // 2^31, sharing only 2 with 6.
  const Case cases[] = {
      {12, 18, 6}, {-4, 6, 2}, {0, 5, 1}, {7, 0, 1}, {5, 5, 5}, {18, 12, 6},
      {INT_MIN, 6, 2},                  // the magnitude of INT_MIN exists in the computation
      {INT_MIN, 1 << 30, 1 << 30},      // only twos in common
      {2147483646, 1073741823, 1073741823},
      {10000, 8192, 16}, {9999, 10000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(TorFraction::greatestCommonDivisor(c.a, c.b), c.expected);
  }
  // The recorder is made just before the one call expected to report, so exactly one report, with
  // the listed expression, file and line, must appear.
  AssertionRecorder recorder;
  EXPECT_EQ(TorFraction::greatestCommonDivisor(INT_MIN, INT_MIN), 1);  // 2^31 has no int
  ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
  EXPECT_EQ(AssertionRecorder::reports()[0].expression, L"GreatestCommonDivisor==Failed");
  EXPECT_EQ(AssertionRecorder::reports()[0].file, L"Sources/Base/pimunitstransform/src/TorUnitBase");
  EXPECT_EQ(AssertionRecorder::reports()[0].line, 274u);
}

TEST(TorFraction, roundingScaleIsTheFirstPowerOfTenAboveTenDenominators) {
  // Each scale is the smallest power of ten at or above ten denominators, as 16 gives 160 and so
  // 1000; 0, 1 and NaN all give 10, and 1000000 stays 1000000.
  const struct {
    double denominator;
    double scale;
  } cases[] = {{4, 100}, {16, 1000}, {64, 1000}, {100, 1000}, {128, 10000}, {1, 10},
               {0, 10},  {8, 100},   {1000000, 1000000}, {NAN, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.denominator);
    EXPECT_EQ(TorFraction::roundingScale(c.denominator), c.scale);
  }
}

TEST(TorFraction, roundedNumeratorRoundsCutStepsHalfAwayFromZero) {
  // The product with the denominator is cut to whole steps of 1/roundingScale, then rounded half
  // away from zero: 0.625 in quarters is 2.5, that is 250 hundredths, so 3; 0.62 is 2.48, so 2.
  const struct {
    double fraction;
    int denominator;
    int numerator;
  } cases[] = {
      {0.62, 4, 2},   {0.625, 4, 3},  {0.125, 4, 1}, {0.0625, 4, 0},
      {-0.625, 4, -3}, {-0.62, 4, -2},
      {0.2999999999999998, 4, 1},  // 119.99999 is cut to 119 steps of 1/100, then rounded
      {0.99, 4, 4},                // a full unit: the caller carries it
      {0.5, 1, 1},    {0.999, 10000, 9990},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fraction << " in " << c.denominator << "ths");
    EXPECT_EQ(TorFraction::roundedNumerator(c.fraction, c.denominator), c.numerator);
  }
  EXPECT_EQ(TorFraction::roundedNumerator(NAN, 4), 0);
}

TEST(TorFraction, denominatorStaysWithinItsBound) {
  // Anything at or below zero becomes 1, and INT_MAX is lowered to kMaxDenominator.
  EXPECT_EQ(TorFraction::boundedDenominator(0), 1);
  EXPECT_EQ(TorFraction::boundedDenominator(-3), 1);
  EXPECT_EQ(TorFraction::boundedDenominator(64), 64);
  EXPECT_EQ(TorFraction::boundedDenominator(INT_MAX), TorFraction::kMaxDenominator);
  EXPECT_EQ(TorFraction::doubledDenominator(4), 8);
  EXPECT_EQ(TorFraction::doubledDenominator(5000), 10000);
  EXPECT_EQ(TorFraction::doubledDenominator(8192), 8192);  // doubling would pass the bound
}
