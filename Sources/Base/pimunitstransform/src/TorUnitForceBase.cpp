/*
 * Implements the force and stress base. The precision goes through the shared decimal helpers, and
 * both getters return the value of scanScaledNumber. isValidInput answers 1 only when that scan is
 * complete.
 */
#include "TorUnitForceBase.h"

TorUnitForceBase::TorUnitForceBase() = default;

TorUnitForceBase::TorUnitForceBase(const TorUnitForceBase& other) = default;

TorUnitForceBase::~TorUnitForceBase() = default;

int TorUnitForceBase::getPrecision() const { return decimalResolution(); }

void TorUnitForceBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitForceBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitForceBase::getKiloNewton(const TorString& text) const { return scanScaledNumber(text).value; }

double TorUnitForceBase::getNewtonPerSquareMm(const TorString& text) const { return scanScaledNumber(text).value; }

int TorUnitForceBase::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }
