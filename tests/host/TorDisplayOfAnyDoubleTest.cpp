// Every display of every unit class, through the factory, for the doubles at
// the ends of the range: NaN and the infinities show as one word, and huge
// finite values show every whole field exactly.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "TorString.h"
#include "TorUnitTransform.h"
#include "UnitTestSupport.h"

namespace {

using unittest::text;
using Unit = TorUnitTransform;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kOunce = 28.34952;

struct Configured {
  std::int32_t units;
  std::int32_t representation;
  double factor;           // 0: the unit's own
  const wchar_t* after;    // what the plain display writes after any number (area suffix, symbol "u")
  bool fractionMarkup;     // getDisplayStringArch writes its own text (no suffix)
  bool poundsAndOunces;    // getDisplayStringWithUnits adds the decimal form in brackets
  const char* name;
};

const Configured kConfigured[] = {
    {Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 0, L"", false, false, "metric decimal"},
    {Unit::eUnitsAreaMetric, Unit::eReprAreaMetric, 645.16, L" \u00B2", false, false, "metric area, suffix"},
    {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, 0, L"", true, false, "metric fraction"},
    {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, 0, L"", false, false, "decimal inch"},
    {Unit::eUnitsAreaImperial, Unit::eReprAreaDecimalInch, 0, L" \u00B2", false, false, "decimal inch area"},
    {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, 0, L"", true, false, "fractional inch"},
    {Unit::eUnitsAreaImperial, Unit::eReprAreaFractionalInch, 0, L" \u00B2", true, false, "fractional inch area"},
    {Unit::eUnitsAngle, Unit::eReprAngleDegree, 360.0, L"", false, false, "degree"},
    {Unit::eUnitsAngle, Unit::eReprAngleGon, 400.0, L"", false, false, "gon"},
    {Unit::eUnitsAngle, Unit::eReprAngleRadian, 2.0 * std::acos(-1.0), L"", false, false, "radian"},
    {Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond, 0, L"", false, false, "degree-minute-second"},
    {Unit::eUnitsWeightMetric, 0, 0, L"", false, false, "gram"},
    {Unit::eUnitsWeightImperial, 0, 0, L"", false, true, "pounds and ounces"},
    {Unit::eUnitsWeightImperial, 0, 1e6, L" u", false, true, "pounds and ounces, decimal form with its symbol"},
    {Unit::eUnitsForce, 0, 0, L"", false, false, "kilonewton"},
    {Unit::eUnitsMoment, 0, 0, L"", false, false, "kilonewton-metre"},
    {Unit::eUnitsStress, 0, 0, L"", false, false, "newton per square millimetre"},
};

unittest::UnitPtr makeUnit(const Configured& setup) {
  auto unit = unittest::makeUnit(setup.units, setup.representation);
  if (setup.factor != 0) {
    unit->setFactor(setup.factor);
  }
  unit->setSymbol(L"u");
  return unit;
}

}  // namespace

// The number part is exactly the word: no marks, fields, blanks or zero text.
// What a display adds after any number (the area suffix, the decimal form's
// symbol, the symbol of the display with units) follows it as usual.
TEST(TorDisplayOfAnyDouble, nonFiniteValuesShowOneWordInEveryDisplay) {
  struct Value {
    double value;
    const wchar_t* word;
  };
  const Value values[] = {{kNaN, L"nan"}, {-kNaN, L"nan"}, {kInf, L"inf"}, {-kInf, L"-inf"}};
  for (const Configured& setup : kConfigured) {
    auto unit = makeUnit(setup);
    for (const Value& v : values) {
      SCOPED_TRACE(testing::Message() << setup.name << ", " << v.value);
      const std::wstring plain = std::wstring(v.word) + setup.after;
      for (int flags = 0; flags < 16; ++flags) {
        EXPECT_EQ(text(unit->getDisplayString(v.value, flags & 1, (flags >> 1) & 1, (flags >> 2) & 1, flags >> 3,
                                              flags % 2 == 0 ? L'-' : L' ')),
                  plain);
      }
      const std::wstring arch = setup.fractionMarkup ? std::wstring(v.word) : plain;
      EXPECT_EQ(text(unit->getDisplayStringArch(v.value, 0, Unit::eFractionSlanted, Unit::eFractionLineCentered, 0.5,
                                                true, false, true, false, 0, 0, 0, L' ')),
                arch);
      const std::wstring withUnits =
          setup.poundsAndOunces ? plain + L" (" + v.word + L" u)" : plain + L" u";
      EXPECT_EQ(text(unit->getDisplayStringWithUnits(v.value, 1)), withUnits);
    }
  }
}

