#include <cmath>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "QuantityUnitChecks.h"
#include "TorUnitLbsOunces.h"
#include "UnitTestSupport.h"

using unittest::makeUnit;
using unittest::text;

namespace {

constexpr double kOunce = TorUnitLbsOunces::kGramsPerOunce;

unittest::UnitPtr poundsAndOunces() { return makeUnit(TorUnitTransform::eUnitsWeightImperial); }

}  // namespace

TEST(TorUnitLbsOunces, imperialWeightRowServesEveryRepresentationAndClones) {
  unittest::expectRowsServe<TorUnitLbsOunces>({TorUnitTransform::eUnitsWeightImperial});
}

TEST(TorUnitLbsOunces, readsPoundsBeforeLbAndOuncesUpToOz) {
  struct Case {
    const wchar_t* input;
    double ounces;
  };
  const Case cases[] = {
      {L"5 lb 3 oz", 83.0},   {L"5lb3oz", 83.0},  {L" 5 lb 3 ", 83.0}, {L"5 lb", 80.0},
      {L"2.5 lb", 40.0},      {L"12 oz", 12.0},   {L"3.5oz", 3.5},
      {L"12", 12.0},          // a bare number is ounces
      {L"", 0.0},             {L"x lb", 0.0},     {L"1e3 oz", 1000.0},
      {L"-5 lb 3 oz", -83.0}, // the minus negates the whole weight
      {L"5 lbs 3 oz", 83.0},  {L"5 lb 20 oz", 100.0}, {L"5.5 lb 3 oz", 91.0},
      {L"5 lb -3 oz", 80.0},  // refused: read up to the minus inside
      {L"3 oz 5 lb", 3.0},    // refused: read up to the pounds after the ounces
      {L"5 LB", 5.0},         // the marks are lower case
  };
  auto unit = poundsAndOunces();
  unit->setFactor(1000.0);  // not used by the read
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_DOUBLE_EQ(unit->getGrams(c.input), c.ounces * kOunce);
  }
  EXPECT_DOUBLE_EQ(unit->getGrams(L"5 lb 3 oz"), 2353.01016);
  EXPECT_DOUBLE_EQ(unit->getGrams(L"2.5 lb"), 1133.9808);
}

