#ifndef TORUNITMOMENTBASE_H
#define TORUNITMOMENTBASE_H

#include "TorUnitScaledBase.h"

// Base of the moment units: a number of display units scaled by the factor
// (kilonewton-metres per display unit) into kilonewton-metres.
class TorUnitMomentBase : public TorUnitScaledBase {
public:
  TorUnitMomentBase();
  TorUnitMomentBase(const TorUnitMomentBase& other);
  ~TorUnitMomentBase() override;

  //   factor 0.001: "2500" -> 2.5   " -2500abc" -> -2.5   "abc" -> 0
  double getKiloNewtonMeter(const TorString& text) const override;
};

#endif
