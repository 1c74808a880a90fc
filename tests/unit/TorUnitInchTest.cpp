#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImperialTestSupport.h"
#include "UnitTestSupport.h"

using imperialtest::imperialUnit;
using unittest::text;

namespace {

unittest::UnitPtr inchUnit(int power = 1) { return imperialUnit(power, false); }

// The inches a text shows, as a magnitude: after the feet mark, or the whole
// text without one; 0 for whole feet. Areas lose their suffix first.
double shownInches(std::wstring shown) {
  if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, L" \u00B2") == 0) {
    shown.resize(shown.size() - 2);
  }
  const std::size_t feetMark = shown.find(L'\'');
  std::wstring inches = feetMark == std::wstring::npos ? shown : shown.substr(feetMark + 1);
  const std::size_t digit = inches.find_first_of(L"0123456789");
  return digit == std::wstring::npos ? 0.0 : std::wcstod(inches.c_str() + digit, nullptr);
}

// The texts of a value under one foot whose inches show as zero.
bool isZeroText(std::wstring shown) {
  if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, L" \u00B2") == 0) {
    shown.resize(shown.size() - 2);
  }
  return shown == L"0.0'-0.0\"" || shown == L"0.0' 0.0\"" || shown == L"0'" || shown == L"0.0'" || shown == L"0\"";
}

}  // namespace

TEST(TorUnitInch, displayShowsFeetAndDecimalInches) {
  struct Case {
    double millimeters;
    int resolution;
    wchar_t separator;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {1676.4, 100, L'-', L"5'-6.00\""},
      {-1676.4, 100, L'-', L"-5'-6.00\""},
      {1676.4, 100, L' ', L"5' 6.00\""},
      {1676.4, 100, L'x', L"5'-6.00\""},  // any other separator is "-"
      {1676.4, 1000, L'-', L"5'-6.000\""},
      {152.4, 100, L'-', L"6.00\""},
      {-152.4, 100, L'-', L"-6.00\""},
      {1524, 100, L'-', L"5'"},
      {1524 + 0.004 * 25.4, 100, L'-', L"5'"},          // a rest that shows as zero is dropped...
      {1524 + 0.009 * 25.4, 100, L'-', L"5'-0.01\""},   // ...one that shows a digit is kept
      {1524.2286, 100, L'-', L"5'-0.01\""},
      {1526.286, 10, L'-', L"5'-0.1\""},
      {1828.7746, 100, L'-', L"6'"},                    // a rest that shows as 12.00 carries into the foot...
      {-(1828.8 - 0.004 * 25.4), 100, L'-', L"-6'"},    // ...away from zero
      {-(1828.8 - 0.009 * 25.4), 100, L'-', L"-5'-11.99\""},
      {1828.8 - 0.011 * 25.4, 100, L'-', L"5'-11.99\""},
      {607.314, 10, L'-', L"1'-11.9\""},
      {302.514, 10, L'-', L"11.9\""},
      {304.7, 100, L'-', L"1'"},                        // under one foot, inches that show as 12.00 are a foot
      {-304.7, 100, L'-', L"-1'"},
      {304.7999, 100, L'-', L"1'"},
      {304.797206, 10000, L'-', L"11.9999\""},          // within 1e-5 foot of 1': the foot is taken back
      {-304.797206, 10000, L'-', L"-11.9999\""},
      {609.597206, 10000, L'-', L"1'-11.9999\""},
      {304.797206, 100, L'-', L"1'"},
      {304.8, 100, L'-', L"1'"},
      {25.4 * 12.0, 10000, L'-', L"1'"},                // a whole foot a little low in binary is still one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.millimeters);
    auto unit = inchUnit();
    unit->setPrecision(c.resolution);
    EXPECT_EQ(text(unit->getDisplayString(c.millimeters, 0, 0, 0, 0, c.separator)), c.expected);
    // The text ends with a mark: stripping trailing zeros changes nothing.
    EXPECT_EQ(text(unit->getDisplayString(c.millimeters, 1, 1, 0, 0, c.separator)), c.expected);
  }
}

