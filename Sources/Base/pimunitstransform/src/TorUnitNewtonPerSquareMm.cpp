#include "TorUnitNewtonPerSquareMm.h"

TorUnitNewtonPerSquareMm::TorUnitNewtonPerSquareMm() = default;

TorUnitNewtonPerSquareMm::TorUnitNewtonPerSquareMm(const TorUnitNewtonPerSquareMm& other) = default;

TorUnitNewtonPerSquareMm::~TorUnitNewtonPerSquareMm() = default;

TorString TorUnitNewtonPerSquareMm::getDisplayString(double value, int stripTrailingZeros, int /*stripLeadingZero*/,
                                                     int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                                     wchar_t /*separator*/) const {
  return decimalDisplay(value / factor, stripTrailingZeros);
}

TorUnitTransform* TorUnitNewtonPerSquareMm::clone() const { return new TorUnitNewtonPerSquareMm(*this); }
