/*
 * Tests the fractional feet-and-inch unit. They cover its display text under the hide-zero flags,
 * denominators, powers and separators, the rounding and carrying in computeInchFraction, the
 * bounded and doubling precision, and the plain-number and feet-inch input checks. They also cover
 * cloning and the markup display. Most cases build a fresh unit through fractalUnit and set power
 * or precision before the call under test, so no setting leaks between cases. Round-trip tests
 * feed each displayed text back through isValidInput and getMillimeters, so display and reading
 * must agree. Extreme doubles go through both display paths.
 */
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ImperialTestSupport.h"
#include "TorAssertionSites.h"
#include "TorUnitFractalInch.h"
#include "UnitTestSupport.h"
#include "VirtualSlot.h"

using imperialtest::imperialUnit;
using unittest::text;

namespace {

// Power 1 is a length, 2 an area, and so on. The cast in fractal depends on imperialUnit returning
// a TorUnitFractalInch when given true as its second argument.
unittest::UnitPtr fractalUnit(int power = 1) { return imperialUnit(power, true); }

// A reference dynamic_cast throws std::bad_cast on a wrong type, so a helper that builds another
// unit fails the test at once instead of reading the wrong object.
TorUnitFractalInch& fractal(const unittest::UnitPtr& unit) { return dynamic_cast<TorUnitFractalInch&>(*unit); }

}  // namespace

// Worked example: 1536.7 mm / 25.4 = 60.5 in = 5 ft 0 1/2 in. Hiding zero inches drops the "0 "
// and leaves "5'-1/2\"". Hiding zero feet only affects rows whose feet are 0.
TEST(TorUnitFractalInch, displayFollowsTheHideFlagTable) {
  struct Case {
    double millimeters;
    const wchar_t* shown[4];  // (hideZeroFeet, hideZeroInches) = (0,0), (0,1), (1,0), (1,1)
  };
  const Case cases[] = {
      {1689.1, {L"5'-6 1/2\"", L"5'-6 1/2\"", L"5'-6 1/2\"", L"5'-6 1/2\""}},
      {1676.4, {L"5'-6\"", L"5'-6\"", L"5'-6\"", L"5'-6\""}},
      {1536.7, {L"5'-0 1/2\"", L"5'-1/2\"", L"5'-0 1/2\"", L"5'-1/2\""}},
      {1524, {L"5'-0\"", L"5'", L"5'-0\"", L"5'"}},
      {165.1, {L"0'-6 1/2\"", L"0'-6 1/2\"", L"6 1/2\"", L"6 1/2\""}},
      {152.4, {L"0'-6\"", L"0'-6\"", L"6\"", L"6\""}},
      {12.7, {L"0'-0 1/2\"", L"0'-1/2\"", L"1/2\"", L"1/2\""}},
      {0, {L"0'-0\"", L"0'", L"0\"", L"0\""}},
      {-1689.1, {L"-5'-6 1/2\"", L"-5'-6 1/2\"", L"-5'-6 1/2\"", L"-5'-6 1/2\""}},
      {-12.7, {L"-0'-0 1/2\"", L"-0'-1/2\"", L"-1/2\"", L"-1/2\""}},
      {-0.01, {L"-0'-0\"", L"-0'", L"-0\"", L"-0\""}},  // the sign stays on a value that rounds to zero
      {1828.6, {L"6'-0\"", L"6'", L"6'-0\"", L"6'"}},   // 71.99": the fraction carries into the next foot
      {301.6, {L"0'-11 3/4\"", L"0'-11 3/4\"", L"11 3/4\"", L"11 3/4\""}},
      {304.797206, {L"1'-0\"", L"1'", L"1'-0\"", L"1'"}},  // just below a foot: rounds up to it
  };
  for (const Case& c : cases) {
    // Bit 1 of hide is hideZeroFeet and bit 0 is hideZeroInches, matching the column order of
    // shown. The fresh unit's denominator of 4 applies, so 1828.6 mm = 71.992 in rounds to 72 in
    // and becomes 6'.
    for (int hide = 0; hide < 4; ++hide) {
      SCOPED_TRACE(testing::Message() << c.millimeters << " flags " << (hide >> 1) << (hide & 1));
      auto unit = fractalUnit();
      EXPECT_EQ(text(unit->getDisplayString(c.millimeters, 1, 1, hide >> 1, hide & 1, L'-')), c.shown[hide]);
    }
  }
}