TEST(TorUnitInch, valueThatShowsAsZeroTakesTheTextOfTheHideFlags) {
  struct Case {
    int hideZeroFeet;
    int hideZeroInches;
    wchar_t separator;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {0, 0, L'-', L"0.0'-0.0\""}, {0, 0, L' ', L"0.0' 0.0\""}, {0, 1, L'-', L"0'"},
      {1, 0, L'-', L"0.0'"},       // a feet mark, not an inch mark
      {1, 1, L'-', L"0\""},
  };
  struct Value {
    double millimeters;
    int resolution;
  };
  const Value values[] = {
      {0.0, 100},
      {-0.0, 100},
      {0.1, 100},      // 0.0039 inch: beyond 0.001 but "0.00" at two decimals
      {-0.1, 100},     // no "-0.00"
      {0.0254, 10000}, // 0.001 inch shows as zero even where four decimals could show it
  };
  for (const Case& c : cases) {
    for (const Value& v : values) {
      SCOPED_TRACE(testing::Message() << c.hideZeroFeet << c.hideZeroInches << " " << v.millimeters);
      auto unit = inchUnit();
      unit->setPrecision(v.resolution);
      EXPECT_EQ(text(unit->getDisplayString(v.millimeters, 0, 0, c.hideZeroFeet, c.hideZeroInches, c.separator)),
                c.expected);
    }
    // Inches that do not show as zero ignore the flags.
    auto unit = inchUnit();
    EXPECT_EQ(text(unit->getDisplayString(0.254, 0, 0, c.hideZeroFeet, c.hideZeroInches, c.separator)), L"0.01\"");
    EXPECT_EQ(text(unit->getDisplayString(1524, 0, 0, c.hideZeroFeet, c.hideZeroInches, c.separator)), L"5'");
  }
}

TEST(TorUnitInch, areasAndVolumesSplitIntoTheirFeetAndInches) {
  struct Case {
    int power;
    double inchesPowered;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {2, 360, L"2'-72.00\" \u00B2"},  // 2.5 square feet
      {2, -360, L"-2'-72.00\" \u00B2"},
      {2, 6.5, L"6.50\" \u00B2"},
      {2, 0, L"0.0'-0.0\" \u00B2"},
      {2, 144, L"1' \u00B2"},
      {3, 1729, L"1'-1.00\""},         // no suffix beyond areas
      {3, 864, L"864.00\""},
      {4, 20736, L"1'"},
      {4, 8630973176.315895 / std::pow(25.4, 4), L"1'"},  // 20735.996 shows as 20736.00
      {2, 92903.0 / (25.4 * 25.4), L"1' \u00B2"},          // 143.9998 shows as 144.00
      {4, 20736 * 3 + 10368, L"3'-10368.00\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.power << " " << c.inchesPowered);
    auto unit = inchUnit(c.power);
    const double value = c.inchesPowered * std::pow(25.4, c.power);
    const TorString shown = unit->getDisplayString(value, 0, 0, 0, 0, L'-');
    EXPECT_EQ(text(shown), c.expected);
    EXPECT_NEAR(unit->getMillimeters(shown), value, 0.005 * std::pow(25.4, c.power) + 1e-9 * std::fabs(value));
  }
}

TEST(TorUnitInch, precisionIsTheDecimalsOfTheInchPartAtLeastOne) {
  struct Case {
    int requested;
    int resolution;
  };
  const Case cases[] = {
      {1000, 1000}, {100, 100}, {10, 10}, {50, 10}, {999, 100},
      {1, 10}, {0, 10}, {-5, 10},    // never whole inches
      {INT_MAX, 1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    auto unit = inchUnit();
    unit->setPrecision(c.requested);
    EXPECT_EQ(unit->getPrecision(), c.resolution);
  }
  auto unit = inchUnit();
  EXPECT_EQ(unit->getPrecision(), 100);
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 1000);
  EXPECT_EQ(text(unit->getDisplayString(1676.4, 0, 0, 0, 0, L'-')), L"5'-6.000\"");
  unit->setPrecision(INT_MAX);
  unit->incrementPrecision();  // ten times would pass the int range
  EXPECT_EQ(unit->getPrecision(), 1000000000);
}

TEST(TorUnitInch, inputCheckAcceptsFeetAndADecimalInchNumber) {
  struct Case {
    const wchar_t* input;
    int valid;
  };
  const Case cases[] = {
      {L"5'-6.50\"", 1}, {L"5' 6\"", 1},  {L"5'6\"", 1},   {L"-5'", 1},     {L"5'", 1},
      {L"6.5\"", 1},     {L"6.5", 1},     {L" 5'-6\" ", 1},
      {L"6 1/2\"", 1},   // 6.5 inches, as the reading takes it
      {L"2,5'", 0},      {L"1'3foo", 0},  {L"5' 6.5/2\"", 0}, {L"5'6\"7\"", 0},  // unread characters
      {L"5' -6\"", 0},   // a minus inside
      {L"0.0'-0.0\"", 1}, {L"0.0'", 1},   {L"0'", 1},      {L"0\"", 1},     {L"-6.00\"", 1},
      {L"", 0},          {L"   ", 0},     {L"abc", 0},     {L"5x'6\"", 0},  {L"\"", 0},
      {L"5'abc\"", 0},   {L"5'\"", 0},    {L"'", 0},
      {L"'6\"", 0},      // a feet mark first: the reading would give 0
      {L"1e400\"", 0},   // would read as infinite
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    auto unit = inchUnit();
    EXPECT_EQ(unit->isValidInput(c.input), c.valid);
  }
  const std::wstring huge(400, L'9');
  EXPECT_EQ(inchUnit()->isValidInput(TorString(L"5'" + huge + L"\"")), 0);
}

TEST(TorUnitInch, areaInputCheckDropsTheDisplayedSuffix) {
  auto unit = inchUnit(2);
  EXPECT_EQ(unit->isValidInput(L"2'-72.00\" \u00B2"), 1);
  EXPECT_EQ(unit->isValidInput(L"2'-72.00\"xy"), 0);  // only the suffix itself is left out
  EXPECT_EQ(unit->isValidInput(L"2'-72.00\""), 1);
  EXPECT_EQ(unit->isValidInput(L"2'-x\" \u00B2"), 0);
}

TEST(TorUnitInch, cloneCopiesEverySetting) {
  auto unit = inchUnit(2);
  unit->setPrecision(1000);
  unit->setSymbol(L"sq ft-in");
  unit->setUnitKey(1);
  unit->setUseRegionalSettings(1);
  unittest::UnitPtr copy(unit->clone());
  EXPECT_EQ(copy->getPrecision(), 1000);
  EXPECT_EQ(copy->getPower(), 2);
  EXPECT_EQ(copy->getSymbol(), TorString(L"sq ft-in"));
  EXPECT_EQ(copy->getUnitKey(), 1);
  EXPECT_EQ(copy->getUseRegionalSettings(), 1);
  EXPECT_EQ(copy->getFactor(), 25.4);
  EXPECT_EQ(copy->isMetric(), 0);
  EXPECT_EQ(copy->isFractional(), 0);
  EXPECT_EQ(copy->isAngle(), 0);
  EXPECT_EQ(text(copy->getDisplayStringWithUnits(232257.6, 0)), L"2' 72.000\" \u00B2 sq ft-in");
}

TEST(TorUnitInch, anyDoubleDisplaysWithoutUndefinedBehaviour) {
  const double values[] = {NAN,      INFINITY, -INFINITY, 1e308,   -1e308,  DBL_MAX, -DBL_MAX,
                           DBL_MIN,  -DBL_MIN, 4.9e-324,  -4.9e-324, 6.6e11, -6.6e11, 1e20, -1e20};
  for (int power = 1; power <= 4; ++power) {
    auto unit = inchUnit(power);
    unit->setPrecision(1000000000);  // nine decimals
    for (double value : values) {
      for (int hide = 0; hide < 4; ++hide) {
        SCOPED_TRACE(testing::Message() << power << " " << value << " " << hide);
        const TorString shown = unit->getDisplayString(value, hide & 1, 0, hide & 1, hide >> 1, L'-');
        EXPECT_FALSE(shown.isEmpty());
        unit->isValidInput(shown);
      }
    }
  }
  EXPECT_EQ(text(inchUnit()->getDisplayString(NAN, 0, 0, 0, 0, L'-')), L"nan");
}

// Every text shown for a non-zero length passes the check and reads back to
// within half a display step, except the zero texts of a value under one foot:
// inches up to 0.001 (inch^p) show as zero whatever the decimals, so at three
// or more decimals the error reaches 0.001 instead of half a step.
TEST(TorUnitInch, everyDisplayedTextReadsBackWithinHalfAStep) {
  const std::vector<double> lengths = imperialtest::sampleLengths(1200);
  for (int power = 1; power <= 4; ++power) {
    auto unit = inchUnit(power);
    const double inchPowered = std::pow(25.4, power);
    for (int resolution : {10, 100, 1000, 10000}) {
      unit->setPrecision(resolution);
      const double step = inchPowered / resolution;
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double value = imperialtest::valueOfLength(lengths[i], power);
        unit->setUnitKey(i % 2 == 0 ? -1 : 1);
        for (int hide = 0; hide < 4; ++hide) {
          const int strip = i % 3 == 0 ? 1 : 0;
          const wchar_t separator = i % 5 == 0 ? L' ' : L'-';
          const TorString shown = unit->getDisplayString(value, strip, 0, hide & 1, hide >> 1, separator);
          double tolerance = step / 2;
          if (isZeroText(shown.str())) {
            tolerance = std::max(step / 2, 0.001 * inchPowered);
          }
          ASSERT_EQ(unit->isValidInput(shown), 1) << "power " << power << ": " << value;
          ASSERT_NEAR(unit->getMillimeters(shown), value, tolerance * (1 + 1e-9) + 1e-12 * std::fabs(value))
              << "power " << power << ", resolution " << resolution << ": " << value;
        }
      }
    }
  }
}

