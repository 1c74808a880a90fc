#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TorUnitDegree.h"
#include "UnitTestSupport.h"
#include "VirtualSlot.h"

using unittest::makeUnit;
using unittest::text;

namespace {

unittest::UnitPtr degreeUnit() { return makeUnit(TorUnitTransform::eUnitsAngle, TorUnitTransform::eReprAngleDegree); }

int zeroPrecisionOf(const unittest::UnitPtr& unit) {
  return dynamic_cast<const TorUnitBase&>(*unit).getZeroPrecision();
}

}  // namespace

TEST(TorUnitDegree, decimalReadingIsFirstVirtualAfterTheDestructor) {
  // 19 inherited slots, then the two Itanium entries of the virtual destructor.
  EXPECT_EQ(unittest::virtualSlot(&TorUnitDegreeBase::getDegreesFromDecimal), 21);
}

TEST(TorUnitDegree, readsDecimalAndSexagesimalTexts) {
  struct Case {
    const wchar_t* input;
    double expected;
  };
  const Case cases[] = {
      {L"45", 45.0},
      {L" 12.5 ", 12.5},
      {L"370", 10.0},                       // decimal texts are reduced modulo 360, not modulo the factor
      {L"-30", -30.0},
      {L"-370", -10.0},                     // the remainder keeps the sign
      {L"360", 0.0},
      {L"719.99999999999999999999", 0.0},   // within half an ulp below two turns: no whole turn is left
      {L"-359.99999999999999999999", -0.0},
      {L"1r", 57.29577951308232},
      {L"50g", 45.0},                       // 400 gon to the turn
      {L"450g", 45.0},                      // 405 degrees, reduced
      {L"r12", 0.0},                        // a leading letter names no unit and is no number
      {L"12\u00B030'", 12.5},
      {L"12\u00B030'36\"", 12.51},
      {L"12d30'", 12.5},
      {L"12\u00B0 30' 36\"", 12.51},
      {L"30'", 0.5},
      {L"15\"", 15.0 / 3600.0},
      {L"30'15\"", 30.25 / 60.0},
      {L"12\u00B030", 12.5},                // a number after the degree mark alone is minutes
      {L"12\u00B015\"", 12.0 + 15.0 / 3600.0},
      {L"-10\u00B030'", -10.5},             // the sign applies to the whole angle
      {L"-0\u00B030'", -0.5},
      {L"400\u00B0", 400.0},                // the sexagesimal path keeps whole turns
      {L"\u00B030'", 0.0},
      {L"-\u00B030'", 0.0},
      {L"", 0.0},
  };
  auto unit = degreeUnit();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_DOUBLE_EQ(unit->getDegrees(c.input), c.expected);
  }
}

TEST(TorUnitDegree, inputCheckWantsALeadingNumberWithFiniteReading) {
  struct Case {
    const wchar_t* input;
    int valid;
  };
  const Case cases[] = {
      {L"12\u00B030'", 1}, {L"  7 ", 1},  {L"1.5r", 1},  {L"-3", 1},   {L"12.5 deg", 1}, {L"12.5deg", 1},
      {L"12d30'", 1},      {L"12\u00B060'", 1},         // 13 degrees
      {L"12\u00B030'75\"", 1},   {L"12\u00B030.5'15\"", 1},
      {L"1e308", 1},       // reduced modulo 360
      {L"", 0},            {L"   ", 0},   {L"-", 0},     {L"\u00B030", 0},  {L"abc", 0},
      {L"7 apples", 0},    // only a unit letter may follow the number
      {L"12gr", 0},        {L"1.5rad", 0},
      {L"-12'30\u00B0", 0}, // minutes before degrees
      {L"12\u00B030@15\"", 0}, {L"15^30'", 0}, {L"12 32 99", 0}, {L"-7.56W", 0}, {L"12\u00B030'15\"N", 0},
      {L"12\u00B0-30'", 0},  // a minus inside
      {L"1e400", 0},       // infinite
      {L"1e308r", 0},      // finite, but infinite once turned into degrees
      {L"0\u00B01e400'", 0},
  };
  auto unit = degreeUnit();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_EQ(unit->isValidInput(c.input), c.valid);
  }
}

