/*
 * Shows a value in display units by dividing it by factor and writing it as a decimal; of the
 * flags, only stripTrailingZeros is used.
 */
#include "TorUnitGram.h"

#include "TorTextBuffer.h"

TorUnitGram::TorUnitGram() = default;

TorUnitGram::TorUnitGram(const TorUnitGram& other) = default;

TorUnitGram::~TorUnitGram() = default;

TorString TorUnitGram::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                        int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t /*separator*/) const {
  TorTextBuffer out;
  // With factor 1000, a value of 2500 is written as 2.5.
  writeDecimal(out, value / factor, stripTrailingZeros);
  return displayText(out);
}

TorUnitTransform* TorUnitGram::clone() const { return new TorUnitGram(*this); }