// Around every whole foot, positive and negative, at each number of decimals:
// the inches never show as a whole foot (12^p), and the text is the nearest
// point of the display's grid (whole feet plus whole steps of inches), within
// half a step; only the zero texts keep their 0.001 inch^p.
TEST(TorUnitInch, aroundWholeFeetTheTextIsTheNearestAndInchesStayBelowAFoot) {
  for (int power = 1; power <= 4; ++power) {
    auto unit = inchUnit(power);
    const double perFoot = std::pow(12.0, power);
    const double inchPowered = std::pow(25.4, power);
    for (int resolution : {10, 100, 1000, 10000}) {
      unit->setPrecision(resolution);
      const double step = 1.0 / resolution;
      for (int feet : {-100, -2, -1, 0, 1, 2, 100}) {
        for (int k = -2; k <= 2; ++k) {
          const double onGrid = feet * perFoot + k * step;
          const double little = step / 1000;
          for (double inches : {onGrid, onGrid - 1e-12, onGrid + step / 2 - little, onGrid + step / 2 + little,
                                onGrid - step / 2 - little, onGrid - step / 2 + little}) {
            const double value = inches * inchPowered;
            const TorString shown = unit->getDisplayString(value, 0, 0, 0, 0, L'-');
            SCOPED_TRACE(testing::Message() << "power " << power << ", resolution " << resolution << ", " << inches
                                            << " inch^p shows " << testing::PrintToString(text(shown)));
            EXPECT_LT(shownInches(shown.str()), perFoot);
            const double tolerance = isZeroText(shown.str()) ? std::max(step / 2, 0.001) : step / 2;
            EXPECT_NEAR(unit->getMillimeters(shown) / inchPowered, inches, tolerance * (1 + 1e-6) + 1e-9);
          }
        }
      }
    }
  }
}
