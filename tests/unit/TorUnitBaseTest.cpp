#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TorAssertionSites.h"
#include "TorUnitBase.h"
#include "UnitTestSupport.h"

using unittest::AssertionRecorder;

namespace {

// A unit that keeps every routine of the base and exposes the protected ones.
class BaseProbe : public TorUnitBase {
public:
  int isValidInput(const TorString&) override { return 1; }
  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override { return new BaseProbe(*this); }
  using TorUnitBase::boundedFractionDenominator;
  using TorUnitBase::doubledFractionDenominator;
  using TorUnitBase::roundedFractionNumerator;
};

}  // namespace

TEST(TorUnitBase, setPrecisionMarksWholeUnits) {
  BaseProbe unit;
  unit.setPrecision(3);
  EXPECT_EQ(unit.getPrecision(), 3);
  EXPECT_EQ(unit.getZeroPrecision(), 0);
  for (int request : {0, -4}) {
    AssertionRecorder recorder;
    unit.setPrecision(request);
    EXPECT_EQ(unit.getPrecision(), 0);
    EXPECT_EQ(unit.getZeroPrecision(), 1);
    EXPECT_TRUE(AssertionRecorder::reports().empty());  // unlike the exported default
  }
  const BaseProbe copy(unit);
  EXPECT_EQ(copy.getZeroPrecision(), 1);
}

TEST(TorUnitBase, parseFractionFoldsTheWholePartIntoTheNumerator) {
  struct Case {
    const wchar_t* input;
    int result;
    double numerator;    // as left by the call (outputs start at 99)
    double denominator;
  };
  const Case cases[] = {
      {L"3/4", 4, 3, 4},
      {L"1/2", 2, 1, 2},
      {L"1 1/2", 2, 3, 2},
      {L"1-1/2", 2, 3, 2},
      {L"-1-1/2", 2, -3, 2},
      {L"-1/2", 2, -1, 2},
      {L"1/-2", -2, -1, 2},         // the sign on the denominator moves up
      {L"  7 3/8  ", 8, 59, 8},
      {L"-0 1/2", 2, 1, 2},         // a whole part that reads as 0 loses its sign
      {L"3/0", 0, 3, 0},            // no usable fraction, though the outputs were written
      {L"3/x", 0, 3, 0},
      {L"/4", 0, 99, 99},           // untouched: "/" first...
      {L"12", 0, 99, 99},           // ...no "/"...
      {L"1.5/2", 0, 99, 99},        // ...or a decimal separator
      {L"2,5/4", 0, 99, 99},
  };
  const BaseProbe unit;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    double numerator = 99;
    double denominator = 99;
    EXPECT_EQ(unit.parseFraction(c.input, numerator, denominator), c.result);
    EXPECT_EQ(numerator, c.numerator);
    EXPECT_EQ(denominator, c.denominator);
  }
}

TEST(TorUnitBase, trimTrailingZerosOnlyAfterASeparator) {
  struct Case {
    const wchar_t* input;
    int enabled;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"12.500", 1, L"12.5"}, {L"12.000", 1, L"12"},  {L"1200", 1, L"1200"},
      {L"0.000", 1, L"0"},     {L"12,50", 1, L"12,5"}, {L"12.500", 0, L"12.500"},
      {L"5'-6.50\"", 1, L"5'-6.50\""},  // a text ending in a mark keeps its zeros
  };
  const BaseProbe unit;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    TorString s(c.input);
    unit.trimTrailingZeros(s, c.enabled);
    EXPECT_EQ(s.str(), c.expected);
  }
}