TEST(TorUnitFractalInch, displayRoundsToTheDenominator) {
  struct Case {
    int denominator;
    int power;
    double millimeters;
    int hide;  // both flags
    wchar_t separator;
    const wchar_t* expected;
  };
  // Area values are given in square millimetres, so each square inch is 25.4 squared.
  const double squareInch = 25.4 * 25.4;
  // Worked example: 360 square inches is 288 (2 sq ft) plus 72, giving "2'-72\" ²". A cubic foot
  // is 1728 cubic inches and a fourth-power foot is 20736 = 12^4. For denominator 10000,
  // 304.797206 mm = 11.99989 in, so the fraction is 9998.9 steps, which rounds to 9999 and stays
  // below the foot.
  const Case cases[] = {
      {16, 1, 7.62, 1, L'-', L"5/16\""},
      {16, 1, 3.175, 1, L'-', L"1/8\""},       // 2/16 reduced
      {16, 1, 301.6, 1, L'-', L"11 7/8\""},
      {64, 1, 1828.6, 0, L'-', L"5'-11 63/64\""},
      {4, 1, 1689.1, 0, L' ', L"5' 6 1/2\""},
      {4, 1, 1689.1, 0, L'x', L"5'-6 1/2\""},   // any other separator is "-"
      {1, 1, 165.1, 1, L'-', L"7\""},           // half an inch rounds up
      {10000, 1, 304.797206, 1, L'-', L"11 9999/10000\""},  // the foot just below stays taken back
      {10000, 1, 25.4 * 12.0, 1, L'-', L"1'"},  // a whole foot a little low in binary
      {4, 2, 360 * squareInch, 0, L'-', L"2'-72\" \u00B2"},
      {4, 2, -360 * squareInch, 0, L'-', L"-2'-72\" \u00B2"},  // the sign before the whole text
      {4, 2, 143.9 * squareInch, 0, L'-', L"1'-0\" \u00B2"},   // 144 square inches carry into a square foot
      {4, 3, 1728.5 * squareInch * 25.4, 0, L'-', L"1'-0 1/2\""},
      {2, 4, 20736.5 * squareInch * squareInch, 1, L'-', L"1'-1/2\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.denominator << " " << c.power << " " << c.millimeters);
    auto unit = fractalUnit(c.power);
    unit->setPrecision(c.denominator);
    // Both hide flags take c.hide, so a case tests either no hiding or full hiding.
    EXPECT_EQ(text(unit->getDisplayString(c.millimeters, 0, 0, c.hide, c.hide, c.separator)), c.expected);
  }
  // getDisplayStringWithUnits appends the symbol after a space, and the text itself uses the space
  // form between feet and inches.
  auto unit = fractalUnit();
  unit->setSymbol(L"ft-in");
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(1689.1, 0)), L"5' 6 1/2\" ft-in");
}

