// Text entry through the factory, as a host does it: the check accepts a text
// only when the reading takes every character of it, and then the reading is
// the value the text says.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "UnitTestSupport.h"

namespace {

using Unit = TorUnitTransform;

struct UnitSetup {
  std::int32_t units;
  std::int32_t representation;
  const char* locale = nullptr;  // regional settings on in this locale; off when null
  double factor = 0.0;           // 0: the unit's own
  const wchar_t* symbol = nullptr;
  int unitKey = -1;
};

struct EntryCase {
  UnitSetup setup;
  const wchar_t* text;
  bool valid;
  double value;  // what a valid text reads as
};

const UnitSetup kFractionalInch{Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch};
const UnitSetup kFractionalInchFeetKey{Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, nullptr, 0.0,
                                   nullptr, 1};
const UnitSetup kDecimalInch{Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch};
const UnitSetup kMetricFraction{Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction};
const UnitSetup kMetric{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric};
const UnitSetup kMetricGerman{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, "de_DE.UTF-8"};
const UnitSetup kMetricFrench{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, "fr_FR.UTF-8"};
const UnitSetup kMetricSwiss{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, "de_CH.UTF-8"};
const UnitSetup kGramGerman{Unit::eUnitsWeightMetric, 0, "de_DE.UTF-8"};
const UnitSetup kForceGerman{Unit::eUnitsForce, 0, "de_DE.UTF-8"};
const UnitSetup kDegreeGerman{Unit::eUnitsAngle, Unit::eReprAngleDegree, "de_DE.UTF-8"};
const UnitSetup kArea{Unit::eUnitsAreaMetric, Unit::eReprAreaMetric, nullptr, 645.16};
const UnitSetup kAreaDecimalInch{Unit::eUnitsAreaImperial, Unit::eReprAreaDecimalInch};
const UnitSetup kGon{Unit::eUnitsAngle, Unit::eReprAngleGon, nullptr, 400.0};
const UnitSetup kDms{Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond};
const UnitSetup kDegree{Unit::eUnitsAngle, Unit::eReprAngleDegree, nullptr, 360.0};
const UnitSetup kPoundsOunces{Unit::eUnitsWeightImperial, 0};
const UnitSetup kPoundsOuncesTonnes{Unit::eUnitsWeightImperial, 0, nullptr, 1000000.0, L"t"};

constexpr double kInch = 25.4;
constexpr double kOunce = 28.34952;

const EntryCase kEntryCases[] = {
    // Fractions: a zero denominator, a decimal in a fraction, a "/" without numbers.
    {kFractionalInch, L"3 1/0", false, 0},
    {kFractionalInch, L"1/0\"", false, 0},
    {kFractionalInch, L"1.5/2", false, 0},
    {kFractionalInch, L"-", false, 0},           // no number at all
    {kFractionalInch, L"", true, 0},             // a cleared field is 0
    {kDecimalInch, L"", false, 0},               // ...only in the fractional unit
    {kMetricFraction, L"3/", false, 0},
    {kMetricFraction, L"3/0", false, 0},
    // A minus inside a compound text.
    {kFractionalInch, L"- 3/4", false, 0},
    {kFractionalInch, L"12 -3/4", false, 0},
    {kFractionalInch, L"5' -6\"", false, 0},
    // Characters that the reading would skip.
    {kFractionalInch, L"5' 6.5/2\"", false, 0},
    {kDecimalInch, L"5' 6.5/2\"", false, 0},
    {kDecimalInch, L"2,5'", false, 0},
    {kDecimalInch, L"1'3foo", false, 0},
    {kFractionalInch, L"5'6\"7\"", false, 0},
    // Forms written together, and "-" between whole inches and the fraction.
    {kFractionalInch, L"6-1/2\"", true, 6.5 * kInch},
    {kFractionalInch, L"1'3-5/8\"", true, 15.625 * kInch},
    {kFractionalInch, L"-1'6-1/2\"", true, -18.5 * kInch},
    {kMetricFraction, L"12-3/4", true, 12.75},
    {kFractionalInchFeetKey, L"1 1/2", true, 12.5 * kInch},  // a foot and half an inch
    // Regional reading: off, "," is no part of a number.
    {kMetric, L"1,5", false, 0},
    {kMetric, L"6zz", false, 0},
    {kMetric, L",5", false, 0},
    {kMetric, L"1.234,5", false, 0},
    // On: separators at group boundaries only; the locale's own displays read back.
    {kMetricGerman, L"12.3", false, 0},
    {kMetricGerman, L"0.5", false, 0},
    {kMetricGerman, L"1.234,57", true, 1234.57},
    {kMetricFrench, L"1 234,57", true, 1234.57},
    {kMetricFrench, L"1\u202F234,57", true, 1234.57},
    {kMetricFrench, L"1\u00A0234,57", true, 1234.57},
    {kMetricFrench, L"12 34,5", false, 0},       // a group of two
    {kMetricSwiss, L"1\u2019234.57", true, 1234.57},
    {kMetricSwiss, L"1'234.57", true, 1234.57},
    {kGramGerman, L"1.234.567,80", true, 1234567.8},
    {kForceGerman, L"1.234.567,80", true, 1234567.8},
    {kDegreeGerman, L"127,80", true, 127.8},
    {kGramGerman, L"1.234.567.80", false, 0},   // ".80" is a group of two, not decimals
    // Areas: only the area suffix itself is left out.
    {kArea, L"12ab", false, 0},
    {kArea, L"1234", true, 1234 * 645.16},
    {kArea, L"12 \u00B2", true, 12 * 645.16},
    {kAreaDecimalInch, L"12ab", false, 0},
    {kAreaDecimalInch, L"6zz", false, 0},
    {kAreaDecimalInch, L"1234", true, 1234 * kInch * kInch},
    // Angles.
    {kGon, L"12\u00B030'", false, 0},
    {kGon, L"100", true, 90.0},
    {kDms, L"12\u00B030@15\"", false, 0},
    {kDms, L"15^30'", false, 0},
    {kDms, L"12 32 99", false, 0},
    {kDms, L"-7.56W", false, 0},
    {kDms, L"12\u00B030'15\"N", false, 0},
    {kDms, L"12\u00B060'", true, 13.0},
    {kDms, L"12\u00B030'75\"", true, 12.5 + 75.0 / 3600.0},
    {kDms, L"12\u00B030.5'15\"", true, 12.0 + 30.5 / 60.0 + 15.0 / 3600.0},
    {kDegree, L"12.5 deg", true, 12.5},
    {kDegree, L"12.5deg", true, 12.5},
    {kDegree, L"12d30'", true, 12.5},
    // Pounds and ounces: one leading minus negates the whole weight.
    {kPoundsOunces, L"-5 lb 3.20 oz", true, -83.2 * kOunce},
    {kPoundsOunces, L"2.36 t", false, 0},        // no symbol set
    {kPoundsOuncesTonnes, L"2.36 t", true, 2360000.0},
    {kPoundsOuncesTonnes, L"5 lb 3 oz", true, 83 * kOunce},
    {kPoundsOunces, L"5 lbs 3 oz", true, 83 * kOunce},
    {kPoundsOunces, L"5lb3oz", true, 83 * kOunce},
    {kPoundsOunces, L"5 lb 3oz", true, 83 * kOunce},
    {kPoundsOunces, L"5lb 3.2oz", true, 83.2 * kOunce},
    {kPoundsOunces, L"5 lb 20 oz", true, 100 * kOunce},
    {kPoundsOunces, L"5.5 lb 3 oz", true, 91 * kOunce},
    {kPoundsOunces, L"1e3 oz", true, 1000 * kOunce},
    {kPoundsOunces, L"2.5 lb", true, 40 * kOunce},
    {kPoundsOunces, L"12", true, 12 * kOunce},   // a bare number is ounces
};

}  // namespace

