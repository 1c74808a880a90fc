#include "TorUnitScaledBase.h"

#include <cmath>

#include "TorRuntime.h"

TorUnitScaledBase::TorUnitScaledBase() = default;

TorUnitScaledBase::TorUnitScaledBase(const TorUnitScaledBase& other) = default;

TorUnitScaledBase::~TorUnitScaledBase() = default;

int TorUnitScaledBase::getPrecision() const { return decimalResolution(); }

void TorUnitScaledBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitScaledBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitScaledBase::scaledNumber(const TorString& text) const { return text.toDouble(false) * factor; }

int TorUnitScaledBase::isValidInput(const TorString& text) {
  // The "%lf" read skips leading white space and stops after the number, so
  // trimming the text first would change nothing.
  double number = 0.0;
  return TorRuntime::scanDouble(text.getStringW(), number) == 1 && std::isfinite(scaledNumber(text)) ? 1 : 0;
}
