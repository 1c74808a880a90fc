#ifndef TORUNITDECIMALBASE_H
#define TORUNITDECIMALBASE_H

#include "TorUnitBase.h"

// Base of the metric length units: reads a typed length, a plain number in the
// regional form or a fraction ("3/4", "1 1/2"), and scales it by the factor
// (millimetres per display unit) into millimetres.
class TorUnitDecimalBase : public TorUnitBase {
public:
  TorUnitDecimalBase();
  TorUnitDecimalBase(const TorUnitDecimalBase& other);
  ~TorUnitDecimalBase() override;

  // The text's number times the factor. A fraction ("3/4", "1 1/2", "-1-1/2")
  // is read as such; any other text is converted back from the regional form
  // first and read up to its first non-number character.
  //   factor 1000: "1.5" -> 1500   "3/4" -> 750   " 1 1/2 " -> 1500
  double getMillimeters(const TorString& text) const override;
};

#endif
