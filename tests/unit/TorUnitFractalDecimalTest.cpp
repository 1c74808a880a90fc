/*
 * Checks the unit that shows lengths and areas as a whole part plus a fraction whose denominator
 * is capped at 10000: rounding, both display forms, the input check, and reading displayed text
 * back. Each test builds a unit with makeUnit or getNewUnit, usually through fractionalLength,
 * which sets the denominator and then the factor. The plain form comes from getDisplayString and
 * the markup form from getDisplayStringArch, and text turns both into std::wstring for comparison.
 * The denominator returned by getPrecision and the decimals field reached through
 * TorUnitTransform::getPrecision are separate settings, and several tests check that changing one
 * leaves the other alone.
 */
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TorUnitFractalDecimal.h"
#include "UnitTestSupport.h"

using unittest::AssertionRecorder;
using unittest::makeUnit;
using unittest::text;

namespace {

// The defaults give quarters and a factor of 1, so a value of 12.75 shows as "12 3/4".
unittest::UnitPtr fractionalLength(int denominator = 4, double factor = 1.0) {
  auto unit = makeUnit(TorUnitTransform::eUnitsLengthMetric, TorUnitTransform::eReprLengthMetricFraction);
  unit->setPrecision(denominator);
  unit->setFactor(factor);
  return unit;
}

// The second argument is the strip flag and the last is the separator between the whole part and
// the fraction; the three zeros in between stay off in every test.
std::wstring plain(const TorUnitTransform& unit, double value, wchar_t separator = L' ', int strip = 0) {
  return text(unit.getDisplayString(value, strip, 0, 0, 0, separator));
}

// The markup arguments of the worked examples: stacked, centred, flag off, 0.7.
std::wstring markup(const TorUnitTransform& unit, double value, wchar_t separator = L' ',
                    bool appendInchMark = false) {
  // These arguments yield the "1,0,0,0.700000" head of each #fraction field the tests expect, and
  // bothDisplaysShowTheSameNumber searches for exactly that head.
  return text(unit.getDisplayStringArch(value, 0, TorUnitTransform::eFractionStacked,
                                        TorUnitTransform::eFractionLineCentered, 0.7, appendInchMark, false, false,
                                        false, 0, 0, 0, separator));
}

}  // namespace

// Looks up each row with getNewUnit and checks that fraction representations get this class, with
// its default settings and the power the row gives.
TEST(TorUnitFractalDecimal, catalogueRowsWithFractionsKeepTheRepresentation) {
  struct Case {
    std::int32_t units;
    std::int32_t representation;
    int power;  // 0: another class serves this pair
  };
  // For example, quantity 5003 with representation 4004 must give power 3, while 5/5006 is served
  // by some other class.
  const Case cases[] = {
      {5, 4, 1},       {9999, 4, 1},  // an unlisted quantity is a metric length
      {20, 5006, 1},   {3005, 3004, 2}, {5003, 4004, 3}, {8005, 4004, 3}, {5103, 5004, 4},
      {20, 4, 0},      {5, 5006, 0},    {5, 3004, 0},    {3005, 4, 0},    // equality only, per row
  };
  // Any assertion reported while units are created or queried shows up in reports(), which must be
  // empty at the end.
  AssertionRecorder recorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.units << "/" << c.representation);
    // The local is compared with the row again after the lookup, so a fractional unit must keep
    // the representation it was asked for.
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(c.representation);
    unittest::UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(c.units), representation));
    ASSERT_NE(unit, nullptr);
    // The dynamic cast is the only way these tests tell which class getNewUnit chose.
    const bool fractional = dynamic_cast<TorUnitFractalDecimal*>(unit.get()) != nullptr;
    EXPECT_EQ(fractional, c.power != 0);
    // Rows with power 0 check only that some other class was chosen.
    if (c.power == 0) {
      continue;
    }
    EXPECT_EQ(representation, c.representation);
    EXPECT_EQ(unit->getPower(), c.power);
    // The virtual getPrecision returns the denominator, 4 here, while the qualified call below
    // reads the decimals field, 2.
    EXPECT_EQ(unit->getPrecision(), 4);
    EXPECT_EQ(unit->TorUnitTransform::getPrecision(), 2);  // the decimals field of the prototype
    EXPECT_EQ(unit->getFactor(), 1.0);
    EXPECT_EQ(unit->isMetric(), 1);
    EXPECT_EQ(unit->isFractional(), 1);
    EXPECT_EQ(unit->isAngle(), 0);
  }
  EXPECT_TRUE(AssertionRecorder::reports().empty());
}