TEST(TorUnitLbsOunces, inputCheckFollowsTheMarks) {
  struct Case {
    const wchar_t* input;
    bool valid;
  };
  const Case cases[] = {
      {L"5 lb 3 oz", true},     {L" 5 lb 12 oz ", true}, {L"5 lb", true},  {L"-5 lb", true},
      {L"3 oz", true},          {L"3.5oz", true},        {L"-12", true},
      {L"12", true},            // a bare number is ounces
      {L"2.5 lb", true},        // the integer read of the pounds stops at the point
      {L"5 lb 3", true},        // without "oz" nothing after "lb" is examined...
      {L"5 lb 12oz", true},     {L"5 lb 3oz", true},     {L"5lb3oz", true},  {L"5lb 3.2oz", true},
      {L"5 lbs 3 oz", true},    {L"5 lb 20 oz", true},   {L"5.5 lb 3 oz", true}, {L"1e3 oz", true},
      {L"-5 lb 3.20 oz", true},
      {L"5 lb x", false},       // every character must be read
      {L"5 lb -3 oz", false},   // a minus inside
      {L"2.36 t", false},       // no symbol set: "t" means nothing
      {L"5 lb 3 oz 4", false},  {L"5 lb lb", false},
      {L"5lboz", false},
      {L"5 lb x oz", false},    {L"x lb", false},        {L"lb", false},   {L"oz", false},
      {L"3 oz 5 lb", false},    // "oz" before "lb"
      {L"", false},             {L"   ", false},         {L"abc", false},
      {L"1e400", false},        // ounces that read as infinite
      {L"5 lb 1e400 oz", false},
      {L"1e400 lb", false},     // the integer check reads 1, the weight is infinite
      {L"1e308 lb", false},     // finite pounds, but 16 times as many ounces overflow
      {L"-1e308 lb 1e400 oz", false},  // -inf + inf would read as NaN
      {L"1e300 lb 5 oz", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    auto unit = poundsAndOunces();
    EXPECT_EQ(unit->isValidInput(c.input), c.valid ? 1 : 0);
  }
}

TEST(TorUnitLbsOunces, displayShowsWholePoundsAndDecimalOunces) {
  struct Case {
    double grams;
    int resolution;
    int strip;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {2358.7, 100, 0, L"5 lb 3.20 oz"},
      {1000.0, 100, 0, L"2 lb 3.27 oz"},
      {2267.9616, 100, 0, L"5 lb"},            // exactly 5 lb
      {2721.5539, 100, 0, L"6 lb"},            // 15.99999 oz carry into the pounds
      {2721.0, 100, 0, L"5 lb 15.98 oz"},
      {-2358.7, 100, 0, L"-5 lb 3.20 oz"},
      {-2721.5, 100, 0, L"-6 lb"},             // carried away from zero
      {453.5, 100, 0, L"1 lb"},
      {453.4, 100, 0, L"15.99oz"},             // below one pound: no blank before "oz"
      {-453.5, 100, 0, L"-1 lb"},              // a negative rest carries as a positive one
      {-453.4, 100, 0, L"-15.99oz"},
      {100.0, 100, 0, L"3.53oz"},
      {-100.0, 100, 0, L"-3.53oz"},
      {kOunce, 100, 0, L"1.00oz"},
      {kOunce, 100, 1, L"1.00oz"},             // only a text ending in a digit loses zeros
      {0.0, 100, 0, L" 0.00"},
      {-0.0, 100, 0, L" 0.00"},
      {0.1, 100, 0, L" 0.00"},
      {0.1, 100, 1, L" 0"},
      {-0.1, 100, 0, L" 0.00"},
      {0.00493 * kOunce, 100, 0, L"0.00oz"},   // a rest of 0.49 to 0.5 of a step is shown...
      {80.00493 * kOunce, 100, 0, L"5 lb 0.00 oz"},
      {80.0048 * kOunce, 100, 0, L"5 lb"},     // ...below 0.49 of a step it is dropped
      {95.9948 * kOunce, 100, 0, L"5 lb 15.99 oz"},
      {95.99493 * kOunce, 100, 0, L"6 lb"},    // within 0.51 of a step of 16: carried
      {2358.7, 1, 0, L"5 lb 3 oz"},            // whole ounces
      {95.4 * kOunce, 1, 0, L"5 lb 15 oz"},
      {95.6 * kOunce, 1, 0, L"6 lb"},
      {2358.7, 1000, 0, L"5 lb 3.201 oz"},
      {1e6, 100, 0, L"2204 lb 9.97 oz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grams << " g, resolution " << c.resolution << ", strip " << c.strip);
    auto unit = poundsAndOunces();
    unit->setPrecision(c.resolution);
    EXPECT_EQ(text(unit->getDisplayString(c.grams, c.strip, 1, 0, 0, L'-')), c.expected);
  }
}

TEST(TorUnitLbsOunces, displayTakesAnyDouble) {
  constexpr double kBoundOunces = 2147483647.0 * 16.0;
  struct Case {
    double grams;
    const wchar_t* expected;  // null: a long text, read back below
  };
  const Case cases[] = {
      {NAN, L"nan"},                           // no blank, no fields
      {INFINITY, L"inf"},
      {-INFINITY, L"-inf"},
      {5e-324, L" 0.00"},
      {(kBoundOunces + 15.999) * kOunce, L"2147483648 lb"},              // the carry passes the bound
      {-(kBoundOunces + 16.0 + 15.999) * kOunce, L"-2147483649 lb"},
      {(kBoundOunces + 3.25) * kOunce, L"2147483647 lb 3.25 oz"},
      {(kBoundOunces + 16.0 + 3.25) * kOunce, L"2147483648 lb 3.25 oz"},  // whole pounds past the bound
      {1e12, nullptr},
      {1e20, nullptr},
      {1e308, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grams);
    auto unit = poundsAndOunces();
    const TorString shown = unit->getDisplayString(c.grams, 0, 0, 0, 0, L' ');
    if (c.expected != nullptr) {
      EXPECT_EQ(text(shown), c.expected);
      continue;
    }
    EXPECT_EQ(unit->isValidInput(shown), 1);
    EXPECT_NEAR(unit->getGrams(shown), c.grams, c.grams * 1e-15 + 0.005 * kOunce);
  }
  auto unit = poundsAndOunces();
  const TorString huge = unit->getDisplayString(-1e308, 0, 0, 0, 0, L' ');
  EXPECT_NEAR(unit->getGrams(huge), -1e308, 1e308 * 1e-15);  // the minus negates the whole weight
}

// Every text shown for a weight from 0 to 1e6 grams passes the check and reads
// back within half a display step. Whole pounds are the exception by the carry
// rule: a rest within 0.51 of a step of 16 ounces is carried, so such a text
// may be off by up to 0.51 of a step.
TEST(TorUnitLbsOunces, shownWeightsReadBackWithinHalfAStep) {
  auto unit = poundsAndOunces();
  unit->setFactor(90000.0);  // the largest factor that keeps pounds and ounces
  const auto readsBack = [&unit](double grams, double step) -> testing::AssertionResult {
    const TorString shown = unit->getDisplayString(grams, 1, 0, 0, 0, L' ');
    const std::wstring& t = shown.str();
    const bool wholePounds = t.find(L"oz") == std::wstring::npos && t.find(L"lb") != std::wstring::npos;
    const double tolerance = (wholePounds ? 0.51 : 0.5) * step + 1e-9;
    if (unit->isValidInput(shown) != 1) {
      return testing::AssertionFailure() << grams << " g shows as \"" << t << "\", which the check refuses";
    }
    const double offOunces = std::fabs(unit->getGrams(shown) - grams) / kOunce;
    if (offOunces > tolerance) {
      return testing::AssertionFailure() << grams << " g shows as \"" << t << "\", read " << offOunces << " oz off";
    }
    return testing::AssertionSuccess();
  };
  for (const int resolution : {1, 10, 100, 1000}) {
    SCOPED_TRACE(resolution);
    unit->setPrecision(resolution);
    const double step = 1.0 / resolution;
    for (double grams = 0.0; grams <= 1e6; grams += 97.3205080757) {
      ASSERT_TRUE(readsBack(grams, step));
    }
    // Around every pound: rests at the drop and carry thresholds.
    for (int pounds = 0; pounds <= 2204; pounds += resolution == 100 ? 1 : 7) {
      for (const double stepsAbove : {0.0, 0.489, 0.491, 0.499, 0.501}) {
        ASSERT_TRUE(readsBack((pounds * 16.0 + stepsAbove * step) * kOunce, step));
      }
      for (const double stepsBelow : {0.49, 0.509, 0.511}) {
        ASSERT_TRUE(readsBack((pounds * 16.0 + 16.0 - stepsBelow * step) * kOunce, step));
      }
    }
    ASSERT_TRUE(readsBack(1e6, step));
  }
}

TEST(TorUnitLbsOunces, negativeTextsReadBackWithTheMinusOnTheWholeWeight) {
  struct Case {
    double grams;
    const wchar_t* shown;
    double ouncesRead;
  };
  const Case cases[] = {
      {-2358.7, L"-5 lb 3.20 oz", -83.2},
      {-1000.0, L"-2 lb 3.27 oz", -35.27},
      {-2721.5, L"-6 lb", -96.0},                // whole pounds and bare ounces read back
      {-100.0, L"-3.53oz", -3.53},
      {-453.5, L"-1 lb", -16.0},
  };
  auto unit = poundsAndOunces();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grams);
    const TorString shown = unit->getDisplayString(c.grams, 0, 0, 0, 0, L' ');
    EXPECT_EQ(text(shown), c.shown);
    EXPECT_EQ(unit->isValidInput(shown), 1);
    EXPECT_NEAR(unit->getGrams(shown), c.ouncesRead * kOunce, 1e-9);
  }
}

TEST(TorUnitLbsOunces, decimalFormForLargeUnitsAndDisplayWithUnits) {
  struct Case {
    double grams;
    double factor;
    const wchar_t* symbol;
    int resolution;
    int strip;
    const wchar_t* shown;      // getDisplayString
    const wchar_t* withUnits;  // getDisplayStringWithUnits
  };
  const Case cases[] = {
      {2358.7, 1000000.0, L"t", 100, 0, L"0.00 t", L"0.00 t (0.00 t)"},
      {-1.0, 1000000.0, L"t", 100, 0, L"-0.00 t", L"-0.00 t (-0.00 t)"},  // the decimal form keeps the sign of zero
      {1500000.0, 1000000.0, L"t", 100, 1, L"1.5 t", L"1.5 t (1.5 t)"},
      {1500000.0, 1000000.0, L"t", 1, 0, L"2 t", L"2 t (2 t)"},
      {2358.7, 1000.0, L"kg", 100, 0, L"5 lb 3.20 oz", L"5 lb 3.20 oz (2.36 kg)"},
      {2358.7, 1000.0, L"", 100, 0, L"5 lb 3.20 oz", L"5 lb 3.20 oz (2.36)"},
      {2500.0, 1000.0, L"kg", 100, 1, L"5 lb 8.18 oz", L"5 lb 8.18 oz (2.5 kg)"},
      {2358.7, 90000.0, L"", 100, 0, L"5 lb 3.20 oz", L"5 lb 3.20 oz (0.03)"},  // not above the switch
      {2358.7, 90000.001, L"", 100, 0, L"0.03", L"0.03 (0.03)"},
      {0.1, 1000.0, L"kg", 100, 1, L" 0", L" 0 (0 kg)"},
      {NAN, 1000000.0, L"t", 100, 0, L"nan t", L"nan t (nan t)"},
      {-INFINITY, 1000.0, L"kg", 100, 0, L"-inf", L"-inf (-inf kg)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.grams << " g, factor " << c.factor);
    auto unit = poundsAndOunces();
    unit->setFactor(c.factor);
    unit->setSymbol(c.symbol);
    unit->setPrecision(c.resolution);
    EXPECT_EQ(text(unit->getDisplayString(c.grams, c.strip, 0, 0, 0, L' ')), c.shown);
    EXPECT_EQ(text(unit->getDisplayStringWithUnits(c.grams, c.strip)), c.withUnits);
  }
}

TEST(TorUnitLbsOunces, regionalFormOnlyInTheDecimalForm) {
  unittest::ScopedUserLocale german("de_DE.UTF-8");
  if (!german.available()) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  auto unit = poundsAndOunces();
  unit->setUseRegionalSettings(1);
  unit->setFactor(1000.0);
  unit->setSymbol(L"kg");
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(1234567.0, 0)), L"2721 lb 12.07 oz (1.234,57 kg)");
  EXPECT_EQ(text(unit->getDisplayStringWithUnits(1234500.0, 1)), L"2721 lb 9.71 oz (1.234,5 kg)");
  unit->setFactor(1000000.0);
  unit->setSymbol(L"t");
  EXPECT_EQ(text(unit->getDisplayString(1234567.0, 0, 0, 0, 0, L' ')), L"1,23 t");
  EXPECT_EQ(text(unit->getDisplayString(-1.0, 0, 0, 0, 0, L' ')), L"-0,00 t");
}

