#include "TorUnitDecimalBase.h"

TorUnitDecimalBase::TorUnitDecimalBase() = default;

TorUnitDecimalBase::TorUnitDecimalBase(const TorUnitDecimalBase& other) = default;

TorUnitDecimalBase::~TorUnitDecimalBase() = default;

double TorUnitDecimalBase::getMillimeters(const TorString& text) const {
  // Trimmed only when it may be a fraction: a text without "/" is a number.
  if (text.find(L"/") >= 0) {
    TorString trimmed(text);
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.find(L"/") > 0) {
      double numerator = 0.0;
      double denominator = 1.0;
      if (parseFraction(trimmed, numerator, denominator) != 0) {
        return numerator / denominator * factor;
      }
    }
  }
  if (getUseRegionalSettings() == 0) {
    return text.toDouble(false) * factor;  // nothing to convert back
  }
  TorString plain(text);
  setInternationalNumberFormatBack(plain);
  return plain.toDouble(false) * factor;
}
