#ifndef TORUNITINCHBASE_H
#define TORUNITINCHBASE_H

#include "TorTextScan.h"
#include "TorUnitBase.h"

// Base of the imperial length units: reads feet-and-inch texts ("5' 6 1/2\"",
// "2.5'", "6 1/2") into millimetres raised to the power, and splits an inch
// value into whole feet and remaining inches for the displays. Converts with
// the constants 25.4 mm per inch and 12 inches per foot raised to the power;
// the `factor` field (25.4) plays no part.
class TorUnitInchBase : public TorUnitBase {
public:
  static constexpr double kMillimetersPerInch = 25.4;
  static constexpr double kInchesPerFoot = 12.0;

  // factor 25.4, the other fields as TorUnitBase.
  TorUnitInchBase();
  TorUnitInchBase(const TorUnitInchBase& other);
  ~TorUnitInchBase() override;

  // The text in millimetres raised to the power, as TorTextScan::feetInch
  // reads it: a bare number is inches, or feet when unitKey is 1; an area may
  // end with " ²"; numbers use "." whatever the regional settings. A text the
  // scan refuses reads as far as it got; the empty text reads 0.
  //   "12" -> 304.8 (unitKey 1: 3657.6)   "5 6" -> 1676.4   "-5'6\"" -> -1676.4
  //   "6-1/2\"" -> 165.1   power 2: "2.5'" -> 232257.6
  double getMillimeters(const TorString& text) const override;

  // Re-splits the pair in place into whole feet (the sign of the value) and
  // the rest: a magnitude below 12^p when feet is not 0, the signed value when
  // feet is 0. The rest is never negative beside feet: a value up to 1e-5 foot
  // short of a whole foot keeps its inches, and a whole foot that the
  // conversion rounded a few units in the last place low keeps a rest of 0.
  // Feet saturate at the 32-bit range, and the inches then hold the rest.
  //   (0, 66) -> (5, 6)   (-5, 6) -> (-5, 6)   (0, -6) -> (0, -6)   (0, 11.99999) -> (0, 11.99999)
  void splitFeetInches(int& feet, double& inches) const;
  // The same with the whole feet in a double, for any magnitude. From 2^52
  // inches on, where every double is whole, the rest is the exact remainder
  // and the feet the nearest double to the quotient: the pair then says the
  // value to the double's own resolution.
  //   (0, 25769803789) -> (2147483649, 1)   (0, 2^60) -> (96076792050570576, 4)
  void splitFeetInches(double& feet, double& inches) const;

protected:
  // The feet-and-inch scan of the text with its value in millimetres raised to the power.
  TorTextScan::Result scanFeetInch(const TorString& text, bool emptyIsZero) const;
  // 25.4^p: square millimetres per square inch for an area.
  double millimetersPerInchPowered() const;
  // 12^p: square inches per square foot for an area.
  double inchesPerFootPowered() const;
  // count + 1 (count - 1 for a negative count), held within the 32-bit range:
  // the carry of a rounded-up foot or inch.
  static int awayFromZero(int count);
  static double awayFromZero(double count) { return count < 0.0 ? count - 1.0 : count + 1.0; }
  // The area suffix that the displays append for power 2.
  static constexpr const wchar_t* kAreaSuffix = L" \u00B2";
};

#endif
