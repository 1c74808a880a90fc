/*
 * Shows a moment value in display units by dividing it by factor and writing it as a decimal. Of
 * the flags, only stripTrailingZeros reaches the output; the rest are ignored.
 */
#include "TorUnitKiloNewtonMeter.h"

#include "TorTextBuffer.h"

TorUnitKiloNewtonMeter::TorUnitKiloNewtonMeter() = default;

TorUnitKiloNewtonMeter::TorUnitKiloNewtonMeter(const TorUnitKiloNewtonMeter& other) = default;

TorUnitKiloNewtonMeter::~TorUnitKiloNewtonMeter() = default;

TorString TorUnitKiloNewtonMeter::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                                   int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                   wchar_t /*separator*/) const {
  TorTextBuffer out;
  // With factor 0.001, a value of 2.5 is written as 2500.
  writeDecimal(out, value / factor, stripTrailingZeros);
  return displayText(out);
}

TorUnitTransform* TorUnitKiloNewtonMeter::clone() const { return new TorUnitKiloNewtonMeter(*this); }
