/*
 * Checks the force unit: both force rows must serve TorUnitKiloNewton. Its force read and its
 * stress read each multiply the leading number by the factor. The moment, weight and length reads
 * do not use the factor.
 */
#include <gtest/gtest.h>

#include "QuantityUnitChecks.h"
#include "TorUnitKiloNewton.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;

TEST(TorUnitKiloNewton, forceRowsServeEveryRepresentationAndClone) {
  unittest::expectRowsServe<TorUnitKiloNewton>({TorUnitTransform::eUnitsForce, TorUnitTransform::eUnitsForceAlternate});
}

TEST(TorUnitKiloNewton, forceAndStressReadsAreScaledByTheFactor) {
  auto unit = makeUnit(TorUnitTransform::eUnitsForce);
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getNewtonPerSquareMm(L"2"), 2.0);
  // With factor 1000, "2.5" reads as 2500 in both the force read and the stress read. " -2abc"
  // reads its leading -2, so it gives -2000.
  unit->setFactor(1000.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"2.5"), 2500.0);
  EXPECT_DOUBLE_EQ(unit->getNewtonPerSquareMm(L"2.5"), 2500.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L" -2abc"), -2000.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"abc"), 0.0);
  // The other quantities' reads take the number without the factor.
  EXPECT_DOUBLE_EQ(unit->getKiloNewtonMeter(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"2"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"2"), 2.0);
}

TEST(TorUnitKiloNewton, inputCheckWantsALeadingFiniteNumber) {
  unittest::expectNumberCheck(TorUnitTransform::eUnitsForce);
}

TEST(TorUnitKiloNewton, displayShowsTheValueInDisplayUnits) {
  unittest::expectQuantityDisplay(TorUnitTransform::eUnitsForce);
}
