#ifndef TORUNITWEIGHTBASE_H
#define TORUNITWEIGHTBASE_H

#include "TorUnitBase.h"

// Base of the weight units: reads a number of display units and scales it by
// the factor (grams per display unit) into grams. The precision is exchanged
// as the resolution 10^decimals.
class TorUnitWeightBase : public TorUnitBase {
public:
  TorUnitWeightBase();
  TorUnitWeightBase(const TorUnitWeightBase& other);
  ~TorUnitWeightBase() override;

  int getPrecision() const override;
  void setPrecision(int resolution) override;
  int incrementPrecision() override;

  // The number of the text times the factor, as scanScaledNumber reads it; a
  // text with more than a number reads as far as its number.
  //   factor 1000: "12.5" -> 12500   " 2abc" -> 2000   "abc" -> 0
  double getGrams(const TorString& text) const override;

  // 1 for a number alone whose scaled value is finite, else 0.
  //   " 12.5 ", "+5", "1e3" -> 1   "12abc", "-", "", "1e400" -> 0   de_DE, regional: "1.234,5" -> 1
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops, why, and
  // whether it can still be completed.
  TorTextScan::Result scanInput(const TorString& text) const { return scanScaledNumber(text); };

  int isFractional() const override { return 0; }
};

#endif
