// What a host compiled against the exported headers relies on.
#include <gtest/gtest.h>

#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"
#include "UnitTestSupport.h"
#include "VirtualSlot.h"

using unittest::virtualSlot;

// Each virtual operation must keep the slot index listed here, because a host built against the
// exported header calls it by that index; inserting or reordering a virtual would shift every
// later slot.
TEST(TorUnitTransformAbi, virtualOperationsStandInTheirFixedSlots) {
  using T = TorUnitTransform;
  EXPECT_EQ(virtualSlot(&T::getPrecision), 0);
  EXPECT_EQ(virtualSlot(&T::setPrecision), 1);
  EXPECT_EQ(virtualSlot(&T::getMillimeters), 2);
  EXPECT_EQ(virtualSlot(&T::getDisplayString), 3);
  EXPECT_EQ(virtualSlot(&T::getDisplayStringArch), 4);
  EXPECT_EQ(virtualSlot(&T::getDisplayStringWithUnits), 5);
  EXPECT_EQ(virtualSlot(&T::isValidInput), 6);
  EXPECT_EQ(virtualSlot(&T::getPower), 7);
  EXPECT_EQ(virtualSlot(&T::setPower), 8);
  EXPECT_EQ(virtualSlot(&T::isAngle), 9);
  EXPECT_EQ(virtualSlot(&T::getDegrees), 10);
  EXPECT_EQ(virtualSlot(&T::isMetric), 11);
  EXPECT_EQ(virtualSlot(&T::isFractional), 12);
  EXPECT_EQ(virtualSlot(&T::clone), 13);
  EXPECT_EQ(virtualSlot(&T::getGrams), 14);
  EXPECT_EQ(virtualSlot(&T::incrementPrecision), 15);
  EXPECT_EQ(virtualSlot(&T::getKiloNewton), 16);
  EXPECT_EQ(virtualSlot(&T::getKiloNewtonMeter), 17);
  EXPECT_EQ(virtualSlot(&T::getNewtonPerSquareMm), 18);
}

// A host passes these enumerations as 32-bit values, so each must stay 4 bytes wide for the
// layouts to match.
TEST(TorUnitTransformAbi, enumerationsAreThirtyTwoBitsWide) {
  EXPECT_EQ(sizeof(TorUnitTransform::eSystemUnits), 4u);
  EXPECT_EQ(sizeof(TorUnitTransform::eSystemRepresentation), 4u);
  EXPECT_EQ(sizeof(TorUnitTransform::eFractionRepresentation), 4u);
  EXPECT_EQ(sizeof(TorUnitTransform::eFractionLineArrangement), 4u);
}

TEST(TorUnitTransformAbi, hostCallsThroughTheExportedInterface) {
  auto unit = unittest::makeUnit(TorUnitTransform::eUnitsLengthMetric, TorUnitTransform::eReprLengthMetric);
  // The assertion stops the test before a null unit from the factory is dereferenced.
  ASSERT_NE(unit, nullptr);
  unit->setSymbol(L"mm");
  // With the symbol set, 12.345 is shown with two decimals, followed by a space and the symbol.
  EXPECT_EQ(unittest::text(unit->getDisplayStringWithUnits(12.345, 0)), L"12.35 mm");
  // The check answers with an int, 1 for an accepted text, and the getter then reads that same
  // text as 12.5 mm.
  EXPECT_EQ(unit->isValidInput(L"12.5"), 1);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"12.5"), 12.5);
}
