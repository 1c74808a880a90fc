#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "UnitTestSupport.h"

using unittest::makeUnit;
using unittest::text;

namespace {

unittest::UnitPtr metricLength() { return makeUnit(TorUnitTransform::eUnitsLengthMetric, 3); }

}  // namespace

TEST(TorUnitDecimal, precisionIsExchangedAsPowerOfTen) {
  struct Case {
    int requested;
    int resolution;
    int decimals;  // shown by the display of 1.23456
  };
  const Case cases[] = {
      {100, 100, 2}, {1, 1, 0},      {10, 10, 1},     {1000, 1000, 3},
      {50, 10, 1},    // cut, not rounded
      {999, 100, 2},  // log10(999.001) is just below 3
      {0, 1, 0},      {-7, 1, 0},    // no decimals for zero and negatives
      {2147483647, 1000000000, 9},  // the largest int keeps nine decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    auto unit = metricLength();
    unit->setPrecision(c.requested);
    EXPECT_EQ(unit->getPrecision(), c.resolution);
    const std::wstring shown = text(unit->getDisplayString(1.23456, 0, 0, 0, 0, L' '));
    const auto point = shown.find(L'.');
    EXPECT_EQ(point == std::wstring::npos ? 0 : static_cast<int>(shown.size() - point - 1), c.decimals) << shown;
  }
}

TEST(TorUnitDecimal, incrementPrecisionAddsOneDecimalAndSaturates) {
  auto unit = metricLength();
  unit->setPrecision(10);
  EXPECT_EQ(unit->incrementPrecision(), 1);
  EXPECT_EQ(unit->getPrecision(), 100);
  unit->setPrecision(1);  // whole units
  unit->incrementPrecision();
  EXPECT_EQ(unit->getPrecision(), 10);
  unit->setPrecision(1000000000);
  unit->incrementPrecision();  // ten times would pass the int range
  EXPECT_EQ(unit->getPrecision(), 1000000000);
}

TEST(TorUnitDecimal, readsNumbersAndFractionsScaledByFactor) {
  struct Case {
    const wchar_t* input;
    double factor;
    double expected;
  };
  const Case cases[] = {
      {L"1.5", 1000.0, 1500.0},    {L"3/4", 1000.0, 750.0},   {L" 1 1/2 ", 1000.0, 1500.0},
      {L"-1-1/2", 1.0, -1.5},      {L"12", 1.0, 12.0},        {L"", 1.0, 0.0},
      {L"abc", 1.0, 0.0},
      {L"3/0", 1.0, 3.0},          // no usable fraction: the plain read takes the leading 3
      {L"2.5/4", 1.0, 2.5},        // a decimal is no fraction
      {L"1e3", 1.0, 1000.0},       // the reader takes what the check refuses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.input).size() << " chars, factor " << c.factor);
    auto unit = metricLength();
    unit->setFactor(c.factor);
    EXPECT_DOUBLE_EQ(unit->getMillimeters(c.input), c.expected);
  }
}

TEST(TorUnitDecimal, displayRoundsDropsSignOfZeroAndStripsZeros) {
  struct Case {
    double value;
    double factor;
    int resolution;
    int strip;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {12.345, 1.0, 100, 0, L"12.35"},   // 12.345 is stored a little above the half
      {-0.001, 1.0, 100, 0, L"0.00"},    // a negative zero loses its sign
      {-0.005, 1.0, 100, 0, L"-0.01"},   // ...but not a value that rounds away from zero
      {12.5, 1.0, 100, 1, L"12.5"},
      {12.0, 1.0, 100, 1, L"12"},
      {1200.0, 1.0, 1, 1, L"1200"},      // no separator: zeros of a whole number stay
      {2500.0, 1000.0, 100, 0, L"2.50"}, // metres
      {0.125, 1.0, 100, 0, L"0.12"},     // an exact tie rounds to even, as "%.*f" does
      {1e300, 1.0, 100, 0, nullptr},     // checked for length only below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto unit = metricLength();
    unit->setFactor(c.factor);
    unit->setPrecision(c.resolution);
    const std::wstring shown = text(unit->getDisplayString(c.value, c.strip, 0, 0, 0, L' '));
    if (c.expected != nullptr) {
      EXPECT_EQ(shown, c.expected);
    } else {
      EXPECT_EQ(shown.size(), 304u);  // 301 digits, the point and two decimals
    }
  }
}

TEST(TorUnitDecimal, displayOfNonFiniteValuesIsATextWithoutCrash) {
  auto unit = metricLength();
  EXPECT_EQ(text(unit->getDisplayString(NAN, 1, 1, 1, 1, L' ')), L"nan");
  EXPECT_EQ(text(unit->getDisplayString(INFINITY, 0, 0, 0, 0, L' ')), L"inf");
  EXPECT_EQ(text(unit->getDisplayString(-INFINITY, 0, 0, 0, 0, L' ')), L"-inf");  // the sign of -inf survives
}

