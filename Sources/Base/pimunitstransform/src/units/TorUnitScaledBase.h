#ifndef TORUNITSCALEDBASE_H
#define TORUNITSCALEDBASE_H

#include "TorTextScan.h"
#include "TorUnitBase.h"

// What the weight, force and moment bases share: a text is a number of display
// units, scaled by the factor (internal units per display unit) into the
// internal value; the precision is exchanged as the resolution 10^decimals.
// Each base answers its own quantity's getter with scaledNumber.
class TorUnitScaledBase : public TorUnitBase {
public:
  TorUnitScaledBase();
  TorUnitScaledBase(const TorUnitScaledBase& other);
  ~TorUnitScaledBase() override;

  int getPrecision() const override;
  void setPrecision(int resolution) override;
  int incrementPrecision() override;

  // 1 for a number alone whose scaled value is finite, else 0.
  //   " 12.5 ", "+5", "1e3" -> 1   "12abc", "-", "", "1e400" -> 0   de_DE, regional: "1.234,5" -> 1
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const { return scanScaledNumber(text); }

  int isFractional() const override { return 0; }

protected:
  // The number of the text times the factor, as scanScaledNumber reads it; a
  // text with more than a number reads as far as its number.
  //   factor 1000: "12.5" -> 12500   " 2abc" -> 2000   "abc" -> 0
  double scaledNumber(const TorString& text) const;

  // The number alone of a quantity text times the factor: a sign, "+" too, and
  // an exponent allowed; the user's separators and grouping when the regional
  // settings are on. A number whose scaled value is not finite is refused.
  //   factor 1000: " 12.5 " -> 12500   "12abc" -> refused, 12000   de_DE, regional: "127,80" -> 127800
  TorTextScan::Result scanScaledNumber(const TorString& text) const;
};

#endif