namespace {

// What a feet-and-inch text says in inches, with whole feet of any size:
// "F'-I\"", "F'" or "I\"", the inches decimal, whole or with a fraction.
double inchesSaid(const std::wstring& shown) {
  const std::size_t feetMark = shown.find(L'\'');
  const bool negative = !shown.empty() && shown[0] == L'-';
  double feet = 0.0;
  std::wstring rest = shown;
  if (feetMark != std::wstring::npos) {
    feet = std::fabs(TorString(shown.substr(0, feetMark).c_str()).toDouble(false));
    rest = feetMark + 2 < shown.size() ? shown.substr(feetMark + 2) : std::wstring();
  }
  const auto number = [](const std::wstring& piece) { return std::fabs(TorString(piece.c_str()).toDouble(false)); };
  double inches = number(rest);
  const std::size_t slash = rest.find(L'/');
  if (slash != std::wstring::npos) {
    const std::size_t blank = rest.rfind(L' ', slash);
    inches = blank == std::wstring::npos ? 0.0 : inches;
    inches += number(rest.substr(blank == std::wstring::npos ? 0 : blank + 1)) / number(rest.substr(slash + 1));
  }
  return (negative ? -1.0 : 1.0) * (feet * 12.0 + inches);
}

}  // namespace

// No whole field stops at the 32-bit range: the feet and pounds are written
// whole, and the text says the value within half a step, or within the
// double's own resolution where that is coarser. The inch readers take whole
// feet within 32 bits, so the feet-and-inch texts are read here by their form.
TEST(TorDisplayOfAnyDouble, hugeValuesShowEveryWholeFieldExactly) {
  const double pastFeet = 2147483648.0 * 12.0;  // inches in 2^31 feet
  const double pastPounds = 2147483648.0 * 16.0;  // ounces in 2^31 pounds
  struct Case {
    std::int32_t units;
    std::int32_t representation;
    double value;
    const wchar_t* expected;  // null: read back below
    double halfStep;          // in internal units
    const char* why;
  };
  const Case cases[] = {
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, (pastFeet + 3.0) * 25.4, L"2147483648'-3.00\"",
       0.005 * 25.4, "one foot past the 32-bit range"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, -(pastFeet + 12.0 + 6.5) * 25.4,
       L"-2147483649'-6.50\"", 0.005 * 25.4, "negative, past the range"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, (pastFeet + 11.999) * 25.4, L"2147483649'",
       0.005 * 25.4, "a rest that shows as a whole foot carries past the range"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, 1e300, nullptr, 0.005 * 25.4, "huge"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, -1e300, nullptr, 0.005 * 25.4, "huge, negative"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, (pastFeet + 3.5) * 25.4,
       L"2147483648'-3 1/2\"", 0.125 * 25.4, "one foot past the 32-bit range"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, -(pastFeet + 11.9) * 25.4, L"-2147483649'-0\"",
       0.125 * 25.4, "a fraction that rounds to a foot carries past the range"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, 1e300, nullptr, 0.125 * 25.4, "huge"},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, -1e300, nullptr, 0.125 * 25.4, "huge, negative"},
      {Unit::eUnitsWeightImperial, 0, (pastPounds + 16.0 + 8.0) * kOunce, L"2147483649 lb 8.00 oz",
       0.005 * kOunce, "one pound past the 32-bit range"},
      {Unit::eUnitsWeightImperial, 0, (pastPounds + 15.999) * kOunce, L"2147483649 lb", 0.0051 * kOunce,
       "a rest that shows as a whole pound carries"},
      {Unit::eUnitsWeightImperial, 0, 1e300, nullptr, 0.005 * kOunce, "huge"},
      {Unit::eUnitsWeightImperial, 0, -1e300, nullptr, 0.005 * kOunce, "huge, negative: the rest is below a pound"},
      {Unit::eUnitsWeightImperial, 0, 1e20, nullptr, 0.005 * kOunce, "pounds past the range, ounces still exact"},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, -1e300, nullptr, 0.125, "a whole part of any size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.why << ": " << c.value);
    auto unit = unittest::makeUnit(c.units, c.representation);
    const TorString shown = unit->getDisplayString(c.value, 0, 0, 0, 0, L'-');
    if (c.expected != nullptr) {
      EXPECT_EQ(text(shown), c.expected);
    }
    EXPECT_EQ(unit->isValidInput(shown), 1) << text(shown);
    const bool feetAndInches = c.units == Unit::eUnitsLengthImperial;
    const double said = feetAndInches ? inchesSaid(text(shown)) * 25.4
                        : c.units == Unit::eUnitsWeightImperial ? unit->getGrams(shown)
                                                                : unit->getMillimeters(shown);
    EXPECT_NEAR(said, c.value, c.halfStep + 4.0 * DBL_EPSILON * std::fabs(c.value)) << text(shown);
  }
}
