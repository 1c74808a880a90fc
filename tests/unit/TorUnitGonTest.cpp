#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TorUnitGon.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;
using unittest::text;

namespace {

unittest::UnitPtr gonUnit(double factor) {
  auto unit = makeUnit(TorUnitTransform::eUnitsAngle, TorUnitTransform::eReprAngleGon);
  unit->setFactor(factor);
  return unit;
}

}  // namespace

TEST(TorUnitGon, displayScalesToTheTurnAndReducesToOne) {
  struct Case {
    double value;
    double factor;
    int strip;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {90.0, 400.0, 0, L"100.00"},
      {450.0, 400.0, 0, L"100.00"},
      {-90.0, 400.0, 0, L"-100.00"},
      {-450.0, 400.0, 0, L"-100.00"},   // the remainder keeps the sign
      {0.0, 400.0, 0, L"0.00"},
      {-0.001, 400.0, 0, L"0.00"},       // a negative zero loses its sign
      {90.0, 400.0, 1, L"100"},
      {90.0, 1.0, 0, L"0.25"},           // the default factor: fractions of a turn
      {NAN, 400.0, 0, L"nan"},
      {INFINITY, 400.0, 0, L"inf"},      // no turn reduces an infinity
      {-INFINITY, 400.0, 0, L"-inf"},
      {1e308, 400.0, 0, L"328.89"},      // 400 x 1e308 passes the double range: reduced first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto unit = gonUnit(c.factor);
    EXPECT_EQ(text(unit->getDisplayString(c.value, c.strip, 0, 0, 0, L' ')), c.expected);
  }
}

TEST(TorUnitGon, readsTheLeadingNumberInGonWithoutReduction) {
  struct Case {
    const wchar_t* input;
    double expected;
  };
  const Case cases[] = {
      {L"100", 90.0},
      {L"-50", -45.0},
      {L"800", 720.0},                 // whole turns are kept
      {L"12\u00B030'", 10.8},          // marks are not read: 12 gon
      {L"1.5r", 1.35},                 // nor letters
      {L" 100 ", 90.0},
      {L"", 0.0},
  };
  auto unit = gonUnit(400.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_DOUBLE_EQ(unit->getDegrees(c.input), c.expected);
  }
}

TEST(TorUnitGon, inputCheckRefusesWhatReadsAsInfiniteDegrees) {
  auto unit = gonUnit(400.0);
  EXPECT_EQ(unit->isValidInput(L"100"), 1);
  EXPECT_EQ(unit->isValidInput(L"12\u00B030'"), 0);  // the marks would not be read: 12 gon
  EXPECT_EQ(unit->isValidInput(L"50g"), 0);
  EXPECT_EQ(unit->isValidInput(L"abc"), 0);
  EXPECT_EQ(unit->isValidInput(L""), 0);
  EXPECT_EQ(unit->isValidInput(L"1e308"), 1);
  unit->setFactor(1.0);                        // 360 degrees per unit
  EXPECT_EQ(unit->isValidInput(L"1e308"), 0);
}

// A factor near the bottom of the doubles: 360 / factor passes their range,
// yet a number too small for the exact arithmetic still reads as 0, never as
// 0 x infinity.
TEST(TorUnitGon, aNumberBelowTheDoublesReadsAsZeroWhateverTheFactor) {
  auto unit = gonUnit(4.1445231576861154e-315);
  EXPECT_EQ(unit->isValidInput(L"684.8"), 0);  // 5.9e307 turns of 360 degrees: too large
  for (const wchar_t* tiny : {L"684.8e-3240", L"-1e-5000", L"0.5e-99999"}) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(tiny));
    EXPECT_EQ(unit->isValidInput(tiny), 1);
    EXPECT_EQ(unit->getDegrees(tiny), 0.0);
  }
}

TEST(TorUnitGon, displayedTextsReadBackWithinHalfAStep) {
  auto unit = gonUnit(400.0);
  for (int resolution : {1, 100, 10000}) {
    unit->setPrecision(resolution);
    const double halfStep = 0.5 / resolution * 0.9;
    for (double value = -719.0; value < 720.0; value += 7.31) {
      const TorString shown = unit->getDisplayString(value, 1, 0, 0, 0, L' ');
      ASSERT_EQ(unit->isValidInput(shown), 1) << text(shown);
      // Compared on the circle: a shown full turn reads as 0 or as 360.
      EXPECT_LE(std::fabs(std::remainder(unit->getDegrees(shown) - value, 360.0)), halfStep + 1e-9) << text(shown);
    }
  }
}

TEST(TorUnitGon, cloneKeepsTheSettings) {
  auto unit = gonUnit(400.0);
  unit->setPrecision(1);
  unittest::UnitPtr copy(unit->clone());
  ASSERT_NE(dynamic_cast<TorUnitGon*>(copy.get()), nullptr);
  EXPECT_EQ(text(copy->getDisplayString(90.0, 0, 0, 0, 0, L' ')), L"100");
  EXPECT_DOUBLE_EQ(copy->getDegrees(L"100"), 90.0);
}
