#ifndef TORUNITWEIGHTBASE_H
#define TORUNITWEIGHTBASE_H

#include "TorUnitScaledBase.h"

// Base of the weight units: a number of display units scaled by the factor
// (grams per display unit) into grams.
class TorUnitWeightBase : public TorUnitScaledBase {
public:
  TorUnitWeightBase();
  TorUnitWeightBase(const TorUnitWeightBase& other);
  ~TorUnitWeightBase() override;

  //   factor 1000: "12.5" -> 12500   " 2abc" -> 2000   "abc" -> 0
  double getGrams(const TorString& text) const override;
};

#endif
