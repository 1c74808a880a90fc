/*
 * Shows a stored stress value as a plain decimal: the value is divided by the factor, written with
 * writeDecimal and returned as display text.
 */
#include "TorUnitNewtonPerSquareMm.h"

#include "TorTextBuffer.h"

TorUnitNewtonPerSquareMm::TorUnitNewtonPerSquareMm() = default;

TorUnitNewtonPerSquareMm::TorUnitNewtonPerSquareMm(const TorUnitNewtonPerSquareMm& other) = default;

TorUnitNewtonPerSquareMm::~TorUnitNewtonPerSquareMm() = default;

// Only the trailing-zeros flag affects the text; the leading-zero, feet, inches and separator
// arguments are ignored.
TorString TorUnitNewtonPerSquareMm::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                                     int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                     wchar_t /*separator*/) const {
  TorTextBuffer out;
  writeDecimal(out, value / factor, stripTrailingZeros);
  return displayText(out);
}

TorUnitTransform* TorUnitNewtonPerSquareMm::clone() const { return new TorUnitNewtonPerSquareMm(*this); }
