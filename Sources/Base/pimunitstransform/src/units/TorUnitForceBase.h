#ifndef TORUNITFORCEBASE_H
#define TORUNITFORCEBASE_H

#include "TorUnitScaledBase.h"

// Base of the force and stress units: a number of display units scaled by the
// factor into kilonewtons (forces) or newtons per square millimetre
// (stresses); both getters give the same number.
class TorUnitForceBase : public TorUnitScaledBase {
public:
  TorUnitForceBase();
  TorUnitForceBase(const TorUnitForceBase& other);
  ~TorUnitForceBase() override;

  //   factor 1000: "2.5" -> 2500   " -2abc" -> -2000   "abc" -> 0
  double getKiloNewton(const TorString& text) const override;
  double getNewtonPerSquareMm(const TorString& text) const override;
};

#endif
