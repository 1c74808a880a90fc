/*
 * Shows a moment as the value divided by the factor through writeDecimal, with trailing zeros
 * trimmed on request. getDisplayString writes into a fresh buffer through writeDisplayString and
 * returns displayText of that buffer.
 */
#include "TorUnitKiloNewtonMeter.h"

#include "TorTextBuffer.h"

// The kKiloNewtonMeter row has the quantity kMoment, so readingOf sends this unit's texts through
// getKiloNewtonMeter.
TorUnitKiloNewtonMeter::TorUnitKiloNewtonMeter() { unitKind = TorUnitKind::kKiloNewtonMeter; }

TorUnitKiloNewtonMeter::TorUnitKiloNewtonMeter(const TorUnitKiloNewtonMeter& other) = default;

TorUnitKiloNewtonMeter::~TorUnitKiloNewtonMeter() = default;

TorString TorUnitKiloNewtonMeter::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                                   int hideZeroFeet, int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitKiloNewtonMeter::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros,
                                                int /*stripLeadingZero*/, int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                wchar_t /*separator*/) const {
  writeDecimal(out, value / factor, stripTrailingZeros);
}

// The copy is made with new through the defaulted copy constructor, and the caller must delete it.
TorUnitTransform* TorUnitKiloNewtonMeter::clone() const { return new TorUnitKiloNewtonMeter(*this); }
