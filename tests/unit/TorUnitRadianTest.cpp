/*
 * Checks the radian angle unit. The display converts the stored degree value through the factor
 * without reducing it to one turn. A plain number is read as radians, while a marked text goes
 * through the degree, gon or sexagesimal readers. Every displayed text must pass the input check
 * and read back within half a display step.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TorUnitRadian.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;
using unittest::text;

namespace {

// acos(-1) is pi, so this factor makes the display show radians.
const double kTurn = 2.0 * std::acos(-1.0);

unittest::UnitPtr radianUnit(double factor) {
  auto unit = makeUnit(TorUnitTransform::eUnitsAngle, TorUnitTransform::eReprAngleRadian);
  unit->setFactor(factor);
  return unit;
}

}  // namespace

TEST(TorUnitRadian, displayScalesWithoutReduction) {
  struct Case {
    double value;
    double factor;
    int strip;
    const wchar_t* expected;
  };
  // The display is value / 360 × factor. With 2π, 180 gives 3.14 and 540 gives 9.42. With factor
  // 1, 720 gives 2.00 turns. A tiny negative such as -0.001 loses its minus.
  const Case cases[] = {
      {180.0, kTurn, 0, L"3.14"},
      {540.0, kTurn, 0, L"9.42"},      // not reduced to one turn
      {-180.0, kTurn, 0, L"-3.14"},
      {-0.001, kTurn, 0, L"0.00"},
      {360.0, kTurn, 1, L"6.28"},
      {720.0, 1.0, 0, L"2.00"},        // the default factor: turns
      {NAN, kTurn, 0, L"nan"},
      {-INFINITY, kTurn, 0, L"-inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto unit = radianUnit(c.factor);
    EXPECT_EQ(text(unit->getDisplayString(c.value, c.strip, 0, 0, 0, L' ')), c.expected);
  }
}

TEST(TorUnitRadian, readsPlainNumbersAsRadiansAndMarkedTextsAsDegrees) {
  struct Case {
    const wchar_t* input;
    double expected;
  };
  // A plain number is radians converted to degrees. 7 rad is 401.07 degrees, which is brought back
  // into range as 41.07, and the sign is kept for -7.
  const Case cases[] = {
      {L"3.141592653589793", 180.0},
      {L"1.5", 85.94366926962348},
      {L"1.5r", 85.94366926962348},
      {L"7", 41.07045659157626},       // 401.07... reduced modulo 360
      {L"-7", -41.07045659157626},
      {L"50g", 45.0},                  // gon, 400 to the turn
      {L"90\u00B0", 90.0},             // a sexagesimal text stays in degrees
      {L"12\u00B030'", 12.5},
      {L"", 0.0},
  };
  for (double factor : {kTurn, 1.0}) {  // the factor takes no part in reading
    auto unit = radianUnit(factor);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "factor " << factor << ", input " << testing::PrintToString(c.input));
      EXPECT_DOUBLE_EQ(unit->getDegrees(c.input), c.expected);
    }
  }
}

// A read multiplies radians by 180/π, about 57.3. So 1e306 stays finite and is accepted, while
// 1e307 overflows and the input check refuses it.
TEST(TorUnitRadian, inputCheckRefusesWhatReadsAsInfiniteDegrees) {
  auto unit = radianUnit(kTurn);
  EXPECT_EQ(unit->isValidInput(L"1.5r"), 1);
  EXPECT_EQ(unit->isValidInput(L"r"), 0);
  EXPECT_EQ(unit->isValidInput(L"1e306"), 1);
  EXPECT_EQ(unit->isValidInput(L"1e307"), 0);  // 5.7e308 degrees
}

TEST(TorUnitRadian, displayedTextsReadBackWithinHalfAStep) {
  auto unit = radianUnit(kTurn);
  for (int resolution : {100, 10000}) {
    unit->setPrecision(resolution);
    // Half a display step in radians, converted to degrees. At resolution 100 this is 0.005 rad,
    // about 0.286 degrees.
    const double halfStep = 0.5 / resolution * 180.0 / (kTurn / 2.0);
    for (double value = -719.0; value < 720.0; value += 7.31) {
      const TorString shown = unit->getDisplayString(value, 1, 0, 0, 0, L' ');
      ASSERT_EQ(unit->isValidInput(shown), 1) << text(shown);
      // Compared on the circle: a shown full turn reads as 0 or as 360.
      EXPECT_LE(std::fabs(std::remainder(unit->getDegrees(shown) - value, 360.0)), halfStep + 1e-9) << text(shown);
    }
  }
}

TEST(TorUnitRadian, cloneKeepsTheSettings) {
  auto unit = radianUnit(kTurn);
  unit->setPrecision(1000);
  unittest::UnitPtr copy(unit->clone());
  // The clone must still be a TorUnitRadian and must keep precision 1000, so 180 shows three
  // decimals.
  ASSERT_NE(dynamic_cast<TorUnitRadian*>(copy.get()), nullptr);
  EXPECT_EQ(text(copy->getDisplayString(180.0, 0, 0, 0, 0, L' ')), L"3.142");
}
