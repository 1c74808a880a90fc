/*
 * Passes the precision through the shared decimal-precision helpers. Reading and validating both
 * go through scanScaledNumber.
 */
#include "TorUnitMomentBase.h"

TorUnitMomentBase::TorUnitMomentBase() = default;

TorUnitMomentBase::TorUnitMomentBase(const TorUnitMomentBase& other) = default;

TorUnitMomentBase::~TorUnitMomentBase() = default;

int TorUnitMomentBase::getPrecision() const { return decimalResolution(); }

void TorUnitMomentBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitMomentBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitMomentBase::getKiloNewtonMeter(const TorString& text) const { return scanScaledNumber(text).value; }

// A text is valid only when the scan is complete; getKiloNewtonMeter instead takes whatever number
// the scan found.
int TorUnitMomentBase::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }
