/*
 * Checks the moment unit: both moment rows of the factory must serve TorUnitKiloNewtonMeter, and
 * only its kilonewton-metre read multiplies the parsed number by the factor. The shared helpers
 * then check the input rule and the display.
 */
#include <gtest/gtest.h>

#include "QuantityUnitChecks.h"
#include "TorUnitKiloNewtonMeter.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;

TEST(TorUnitKiloNewtonMeter, momentRowsServeEveryRepresentationAndClone) {
  unittest::expectRowsServe<TorUnitKiloNewtonMeter>(
      {TorUnitTransform::eUnitsMoment, TorUnitTransform::eUnitsMomentAlternate});
}

TEST(TorUnitKiloNewtonMeter, onlyTheMomentReadIsScaledByTheFactor) {
  auto unit = makeUnit(TorUnitTransform::eUnitsMoment);
  // 2500 × 0.001 = 2.5. " -2500abc" reads as -2500 because the parse skips leading blanks and
  // stops at the first non-number character. "abc" has no leading number, so it reads as 0.
  unit->setFactor(0.001);  // newton-metres
  EXPECT_DOUBLE_EQ(unit->getKiloNewtonMeter(L"2500"), 2.5);
  EXPECT_DOUBLE_EQ(unit->getKiloNewtonMeter(L" -2500abc"), -2.5);
  EXPECT_DOUBLE_EQ(unit->getKiloNewtonMeter(L"abc"), 0.0);
  // The force, stress and weight reads return the plain number, 2, and ignore the factor.
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getNewtonPerSquareMm(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"2"), 2.0);
}

TEST(TorUnitKiloNewtonMeter, inputCheckWantsALeadingFiniteNumber) {
  unittest::expectNumberCheck(TorUnitTransform::eUnitsMoment);
}

TEST(TorUnitKiloNewtonMeter, displayShowsTheValueInDisplayUnits) {
  unittest::expectQuantityDisplay(TorUnitTransform::eUnitsMoment);
}
