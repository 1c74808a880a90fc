/*
 * Writes a decimal angle. The value goes through reducedByTurn with `factor`, which keeps its sign
 * and leaves infinities unchanged. The result is written with the current decimals, and trailing
 * zeros are trimmed on request.
 */
#include "TorUnitDegree.h"

#include "TorTextBuffer.h"

TorUnitDegree::TorUnitDegree() = default;

TorUnitDegree::TorUnitDegree(const TorUnitDegree& other) = default;

TorUnitDegree::~TorUnitDegree() = default;

TorString TorUnitDegree::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                          int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                          wchar_t /*separator*/) const {
  TorTextBuffer out;
  writeDecimal(out, reducedByTurn(value, factor), stripTrailingZeros);
  return displayText(out);
}

TorUnitTransform* TorUnitDegree::clone() const { return new TorUnitDegree(*this); }
