/*
 * Shows a force as the value divided by the factor through writeDecimal, with trailing zeros
 * trimmed on request. getDisplayString writes into a fresh buffer through writeDisplayString and
 * returns displayText of it.
 */
#include "TorUnitKiloNewton.h"

#include "TorTextBuffer.h"

// The kKiloNewton row has the quantity kForce, so readingOf sends this unit's texts through
// getKiloNewton.
TorUnitKiloNewton::TorUnitKiloNewton() { unitKind = TorUnitKind::kKiloNewton; }

TorUnitKiloNewton::TorUnitKiloNewton(const TorUnitKiloNewton& other) = default;

TorUnitKiloNewton::~TorUnitKiloNewton() = default;

TorString TorUnitKiloNewton::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                              int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitKiloNewton::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                           int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                           wchar_t /*separator*/) const {
  // The leading-zero, feet, inch and separator flags are ignored here.
  writeDecimal(out, value / factor, stripTrailingZeros);
}

TorUnitTransform* TorUnitKiloNewton::clone() const { return new TorUnitKiloNewton(*this); }
