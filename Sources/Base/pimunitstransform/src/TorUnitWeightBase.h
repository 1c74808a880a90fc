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

  // The number at the start of the text times the factor; 0 when there is none.
  // The text is read as it stands: no regional form is converted back.
  //   factor 1000: "12.5" -> 12500   " 2abc" -> 2000   "abc" -> 0
  double getGrams(const TorString& text) const override;

  // 1 when the text starts with a number (after white space; what follows is
  // not examined) whose weight is finite, else 0.
  //   " 12.5 " -> 1   "1e3" -> 1   "12abc" -> 1   "-" -> 0   "" -> 0   "1e400" -> 0
  int isValidInput(const TorString& text) override;

  int isFractional() const override { return 0; }
};

#endif