// A requested denominator is clamped to the range 1 to 10000, with INT_MIN and INT_MAX included;
// values such as 3 that are not powers of two pass through unchanged.
TEST(TorUnitFractalDecimal, precisionIsTheBoundedDenominator) {
  struct Case {
    int requested;
    int denominator;
  };
  const Case cases[] = {
      {8, 8}, {1, 1}, {3, 3}, {0, 1}, {-3, 1}, {INT_MIN, 1}, {10000, 10000}, {10001, 10000}, {INT_MAX, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    auto unit = fractionalLength();
    unit->setPrecision(c.requested);
    EXPECT_EQ(unit->getPrecision(), c.denominator);
    EXPECT_EQ(unit->TorUnitTransform::getPrecision(), 2);  // the decimals are left alone
  }
}

// Each increment doubles the denominator, 4 to 8 to 16, and 5000 goes to 10000.
TEST(TorUnitFractalDecimal, incrementPrecisionDoublesUpToTheBound) {
  auto unit = fractionalLength();
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 8);
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 16);
  unit->setPrecision(5000);
  unit->incrementPrecision();
  EXPECT_EQ(unit->getPrecision(), 10000);
  EXPECT_EQ(unit->incrementPrecision(), 1);  // a doubling past the bound leaves the denominator
  EXPECT_EQ(unit->getPrecision(), 10000);
  // Doubling 6000 would give 12000, past the bound, so the denominator stays at 6000 and is not
  // clamped to 10000.
  unit->setPrecision(6000);
  unit->incrementPrecision();
  EXPECT_EQ(unit->getPrecision(), 6000);
  EXPECT_EQ(unit->TorUnitTransform::getPrecision(), 2);
}

// 12625 divided by the factor 1000 is 12.625, which is 10/16 in sixteenths and is written reduced
// as 5/8; the copy keeps its denominator after the original changes.
TEST(TorUnitFractalDecimal, cloneKeepsDenominatorAndSettings) {
  auto unit = fractionalLength(16, 1000.0);
  unit->setSymbol(L"m");
  unittest::UnitPtr copy(unit->clone());
  ASSERT_NE(dynamic_cast<TorUnitFractalDecimal*>(copy.get()), nullptr);
  EXPECT_EQ(copy->getPrecision(), 16);
  EXPECT_EQ(text(copy->getDisplayStringWithUnits(12625.0, 0)), L"12 5/8 m");
  unit->setPrecision(2);
  EXPECT_EQ(copy->getPrecision(), 16);
}

// The value is scaled by the denominator and rounded to a whole number of steps; that count is
// split into a whole part and a numerator, and the fraction is reduced.
TEST(TorUnitFractalDecimal, displayRoundsToTheNearestFraction) {
  struct Case {
    double value;
    int denominator;
    wchar_t separator;
    const wchar_t* expected;
  };
  // For example, 2.375 in quarters is 9.5 steps; that rounds away from zero to 10, which is 2 and
  // 2/4, shown as 2 1/2.
  const Case cases[] = {
      {2.3, 4, L' ', L"2 1/4"},       // 4 x 0.29999... x 100 is cut to 119 before rounding
      {2.375, 4, L' ', L"2 1/2"},     // a half step rounds away from zero...
      {-2.375, 4, L' ', L"-2 1/2"},   // ...for negative values as well
      {2.374, 4, L' ', L"2 1/4"},
      {12.75, 4, L' ', L"12 3/4"},    {-12.75, 4, L' ', L"-12 3/4"},
      {0.75, 4, L' ', L"3/4"},        {-0.75, 4, L' ', L"-3/4"},  // without a whole part the numerator keeps the sign
      {0.125, 4, L' ', L"1/4"},       {-0.125, 4, L' ', L"-1/4"},
      {0.1, 4, L' ', L"0"},           {-0.1, 4, L' ', L"0"},      // rounds to no fraction: no sign
      {12.01, 4, L' ', L"12"},        {-12.01, 4, L' ', L"-12"},
      {2.375, 8, L' ', L"2 3/8"},     {0.1, 8, L' ', L"1/8"},
      {12.5, 4, L' ', L"12 1/2"},     {12.625, 16, L' ', L"12 5/8"},  // reduced
      {12.5, 2, L' ', L"12 1/2"},     {2.6, 1, L' ', L"3"},       {-2.4, 1, L' ', L"-2"},
      {1.5001, 10000, L' ', L"1 5001/10000"},
      {12.75, 4, L'x', L"12-3/4"},    {-12.75, 4, L'-', L"-12-3/4"},  // any other separator writes "-"
      {0.75, 4, L'x', L"3/4"},        // no whole part: no separator
      {1200.0, 4, L' ', L"1200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in 1/" << c.denominator);
    auto unit = fractionalLength(c.denominator);
    EXPECT_EQ(plain(*unit, c.value, c.separator), c.expected);
    // The plain fraction text has no decimals, so the strip flag must not change it.
    EXPECT_EQ(plain(*unit, c.value, c.separator, 1), c.expected);  // no decimals: nothing to strip
  }
}

