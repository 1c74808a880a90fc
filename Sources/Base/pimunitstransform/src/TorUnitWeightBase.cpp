/*
 * Reads weights as grams and keeps precision as a decimal resolution by handing each call to the
 * TorUnitBase helpers; getGrams and isValidInput both rest on one scanScaledNumber scan.
 */
#include "TorUnitWeightBase.h"

TorUnitWeightBase::TorUnitWeightBase() = default;

TorUnitWeightBase::TorUnitWeightBase(const TorUnitWeightBase& other) = default;

TorUnitWeightBase::~TorUnitWeightBase() = default;

int TorUnitWeightBase::getPrecision() const { return decimalResolution(); }

void TorUnitWeightBase::setPrecision(int resolution) { setDecimalPrecision(resolution); }

int TorUnitWeightBase::incrementPrecision() { return incrementDecimalPrecision(); }

double TorUnitWeightBase::getGrams(const TorString& text) const { return scanScaledNumber(text).value; }

int TorUnitWeightBase::isValidInput(const TorString& text) { return scanInput(text).complete() ? 1 : 0; }
