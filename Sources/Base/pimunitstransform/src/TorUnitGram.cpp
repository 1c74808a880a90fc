#include "TorUnitGram.h"

TorUnitGram::TorUnitGram() = default;

TorUnitGram::TorUnitGram(const TorUnitGram& other) = default;

TorUnitGram::~TorUnitGram() = default;

TorString TorUnitGram::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                        int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t /*separator*/) const {
  return decimalDisplay(value / factor, stripTrailingZeros);
}

TorUnitTransform* TorUnitGram::clone() const { return new TorUnitGram(*this); }
