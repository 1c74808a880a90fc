#ifndef TORUNITDEGREEBASE_H
#define TORUNITDEGREEBASE_H

#include <cmath>

#include "TorTextScan.h"
#include "TorUnitBase.h"

// Base of the angle units: reads an angle text into degrees, either
// sexagesimal ("12°30'36\"", "12d30'", "30'") or decimal with an optional unit
// letter ("45", "1.5r" radians, "50g" gon), checks angle texts, and keeps the
// decimal precision of the decimal angle units.
class TorUnitDegreeBase : public TorUnitBase {
public:
  TorUnitDegreeBase();
  TorUnitDegreeBase(const TorUnitDegreeBase& other);
  ~TorUnitDegreeBase() override;

  // The first virtual operation after the inherited ones (slot 20): a text
  // without sexagesimal marks into degrees, as the decimal form of
  // TorTextScan::angle reads it: a number (regional when the settings are on)
  // in this unit's number of degrees, or with a letter "r" in radians or "g"
  // in gon, reduced modulo 360 with the sign of the number.
  //   "370" -> 10   "-370" -> -10   "1r" -> 57.29577951308232   "50g" -> 45
  virtual double getDegreesFromDecimal(const TorString& text) const;

  // TorTextScan::angle: a text with "°", "d", "deg", "'" or "\"" is degrees,
  // minutes and seconds, in this order, with one leading "-" for the whole
  // angle and no reduction modulo 360; any other text is read as
  // getDegreesFromDecimal reads it. A text the scan refuses reads as far as it got.
  //   "12°30'36\"" -> 12.51   "-10°30'" -> -10.5   "12°30" -> 12.5   "400°" -> 400   "12.5 deg" -> 12.5
  double getDegrees(const TorString& text) const override;

  // 1 when getDegrees reads the whole text as a finite angle.
  //   "12°30'", "1.5r", "12d30'", "12°60'" -> 1   "", "-", "°30", "7 apples", "12°30'15\"N", "12 32 99" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  // The decimal precision, exchanged as the resolution 10^decimals.
  //   setPrecision(100) -> 2 decimals   setPrecision(5) -> whole units, getPrecision() 1
  int getPrecision() const override;
  void setPrecision(int resolution) override;
  // One more decimal; returns 1.
  int incrementPrecision() override;

  int isAngle() const override { return 1; }
  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }

protected:
  // Degrees per gon, for the "g" letter of a decimal text: 400 gon to the turn.
  static constexpr double kDegreesPerGon = 0.9;

  static double degreesPerRadian();
  // Degrees per number of a decimal text without a unit letter.
  virtual double degreesPerNumber() const;
  // The angle scan of the text; `regional` reads decimal numbers in the user's form.
  TorTextScan::Result scanAngle(const TorString& text, bool regional, bool marks) const;

  // The angle reduced by a turn of `turn` display units, with the sign of the
  // angle. An infinite angle has no place on the circle and stays as it is, so
  // that its display says which infinity it is.
  static double reducedByTurn(double angle, double turn) { return std::isinf(angle) ? angle : std::fmod(angle, turn); }
};

#endif
