// Every text a display writes passes the unit's check and reads back within
// half a display step: every unit, precisions, hide flags, separators, powers
// 1 to 4, the regional settings off and on in each locale of the regional
// cases, negative values included.
//
// Exceptions, each with the tolerance it gets instead:
//   - the zero texts near zero: a decimal inch value under one foot whose
//     inches are at most 0.001 shows a zero text ("0.0'-0.0\"", "0\"", ...),
//     within 0.001 inch^p; a metric fraction within 0.001 display unit of zero
//     shows the decimals of the precision field, within half of their step;
//   - the pound-and-ounce whole-pound window: a rest within 0.51 of a step of
//     16 ounces is carried, so "6 lb" may be 0.51 of a step off;
//   - the pound-and-ounce decimal form without a symbol: a bare number, which
//     the unit reads as ounces; it is not read back.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TorUnitEntry.h"
#include "UnitTestSupport.h"

namespace {

using Unit = TorUnitTransform;

constexpr double kMillimetersPerInch = 25.4;
constexpr double kGramsPerOunce = 28.34952;

enum class Family { kDecimal, kFractionDecimal, kInch, kFractionInch, kDegree, kGon, kRadian, kDms, kQuantity, kPounds };

struct Config {
  Family family;
  std::int32_t units;
  std::int32_t representation;
  int precision;
  double factor;            // 0: the unit's own
  const wchar_t* symbol;    // nullptr: none
};

int decimalsOf(int resolution) {
  int decimals = 0;
  for (; resolution >= 10; resolution /= 10) {
    ++decimals;
  }
  return decimals;
}

// The smallest 10^k, k from 1 to 6, not below ten times the denominator: the
// fraction rounding first cuts to this many steps.
double fractionCut(int denominator) {
  double scale = 10.0;
  for (int k = 1; k < 6 && scale < 10.0 * denominator; ++k) {
    scale *= 10.0;
  }
  return scale;
}

std::vector<Config> configs() {
  std::vector<Config> all;
  const std::int32_t metricQuantities[][2] = {{Unit::eUnitsLengthMetric, Unit::eReprLengthMetric},
                                              {Unit::eUnitsAreaMetric, Unit::eReprAreaMetric},
                                              {Unit::eUnitsVolumeMetric, Unit::eReprVolumeMetric},
                                              {Unit::eUnitsFourthPowerMetric, Unit::eReprFourthPowerMetric}};
  for (const auto& q : metricQuantities) {
    for (int resolution : {1, 100, 1000}) {
      for (double factor : {1.0, 1000.0, 645.16}) {
        all.push_back({Family::kDecimal, q[0], q[1], resolution, factor, nullptr});
      }
    }
  }
  for (int denominator : {1, 4, 64}) {
    for (double factor : {1.0, 1000.0}) {
      all.push_back({Family::kFractionDecimal, Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction,
                     denominator, factor, nullptr});
    }
  }
  const std::int32_t imperialQuantities[][3] = {
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, Unit::eReprLengthFractionalInch},
      {Unit::eUnitsAreaImperial, Unit::eReprAreaDecimalInch, Unit::eReprAreaFractionalInch},
      {Unit::eUnitsVolumeImperial, Unit::eReprVolumeDecimalInch, Unit::eReprVolumeFractionalInch},
      {Unit::eUnitsFourthPowerImperial, Unit::eReprFourthPowerDecimalInch, Unit::eReprFourthPowerFractionalInch}};
  for (const auto& q : imperialQuantities) {
    for (int resolution : {10, 100, 10000}) {
      all.push_back({Family::kInch, q[0], q[1], resolution, 0.0, nullptr});
    }
    for (int denominator : {1, 4, 64}) {
      all.push_back({Family::kFractionInch, q[0], q[2], denominator, 0.0, nullptr});
    }
  }
  for (int resolution : {1, 100, 10000}) {
    all.push_back({Family::kDegree, Unit::eUnitsAngle, Unit::eReprAngleDegree, resolution, 360.0, nullptr});
    all.push_back({Family::kGon, Unit::eUnitsAngle, Unit::eReprAngleGon, resolution, 400.0, nullptr});
    all.push_back({Family::kRadian, Unit::eUnitsAngle, Unit::eReprAngleRadian, resolution,
                   2.0 * std::acos(-1.0), nullptr});
  }
  for (int resolution : {0, 60, 3600, 36000, 3600000}) {
    all.push_back({Family::kDms, Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond, resolution, 0.0, nullptr});
  }
  for (std::int32_t units : {Unit::eUnitsWeightMetric, Unit::eUnitsForce, Unit::eUnitsMoment, Unit::eUnitsStress}) {
    for (int resolution : {1, 100, 1000}) {
      for (double factor : {1.0, 1000.0}) {
        all.push_back({Family::kQuantity, units, 0, resolution, factor, nullptr});
      }
    }
  }
  for (int resolution : {1, 100, 1000}) {
    all.push_back({Family::kPounds, Unit::eUnitsWeightImperial, 0, resolution, 0.0, nullptr});
    all.push_back({Family::kPounds, Unit::eUnitsWeightImperial, 0, resolution, 1000000.0, L"t"});
    all.push_back({Family::kPounds, Unit::eUnitsWeightImperial, 0, resolution, 1000000.0, nullptr});
  }
  return all;
}

