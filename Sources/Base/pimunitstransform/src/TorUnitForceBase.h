#ifndef TORUNITFORCEBASE_H
#define TORUNITFORCEBASE_H

#include "TorUnitBase.h"

// Base of the force and stress units: reads a number of display units and
// scales it by the factor into kilonewtons (forces) or newtons per square
// millimetre (stresses); both getters give the same number. The precision is
// exchanged as the resolution 10^decimals.
class TorUnitForceBase : public TorUnitBase {
public:
  TorUnitForceBase();
  TorUnitForceBase(const TorUnitForceBase& other);
  ~TorUnitForceBase() override;

  int getPrecision() const override;
  void setPrecision(int resolution) override;
  int incrementPrecision() override;

  // The number of the text times the factor, as scanScaledNumber reads it; a
  // text with more than a number reads as far as its number.
  //   factor 1000: "2.5" -> 2500   " -2abc" -> -2000   "abc" -> 0
  double getKiloNewton(const TorString& text) const override;
  double getNewtonPerSquareMm(const TorString& text) const override;

  // 1 for a number alone whose scaled value is finite, else 0.
  //   " 12.5 ", "+5", "1e3" -> 1   "12abc", "-", "", "1e400" -> 0   de_DE, regional: "1.234,5" -> 1
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops, why, and
  // whether it can still be completed.
  TorTextScan::Result scanInput(const TorString& text) const { return scanScaledNumber(text); };

  int isFractional() const override { return 0; }
};

#endif