// When the fraction rounds up to a full unit, the whole part grows by one and the sign is taken
// from the value; in quarters, 0.999 is 3.996 steps, which round to 4/4 and show as "1".
TEST(TorUnitFractalDecimal, fullUnitCarriesAwayFromZeroBySignOfValue) {
  struct Case {
    double value;
    const wchar_t* plainText;
    const wchar_t* markupText;
  };
  const Case cases[] = {
      {0.999, L"1", L"1"},       {-0.999, L"-1", L"-1"},  // no whole part before the carry: the sign stays
      {0.875, L"1", L"1"},       {-0.875, L"-1", L"-1"},  // the half step to the full unit
      {12.99, L"13", L"13"},     {-12.99, L"-13", L"-13"},
      {-2.99, L"-3", L"-3"},
  };
  auto unit = fractionalLength();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(plain(*unit, c.value), c.plainText);
    EXPECT_EQ(markup(*unit, c.value), c.markupText);
  }
  // With no fraction shown, the 'x' separator never appears, but the inch mark is still added
  // after the carried "-1".
  EXPECT_EQ(markup(*unit, -0.999, L'x', true), L"-1\"");
  // The carried text reads back as exactly -1.
  EXPECT_DOUBLE_EQ(unit->getMillimeters(TorString(plain(*unit, -0.999).c_str())), -1.0);
}

// Within 0.001 of zero the display uses the decimals field rather than the denominator; for
// example, 0.0009 with four decimals shows "0.0009".
TEST(TorUnitFractalDecimal, valuesNearZeroShowTheDecimalsField) {
  struct Case {
    double value;
    int decimals;
    int strip;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {0.0, 2, 0, L"0"},           {-0.0, 2, 0, L"0"},
      {0.0005, 2, 0, L"0"},        {-0.0005, 2, 0, L"0"},  // "0.00" reads as zero
      {0.0009, 4, 0, L"0.0009"},   {-0.0009, 4, 0, L"-0.0009"},
      {0.001, 4, 0, L"0.0010"},    {0.001, 4, 1, L"0.001"},
      {0.0011, 4, 0, L"0"},        // beyond 0.001 the fraction rules again
      {0.0, 4, 1, L"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
    auto unit = fractionalLength();
    unit->TorUnitTransform::setPrecision(c.decimals);  // the field the display formats with, not the denominator
    EXPECT_EQ(plain(*unit, c.value, L' ', c.strip), c.expected);
  }
}

// The value is divided by the factor before rounding: 12750 / 1000 = 12.75, and -750 / 1000 =
// -0.75 puts the sign on the numerator in the markup.
TEST(TorUnitFractalDecimal, displayDividesByFactorAndIgnoresPower) {
  auto metres = fractionalLength(4, 1000.0);
  EXPECT_EQ(plain(*metres, 12750.0), L"12 3/4");
  EXPECT_EQ(markup(*metres, -750.0), L"#fraction(1,0,0,0.700000,-3,4)");
  // The area unit has power 2, yet 645.16 × 12.75 divided by the factor 645.16 still shows 12 3/4,
  // so the power plays no part in this display.
  auto area = makeUnit(TorUnitTransform::eUnitsAreaMetric, TorUnitTransform::eReprAreaMetricFraction);
  area->setFactor(645.16);  // square inches: no area suffix in this unit
  EXPECT_EQ(plain(*area, 645.16 * 12.75), L"12 3/4");
}

// The symbol is added after one blank only once it is set; the strip flag of 1 leaves "-3/4"
// unchanged.
TEST(TorUnitFractalDecimal, displayWithUnitsAppendsTheSymbol) {
  auto unit = fractionalLength();
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(12.75, 0)), L"12 3/4");
  unit->setSymbol(L"mm");
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(12.75, 0)), L"12 3/4 mm");
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(-0.75, 1)), L"-3/4 mm");
}