// Values in display-sized steps: a sweep and the edges of the fields.
std::vector<double> valuesFor(const Config& config, int power) {
  const double scale = (config.family == Family::kInch || config.family == Family::kFractionInch)
                           ? std::pow(kMillimetersPerInch, power - 1)
                           : 1.0;
  std::vector<double> values = {0.0, 0.0004, 0.3, 1.0, 12.7, 25.4, 152.4, 304.7, 304.8, 1689.1, 1234.5678,
                                2358.7, 12345.678, 98765.4321, 453.5, 359.99, 12.5125, 725.5, 12.9999, 10.2};
  for (int k = 1; k <= 60; ++k) {
    values.push_back(k * 97.3205080757);
    values.push_back(k * 0.731);
  }
  std::vector<double> all;
  for (double v : values) {
    all.push_back(v * scale);
    all.push_back(-v * scale);
  }
  return all;
}

// The tolerance of a shown text in internal units; negative when the text is
// not to be read back.
double tolerance(const Config& c, int power, double value, const std::wstring& shown) {
  const double slack = 1e-9 * std::fmax(1.0, std::fabs(value));
  switch (c.family) {
    case Family::kDecimal:
    case Family::kQuantity:
      return 0.5 * std::pow(10.0, -decimalsOf(c.precision)) * c.factor + slack;
    case Family::kFractionDecimal: {
      double t = (0.5 + 1.0 / fractionCut(c.precision)) / c.precision;
      if (std::fabs(value / c.factor) <= 0.001) {
        t = std::fmax(t, 0.005);  // the two decimals of the precision field
      }
      return t * c.factor + slack;
    }
    case Family::kInch: {
      const double powered = std::pow(kMillimetersPerInch, power);
      const double step = std::pow(10.0, -decimalsOf(c.precision)) * powered;
      std::wstring body = shown;
      if (power == 2 && body.size() > 2) {
        body.resize(body.size() - 2);
      }
      if (body == L"0.0'-0.0\"" || body == L"0.0' 0.0\"" || body == L"0'" || body == L"0.0'" || body == L"0\"") {
        return std::fmax(0.5 * step, 0.001 * powered) + slack;
      }
      return 0.5 * step + slack;
    }
    case Family::kFractionInch:
      return (0.5 + 1.0 / fractionCut(c.precision)) / c.precision * std::pow(kMillimetersPerInch, power) + slack;
    case Family::kDegree:
    case Family::kGon:
    case Family::kRadian:
      return 0.5 * std::pow(10.0, -decimalsOf(c.precision)) * 360.0 / c.factor + 1e-9;
    case Family::kDms: {
      if (c.precision == 0) {
        return 0.5 + 1e-9;
      }
      if (c.precision == 60) {
        return 0.5 / 60.0 + 1e-9;
      }
      int count = 0;
      for (int q = c.precision; q > 1; q /= 60) {
        ++count;
      }
      const int decimals = c.precision == 3600 ? 0 : (count > 2 ? count - 2 : 0);
      return 0.5 * std::pow(10.0, -decimals) / 3600.0 + 1e-9;
    }
    case Family::kPounds: {
      const int decimals = decimalsOf(c.precision);
      if (c.factor > 90000.0) {
        return c.symbol == nullptr ? -1.0 : 0.5 * std::pow(10.0, -decimals) * c.factor + slack;
      }
      return (0.5 * std::pow(10.0, -decimals) + std::pow(10.0, -(decimals + 2))) * kGramsPerOunce + slack;
    }
  }
  return -1.0;
}

