/*
 * Tests what TorUnitTransform does before any subclass overrides it, using a minimal subclass. It
 * covers default field values, copying, setter contracts that report through the assertion
 * handler, the default display, the default reads and rounding, and equality on the unit family.
 * Further tests cover TorDouble::round and the replaceable TorAssert handler that the setters
 * report through.
 */
#include <cmath>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "TorAssertionSites.h"
#include "TorDouble.h"
#include "TorUnitTransform.h"
#include "UnitTestSupport.h"

using unittest::AssertionRecorder;
using unittest::text;

namespace {

// The smallest concrete unit: every operation keeps the default behaviour.
class DefaultUnit : public TorUnitTransform {
public:
  // Overrides only the members a concrete unit must provide. clone returns null, so no test here
  // clones this class.
  int isValidInput(const TorString&) override { return 1; }
  int isMetric() const override { return metric; }
  int isFractional() const override { return fractional; }
  TorUnitTransform* clone() const override { return nullptr; }
  int isAngle() const override { return angle; }

  // Public flags returned by the family queries, so the equality test can change one flag at a
  // time.
  int metric = 1;
  int fractional = 0;
  int angle = 0;
};

}  // namespace

// A fresh unit has factor 1, 2 decimals, power 1, no symbol, key -1 and regional settings off.
TEST(TorUnitTransform, defaultConstructedObjectHoldsTheDefaults) {
  const DefaultUnit unit;
  EXPECT_EQ(unit.getUseRegionalSettings(), 0);
  EXPECT_EQ(unit.getPower(), 1);
  EXPECT_EQ(unit.getSymbol().isEmpty(), 1);
  EXPECT_EQ(unit.getUnitKey(), -1);
  EXPECT_EQ(unit.getPrecision(), 2);
  EXPECT_EQ(unit.getFactor(), 1.0);
}

TEST(TorUnitTransform, copyAndAssignmentTakeEveryField) {
  DefaultUnit source;
  source.setFactor(25.4);
  source.setPrecision(4);
  source.setPower(3);
  source.setSymbol(L"in");
  source.setUseRegionalSettings(2);
  source.setUnitKey(1);
  const DefaultUnit copy(source);
  DefaultUnit assigned;
  assigned = source;
  const DefaultUnit& same = assigned;
  assigned = same;  // self-assignment keeps the fields
  for (const DefaultUnit* unit : std::initializer_list<const DefaultUnit*>{&copy, &assigned}) {
    EXPECT_EQ(unit->getFactor(), 25.4);
    EXPECT_EQ(unit->getPrecision(), 4);
    EXPECT_EQ(unit->getPower(), 3);
    EXPECT_EQ(text(unit->getSymbol()), L"in");
    EXPECT_EQ(unit->getUseRegionalSettings(), 2);
    EXPECT_EQ(unit->getUnitKey(), 1);
  }
}

// Each refused value leaves a usable one and sends one report. Factor 0 stays 1, precision -1
// becomes 0, power 0 stays 1, and incrementPrecision from 0 returns 0 and leaves the precision at
// 0. A negative factor, NaN and a negative power are taken without a report, so exactly four
// reports arrive, in call order.
TEST(TorUnitTransform, settersReportContractViolationsAndKeepSafeValues) {
  AssertionRecorder recorder;
  DefaultUnit unit;
  unit.setFactor(0.0);
  EXPECT_EQ(unit.getFactor(), 1.0);
  unit.setFactor(-2.5);
  EXPECT_EQ(unit.getFactor(), -2.5);
  unit.setFactor(NAN);
  EXPECT_TRUE(std::isnan(unit.getFactor()));  // only zero is refused
  unit.setPrecision(-1);
  EXPECT_EQ(unit.getPrecision(), 0);
  unit.setPower(0);
  EXPECT_EQ(unit.getPower(), 1);
  unit.setPower(-2);
  EXPECT_EQ(unit.getPower(), -2);
  EXPECT_EQ(unit.incrementPrecision(), 0);
  EXPECT_EQ(unit.getPrecision(), 0);

  const auto& reports = AssertionRecorder::reports();
  ASSERT_EQ(reports.size(), 4u);
  const TorAssertionSite* expected[] = {&TorAssertionSites::kZeroFactor, &TorAssertionSites::kNegativePrecision,
                                        &TorAssertionSites::kZeroPower, &TorAssertionSites::kNoFinerPrecision};
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(unittest::reportIs(reports[i], *expected[i]));
  }
}

