/*
 * Builds the weight base, whose reading in grams is the scaled number of the text.
 */
#include "TorUnitWeightBase.h"

TorUnitWeightBase::TorUnitWeightBase() = default;

TorUnitWeightBase::TorUnitWeightBase(const TorUnitWeightBase& other) = default;

TorUnitWeightBase::~TorUnitWeightBase() = default;

double TorUnitWeightBase::getGrams(const TorString& text) const { return scaledNumber(text); }
