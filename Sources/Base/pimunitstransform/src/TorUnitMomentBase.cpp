#include "TorUnitMomentBase.h"

#include <cmath>

#include "TorRuntime.h"

TorUnitMomentBase::TorUnitMomentBase() = default;

TorUnitMomentBase::TorUnitMomentBase(const TorUnitMomentBase& other) = default;

TorUnitMomentBase::~TorUnitMomentBase() = default;

int TorUnitMomentBase::getPrecision() const { return decimalResolution(); }

void TorUnitMomentBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitMomentBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitMomentBase::getKiloNewtonMeter(const TorString& text) const { return text.toDouble(false) * factor; }

int TorUnitMomentBase::isValidInput(const TorString& text) {
  // The "%lf" read skips leading white space and stops after the number, so
  // trimming the text first would change nothing.
  double number = 0.0;
  return TorRuntime::scanDouble(text.getStringW(), number) == 1 && std::isfinite(getKiloNewtonMeter(text)) ? 1 : 0;
}
