#include "TorUnitGon.h"

#include <cmath>

#include "TorTextBuffer.h"

TorUnitGon::TorUnitGon() = default;

TorUnitGon::TorUnitGon(const TorUnitGon& other) = default;

TorUnitGon::~TorUnitGon() = default;

TorString TorUnitGon::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                       int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t /*separator*/) const {
  TorTextBuffer out;
  writeDecimal(out, std::fmod((factor * value) / 360.0, factor), stripTrailingZeros);
  return displayText(out);
}

double TorUnitGon::getDegrees(const TorString& text) const { return text.toDouble(false) * (360.0 / factor); }

TorUnitTransform* TorUnitGon::clone() const { return new TorUnitGon(*this); }