// computeInchFraction splits an inch value into whole inches and a fraction over the current
// denominator. It rounds half up and reduces the fraction. It adds a full foot's carry onto the
// feet already in the struct; a foot is 12 inches at power 1 and 144 at power 2.
TEST(TorUnitFractalInch, computeInchFractionRoundsHalvesUpAndCarries) {
  struct Case {
    int denominator;
    int power;
    double inches;
    double feetBefore;
    TorUnitFractalInch::InchFraction expected;  // wholeInches, feet, numerator, denominator
  };
  // Worked example: 0.62 x 4 = 2.48 rounds to 2, reduced to 1/2. 0.625 x 4 = 2.5 rounds up to 3/4.
  // A fraction that rounds to a whole inch leaves numerator and denominator 0, as 2.9 does
  // becoming 3. A fraction that rounds to 0 keeps denominator 4.
  const Case cases[] = {
      {4, 1, 0.62, 0, {0, 0, 1, 2}},
      {4, 1, 0.625, 0, {0, 0, 3, 4}},
      {4, 1, 0.125, 0, {0, 0, 1, 4}},           // half a quarter rounds up
      {4, 1, 0.0625, 0, {0, 0, 0, 4}},
      {4, 1, 6.5, 5, {6, 5, 1, 2}},
      {4, 1, 11.87, 0, {11, 0, 3, 4}},
      {4, 1, 11.9, 3, {0, 4, 0, 0}},            // a whole inch, then a whole foot
      {4, 1, 2.9, 0, {3, 0, 0, 0}},
      {4, 2, 143.9, 0, {0, 1, 0, 0}},           // 144 square inches to the square foot
      {4, 2, 11.9, 0, {12, 0, 0, 0}},
      {10000, 1, 0.99989, 0, {0, 0, 9999, 10000}},
      {4, 1, 11.9, INT_MAX, {0, 2147483648.0, 0, 0}},  // the carry passes the 32-bit range
      {4, 1, 1e300, 0, {INT_MAX, 0, 0, 4}},
      {4, 1, INFINITY, 0, {INT_MAX, 0, 0, 4}},
      {4, 1, NAN, 0, {0, 0, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.denominator << " " << c.power << " " << c.inches);
    auto unit = fractalUnit(c.power);
    unit->setPrecision(c.denominator);
    // Only feet is seeded, because the method adds its carry to the existing feet rather than
    // overwriting them.
    TorUnitFractalInch::InchFraction fraction;
    fraction.feet = c.feetBefore;
    fractal(unit).computeInchFraction(c.inches, fraction);
    EXPECT_EQ(fraction.wholeInches, c.expected.wholeInches);
    EXPECT_EQ(fraction.feet, c.expected.feet);
    EXPECT_EQ(fraction.numerator, c.expected.numerator);
    EXPECT_EQ(fraction.denominator, c.expected.denominator);
  }
}

// Requests below 1 become 1 and requests above 10000 become 10000. A fresh unit starts at 4.
TEST(TorUnitFractalInch, precisionIsTheDenominatorWithinItsBound) {
  struct Case {
    int requested;
    int denominator;
  };
  const Case cases[] = {
      {8, 8}, {1, 1}, {0, 1}, {-3, 1}, {10000, 10000},
      {20000, 10000}, {INT_MAX, 10000},  // the bound keeps the rounding within 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    auto unit = fractalUnit();
    unit->setPrecision(c.requested);
    EXPECT_EQ(unit->getPrecision(), c.denominator);
  }
  struct Doubling {
    int from;
    int to;
  };
  // incrementPrecision doubles the denominator only while the result stays within 10000. 8192
  // stays put rather than clamping to 10000, yet the call still returns 1.
  const Doubling doublings[] = {{4, 8}, {8, 16}, {5000, 10000}, {8192, 8192}, {10000, 10000}};
  for (const Doubling& d : doublings) {
    SCOPED_TRACE(d.from);
    auto unit = fractalUnit();
    unit->setPrecision(d.from);
    EXPECT_EQ(unit->incrementPrecision(), 1);
    EXPECT_EQ(unit->getPrecision(), d.to);
  }
  EXPECT_EQ(fractalUnit()->getPrecision(), 4);
}

TEST(TorUnitFractalInch, isPlainDecimalNumberTakesDigitsWithOnePointAndASign) {
  struct Case {
    const wchar_t* input;
    bool number;
  };
  // Accepted forms are an optional leading "-", digits with at most one point, and surrounding
  // blanks. A lone point, a plus sign, a comma or an inner blank is refused.
  const Case cases[] = {
      {L"12", true},    {L"-12", true},  {L"1.5", true},  {L"-.5", true},  {L"5.", true},  {L" 7 ", true},
      {L"", true},      {L"-", true},    // nothing to refuse
      {L"1.2.3", false}, {L"1,5", false}, {L".", false},  {L"1a", false},  {L"--5", false}, {L"+5", false},
      {L"1 2", false},
  };
  auto unit = fractalUnit();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    // The same unit is reused, since isPlainDecimalNumber keeps no state between calls.
    EXPECT_EQ(fractal(unit).isPlainDecimalNumber(c.input), c.number);
  }
#if !defined(_MSC_VER)
  // Slot 20 of the interface: the Itanium ABI gives the destructor before it two entries.
  EXPECT_EQ(unittest::virtualSlot(&TorUnitFractalInch::isPlainDecimalNumber),
            unittest::virtualSlot(&TorUnitTransform::getNewtonPerSquareMm) + 3);
#endif
}