// A blank separator is kept and any other separator becomes "-"; the inch mark goes after the
// markup, and a whole number alone gets no markup at all.
TEST(TorUnitFractalDecimal, markupDisplayWritesTheFractionAsMarkup) {
  struct Case {
    double value;
    wchar_t separator;
    bool appendInchMark;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {12.75, L' ', false, L"12 #fraction(1,0,0,0.700000,3,4)"},
      {12.75, L'-', true, L"12-#fraction(1,0,0,0.700000,3,4)\""},
      {-12.75, L' ', false, L"-12 #fraction(1,0,0,0.700000,3,4)"},  // the sign once, before the whole part
      {-12.75, L'x', true, L"-12-#fraction(1,0,0,0.700000,3,4)\""},
      {-0.75, L' ', false, L"#fraction(1,0,0,0.700000,-3,4)"},     // no whole part: the numerator's sign
      {-0.75, L'x', false, L"#fraction(1,0,0,0.700000,-3,4)"},
      {0.75, L' ', true, L"#fraction(1,0,0,0.700000,3,4)\""},
      {2.375, L' ', false, L"2 #fraction(1,0,0,0.700000,1,2)"},    // reduced
      {-2.375, L' ', false, L"-2 #fraction(1,0,0,0.700000,1,2)"},
      {12.99, L' ', false, L"13"},
      {12.0, L'x', false, L"12"},                                   // no markup, no separator
      {12.0, L' ', true, L"12\""},
      {-12.0, L' ', true, L"-12\""},
  };
  auto unit = fractionalLength();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " '" << static_cast<char>(c.separator) << "' "
                                    << c.appendInchMark);
    EXPECT_EQ(markup(*unit, c.value, c.separator, c.appendInchMark), c.expected);
  }
}

// When neither a whole part nor a fraction remains, the markup text is empty, even with the inch
// mark requested.
TEST(TorUnitFractalDecimal, markupDisplayWithoutWholeOrFractionIsEmpty) {
  struct Case {
    double value;
    int denominator;
  };
  const Case cases[] = {
      {0.0, 4},    {-0.0, 4},    {0.0005, 4},  {-0.0005, 4},
      {0.1, 4},    {-0.1, 4},    // the fraction rounds to nothing
      {0.0008, 10000},           // 8/10000 exists, but within 0.001 of zero nothing is shown
      {5e-324, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " in 1/" << c.denominator);
    auto unit = fractionalLength(c.denominator);
    EXPECT_EQ(markup(*unit, c.value, L' ', false), L"");
    EXPECT_EQ(markup(*unit, c.value, L'x', true), L"");  // not even the inch mark
  }
}

// The first three fields and the scale come straight from the arguments, with the scale written
// with six decimals; the strip flag, the trailing integers and the separator do not change the
// text here.
TEST(TorUnitFractalDecimal, markupFieldsCarryTheArgumentsAndOthersAreIgnored) {
  auto unit = fractionalLength();
  AssertionRecorder recorder;
  EXPECT_EQ(text(unit->getDisplayStringArch(12.75, 1, TorUnitTransform::eFractionInline,
                                            TorUnitTransform::eFractionLineTop, -1.25, false, true, true, true, 1,
                                            1, 1, L' ')),
            L"12 #fraction(2,2,1,-1.250000,3,4)");
  // The enum casts to -7 and 42 come out as the same integers, and a scale of 1e6 is written in
  // full.
  EXPECT_EQ(text(unit->getDisplayStringArch(0.25, 0, static_cast<TorUnitTransform::eFractionRepresentation>(-7),
                                            static_cast<TorUnitTransform::eFractionLineArrangement>(42), 1e6,
                                            false, false, false, false, 0, 0, 0, L' ')),
            L"#fraction(-7,42,0,1000000.000000,1,4)");  // values outside the enumerators pass through
  EXPECT_EQ(text(unit->getDisplayStringArch(0.25, 0, TorUnitTransform::eFractionSlanted,
                                            TorUnitTransform::eFractionLineCentered, NAN, false, false, false,
                                            false, 0, 0, 0, L' ')),
            L"#fraction(0,0,0,nan,1,4)");
  EXPECT_TRUE(AssertionRecorder::reports().empty());
}

// The markup fraction is turned back into "n/d" so the whole markup text can be compared with the
// plain text.
TEST(TorUnitFractalDecimal, bothDisplaysShowTheSameNumber) {
  // The markup display is the plain one with "n/d" written as markup, for
  // every value that does not fall back to the decimal text near zero.
  const std::wstring prefix = L"#fraction(1,0,0,0.700000,";
  for (int denominator : {1, 4, 16, 10000}) {
    auto unit = fractionalLength(denominator);
    for (double value = -7.0; value < 7.0; value += 0.0137) {
      SCOPED_TRACE(testing::Message() << value << " in 1/" << denominator);
      const std::wstring shown = plain(*unit, value);
      std::wstring marked = markup(*unit, value);
      const auto at = marked.find(prefix);
      if (at != std::wstring::npos) {
        std::wstring fraction = marked.substr(at + prefix.size());
        ASSERT_EQ(fraction.back(), L')');
        fraction.pop_back();
        std::replace(fraction.begin(), fraction.end(), L',', L'/');
        marked = marked.substr(0, at) + fraction;
      }
      // An empty markup text stands for the "0" that the plain display writes in the same case.
      EXPECT_EQ(marked.empty() ? L"0" : marked, shown);
    }
  }
}

TEST(TorUnitFractalDecimal, inputCheckAcceptsWholeNumbersAndFractions) {
  struct Case {
    const wchar_t* input;
    bool valid;
  };
  // The accepted shapes are an optional sign, a whole or decimal number, then optionally blanks or
  // a "-" and a fraction n/d whose denominator is a positive integer; surrounding blanks are
  // trimmed first.
  const Case cases[] = {
      {L"12", true},        {L"-12", true},       {L" 12 ", true},      {L"\t12 3/4 ", true},
      {L"3/4", true},       {L"-3/4", true},      {L"12 3/4", true},    {L"-12 3/4", true},
      {L"1.5", true},       {L"12  3/4", true},   // blanks between whole and fraction
      {L"12-3/4", true},    {L"-12-3/4", true},   // "-" as separator, as the display writes it
      {L"12 -3/4", false},  // a minus inside the text
      {L"- 3/4", false},    // no whole part after the sign
      {L"3/", false},       {L"12 3/", false},    // no denominator
      {L"3/0", false},      // a zero denominator
      {L"1.5/2", false},    {L"12.5 1/2", false}, // decimals in a fraction
      {L",5 1/2", false},   {L"1,5", false},      // "," is no decimal separator
      {L"", false},         {L"-", false},        {L"   ", false},
      {L"/4", false},       {L" /4", false},      // trimmed first: still the slash first
      {L"12 3", false},     {L"3/4 5", false},    {L"12 /4", false},
      {L"12'", false},      {L"12\"", false},     {L"1 3/4\"", false},
      {L"a/4", false},      {L"3/b", false},      {L"12a", false},      {L"3/-4", false},  // the denominator keeps its sign
      {L"--3/4", false},    {L"+3/4", true},      {L"1e3", false},      {L"1.2.3", false},
  };
  auto unit = fractionalLength();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_EQ(unit->isValidInput(c.input) != 0, c.valid);
  }
}

// The reading is multiplied by the factor before the finiteness check, so 300 nines over 4 pass
// with factor 1 and fail with factor 1e10.
TEST(TorUnitFractalDecimal, inputCheckRefusesTextsThatReadAsInfinite) {
  auto unit = fractionalLength();
  const std::wstring huge(400, L'9');
  EXPECT_EQ(unit->isValidInput(TorString(huge)), 0);
  EXPECT_EQ(unit->isValidInput(TorString(huge + L"/4")), 0);
  EXPECT_EQ(unit->isValidInput(TorString(L"1 " + huge + L"/4")), 0);
  EXPECT_EQ(unit->isValidInput(TorString(std::wstring(300, L'9') + L"/4")), 1);
  unit->setFactor(1e10);
  EXPECT_EQ(unit->isValidInput(TorString(std::wstring(300, L'9') + L"/4")), 0);  // the factor passes the range
}

