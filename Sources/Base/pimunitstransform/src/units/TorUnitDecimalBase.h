#ifndef TORUNITDECIMALBASE_H
#define TORUNITDECIMALBASE_H

#include "TorUnitBase.h"

// Base of the metric length units: reads a typed length, a number or a
// fraction ("3/4", "1 1/2", "1-1/2"), and scales it by the factor (millimetres
// per display unit) into millimetres.
class TorUnitDecimalBase : public TorUnitBase {
public:
  TorUnitDecimalBase();
  TorUnitDecimalBase(const TorUnitDecimalBase& other);
  ~TorUnitDecimalBase() override;

  // The text's number or fraction times the factor, as TorTextScan::metric
  // reads it with "." as the decimal separator (and exponents, which the
  // checks refuse); a text it refuses reads as far as it got.
  //   factor 1000: "1.5" -> 1500   "3/4" -> 750   " 1 1/2 " -> 1500   "-1-1/2" -> -1500
  double getMillimeters(const TorString& text) const override;
};

#endif