// The grammar is optional sign, feet with a mark, then inches with an optional fraction, joined by
// "-" or a blank. A "-" may also stand between inches and fraction.
TEST(TorUnitFractalInch, inputCheckFollowsTheFeetInchGrammar) {
  struct Case {
    const wchar_t* input;
    int unitKey;
    int valid;
  };
  // Refused are decimals in a fraction, zero denominators, a sign that is not first, marks out of
  // order, doubled hyphens, stray letters or commas, and a leading feet mark. Every unitKey 1 case
  // shown here is accepted, like its -1 counterpart.
  const Case cases[] = {
      {L"5'-6 1/2\"", -1, 1}, {L"5' 6 1/2\"", -1, 1}, {L"5'6\"", -1, 1},  {L"5'", -1, 1},
      {L"2.5'", -1, 1},       {L"6 1/2\"", -1, 1},    {L"6 1/2", -1, 1},  {L"1/2", -1, 1},
      {L"-5'-6\"", -1, 1},    {L"5'-1/2\"", -1, 1},   {L"-1/2\"", -1, 1}, {L"-0'-0\"", -1, 1},
      {L"5 6 1/2", -1, 1},    {L"12", -1, 1},         {L"", -1, 1},       {L"  ", -1, 1},
      {L"6-1/2\"", -1, 1},   {L"1'3-5/8\"", -1, 1}, {L"-1'6-1/2\"", -1, 1},  // "-" between inches and fraction
      {L"5", 1, 1},           {L"1/2", 1, 1},         {L"5 1/2", 1, 1},   {L"1 1/2", 1, 1},
      {L"5'6\"7\"", -1, 0},   // the 7" would never be read
      {L"1.5/2", -1, 0},      {L"5' 6.5/2\"", -1, 0}, // decimals in a fraction
      {L"3 1/0", -1, 0},      {L"1/0\"", -1, 0},      // zero denominators
      {L"-", -1, 0},          {L"- 3/4", -1, 0},      {L"12 -3/4", -1, 0},  {L"5' -6\"", -1, 0},
      {L"2,5'", -1, 0},       {L"1'3foo", -1, 0},
      {L"6\"5'", -1, 0},      {L"2 1/2'", -1, 0},     {L"5'1/\"", -1, 0}, {L"5' /2\"", -1, 0},
      {L"5'x\"", -1, 0},      {L"abc", -1, 0},        {L"5'--6\"", -1, 0}, {L"1/2/3", -1, 0},
      {L"'6\"", -1, 0},       {L"'", -1, 0},          // a feet mark first: the reading would give 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    auto unit = fractalUnit();
    unit->setUnitKey(c.unitKey);
    EXPECT_EQ(unit->isValidInput(c.input), c.valid);
  }
  // Four hundred nines overflow a double to infinity, so the check refuses the text instead of
  // letting it read as an infinite length.
  const std::wstring huge(400, L'9');
  EXPECT_EQ(fractalUnit()->isValidInput(TorString(huge + L"\"")), 0);  // would read as infinite
  // Area texts carry a trailing " ²" after the inch mark, in either sign.
  auto area = fractalUnit(2);
  EXPECT_EQ(area->isValidInput(L"5'-6\" \u00B2"), 1);
  EXPECT_EQ(area->isValidInput(L"-5'-6 1/2\" \u00B2"), 1);
}

TEST(TorUnitFractalInch, cloneCopiesEverySetting) {
  // Every setting is changed from its default before cloning, so an unchanged default cannot pass
  // for a copied one.
  auto unit = fractalUnit(3);
  unit->setPrecision(16);
  unit->setSymbol(L"cu ft-in");
  unit->setUnitKey(1);
  unittest::UnitPtr copy(unit->clone());
  EXPECT_EQ(copy->getPrecision(), 16);
  EXPECT_EQ(copy->getPower(), 3);
  EXPECT_EQ(copy->getSymbol(), TorString(L"cu ft-in"));
  EXPECT_EQ(copy->getUnitKey(), 1);
  // The factor, metric, fractional and angle values come from the unit kind, not from any setter.
  EXPECT_EQ(copy->getFactor(), 25.4);
  EXPECT_EQ(copy->isMetric(), 0);
  EXPECT_EQ(copy->isFractional(), 1);
  EXPECT_EQ(copy->isAngle(), 0);
}