TEST(TorTextEntry, aTextIsValidOnlyWhenItReadsAsWhatItSays) {
  for (const EntryCase& c : kEntryCases) {
    const UnitSetup& s = c.setup;
    SCOPED_TRACE(testing::Message() << "units " << s.units << ":" << s.representation << " locale "
                                    << (s.locale != nullptr ? s.locale : "-") << " \""
                                    << testing::PrintToString(std::wstring(c.text)) << "\"");
    std::unique_ptr<unittest::ScopedUserLocale> locale;
    if (s.locale != nullptr) {
      locale = std::make_unique<unittest::ScopedUserLocale>(s.locale);
      if (!locale->available()) {
        continue;  // the locale is missing here; its runs cover it
      }
    }
    unittest::UnitPtr unit = unittest::makeUnit(s.units, s.representation);
    ASSERT_NE(unit, nullptr);
    if (s.factor != 0.0) {
      unit->setFactor(s.factor);
    }
    if (s.symbol != nullptr) {
      unit->setSymbol(s.symbol);
    }
    unit->setUnitKey(s.unitKey);
    unit->setUseRegionalSettings(s.locale != nullptr ? 1 : 0);
    const TorString text(c.text);
    EXPECT_EQ(unit->isValidInput(text) != 0, c.valid);
    if (c.valid) {
      const double read = unittest::readQuantity(*unit, s.units, text);
      EXPECT_NEAR(read, c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value)));
    }
  }
}
