/*
 * Both the force getter and the stress getter return scaledNumber of the text, so force and stress
 * units read a text alike.
 */
#include "TorUnitForceBase.h"

TorUnitForceBase::TorUnitForceBase() = default;

TorUnitForceBase::TorUnitForceBase(const TorUnitForceBase& other) = default;

TorUnitForceBase::~TorUnitForceBase() = default;

double TorUnitForceBase::getKiloNewton(const TorString& text) const { return scaledNumber(text); }

double TorUnitForceBase::getNewtonPerSquareMm(const TorString& text) const { return scaledNumber(text); }