TEST(TorUnitLbsOunces, familyIsImperialAndTheOtherReadsAreDefaults) {
  auto unit = poundsAndOunces();
  EXPECT_EQ(unit->isMetric(), 0);
  EXPECT_EQ(unit->isFractional(), 0);
  EXPECT_EQ(unit->isAngle(), 0);
  EXPECT_EQ(*unit == *makeUnit(TorUnitTransform::eUnitsWeightMetric), 0);
  unit->setFactor(1000.0);
  EXPECT_DOUBLE_EQ(unit->getKiloNewton(L"2 lb"), 2.0);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"2"), 2.0);
  EXPECT_EQ(unit->getPrecision(), 100);
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 1000);
}

// Around every whole pound, positive and negative, at each number of decimals:
// the ounces never show as 16, and the text is the nearest point of the
// display's grid, within half a step, or within 0.51 of a step for whole
// pounds (the carry window). The reader takes the minus for the pounds only,
// so the weight a text means is worked out here from its fields.
TEST(TorUnitLbsOunces, aroundWholePoundsTheTextIsTheNearestAndOuncesStayBelowSixteen) {
  struct Meant {
    double ounces;     // signed, the whole weight
    double shownRest;  // the ounces field
  };
  const auto meant = [](const std::wstring& shown) {
    const std::size_t pounds = shown.find(L"lb");
    const double sign = shown.find(L'-') != std::wstring::npos ? -1.0 : 1.0;
    double whole = 0.0;
    const wchar_t* rest = shown.c_str();
    if (pounds != std::wstring::npos) {
      whole = std::fabs(std::wcstod(shown.c_str(), nullptr));
      rest = shown.c_str() + pounds + 2;
    }
    const double ounces = std::fabs(std::wcstod(rest, nullptr));
    return Meant{sign * (whole * 16.0 + ounces), ounces};
  };
  auto unit = poundsAndOunces();
  for (const int resolution : {1, 10, 100, 1000}) {
    unit->setPrecision(resolution);
    const double step = 1.0 / resolution;
    for (int pounds : {-2204, -5, -1, 0, 1, 5, 2204}) {
      for (int k = -2; k <= 2; ++k) {
        const double onGrid = pounds * 16.0 + k * step;
        const double little = step / 1000;
        for (double ounces : {onGrid, onGrid - 1e-12, onGrid + step / 2 - little, onGrid + step / 2 + little,
                              onGrid - step / 2 - little, onGrid - step / 2 + little}) {
          const TorString shown = unit->getDisplayString(ounces * kOunce, 0, 0, 0, 0, L' ');
          SCOPED_TRACE(testing::Message() << "resolution " << resolution << ", " << ounces << " oz shows "
                                          << testing::PrintToString(text(shown)));
          const std::wstring& t = shown.str();
          const bool wholePounds = t.find(L"oz") == std::wstring::npos && t.find(L"lb") != std::wstring::npos;
          const Meant m = meant(t);
          EXPECT_LT(m.shownRest, 16.0);
          EXPECT_NEAR(m.ounces, ounces, (wholePounds ? 0.51 : 0.5) * step * (1 + 1e-6) + 1e-9);
        }
      }
    }
  }
}