// Non-finite values come out as "nan", "inf" or "-inf", and the whole part is not limited to the
// int range, as the carry of 2147483647.9 to 2147483648 shows.
TEST(TorUnitFractalDecimal, anyDoubleDisplaysWithoutCrash) {
  struct Case {
    double value;
    const wchar_t* plainText;
    const wchar_t* markupText;
  };
  const Case cases[] = {
      {NAN, L"nan", L"nan"},
      {INFINITY, L"inf", L"inf"},
      {-INFINITY, L"-inf", L"-inf"},
      {5e-324, L"0", L""},
      {-5e-324, L"0", L""},
      {2147483647.9, L"2147483648", L"2147483648"},  // the carry passes the int range
      {-2147483648.9, L"-2147483649", L"-2147483649"},
      {3000000000.75, L"3000000000 3/4", L"3000000000 #fraction(1,0,0,0.700000,3,4)"},
      {-4503599627370495.5, L"-4503599627370495 1/2", L"-4503599627370495 #fraction(1,0,0,0.700000,1,2)"},
      {1e20, L"100000000000000000000", L"100000000000000000000"},
  };
  auto unit = fractionalLength();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(plain(*unit, c.value), c.plainText);
    EXPECT_EQ(markup(*unit, c.value), c.markupText);
  }
  // Every finite whole part keeps all its digits, and reads back.
  for (double value : {DBL_MAX, -DBL_MAX, 1e308, -1e308}) {
    SCOPED_TRACE(value);
    const TorString shown = unit->getDisplayString(value, 1, 1, 1, 1, L' ');
    EXPECT_EQ(unit->isValidInput(shown), 1);
    EXPECT_EQ(unit->getMillimeters(shown), value);
    EXPECT_EQ(markup(*unit, value), text(shown));
  }
  // 1e10 divided by 1e-300 overflows, so the display shows an infinity rather than digits.
  auto tiny = fractionalLength(10000, 1e-300);  // value / factor overflows to infinity
  EXPECT_EQ(plain(*tiny, 1e10), L"inf");
  EXPECT_EQ(plain(*tiny, -1e10), L"-inf");
}

// Every displayed text must pass the input check and read back within half a fraction step of the
// value, for both separators and both factors.
TEST(TorUnitFractalDecimal, displayedTextsReadBackWithinHalfAStep) {
  std::vector<double> values;
  for (double value = -1e5; value <= 1e5; value += 1234.56789) {
    values.push_back(value);
  }
  for (double value = -3.0; value <= 3.0; value += 0.0137) {
    values.push_back(value);
  }
  for (double value : {0.0, 0.0009, -0.0009, 0.001, -0.001, 0.0011, -0.0011, 1e5, -1e5, 99999.999, -99999.999}) {
    values.push_back(value);
  }
  for (int denominator : {1, 2, 4, 8, 16, 64, 1000, 10000}) {
    // half / (2 × denominator) walks through multiples of half a step between -8 and 8; the step
    // of denominator / 4 + 1 keeps large denominators from adding tens of thousands of values.
    for (int half = -8 * denominator; half <= 8 * denominator; half += denominator / 4 + 1) {
      values.push_back(half / (2.0 * denominator));  // exact half steps round away from zero
    }
  }
  for (int denominator : {1, 2, 4, 8, 16, 64, 1000, 10000}) {
    for (double factor : {1.0, 1000.0}) {
      auto unit = fractionalLength(denominator, factor);
      for (double value : values) {
        for (wchar_t separator : {L' ', L'x'}) {
          // The value is multiplied by the factor on the way in and the reading is divided by it
          // on the way out, so every tolerance stays in display units.
          const TorString shown = unit->getDisplayString(value * factor, 1, 0, 0, 0, separator);
          SCOPED_TRACE(testing::Message() << value << " in 1/" << denominator << ", factor " << factor << ": "
                                          << text(shown).size() << " chars");
          const double readBack = unit->getMillimeters(shown) / factor;
          // The slack grows with the value, for example 1e-4 at 1e5, because larger values carry
          // less absolute double precision.
          const double slack = 1e-9 * std::max(1.0, std::fabs(value));
          ASSERT_EQ(unit->isValidInput(shown), 1);
          // Near zero the text is decimal rather than a fraction, so the tolerance is the larger
          // of half a fraction step and half of the 0.01 decimal step.
          if (std::fabs(value) <= 0.001) {
            // Near zero the text has the two decimals of the precision field,
            // which is coarser than the fraction above 500ths.
            EXPECT_NEAR(readBack, value, std::max(0.5 / denominator, 0.005) + slack);
          } else {
            EXPECT_NEAR(readBack, value, 0.5 / denominator + slack);
          }
        }
      }
    }
  }
}
