/*
 * Shows a weight as the value divided by the factor, with the decimals of the precision, through
 * writeDecimal. getDisplayString fills a fresh buffer through writeDisplayString and returns
 * displayText of it.
 */
#include "TorUnitGram.h"

#include "TorTextBuffer.h"

// The kGram row of TOR_UNIT_CLASSES has the quantity kWeight, so this unit's texts are read
// through getGrams.
TorUnitGram::TorUnitGram() { unitKind = TorUnitKind::kGram; }

TorUnitGram::TorUnitGram(const TorUnitGram& other) = default;

TorUnitGram::~TorUnitGram() = default;

TorString TorUnitGram::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                        int hideZeroInches, wchar_t separator) const {
  TorTextBuffer out;
  writeDisplayString(out, value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, separator);
  return displayText(out);
}

void TorUnitGram::writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                     int /*hideZeroFeet*/, int /*hideZeroInches*/, wchar_t /*separator*/) const {
  // Only stripTrailingZeros is passed on; the other flags exist for the shared signature.
  writeDecimal(out, value / factor, stripTrailingZeros);
}

TorUnitTransform* TorUnitGram::clone() const { return new TorUnitGram(*this); }
