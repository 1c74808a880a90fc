#include "TorUnitInchBase.h"

#include <climits>
#include <cmath>

#include "TorTextScan.h"

namespace {

// Whole feet are rounded up when the value lies this close (in feet) below them.
constexpr double kFootTolerance = 1e-5;
// A rest this small against the whole value (some fifty units in the last
// place) is the rounding of millimetres to inches, not a length.
constexpr double kRoundingNoise = 1e-14;
// From 2^52 inches on every double is a whole number of inches, and feet x 12^p
// no longer lands exactly beside it: the rest is taken by fmod, which is exact.
constexpr double kWholeInches = 4503599627370496.0;

// base^power; a length's power 1 gives the base itself, as pow does, without the call.
double powered(double base, int power) { return power == 1 ? base : std::pow(base, power); }

}  // namespace

TorUnitInchBase::TorUnitInchBase() : TorUnitBase() { factor = kMillimetersPerInch; }

TorUnitInchBase::TorUnitInchBase(const TorUnitInchBase& other) = default;

TorUnitInchBase::~TorUnitInchBase() = default;

double TorUnitInchBase::millimetersPerInchPowered() const { return powered(kMillimetersPerInch, power); }

double TorUnitInchBase::inchesPerFootPowered() const { return powered(kInchesPerFoot, power); }

int TorUnitInchBase::awayFromZero(int count) {
  if (count < 0) {
    return count == INT_MIN ? count : count - 1;
  }
  return count == INT_MAX ? count : count + 1;
}

TorTextScan::Result TorUnitInchBase::scanFeetInch(const TorString& text, bool emptyIsZero) const {
  TorTextScan::FeetInch setup;
  setup.power = power;
  setup.bareNumberIsFeet = unitKey == 1;
  setup.emptyIsZero = emptyIsZero;
  setup.millimetres = true;
  TorTextScan::Result scan = TorTextScan::feetInch(TorTextScan::begin(text), TorTextScan::end(text), setup);
  if (!scan.complete()) {
    scan.value *= millimetersPerInchPowered();  // the part read so far
  }
  return scan;
}

double TorUnitInchBase::getMillimeters(const TorString& text) const { return scanFeetInch(text, true).value; }

void TorUnitInchBase::splitFeetInches(int& feet, double& inches) const {
  const double perFoot = inchesPerFootPowered();
  const double total = feet < 0 ? perFoot * feet - std::fabs(inches) : perFoot * feet + inches;
  double wholeFeet = feet;
  splitFeetInches(wholeFeet, inches);
  if (std::fabs(wholeFeet) <= 2147483647.0) {
    feet = static_cast<int>(wholeFeet);
    return;
  }
  // Saturated (0 for NaN): the inches hold the rest of the value, so that feet
  // and inches still add up to it.
  feet = truncateToInt32(wholeFeet);
  inches = std::isnan(wholeFeet) ? total : std::fabs(total) - perFoot * std::fabs(static_cast<double>(feet));
}

void TorUnitInchBase::splitFeetInches(double& feet, double& inches) const {
  const double perFoot = inchesPerFootPowered();
  const double scale = millimetersPerInchPowered();
  const double total = feet < 0 ? perFoot * feet - std::fabs(inches) : perFoot * feet + inches;
  // In millimetres and back, as the value was given; a length near the top of
  // the double range whose millimetres pass it again stays in inches.
  const double scaled = scale * total;
  const bool keptInInches = std::isinf(scaled) && std::isfinite(total);
  const double millimeters = keptInInches ? total : scaled;
  const double unit = keptInInches ? 1.0 : scale;
  const double magnitude = std::fabs(millimeters) / unit;
  const bool whole = magnitude >= kWholeInches;
  const double tolerance = millimeters >= 0.0 ? kFootTolerance : -kFootTolerance;
  feet = whole ? std::copysign(std::trunc(magnitude / perFoot), millimeters)
               : std::trunc(millimeters / (perFoot * unit) + tolerance);
  if (feet == 0 || std::isnan(feet) || (std::isinf(feet) && std::isfinite(magnitude))) {
    // No feet, also where a power beyond the double range leaves no finite
    // quotient for a finite length.
    feet = 0.0;
    inches = millimeters / unit;
    return;
  }
  if (whole) {
    inches = std::fmod(magnitude, perFoot);
    return;
  }
  inches = magnitude - perFoot * std::fabs(feet);
  if (inches < 0.0 && -inches <= kRoundingNoise * magnitude) {
    inches = 0.0;  // a whole foot, rounded a few units in the last place below ("12\"" -> 11.999999999999998)
  } else if (inches < 0.0) {
    // The tolerance rounded up to a foot the value does not reach: give it
    // back, so that the rest is never negative ("1'--0.0001\"").
    inches += perFoot;
    if (feet > 0) {
      --feet;
    } else {
      ++feet;
      if (feet == 0) {
        inches = -inches;
      }
    }
  }
}
