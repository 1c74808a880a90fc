#ifndef TORUNITSCALEDBASE_H
#define TORUNITSCALEDBASE_H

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

  // 1 when the text starts with a number (after white space; what follows is
  // not examined) whose scaled value is finite, else 0.
  //   " 12.5 " -> 1   "1e3" -> 1   "12abc" -> 1   "-" -> 0   "" -> 0   "1e400" -> 0
  int isValidInput(const TorString& text) override;

  int isFractional() const override { return 0; }

protected:
  // The number at the start of the text times the factor; 0 when there is none.
  // The text is read as it stands: no regional form is converted back.
  double scaledNumber(const TorString& text) const;
};

#endif