// Here precision is a number of decimals. The trailing strip removes zeros after the separator and
// then the separator itself. The leading strip removes a leading 0, so 0.0 becomes 0.00, then 0,
// then empty. With no decimals, 12.6 rounds to 13, and 100 keeps its zeros because it has no
// separator.
TEST(TorUnitTransform, defaultDisplayFormatsStripsAndDropsTheSignOfZero) {
  struct Case {
    double value;
    int precision;
    int stripTrailing;
    int stripLeading;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {-0.001, 2, 0, 0, L"0.00"},
      {1.5, 3, 1, 0, L"1.5"},
      {2.0, 3, 1, 0, L"2"},
      {0.5, 3, 0, 1, L".500"},
      {0.5, 3, 1, 1, L".5"},
      {0.0, 2, 1, 1, L""},     // "0.00" -> "0" -> ""
      {12.6, 0, 1, 1, L"13"},  // no separator: neither strip applies
      {100.0, 0, 1, 0, L"100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DefaultUnit unit;
    unit.setPrecision(c.precision);
    unit.setFactor(1000.0);  // the default display does not scale
    EXPECT_EQ(text(unit.getDisplayString(c.value, c.stripTrailing, c.stripLeading, 0, 0, L'-')), c.expected);
  }
}

TEST(TorUnitTransform, displayWithUnitsAppendsTheSymbolAfterOneSpace) {
  DefaultUnit unit;
  // Without a symbol nothing is appended, not even the space.
  EXPECT_EQ(text(unit.getDisplayStringWithUnits(12.5, 0)), L"12.50");
  unit.setSymbol(L"mm");
  EXPECT_EQ(text(unit.getDisplayStringWithUnits(12.5, 1)), L"12.5 mm");
}

TEST(TorUnitTransform, markupDisplayDefaultsToThePlainDisplay) {
  DefaultUnit unit;
  // The default ignores every fraction and layout argument. The result matches the plain display
  // with trailing and leading zeros stripped.
  EXPECT_EQ(text(unit.getDisplayStringArch(0.5, 1, TorUnitTransform::eFractionStacked,
                                           TorUnitTransform::eFractionLineCentered, 0.7, true, true, true, false, 1,
                                           0, 0, L'-')),
            L".5");
}

TEST(TorUnitTransform, defaultReadsTakeTheNumberAtTheStart) {
  DefaultUnit unit;
  unit.setFactor(360.0);
  // The degrees read turns 370 into 10 with factor 360. The other reads return the leading number
  // unscaled and ignore the text after it. Text with no number reads as 0.
  EXPECT_EQ(unit.getDegrees(L"370"), 10.0);
  EXPECT_EQ(unit.getGrams(L"12.5"), 12.5);  // no factor
  EXPECT_EQ(unit.getMillimeters(L"12.5mm"), 12.5);
  EXPECT_EQ(unit.getKiloNewton(L" 2 kN"), 2.0);
  EXPECT_EQ(unit.getKiloNewtonMeter(L"x"), 0.0);
  EXPECT_EQ(unit.getNewtonPerSquareMm(L"-3.5"), -3.5);
}

// The factor and the symbol differ, yet a and b compare equal. Only the metric, fractional and
// angle answers decide equality.
TEST(TorUnitTransform, equalityComparesTheFamilyOnly) {
  DefaultUnit a;
  DefaultUnit b;
  b.setFactor(360.0);
  b.setSymbol(L"\u00B0");
  EXPECT_EQ(a == b, 1);
  b.angle = 1;
  EXPECT_EQ(a == b, 0);
  b.angle = 0;
  b.fractional = 1;
  EXPECT_EQ(a == b, 0);
}

// round multiplies the given step by the factor before snapping, so 0.25 × 2 = 0.5. Then 7.2 goes
// to 7.0, and 7.25, which lies halfway, goes to 7.5.
TEST(TorUnitTransform, roundScalesTheStepByTheFactor) {
  DefaultUnit unit;
  unit.setFactor(2.0);
  EXPECT_DOUBLE_EQ(unit.round(7.2, 1, 0.25), 7.0);  // step 0.5
  EXPECT_DOUBLE_EQ(unit.round(7.25, 1, 0.25), 7.5);
  EXPECT_DOUBLE_EQ(unit.round(2.375, 2, 0.0), 2.38);  // an exact half goes away from zero
}

// TorDouble::round first snaps to a multiple of a positive step. It then rounds to the given
// digits, taking halves away from zero.
TEST(TorDouble, roundSnapsToStepThenRoundsHalfAwayFromZero) {
  struct RoundCase {
    double value;
    unsigned short digits;
    double step;
    double expected;
  };
  const RoundCase cases[] = {
      {2.5, 0, 0.0, 3.0},    // a half goes away from zero...
      {-2.5, 0, 0.0, -3.0},  // ...on both sides
      {7.2, 1, 0.5, 7.0},    // snapped to the step before rounding
      {7.25, 1, 0.5, 7.5},   // exactly between two steps: away from zero
      {1.23456, 3, -1.0, 1.235},  // a negative step is ignored
      {1e300, 2, 0.0, 1e300},     // already whole at this scale
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "round(" << c.value << ", " << c.digits << ", " << c.step << ")");
    EXPECT_DOUBLE_EQ(TorDouble::round(c.value, c.digits, c.step), c.expected);
  }
  // NaN and infinity pass through unchanged, and 65535 digits also returns the value unchanged.
  EXPECT_TRUE(std::isnan(TorDouble::round(NAN, 2, 0.5)));
  EXPECT_TRUE(std::isinf(TorDouble::round(INFINITY, 2, 0.5)));
  EXPECT_EQ(TorDouble::round(1.5, 65535, 0.0), 1.5);
}

// Inside the block, the recorder captures the expression, file and line of each report.
// Afterwards, setHandler(nullptr) returns the handler that was installed and restores the default,
// which writes one line to stderr in the form checked below.
TEST(TorAssert, handlerIsReplaceableAndNullRestoresTheDefault) {
  {
    AssertionRecorder recorder;
    TorAssert::torAssert(L"x > 0", L"file", 12);
    ASSERT_EQ(AssertionRecorder::reports().size(), 1u);
    EXPECT_EQ(AssertionRecorder::reports()[0].expression, L"x > 0");
    EXPECT_EQ(AssertionRecorder::reports()[0].line, 12u);
  }
  const TorAssert::Handler previous = TorAssert::setHandler(nullptr);
  EXPECT_NE(previous, nullptr);
  testing::internal::CaptureStderr();
  TorAssert::torAssert(L"bInserted", L"Sources/Base/pimunitstransform/src/TorUnitsTransformArray", 368);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "assertion failed: bInserted (Sources/Base/pimunitstransform/src/TorUnitsTransformArray:368)\n");
  // Puts back the handler that was found before, so later tests see it unchanged.
  TorAssert::setHandler(previous);
}
