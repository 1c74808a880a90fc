#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ImperialTestSupport.h"
#include "TorUnitInchBase.h"
#include "UnitTestSupport.h"

using unittest::text;

namespace {

using imperialtest::imperialUnit;

TorUnitInchBase& inchBase(const unittest::UnitPtr& unit) { return dynamic_cast<TorUnitInchBase&>(*unit); }

}  // namespace

// Both units share the reading: every case runs through each of them.
TEST(TorUnitInchBase, readsFeetAndInchTexts) {
  struct Case {
    const wchar_t* input;
    int unitKey;
    double millimeters;
  };
  const Case cases[] = {
      {L"12", -1, 304.8},
      {L"5'6", -1, 1676.4},
      {L"5 6", -1, 1676.4},
      {L"5'-6\"", -1, 1676.4},
      {L"6 1/2", -1, 165.1},         // two pieces with a "/" stay inches
      {L"5 6 1/2", -1, 1689.1},
      {L"2.5'", -1, 762},                  // decimal feet
      {L"2 1/2'", -1, 762},              // a fraction of feet
      {L"-5'6\"", -1, -1676.4},
      {L"5", 1, 1524},
      {L"5 6", 1, 1676.4},
      {L"1/2", 1, 12.7},
      {L"12", 1, 3657.6},
      {L"5 1/2", 1, 1536.7},         // feet and half an inch, not 5.5 feet
      {L"  5   6 ", -1, 1676.4},       // a run of spaces is one separator
      {L"5  6 1/2", -1, 1689.1},
      {L"6  1/2", -1, 165.1},
      {L"-0'6\"", -1, -152.4},          // "-0" feet carry the sign
      {L"-6\"", -1, -152.4},
      {L"-0 1/2'", -1, -152.4},        // so does "-0" before a fraction of feet
      {L"-2 1/2'", -1, -762},
      {L"-6 1/2\"", -1, -165.1},
      {L"-5'-6 1/2\"", -1, -1689.1},
      {L"5'6.5\"", -1, 1689.1},
      {L"5' 6.5/2\"", -1, 1524},     // the inch fraction is refused, the feet stay
      {L"", -1, 0},
      {L"   ", -1, 0},
      {L"'6", -1, 0},                      // a feet mark first reads nothing
      {L"/2", -1, 0},
      {L"abc", -1, 0},
  };
  for (bool fractional : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (fractional ? "fractional" : "decimal") << " \""
                                      << testing::PrintToString(std::wstring(c.input)) << "\" key " << c.unitKey);
      auto unit = imperialUnit(1, fractional);
      unit->setUnitKey(c.unitKey);
      EXPECT_NEAR(unit->getMillimeters(c.input), c.millimeters, 1e-9);
    }
  }
}

TEST(TorUnitInchBase, powersScaleFeetAndInchesByTheirPowers) {
  struct Case {
    int power;
    const wchar_t* input;
    double millimeters;
  };
  const double squareInch = 25.4 * 25.4;
  const double cubicInch = squareInch * 25.4;
  const Case cases[] = {
      {2, L"2.5'", 2.5 * 144 * squareInch},  // 232257.6
      {2, L"2'-72\"", 360 * squareInch},
      {2, L"2 1/2'", 360 * squareInch},
      {2, L"6 1/2", 6.5 * squareInch},
      {2, L"-1'-1\"", -145 * squareInch},
      {3, L"1'", 1728 * cubicInch},
      {3, L"1'-864\"", 2592 * cubicInch},
      {3, L"0.5'", 864 * cubicInch},
      {4, L"1'-1\"", 20737 * squareInch * squareInch},
  };
  for (bool fractional : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (fractional ? "fractional" : "decimal") << " #" << (&c - cases));
      auto unit = imperialUnit(c.power, fractional);
      EXPECT_NEAR(unit->getMillimeters(c.input), c.millimeters, 1e-9 * std::fabs(c.millimeters));
    }
  }
}

TEST(TorUnitInchBase, readingUsesTheInchConstantNotTheFactor) {
  for (bool fractional : {false, true}) {
    auto unit = imperialUnit(1, fractional);
    EXPECT_EQ(unit->getFactor(), 25.4);
    unit->setFactor(10.0);
    EXPECT_NEAR(unit->getMillimeters(L"1'"), 304.8, 1e-9);
  }
}

TEST(TorUnitInchBase, areaSuffixOfTheDisplaysIsNotReadAsAPiece) {
  const double squareInch = 25.4 * 25.4;
  for (bool fractional : {false, true}) {
    auto unit = imperialUnit(2, fractional);
    // Read as a piece, " ²" would turn the inches into feet (144 times the area).
    EXPECT_NEAR(unit->getMillimeters(L"6.50\" \u00B2"), 6.5 * squareInch, 1e-9);
    EXPECT_NEAR(unit->getMillimeters(L"6 1/2\" \u00B2"), 6.5 * squareInch, 1e-9);
    EXPECT_NEAR(unit->getMillimeters(L"-2'-72\" \u00B2"), -360 * squareInch, 1e-9);
  }
}

TEST(TorUnitInchBase, valueJustBelowAWholeFootKeepsItsInches) {
  auto unit = imperialUnit(1, false);
  struct Case {
    double inches;
    int feet;
    double rest;
  };
  const Case cases[] = {
      {11.99999, 0, 11.99999},    // within 1e-5 foot of 12": the foot is taken back
      {-11.99999, 0, -11.99999},  // signed when no feet remain
      {23.99999, 1, 11.99999},
      {-23.99999, -1, 11.99999},  // a magnitude beside feet
      {12.0, 1, 0.0},
      {11.9, 0, 11.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inches);
    int feet = 0;
    double inches = c.inches;
    inchBase(unit).splitFeetInches(feet, inches);
    EXPECT_EQ(feet, c.feet);
    EXPECT_NEAR(inches, c.rest, 1e-9);
    TorString typed;
    typed.format(L"%.5f\"", c.inches);
    EXPECT_NEAR(unit->getMillimeters(typed), c.inches * 25.4, 1e-9);  // no error of twice the rest
  }
}

TEST(TorUnitInchBase, splitOfHugeAndNonFiniteValuesSaturatesTheFeet) {
  auto unit = imperialUnit(1, true);
  struct Case {
    double inches;
    int feet;
  };
  const Case cases[] = {
      {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN}, {NAN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inches);
    int feet = 0;
    double inches = c.inches;
    inchBase(unit).splitFeetInches(feet, inches);
    EXPECT_EQ(feet, c.feet);
  }
  EXPECT_EQ(unit->getMillimeters(std::wstring(400, L'9').c_str()), INFINITY);  // refused by the checks
}