TEST(TorUnitDecimal, areaSuffixOnlyForFactorsThatAreNoPowerOfTen) {
  struct Case {
    double factor;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {645.16, L"1.00 \u00B2"},  // square inches
      {1.0, L"645.16"},          // square millimetres
      {1000000.0, L"0.00"},      // square metres
      {-645.16, L"-1.00"},       // log10 of a negative factor is no number: no suffix
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    auto unit = makeUnit(TorUnitTransform::eUnitsAreaMetric, 3);
    ASSERT_EQ(unit->getPower(), 2);
    unit->setFactor(c.factor);
    EXPECT_EQ(text(unit->getDisplayString(645.16, 0, 0, 0, 0, L' ')), c.expected);
  }
}

TEST(TorUnitDecimal, inputCheckAcceptsDecimalTextsOnly) {
  struct Case {
    const wchar_t* input;
    bool valid;
  };
  const Case cases[] = {
      {L"12.5", true},  {L"-3", true},    {L".5", true},     {L"7.", true},   {L"-.5", true},
      {L" 12 ", true},  {L"", false},     {L".", false},     {L"1 5", false}, {L"1e3", false},
      {L"1/2", false},  {L"-.5a", false}, {L"12a.", false},  {L"   ", false}, {L"+5", true},
      {L"-", false},    // no number: it would read as 0
      {L",5", false},   // with the regional settings off "," is no decimal separator...
      {L"1,5", false},  // ...and no thousands separator either
      {L"1.2.3", false},
      {L"--5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    auto unit = metricLength();
    EXPECT_EQ(unit->isValidInput(c.input) != 0, c.valid);
  }
}

TEST(TorUnitDecimal, inputCheckRefusesNumbersThatReadAsInfinite) {
  auto unit = metricLength();
  const std::wstring huge(400, L'9');
  EXPECT_EQ(unit->isValidInput(TorString(huge)), 0);
  EXPECT_EQ(unit->isValidInput(TorString(L"-" + huge)), 0);
  EXPECT_EQ(unit->isValidInput(TorString(std::wstring(300, L'9'))), 1);  // 1e300 is finite...
  unit->setFactor(1e10);
  EXPECT_EQ(unit->isValidInput(TorString(std::wstring(300, L'9'))), 0);  // ...until the factor scales it past the range
}

TEST(TorUnitDecimal, areaInputCheckDropsTheDisplayedSuffix) {
  auto unit = makeUnit(TorUnitTransform::eUnitsAreaMetric, 3);
  unit->setFactor(645.16);
  const TorString shown = unit->getDisplayString(1290.32, 0, 0, 0, 0, L' ');
  EXPECT_EQ(text(shown), L"2.00 \u00B2");
  EXPECT_EQ(unit->isValidInput(shown), 1);
  EXPECT_EQ(unit->isValidInput(L"2.00"), 1);
  EXPECT_EQ(unit->isValidInput(L"12ab"), 0);  // only the suffix itself is left out
  EXPECT_EQ(unit->isValidInput(L"1234"), 1);  // a text without it is checked whole
  unit->setFactor(100.0);
  EXPECT_EQ(unit->isValidInput(L"2.00 \u00B2"), 0);  // no suffix for this factor, so none is dropped
}

TEST(TorUnitDecimal, regionalDisplayAndReadUnderGermanLocale) {
  unittest::ScopedUserLocale german("de_DE.UTF-8");
  if (!german.available()) {
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  auto unit = metricLength();
  unit->setUseRegionalSettings(1);
  EXPECT_EQ(text(unit->getDisplayString(1234.5, 0, 0, 0, 0, L' ')), L"1.234,50");
  EXPECT_EQ(text(unit->getDisplayString(1234.5, 1, 0, 0, 0, L' ')), L"1.234,5");
  EXPECT_EQ(text(unit->getDisplayString(1200.0, 1, 0, 0, 0, L' ')), L"1.200");  // trailing zeros go only after ","
  unit->setUseRegionalSettings(2);  // any non-zero value: grouped and stripped alike, never "1.2"
  EXPECT_EQ(text(unit->getDisplayString(1200.0, 1, 0, 0, 0, L' ')), L"1.200");
  unit->setUseRegionalSettings(1);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"1.234,5"), 1234.5);
  unit->setFactor(1000.0);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"1.234,5"), 1234500.0);
  EXPECT_EQ(unit->isValidInput(L"1.234,5"), 1);
  EXPECT_EQ(unit->isValidInput(L"12.3"), 0);   // a "." that stands at no group boundary
  EXPECT_EQ(unit->isValidInput(L"0.5"), 0);
  EXPECT_EQ(unit->isValidInput(L"1234,5"), 1);  // groups may be left out
  unit->setUseRegionalSettings(0);
  EXPECT_DOUBLE_EQ(unit->getMillimeters(L"1.234,5"), 1234.0);  // plain reading stops at the second separator
}

TEST(TorUnitDecimal, displayReadsBackWithinHalfAStep) {
  auto unit = metricLength();
  for (int resolution : {1, 10, 100, 1000}) {
    unit->setPrecision(resolution);
    const double step = 1.0 / resolution;
    for (double value = -1234.567; value < 1234.567; value += 13.3713) {
      const TorString shown = unit->getDisplayString(value, 1, 0, 0, 0, L' ');
      ASSERT_EQ(unit->isValidInput(shown), 1) << text(shown);
      EXPECT_NEAR(unit->getMillimeters(shown), value, step / 2 + 1e-9) << text(shown);
    }
  }
}
