#include "TorUnitForceBase.h"

#include <cmath>

#include "TorRuntime.h"

TorUnitForceBase::TorUnitForceBase() = default;

TorUnitForceBase::TorUnitForceBase(const TorUnitForceBase& other) = default;

TorUnitForceBase::~TorUnitForceBase() = default;

int TorUnitForceBase::getPrecision() const { return decimalResolution(); }

void TorUnitForceBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitForceBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitForceBase::getKiloNewton(const TorString& text) const { return text.toDouble(false) * factor; }

double TorUnitForceBase::getNewtonPerSquareMm(const TorString& text) const { return text.toDouble(false) * factor; }

int TorUnitForceBase::isValidInput(const TorString& text) {
  // The "%lf" read skips leading white space and stops after the number, so
  // trimming the text first would change nothing.
  double number = 0.0;
  return TorRuntime::scanDouble(text.getStringW(), number) == 1 && std::isfinite(getKiloNewton(text)) ? 1 : 0;
}