TEST(TorUnitBase, trimTrailingZerosLooksForTheRegionalSeparator) {
  BaseProbe unit;
  unit.setUseRegionalSettings(1);
  {
    unittest::ScopedUserLocale german("de_DE.UTF-8");
    if (!german.available()) {
      GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    TorString grouped(L"1.200");  // "." groups thousands here: no decimals to strip
    unit.trimTrailingZeros(grouped, 1);
    EXPECT_EQ(grouped.str(), L"1.200");
    TorString decimals(L"1.200,50");
    unit.trimTrailingZeros(decimals, 1);
    EXPECT_EQ(decimals.str(), L"1.200,5");
    unit.setUseRegionalSettings(2);  // any non-zero value is on
    TorString other(L"1.200");
    unit.trimTrailingZeros(other, 1);
    EXPECT_EQ(other.str(), L"1.200");
    unit.setUseRegionalSettings(0);
    TorString off(L"1.200");
    unit.trimTrailingZeros(off, 1);
    EXPECT_EQ(off.str(), L"1.2");
  }
  unit.setUseRegionalSettings(1);
  unittest::ScopedUserLocale missing("xx_YY.nowhere");
  TorString whole(L"1200");  // an unreadable locale must not strip whole numbers
  unit.trimTrailingZeros(whole, 1);
  EXPECT_EQ(whole.str(), L"1200");
}

TEST(TorUnitBase, reduceFractionKeepsTheSigns) {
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
    TorUnitBase::reduceFraction(numerator, denominator);
    EXPECT_EQ(numerator, c.reducedNumerator);
    EXPECT_EQ(denominator, c.reducedDenominator);
  }
}

TEST(TorUnitBase, greatestCommonDivisorOfMagnitudes) {
  struct Case {
    int a;
    int b;
    int expected;
  };
  const Case cases[] = {
      {12, 18, 6},
      {-4, 6, 2},
      {0, 5, 1},
      {7, 0, 1},
      {5, 5, 5},
      {18, 12, 6},
      {INT_MIN, 6, 2},              // the magnitude of INT_MIN exists in the computation
      {INT_MIN, 1 << 30, 1 << 30},  // only twos in common
      {2147483646, 1073741823, 1073741823},
      {10000, 8192, 16},
      {9999, 10000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    EXPECT_EQ(TorUnitBase::greatestCommonDivisor(c.a, c.b), c.expected);
  }
  AssertionRecorder recorder;
  EXPECT_EQ(TorUnitBase::greatestCommonDivisor(INT_MIN, INT_MIN), 1);  // 2^31 has no int
  ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
  EXPECT_TRUE(unittest::reportIs(AssertionRecorder::reports()[0], TorAssertionSites::kDivisorOverflow));
}

TEST(TorUnitBase, fractionRoundingScaleIsTheFirstPowerOfTenAboveTenDenominators) {
  const BaseProbe unit;
  const struct {
    double denominator;
    double scale;
  } cases[] = {{4, 100}, {16, 1000}, {64, 1000}, {100, 1000}, {128, 10000}, {1, 10},
               {0, 10},  {8, 100},   {1000000, 1000000}, {NAN, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.denominator);
    EXPECT_EQ(unit.fractionRoundingScale(c.denominator), c.scale);
  }
}

TEST(TorUnitBase, truncateToInt32SaturatesAndMapsNanToZero) {
  EXPECT_EQ(TorUnitBase::truncateToInt32(2.9), 2);
  EXPECT_EQ(TorUnitBase::truncateToInt32(-2.9), -2);
  EXPECT_EQ(TorUnitBase::truncateToInt32(1e300), INT_MAX);
  EXPECT_EQ(TorUnitBase::truncateToInt32(-INFINITY), INT_MIN);
  EXPECT_EQ(TorUnitBase::truncateToInt32(NAN), 0);
}

TEST(TorUnitBase, fractionNumeratorRoundsCutStepsHalfAwayFromZero) {
  const BaseProbe unit;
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
    EXPECT_EQ(unit.roundedFractionNumerator(c.fraction, c.denominator), c.numerator);
  }
  EXPECT_EQ(unit.roundedFractionNumerator(NAN, 4), 0);
}

TEST(TorUnitBase, fractionDenominatorStaysWithinItsBound) {
  EXPECT_EQ(BaseProbe::boundedFractionDenominator(0), 1);
  EXPECT_EQ(BaseProbe::boundedFractionDenominator(-3), 1);
  EXPECT_EQ(BaseProbe::boundedFractionDenominator(64), 64);
  EXPECT_EQ(BaseProbe::boundedFractionDenominator(INT_MAX), TorUnitBase::kMaxFractionDenominator);
  EXPECT_EQ(BaseProbe::doubledFractionDenominator(4), 8);
  EXPECT_EQ(BaseProbe::doubledFractionDenominator(5000), 10000);
  EXPECT_EQ(BaseProbe::doubledFractionDenominator(8192), 8192);  // doubling would pass the bound
}
