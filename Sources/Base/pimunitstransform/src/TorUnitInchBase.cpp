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

}  // namespace

TorUnitInchBase::TorUnitInchBase() : TorUnitBase() { factor = kMillimetersPerInch; }

TorUnitInchBase::TorUnitInchBase(const TorUnitInchBase& other) = default;

TorUnitInchBase::~TorUnitInchBase() = default;

double TorUnitInchBase::millimetersPerInchPowered() const { return std::pow(kMillimetersPerInch, getPower()); }

double TorUnitInchBase::inchesPerFootPowered() const { return std::pow(kInchesPerFoot, getPower()); }

int TorUnitInchBase::awayFromZero(int count) {
  if (count < 0) {
    return count == INT_MIN ? count : count - 1;
  }
  return count == INT_MAX ? count : count + 1;
}

TorTextScan::Result TorUnitInchBase::scanFeetInch(const TorString& text, bool emptyIsZero) const {
  TorTextScan::FeetInch setup;
  setup.power = getPower();
  setup.bareNumberIsFeet = unitKey == 1;
  setup.emptyIsZero = emptyIsZero;
  TorTextScan::Result scan = TorTextScan::feetInch(TorTextScan::begin(text), TorTextScan::end(text), setup);
  scan.value *= millimetersPerInchPowered();
  return scan;
}

double TorUnitInchBase::getMillimeters(const TorString& text) const { return scanFeetInch(text, true).value; }

void TorUnitInchBase::splitFeetInches(int& feet, double& inches) const {
  const double perFoot = inchesPerFootPowered();
  const double scale = millimetersPerInchPowered();
  const double total = feet < 0 ? perFoot * feet - std::fabs(inches) : perFoot * feet + inches;
  const double millimeters = scale * total;
  const double tolerance = millimeters >= 0.0 ? kFootTolerance : -kFootTolerance;
  feet = truncateToInt32(millimeters / (perFoot * scale) + tolerance);
  if (feet == 0) {
    inches = millimeters / scale;
    return;
  }
  const double magnitude = std::fabs(millimeters) / scale;
  inches = magnitude - perFoot * std::fabs(static_cast<double>(feet));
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
