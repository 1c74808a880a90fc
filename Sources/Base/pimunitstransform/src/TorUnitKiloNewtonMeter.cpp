#include "TorUnitKiloNewtonMeter.h"

TorUnitKiloNewtonMeter::TorUnitKiloNewtonMeter() = default;

TorUnitKiloNewtonMeter::TorUnitKiloNewtonMeter(const TorUnitKiloNewtonMeter& other) = default;

TorUnitKiloNewtonMeter::~TorUnitKiloNewtonMeter() = default;

TorString TorUnitKiloNewtonMeter::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                                   int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                   wchar_t /*separator*/) const {
  return decimalDisplay(value / factor, stripTrailingZeros);
}

TorUnitTransform* TorUnitKiloNewtonMeter::clone() const { return new TorUnitKiloNewtonMeter(*this); }