bool isAngle(Family family) {
  return family == Family::kDegree || family == Family::kGon || family == Family::kRadian || family == Family::kDms;
}

// How far apart two angles are on the circle.
double apartOnCircle(double a, double b) {
  double apart = std::fmod(std::fabs(a - b), 360.0);
  return std::fmin(apart, 360.0 - apart);
}

void checkAll(const char* locale) {
  for (int regional : {0, 1}) {
    for (const Config& c : configs()) {
      unittest::UnitPtr unit = unittest::makeUnit(c.units, c.representation);
      ASSERT_NE(unit, nullptr);
      unit->setPrecision(c.precision);
      if (c.factor != 0.0) {
        unit->setFactor(c.factor);
      }
      if (c.symbol != nullptr) {
        unit->setSymbol(c.symbol);
      }
      unit->setUseRegionalSettings(regional);
      const int power = unit->getPower();
      const bool imperial = c.family == Family::kInch || c.family == Family::kFractionInch;
      const int flagCount = imperial ? 16 : 2;
      for (double value : valuesFor(c, power)) {
        for (int flags = 0; flags < flagCount; ++flags) {
          const int strip = flags & 1;
          const int hideFeet = (flags >> 1) & 1;
          const int hideInches = (flags >> 2) & 1;
          const wchar_t separator = ((flags >> 3) & 1) != 0 ? L'-' : L' ';
          const TorString shown = unit->getDisplayString(value, strip, 0, hideFeet, hideInches, separator);
          const double allowed = tolerance(c, power, value, shown.str());
          if (allowed < 0.0) {
            continue;
          }
          const int valid = unit->isValidInput(shown);
          const double read = unittest::readQuantity(*unit, c.units, shown);
          // Every display text is also a complete entry with the same value.
          const TorUnitEntry entry(*unit, shown);
          if (valid != 0 && (entry.getState() != TorUnitInput::eInputComplete || !(entry.getValue() == read))) {
            ADD_FAILURE() << (locale != nullptr ? locale : "no locale") << ", regional " << regional << ", units "
                          << c.units << ":" << c.representation << ": \"" << testing::PrintToString(shown.str())
                          << "\" is no complete entry reading " << read;
            return;
          }
          const double expected = c.family == Family::kDms ? std::fmod(value, 360.0) : value;
          const double off = isAngle(c.family) ? apartOnCircle(read, expected) : std::fabs(read - expected);
          if (valid == 0 || !(off <= allowed)) {
            ADD_FAILURE() << (locale != nullptr ? locale : "no locale") << ", regional " << regional << ", units "
                          << c.units << ":" << c.representation << ", precision " << c.precision << ", factor "
                          << c.factor << ", flags " << flags << ": " << value << " shows \""
                          << testing::PrintToString(shown.str()) << "\", "
                          << (valid == 0 ? "refused" : "read ") << read << " (allowed " << allowed << ")";
            return;  // one report per locale is enough to find the fault
          }
        }
      }
    }
  }
}

}  // namespace

TEST(TorDisplayRoundTrip, everyDisplayedTextPassesTheCheckAndReadsBack) {
  checkAll(nullptr);
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"}) {
    unittest::ScopedUserLocale scoped(locale);
    if (scoped.available()) {
      checkAll(locale);
    }
  }
}