// Every power, both extreme denominators, all four flag pairs and the edge doubles must give
// non-empty text. The result of isValidInput is ignored; it is called only so the check runs on
// these texts.
TEST(TorUnitFractalInch, anyDoubleDisplaysWithoutUndefinedBehaviour) {
  const double values[] = {NAN,      INFINITY, -INFINITY, 1e308,   -1e308,  DBL_MAX, -DBL_MAX,
                           DBL_MIN,  -DBL_MIN, 4.9e-324,  -4.9e-324, 6.6e11, -6.6e11, 1e20, -1e20};
  for (int power = 1; power <= 4; ++power) {
    for (int denominator : {1, 10000}) {
      auto unit = fractalUnit(power);
      unit->setPrecision(denominator);
      for (double value : values) {
        for (int hide = 0; hide < 4; ++hide) {
          SCOPED_TRACE(testing::Message() << power << " " << value << " " << hide);
          const TorString shown = unit->getDisplayString(value, 0, 0, hide & 1, hide >> 1, L'-');
          EXPECT_FALSE(shown.isEmpty());
          unit->isValidInput(shown);
        }
      }
    }
  }
}

// Every text shown for a non-zero length passes the check and reads back to
// within half of 1/fractionDenominator inch^p. No form is exempt.
TEST(TorUnitFractalInch, everyDisplayedTextReadsBackWithinHalfAStep) {
  // Worked example: at power 1 and denominator 4, halfStep = 25.4 / 4 / 2 = 3.175 mm. The factor 1
  // + 1e-9 and the 1e-12 relative term allow for the floating error of converting back.
  const std::vector<double> lengths = imperialtest::sampleLengths(1200);
  for (int power = 1; power <= 4; ++power) {
    auto unit = fractalUnit(power);
    const double inchPowered = std::pow(25.4, power);
    for (int denominator : {1, 4, 64, 10000}) {
      unit->setPrecision(denominator);
      const double halfStep = inchPowered / denominator / 2;
      for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double value = imperialtest::valueOfLength(lengths[i], power);
        // Samples alternate the unit key, strip every third and use the blank separator every
        // fifth, so each form is read back.
        unit->setUnitKey(i % 2 == 0 ? -1 : 1);
        for (int hide = 0; hide < 4; ++hide) {
          const int strip = i % 3 == 0 ? 1 : 0;
          const wchar_t separator = i % 5 == 0 ? L' ' : L'-';
          const TorString shown = unit->getDisplayString(value, strip, 0, hide & 1, hide >> 1, separator);
          ASSERT_EQ(unit->isValidInput(shown), 1) << "power " << power << ": " << value;
          ASSERT_NEAR(unit->getMillimeters(shown), value, halfStep * (1 + 1e-9) + 1e-12 * std::fabs(value))
              << "power " << power << ", denominator " << denominator << ": " << value;
        }
      }
    }
  }
}

// The markup writes feet and inches as text and the fraction as #fraction(...). Its fields are the
// representation and arrangement as integers, the boolean argument, the size with six decimals,
// then the reduced numerator and denominator.
TEST(TorUnitFractalInch, markupDisplayWritesFeetInchesAndTheFractionMarkup) {
  struct Case {
    double millimeters;
    bool hyphen;
    bool inchMark;
    int hideZeroFeet;
    int hideZeroInches;
    const wchar_t* expected;
  };
  // Worked example: 1035.05 mm / 25.4 = 40.75 in = 3 ft 4 3/4 in. hyphen puts "-" after the feet
  // and inchMark appends the inch mark.
  const Case cases[] = {
      {1035.05, true, true, 0, 0, L"3'-4#fraction(1,0,0,0.700000,3,4)\""},   // 40.75 in
      {-1035.05, true, true, 0, 0, L"-3'-4#fraction(1,0,0,0.700000,3,4)\""}, // one sign, in front
      {1035.05, false, false, 0, 0, L"3'4#fraction(1,0,0,0.700000,3,4)"},
      {914.4, false, false, 0, 1, L"3'"},                                    // 36 in, zero inches hidden
      {914.4, true, true, 0, 0, L"3'-0\""},
      {19.05, false, true, 1, 0, L"#fraction(1,0,0,0.700000,3,4)\""},        // 0.75 in, feet hidden
      {19.05, true, true, 0, 0, L"0'-0#fraction(1,0,0,0.700000,3,4)\""},     // zero feet and inches written
      {0.0, false, false, 1, 0, L"0\""},
      {0.0, false, true, 1, 1, L"0\""},
      {165.1, true, true, 1, 1, L"6#fraction(1,0,0,0.700000,1,2)\""},        // reduced: 2/4 -> 1/2
      {301.6, true, false, 0, 0, L"0'-11#fraction(1,0,0,0.700000,3,4)"},
      {1828.6, true, true, 0, 0, L"6'-0\""},                                 // 71.99 in carries into the foot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.millimeters);
    auto unit = fractalUnit();
    // Each case is run with both separators and must give the same text.
    for (const wchar_t separator : {L' ', L'-'}) {  // the separator plays no part here
      EXPECT_EQ(text(unit->getDisplayStringArch(c.millimeters, 1, TorUnitTransform::eFractionStacked,
                                                TorUnitTransform::eFractionLineCentered, 0.7, c.inchMark, false,
                                                c.hyphen, false, 0, c.hideZeroFeet, c.hideZeroInches, separator)),
                c.expected);
    }
  }
}

