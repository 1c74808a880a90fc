/*
 * Reads and checks angle texts for the angle units. Every reader goes through scanAngle, which
 * builds a TorTextScan::Angle setup from the regional flag, degreesPerNumber and whether
 * sexagesimal marks are allowed. getDegrees and scanInput both allow marks, so the check accepts
 * exactly the texts getDegrees reads; getDegreesFromDecimal does not allow them.
 */
#include "TorUnitDegreeBase.h"

#include <cmath>

TorUnitDegreeBase::TorUnitDegreeBase() = default;

TorUnitDegreeBase::TorUnitDegreeBase(const TorUnitDegreeBase& other) = default;

TorUnitDegreeBase::~TorUnitDegreeBase() = default;

double TorUnitDegreeBase::degreesPerRadian() {
  // acos(-1) is pi. The function-local static is computed once, on the first call.
  static const double kDegreesPerRadian = 180.0 / std::acos(-1.0);
  return kDegreesPerRadian;
}

// A bare number counts as degrees here; the function is virtual, so a derived unit can change
// this.
double TorUnitDegreeBase::degreesPerNumber() const { return 1.0; }

TorTextScan::Result TorUnitDegreeBase::scanAngle(const TorString& text, bool regional, bool marks) const {
  TorTextScan::Angle setup;
  setup.decimalForm = TorTextScan::userNumbers(regional, true);
  setup.degreesPerNumber = degreesPerNumber();
  setup.marks = marks;
  return TorTextScan::angle(TorTextScan::begin(text), TorTextScan::end(text), setup);
}

double TorUnitDegreeBase::getDegreesFromDecimal(const TorString& text) const {
  return scanAngle(text, useRegionalSettings != 0, false).value;
}

double TorUnitDegreeBase::getDegrees(const TorString& text) const {
  return scanAngle(text, useRegionalSettings != 0, true).value;
}

TorTextScan::Result TorUnitDegreeBase::scanInput(const TorString& text) const {
  return scanAngle(text, useRegionalSettings != 0, true);
}

// isValidInput asks only whether the scan completed; the value and the stop position are ignored.
int TorUnitDegreeBase::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }

int TorUnitDegreeBase::getPrecision() const { return decimalResolution(); }

void TorUnitDegreeBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitDegreeBase::incrementPrecision() { return incrementDecimalPrecision(); }
