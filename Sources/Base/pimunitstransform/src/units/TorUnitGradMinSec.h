#ifndef TORUNITGRADMINSEC_H
#define TORUNITGRADMINSEC_H

#include "TorUnitDegreeBase.h"

// The degree-minute-second unit: shows angles reduced modulo 360 as whole
// degrees ("12°"), degrees and minutes ("12°30'") or degrees, minutes and
// seconds ("12°30'45.00\""), by a resolution in steps per degree, and checks
// sexagesimal texts. Reading is that of TorUnitDegreeBase.
class TorUnitGradMinSec : public TorUnitDegreeBase {
public:
  // Whole degrees until a precision is set.
  TorUnitGradMinSec();
  TorUnitGradMinSec(const TorUnitGradMinSec& other);
  ~TorUnitGradMinSec() override;

  // The resolution in steps per degree.
  int getPrecision() const override;
  // A positive resolution is stored; 0 or below gives whole degrees (resolution 1).
  void setPrecision(int resolution) override;
  // Whole degrees -> 60 (minutes) -> 3600 (seconds) -> ten times finer. A
  // resolution whose tenfold would pass the 32-bit range is kept. Returns 1.
  int incrementPrecision() override;

  // Whole degrees (resolution 0 or whole-degree state): the angle rounded,
  // without a sign when it rounds to 0. Resolution 60: degrees cut and minutes
  // rounded to whole ones. 3600: seconds rounded to whole ones. Any other:
  // seconds with 0 to 4 decimals, one more for each factor of 60 past 3600
  // (7200 -> 1, 432000 -> 2). The fields above the last are cut after adding
  // 1e-9 of their unit; a rounded field of 60 carries into the one above it.
  // A negative angle shows its sign on the degrees when a shown field is not
  // 0. Decimals always use "."; the text ends with a mark, so the flags
  // change nothing. An angle that is no finite number shows "nan", "inf" or "-inf".
  //   60: 12.5 -> "12°30'"   -0.5 -> "-0°30'"   12.99 -> "12°59'"   12.992 -> "13°0'"   -0.001 -> "0°0'"
  //   725.5 -> "5°30'"
  //   3600: 12.5125 -> "12°30'45\""   10.2 -> "10°12'0\""   3600000: 12.5125 -> "12°30'45.00\""
  //   whole degrees: 12.6 -> "13°"   -0.4 -> "0°"   359.7 -> "360°"
  TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                             int hideZeroInches, wchar_t separator) const override;
  // The text of getDisplayString, written into the empty `out`.
  void writeDisplayString(TorTextBuffer& out, double value, int stripTrailingZeros, int stripLeadingZero,
                          int hideZeroFeet, int hideZeroInches, wchar_t separator) const;

  // As TorUnitDegreeBase, with decimal numbers always in the plain form: the
  // display of this unit is never regional.
  double getDegrees(const TorString& text) const override;

  // 1 when getDegrees reads the whole text as a finite angle.
  //   "12°30'15.5\"", "12.5°", "30'15\"", "12d30'15\"", "12.5", "12°60'" -> 1
  //   "12'30°", "12°x'", "°30'", "abc", "12°30@15\"", "15^30'", "-7.56W" -> 0
  int isValidInput(const TorString& text) override;
  // The scan isValidInput answers from: where a refused text stops and why.
  TorTextScan::Result scanInput(const TorString& text) const;

  TorUnitTransform* clone() const override;

private:
  // Writes a finite angle in the minute or seconds forms.
  void writeSexagesimal(TorTextBuffer& out, double angle, int resolution) const;

  // Decimals of the seconds for a resolution other than 60 and 3600.
  static int secondsDecimals(int resolution);

  int divisionsPerDegree;
};

#endif
