/*
 * Tests the metric weight unit, each case building a fresh unit from its row key through shared
 * helpers, so settings never carry between cases. Shared checks cover the row, input checking and
 * display. The cases specific to this unit show that the factor scales only the weight read, check
 * the German regional format, and check that the unit compares equal to the other metric units.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "QuantityUnitChecks.h"
#include "TorUnitGram.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;
using unittest::text;

namespace {

unittest::UnitPtr grams() { return makeUnit(TorUnitTransform::eUnitsWeightMetric); }

}  // namespace

TEST(TorUnitGram, metricWeightRowServesEveryRepresentationAndClones) {
  unittest::expectRowsServe<TorUnitGram>({TorUnitTransform::eUnitsWeightMetric});
}

TEST(TorUnitGram, onlyTheWeightReadIsScaledByTheFactor) {
  auto unit = grams();
  unit->setFactor(1000.0);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"12.5"), 12500.0);
  // Only a leading number is read: " 2abc" gives 2 × 1000 = 2000, and text without a leading
  // number gives 0.
  EXPECT_DOUBLE_EQ(unit->getGrams(L" 2abc"), 2000.0);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"abc"), 0.0);
  // The other quantity reads return the plain number, untouched by the factor of 1000.
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewtonMeter(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getNewtonPerSquareMm(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"2"), 2.0);
}

TEST(TorUnitGram, inputCheckWantsALeadingFiniteNumber) {
  unittest::expectNumberCheck(TorUnitTransform::eUnitsWeightMetric);
}

TEST(TorUnitGram, displayShowsTheValueInDisplayUnits) {
  unittest::expectQuantityDisplay(TorUnitTransform::eUnitsWeightMetric);
}

TEST(TorUnitGram, regionalDisplayUnderGermanLocale) {
  // The test is skipped rather than failed where the German locale is not installed.
  unittest::ScopedUserLocale german("de_DE.UTF-8");
  if (!german.available()) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  auto unit = grams();
  unit->setUseRegionalSettings(1);
  EXPECT_EQ(text(unit->getDisplayString(1234.567, 0, 0, 0, 0, L' ')), L"1.234,57");
  EXPECT_EQ(text(unit->getDisplayString(1234.5, 1, 0, 0, 0, L' ')), L"1.234,5");
  // Rounded to two decimals, -0.001 shows as zero without a minus sign.
  EXPECT_EQ(text(unit->getDisplayString(-0.001, 0, 0, 0, 0, L' ')), L"0,00");
  unit->setSymbol(L"g");
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(1234.567, 0)), L"1.234,57 g");
  // Its own regional texts read back; a plain "." stands at no group boundary.
  EXPECT_DOUBLE_EQ(unit->getGrams(L"1.234,57"), 1234.57);
  EXPECT_EQ(unit->isValidInput(L"1.234.567,80"), 1);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"1.234.567,80"), 1234567.8);
  // "12.3" is refused because its "." does not close a group of three digits.
  EXPECT_EQ(unit->isValidInput(L"12.3"), 0);
}

TEST(TorUnitGram, familyIsMetricAndEqualToTheOtherMetricUnits) {
  auto unit = grams();
  EXPECT_EQ(unit->isMetric(), 1);
  EXPECT_EQ(unit->isFractional(), 0);
  EXPECT_EQ(unit->isAngle(), 0);
  for (const std::int32_t units : {TorUnitTransform::eUnitsLengthMetric, TorUnitTransform::eUnitsForce,
                                   TorUnitTransform::eUnitsMoment, TorUnitTransform::eUnitsStress}) {
    SCOPED_TRACE(units);
    // Each metric row compares equal to grams, while the imperial weight row below does not.
    EXPECT_EQ(*unit == *makeUnit(units), 1);
  }
  EXPECT_EQ(*unit == *makeUnit(TorUnitTransform::eUnitsWeightImperial), 0);
}
