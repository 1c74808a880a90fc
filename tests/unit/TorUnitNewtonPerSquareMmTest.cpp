/*
 * Checks the stress unit: both stress rows must serve TorUnitNewtonPerSquareMm. Its stress read
 * and its force read each multiply the leading number by the factor, while the moment and weight
 * reads return the number as it is.
 */
#include <gtest/gtest.h>

#include "QuantityUnitChecks.h"
#include "TorUnitNewtonPerSquareMm.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;

TEST(TorUnitNewtonPerSquareMm, stressRowsServeEveryRepresentationAndClone) {
  unittest::expectRowsServe<TorUnitNewtonPerSquareMm>(
      {TorUnitTransform::eUnitsStress, TorUnitTransform::eUnitsStressAlternate});
}

TEST(TorUnitNewtonPerSquareMm, stressAndForceReadsAreScaledByTheFactor) {
  auto unit = makeUnit(TorUnitTransform::eUnitsStress);
  // 235000 × 0.001 = 235 in both scaled reads. Text with no leading number reads as 0.
  unit->setFactor(0.001);  // kilopascals
  EXPECT_DOUBLE_EQ(unit->getNewtonPerSquareMm(L"235000"), 235.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"235000"), 235.0);
  EXPECT_DOUBLE_EQ(unit->getNewtonPerSquareMm(L"abc"), 0.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewtonMeter(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"2"), 2.0);
}

TEST(TorUnitNewtonPerSquareMm, inputCheckWantsALeadingFiniteNumber) {
  unittest::expectNumberCheck(TorUnitTransform::eUnitsStress);
}

TEST(TorUnitNewtonPerSquareMm, displayShowsTheValueInDisplayUnits) {
  unittest::expectQuantityDisplay(TorUnitTransform::eUnitsStress);
}
