/*
 * Builds the moment base, whose kilonewton-metre reading is the scaled number of the text.
 */
#include "TorUnitMomentBase.h"

TorUnitMomentBase::TorUnitMomentBase() = default;

TorUnitMomentBase::TorUnitMomentBase(const TorUnitMomentBase& other) = default;

TorUnitMomentBase::~TorUnitMomentBase() = default;

double TorUnitMomentBase::getKiloNewtonMeter(const TorString& text) const { return scaledNumber(text); }
