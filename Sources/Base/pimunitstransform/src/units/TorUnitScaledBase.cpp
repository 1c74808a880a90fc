/*
 * Reading and precision handling shared by the scaled quantity units. scanScaledNumber scans the
 * text as a number times the factor. scaledNumber and isValidInput both answer from that one scan,
 * so a reading and its check never disagree. The precision calls map to the decimal-resolution
 * helpers.
 */
#include "TorUnitScaledBase.h"

#include <cmath>

TorUnitScaledBase::TorUnitScaledBase() = default;

TorUnitScaledBase::TorUnitScaledBase(const TorUnitScaledBase& other) = default;

TorUnitScaledBase::~TorUnitScaledBase() = default;

int TorUnitScaledBase::getPrecision() const { return decimalResolution(); }

void TorUnitScaledBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitScaledBase::incrementPrecision() { return incrementDecimalPrecision(); }

TorTextScan::Result TorUnitScaledBase::scanScaledNumber(const TorString& text) const {
  // The scanned number is multiplied by the factor; the user's separators and grouping apply only
  // when the regional settings are on.
  TorTextScan::Result scan =
      TorTextScan::number(TorTextScan::begin(text), TorTextScan::end(text),
                          TorTextScan::userNumbers(useRegionalSettings != 0, true), {factor, 1.0});
  // A product that is not finite, as from "1e400", is refused here, so isValidInput answers 0 for
  // it.
  refuseUnlessFinite(scan, scan.value, TorTextScan::begin(text));
  return scan;
}

double TorUnitScaledBase::scaledNumber(const TorString& text) const { return scanScaledNumber(text).value; }

int TorUnitScaledBase::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }
