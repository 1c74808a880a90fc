#include "TorUnitDegree.h"

TorUnitDegree::TorUnitDegree() = default;

TorUnitDegree::TorUnitDegree(const TorUnitDegree& other) = default;

TorUnitDegree::~TorUnitDegree() = default;

TorString TorUnitDegree::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                          int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                          wchar_t /*separator*/) const {
  return decimalDisplay(reducedByTurn(value, factor), stripTrailingZeros);
}

TorUnitTransform* TorUnitDegree::clone() const { return new TorUnitDegree(*this); }
