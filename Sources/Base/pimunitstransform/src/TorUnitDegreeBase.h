#ifndef TORUNITDEGREEBASE_H
#define TORUNITDEGREEBASE_H

#include <cmath>

#include "TorUnitBase.h"

// Base of the angle units: reads an angle text into degrees, either
// sexagesimal ("12°30'36\"", "12d30'", "30'") or decimal with an optional unit
// letter ("45", "1.5r" radians, "50g" gon), checks decimal angle texts, and
// keeps the decimal precision of the decimal angle units.
class TorUnitDegreeBase : public TorUnitBase {
public:
  TorUnitDegreeBase();
  TorUnitDegreeBase(const TorUnitDegreeBase& other);
  ~TorUnitDegreeBase() override;

  // The first virtual operation after the inherited ones (slot 20): a text
  // without sexagesimal marks into degrees, reduced modulo 360 with the sign of
  // the number. An "r" after the first character reads radians, else a "g"
  // there reads gon (400 to the turn); a text without a number reads 0.
  //   "370" -> 10   "-370" -> -10   "1r" -> 57.29577951308232   "50g" -> 45   "12gr" -> 327.5493541569879
  virtual double getDegreesFromDecimal(const TorString& text) const;

  // A text with "'", "\"", "d" or "°" is read as degrees, minutes and seconds,
  // with the sign of a leading "-" applied to the whole angle and no reduction
  // modulo 360; any other text goes to getDegreesFromDecimal.
  //   "12°30'36\"" -> 12.51   "-10°30'" -> -10.5   "12°30" -> 12.5   "400°" -> 400   "°30'" -> 0
  double getDegrees(const TorString& text) const override;

  // Degrees, minutes and seconds of a sexagesimal text, each negated when the
  // text starts with "-". "°" is the degree mark, "d" too when there is no "°";
  // a number after the degree mark without a minute mark is minutes. When the
  // minute mark stands before the degree mark only the degrees are read.
  // Returns 0 (and three zeros) when the text starts with the degree mark, else 1.
  //   "12°15\"" -> 12, 0, 15   "-12'30°" -> -12, 0, 0   "30'15\"" -> 0, 30, 15
  int parseDegreesMinutesSeconds(const TorString& text, double& degrees, double& minutes, double& seconds) const;

  // 1 when the trimmed text starts with a number and reads as a finite angle;
  // what follows the number is not looked at.
  //   "12°30'" -> 1   "7 apples" -> 1   "" -> 0   "-" -> 0   "°30" -> 0
  int isValidInput(const TorString& text) override;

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

  // The angle reduced by a turn of `turn` display units, with the sign of the
  // angle. An infinite angle has no place on the circle and stays as it is, so
  // that its display says which infinity it is.
  static double reducedByTurn(double angle, double turn) {
    return std::isinf(angle) ? angle : std::fmod(angle, turn);
  }
};

#endif
