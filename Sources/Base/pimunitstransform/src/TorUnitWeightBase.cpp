#include "TorUnitWeightBase.h"

#include <cmath>

#include "TorRuntime.h"

TorUnitWeightBase::TorUnitWeightBase() = default;

TorUnitWeightBase::TorUnitWeightBase(const TorUnitWeightBase& other) = default;

TorUnitWeightBase::~TorUnitWeightBase() = default;

int TorUnitWeightBase::getPrecision() const { return decimalResolution(); }

void TorUnitWeightBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitWeightBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitWeightBase::getGrams(const TorString& text) const { return text.toDouble(false) * factor; }

int TorUnitWeightBase::isValidInput(const TorString& text) {
  // The "%lf" read skips leading white space and stops after the number, so
  // trimming the text first would change nothing.
  double number = 0.0;
  return TorRuntime::scanDouble(text.getStringW(), number) == 1 && std::isfinite(getGrams(text)) ? 1 : 0;
}
