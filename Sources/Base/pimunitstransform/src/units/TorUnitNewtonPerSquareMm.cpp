/*
 * Shows a stress as a decimal number of display units: getDisplayString writes into a buffer
 * through writeDisplayString and turns the buffer into text with displayText. The number shown is
 * the internal value divided by the factor, with the precision's decimals.
 */
#include "TorUnitNewtonPerSquareMm.h"

#include "TorTextBuffer.h"

// Only the unit kind is set here; factor, precision and symbol come from the base constructors.
TorUnitNewtonPerSquareMm::TorUnitNewtonPerSquareMm() { unitKind = TorUnitKind::kNewtonPerSquareMm; }

TorUnitNewtonPerSquareMm::TorUnitNewtonPerSquareMm(const TorUnitNewtonPerSquareMm& other) = default;

TorUnitNewtonPerSquareMm::~TorUnitNewtonPerSquareMm() = default;

TorString TorUnitNewtonPerSquareMm::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                                     int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitNewtonPerSquareMm::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                                  int /*stripLeadingZero*/, int /*hideZeroFeet*/,
                                                  int /*hideZeroInches*/, wchar_t /*separator*/) const {
  // Division turns the internal value into display units, e.g. value 5 with factor 2 shows 2.5;
  // stripTrailingZeros is the only flag that reaches writeDecimal.
  writeDecimal(out, value / factor, stripTrailingZeros);
}

TorUnitTransform* TorUnitNewtonPerSquareMm::clone() const { return new TorUnitNewtonPerSquareMm(*this); }
