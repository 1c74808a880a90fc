#ifndef QUANTITYUNITCHECKS_H
#define QUANTITYUNITCHECKS_H

// Checks shared by the tests of the metric weight, force, moment and stress
// units: one table keeps the four tests alike.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "UnitTestSupport.h"

namespace unittest {

// Every row of `units` serves `Unit` whatever the representation, writes
// nothing back and hands out the prototype's defaults; a clone is a `Unit`
// with every setting of its source.
template <typename Unit>
void expectRowsServe(std::initializer_list<std::int32_t> units) {
  AssertionRecorder recorder;
  for (const std::int32_t row : units) {
    for (const std::int32_t representation : {0, 3, 1010, 2006, -1}) {
      SCOPED_TRACE(testing::Message() << row << "/" << representation);
      auto requested = static_cast<TorUnitTransform::eSystemRepresentation>(representation);
      UnitPtr unit(TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(row), requested));
      ASSERT_NE(dynamic_cast<Unit*>(unit.get()), nullptr);
      EXPECT_EQ(requested, representation);
      EXPECT_EQ(unit->getPower(), 1);
      EXPECT_EQ(unit->getFactor(), 1.0);
      EXPECT_EQ(unit->getPrecision(), 100);
      EXPECT_EQ(unit->getSymbol(), TorString(L""));
      EXPECT_EQ(unit->getUnitKey(), -1);
      EXPECT_EQ(unit->getUseRegionalSettings(), 0);
      EXPECT_EQ(dynamic_cast<Unit*>(unit.get())->getZeroPrecision(), 0);

      unit->setFactor(1000.0);
      unit->setPrecision(1);
      unit->setSymbol(L"a symbol well beyond the small-string buffer");
      unit->setUnitKey(4);
      unit->setUseRegionalSettings(1);
      UnitPtr copy(unit->clone());
      const auto* same = dynamic_cast<Unit*>(copy.get());
      ASSERT_NE(same, nullptr);
      EXPECT_EQ(same->getFactor(), 1000.0);
      EXPECT_EQ(same->getPrecision(), 1);
      EXPECT_EQ(same->getZeroPrecision(), 1);
      EXPECT_EQ(same->getSymbol(), unit->getSymbol());
      EXPECT_EQ(same->getUnitKey(), 4);
      EXPECT_EQ(same->getUseRegionalSettings(), 1);
    }
  }
  EXPECT_TRUE(AssertionRecorder::reports().empty());
}

// The number check: a number at the start of the text whose scaled value is finite.
inline void expectNumberCheck(std::int32_t units) {
  struct Case {
    const wchar_t* input;
    double factor;
    bool valid;
  };
  const Case cases[] = {
      {L" 12.5 ", 1.0, true}, {L"-5", 1.0, true},   {L"+5", 1.0, true},  {L".5", 1.0, true},
      {L"1e3", 1.0, true},
      {L"1e", 1.0, false},    // an "e" without exponent digits would not be read
      {L"12abc", 1.0, false}, // every character must be read
      {L"1,5", 1.0, false},   // with the regional settings off "," is no separator
      {L"\t7", 1.0, true},    {L"", 1.0, false},    {L"   ", 1.0, false}, {L"abc", 1.0, false},
      {L"-", 1.0, false},     {L".", 1.0, false},   {L"inf", 1.0, false}, {L"nan", 1.0, false},
      {L"1e400", 1.0, false},    // the number itself is infinite
      {L"-1e400", 1.0, false},
      {L"1e300", 1e10, false},   // the factor scales it past the double range
      {L"1e300", 1.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    auto unit = makeUnit(units);
    unit->setFactor(c.factor);
    EXPECT_EQ(unit->isValidInput(c.input), c.valid ? 1 : 0);
  }
}

// The quantity display: value / factor with the decimals of the precision,
// which is exchanged as the resolution 10^decimals.
inline void expectQuantityDisplay(std::int32_t units) {
  struct Case {
    double value;
    double factor;
    int resolution;
    int strip;
    const wchar_t* expected;  // null: only the length is checked
    std::size_t length;
  };
  const Case cases[] = {
      {1234.567, 1.0, 100, 0, L"1234.57", 0},
      {12.5, 1.0, 100, 1, L"12.5", 0},
      {12.0, 1.0, 100, 1, L"12", 0},
      {-0.001, 1.0, 100, 0, L"0.00", 0},      // a negative value rounded to zero loses its sign
      {-0.005, 1.0, 100, 0, L"-0.01", 0},     // -0.005 is stored a little beyond the half
      {2500.0, 1000.0, 100, 0, L"2.50", 0},   // the factor applies once
      {2.6, 1.0, 1, 0, L"3", 0},              // whole units
      {1200.0, 1.0, 1, 1, L"1200", 0},        // no separator: the zeros of a whole number stay
      {1.23456, 1.0, 1000, 0, L"1.235", 0},
      {5e-324, 1.0, 100, 0, L"0.00", 0},
      {-5e-324, 1.0, 100, 0, L"0.00", 0},
      {NAN, 1.0, 100, 1, L"nan", 0},
      {INFINITY, 1.0, 100, 0, L"inf", 0},
      {-INFINITY, 1.0, 100, 0, L"-inf", 0},
      {1e308, 1e-10, 100, 0, L"inf", 0},      // value / factor overflows
      {1e308, 1.0, 100, 0, nullptr, 312},     // 309 digits, the point and two decimals
      {-1e308, 1.0, 100, 0, nullptr, 313},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " / " << c.factor << ", resolution " << c.resolution);
    auto unit = makeUnit(units);
    unit->setFactor(c.factor);
    unit->setPrecision(c.resolution);
    const std::wstring shown = text(unit->getDisplayString(c.value, c.strip, 1, 1, 1, L'-'));
    if (c.expected != nullptr) {
      EXPECT_EQ(shown, c.expected);
    } else {
      EXPECT_EQ(shown.size(), c.length);
    }
  }
  auto unit = makeUnit(units);
  unit->setPrecision(1);
  EXPECT_EQ(unit->incrementPrecision(), 1);  // from whole units to one decimal
  EXPECT_EQ(unit->getPrecision(), 10);
  EXPECT_EQ(text(unit->getDisplayString(2.66, 0, 0, 0, 0, L' ')), L"2.7");
}

}  // namespace unittest

#endif