TEST(TorUnitFractalInch, markupDisplayWritesTheCallersFieldsAndReportsTheUnsupportedFlag) {
  // The recorder collects assertion reports so the test can count them.
  unittest::AssertionRecorder recorder;
  auto unit = fractalUnit();
  const auto shown = [&unit](bool lowerThanPrecision) {
    // Out-of-range enum values are cast in on purpose; they appear as plain integers in the
    // markup, unchanged.
    return text(unit->getDisplayStringArch(19.05, 0, static_cast<TorUnitTransform::eFractionRepresentation>(7),
                                           static_cast<TorUnitTransform::eFractionLineArrangement>(-2), 1.0 / 3.0,
                                           false, true, false, lowerThanPrecision, 0, 1, 0, L' '));
  };
  EXPECT_EQ(shown(false), L"#fraction(7,-2,1,0.333333,3,4)");
  EXPECT_TRUE(unittest::AssertionRecorder::reports().empty());
  EXPECT_EQ(shown(true), L"#fraction(7,-2,1,0.333333,3,4)");  // the text is unchanged...
  EXPECT_EQ(shown(true), L"#fraction(7,-2,1,0.333333,3,4)");
  const auto& reports = unittest::AssertionRecorder::reports();
  // Two calls with the flag set yield exactly two reports, so the report is raised per call and
  // not once per unit.
  ASSERT_EQ(reports.size(), 2u);  // ...and each call reports once
  EXPECT_TRUE(unittest::reportIs(reports[0], TorAssertionSites::kValuesBelowResolution));
  EXPECT_TRUE(unittest::reportIs(reports[1], TorAssertionSites::kValuesBelowResolution));
}

TEST(TorUnitFractalInch, markupDisplayTakesAnyDouble) {
  // The markup path is given power 2 and non-finite or extreme values, and must still return some
  // text.
  auto unit = fractalUnit(2);
  for (const double value : {double(NAN), double(INFINITY), -double(INFINITY), DBL_MAX, -DBL_MAX, DBL_TRUE_MIN, 1e12}) {
    SCOPED_TRACE(value);
    const std::wstring shown =
        text(unit->getDisplayStringArch(value, 0, TorUnitTransform::eFractionSlanted,
                                        TorUnitTransform::eFractionLineCentered, 0.5, true, false, true, false, 0, 0,
                                        0, L' '));
    EXPECT_FALSE(shown.empty());
  }
}

// The largest lengths in any power: the millimetres a length came from may pass
// the double range again on their way back from inches, and the feet stay a number.
TEST(TorUnitFractalInch, theLargestLengthsShowTheirFeetInEveryPower) {
  auto unit = fractalUnit();
  // One unit is reused and only setPower changes, up to power 200, where inch-to-millimetre
  // factors overflow doubles. Neither display path may then show an infinite number of feet.
  for (int power = 1; power <= 200; ++power) {
    unit->setPower(power);
    for (double value : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1e308}) {
      SCOPED_TRACE(testing::Message() << "power " << power << ": " << value);
      const std::wstring shown = text(unit->getDisplayString(value, 0, 0, 0, 0, L'-'));
      const std::wstring markup =
          text(unit->getDisplayStringArch(value, 0, TorUnitTransform::eFractionSlanted,
                                          TorUnitTransform::eFractionLineCentered, 0.5, true, false, true, false, 0, 0,
                                          0, L' '));
      EXPECT_EQ(shown.find(L"inf"), std::wstring::npos) << testing::PrintToString(shown);
      EXPECT_EQ(markup.find(L"inf"), std::wstring::npos) << testing::PrintToString(markup);
    }
  }
}
