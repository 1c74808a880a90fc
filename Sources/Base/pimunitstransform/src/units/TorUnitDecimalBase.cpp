/*
 * Reads a metric length as a plain number or fraction with "." decimals through
 * TorTextScan::metric, scaled by the factor; only the scan's value is returned.
 */
#include "TorUnitDecimalBase.h"

#include "TorTextScan.h"

TorUnitDecimalBase::TorUnitDecimalBase() = default;

TorUnitDecimalBase::TorUnitDecimalBase(const TorUnitDecimalBase& other) = default;

TorUnitDecimalBase::~TorUnitDecimalBase() = default;

double TorUnitDecimalBase::getMillimeters(const TorString& text) const {
  return TorTextScan::metric(TorTextScan::begin(text), TorTextScan::end(text), TorTextScan::plainNumbers(true), true,
                             {factor, 1.0})
      .value;
}