TEST(TorUnitDegree, precisionIsExchangedAsPowerOfTen) {
  struct Case {
    int requested;
    int resolution;
    int zeroPrecision;
    const wchar_t* shown;  // 12.3456 with factor 360
  };
  const Case cases[] = {
      {100, 100, 0, L"12.35"}, {1000, 1000, 0, L"12.346"}, {999, 100, 0, L"12.35"},
      {10, 10, 0, L"12.3"},    {5, 1, 1, L"12"},           {0, 1, 1, L"12"},
      {-3, 1, 1, L"12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    auto unit = degreeUnit();
    unit->setFactor(360.0);
    unit->setPrecision(c.requested);
    EXPECT_EQ(unit->getPrecision(), c.resolution);
    EXPECT_EQ(zeroPrecisionOf(unit), c.zeroPrecision);
    EXPECT_EQ(text(unit->getDisplayString(12.3456, 0, 0, 0, 0, L' ')), c.shown);
  }
}

TEST(TorUnitDegree, incrementPrecisionAddsOneDecimal) {
  auto unit = degreeUnit();
  unit->setPrecision(5);
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 10);
  EXPECT_EQ(zeroPrecisionOf(unit), 0);
  unit->incrementPrecision();
  EXPECT_EQ(unit->getPrecision(), 100);
}

TEST(TorUnitDegree, displayReducesModuloTheFactor) {
  struct Case {
    double value;
    double factor;
    int strip;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {370.0, 360.0, 0, L"10.00"},
      {-370.0, 360.0, 0, L"-10.00"},
      {-0.001, 360.0, 0, L"0.00"},   // a negative zero loses its sign
      {10.0, 360.0, 1, L"10"},
      {12.5, 360.0, 1, L"12.5"},
      {45.25, 1.0, 0, L"0.25"},      // the default factor: the value modulo 1
      {NAN, 360.0, 0, L"nan"},
      {INFINITY, 360.0, 0, L"inf"},  // no turn reduces an infinity
      {-INFINITY, 360.0, 0, L"-inf"},
      {1e308, 360.0, 0, nullptr},    // checked below to be a finite text
      {-1e308, 360.0, 0, nullptr},
      {5e-324, 360.0, 0, L"0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto unit = degreeUnit();
    unit->setFactor(c.factor);
    const TorString shown = unit->getDisplayString(c.value, c.strip, 0, 0, 0, L' ');
    if (c.expected != nullptr) {
      EXPECT_EQ(text(shown), c.expected);
    } else {
      EXPECT_EQ(unit->isValidInput(shown), 1) << text(shown);
      EXPECT_LT(std::fabs(unit->getDegrees(shown)), 360.0);
    }
  }
}

TEST(TorUnitDegree, regionalDisplayReadsBack) {
  unittest::ScopedUserLocale german("de_DE.UTF-8");
  if (!german.available()) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  auto unit = degreeUnit();
  unit->setFactor(3600.0);
  unit->setUseRegionalSettings(1);
  EXPECT_EQ(text(unit->getDisplayString(1234.5, 0, 0, 0, 0, L' ')), L"1.234,50");
  EXPECT_EQ(text(unit->getDisplayString(1234.5, 1, 0, 0, 0, L' ')), L"1.234,5");
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"12,5"), 12.5);
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"127,80"), 127.8);
  EXPECT_EQ(unit->isValidInput(L"127,80"), 1);
  EXPECT_EQ(unit->isValidInput(L"12.5"), 0);  // "." groups thousands here
  EXPECT_DOUBLE_EQ(unit->getDegrees(L"12\u00B030'"), 12.5);  // sexagesimal texts keep "."
}

TEST(TorUnitDegree, cloneKeepsTheSettings) {
  auto unit = degreeUnit();
  unit->setFactor(360.0);
  unit->setPrecision(1000);
  unit->setSymbol(L"deg");
  unittest::UnitPtr copy(unit->clone());
  ASSERT_NE(dynamic_cast<TorUnitDegree*>(copy.get()), nullptr);
  EXPECT_EQ(text(copy->getDisplayStringWithUnits(370.5, 0)), L"10.500 deg");
}
