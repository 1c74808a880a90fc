#ifndef TORUNITBASE_H
#define TORUNITBASE_H

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "TorTextScan.h"
#include "TorUnitKind.h"
#include "TorUnitTransform.h"

class TorTextBuffer;

// Base of every unit class: adds the whole-units flag `zeroPrecision`, the
// virtual destructor through which the factory destroys complete objects, and
// the routines the concrete units share (trailing zeros, the decimal
// precision, the decimal display). The fraction routines
// are TorFraction's.
class TorUnitBase : public TorUnitTransform {
public:
  TorUnitBase();
  TorUnitBase(const TorUnitBase& other);
  TorUnitBase& operator=(const TorUnitBase& other);
  virtual ~TorUnitBase();

  // The class of the list (TorUnitKind.h) this object is: the constructor of
  // each class of the list sets its row, and copies keep it; a class outside
  // the list (a test's probe) has none. Not a virtual operation: the slots
  // after the destructor are the families' own.
  std::optional<TorUnitKind> kind() const { return unitKind; }
  // The class of any unit: none for one not of this library (a host's own).
  static std::optional<TorUnitKind> kindOf(const TorUnitTransform& unit);

  // When `enabled` and the text holds a decimal separator, removes trailing "0"
  // characters and then trailing "." and ",". The separator looked for is the
  // user's when useRegionalSettings is non-zero (with "." and "," as fallback
  // when the locale cannot be read), else "." or ",".
  //   "12.500" -> "12.5"   "12.000" -> "12"   "1200" -> "1200"
  void trimTrailingZeros(TorString& text, int enabled) const;
  void trimTrailingZeros(TorTextBuffer& text, int enabled) const;

  // The trim of trimTrailingZeros with the separator looked for given: the
  // user's (null or empty: "." or ",").
  static void stripZeros(TorTextBuffer& text, const std::wstring* regionalSeparator);

  int getZeroPrecision() const { return zeroPrecision; }

  // A double truncated toward zero into the 32-bit range: saturated beyond it,
  // 0 for NaN.
  static std::int32_t truncateToInt32(double value);

  // What every display writes for a number that is not finite, in place of its
  // fields and marks: "nan" (whatever the sign of the NaN), "inf" or "-inf";
  // nullptr for a finite number, which the display writes as usual. `shown` is
  // the number the display would write, in its own unit.
  static const wchar_t* nonFiniteText(double shown) {
    if (std::isfinite(shown)) {
      return nullptr;
    }
    if (std::isnan(shown)) {
      return L"nan";
    }
    return shown < 0.0 ? L"-inf" : L"inf";
  }

  // A complete scan whose reading is no finite number becomes a refusal as too
  // large, at `first`: the check and the typing assistance refuse it alike.
  static void refuseUnlessFinite(TorTextScan::Result& scan, double reading, const wchar_t* first);

protected:
  // The display written in `out` as the text a display returns: one
  // allocation, with room for the blank and the symbol that
  // getDisplayStringWithUnits appends to it.
  TorString displayText(const TorTextBuffer& out) const;

  // The decimal precision: kept as a number of decimals, exchanged as the
  // resolution 10^decimals (1, 10, 100, ...).
  //   setDecimalPrecision(100) -> 2 decimals; (50) -> 1; (1), (0), (-5) -> 0 decimals, zeroPrecision 1
  int decimalResolution() const;
  void setDecimalPrecision(int resolution);
  // setPrecision(getPrecision() x 10) through the virtual slots; returns 1.
  int incrementDecimalPrecision();
  // The decimals a decimal display writes: 0 when zeroPrecision is set.
  int decimalsShown() const;

  // The decimal display shared by the metric units, written into an empty
  // `out`: `shown` with decimalsShown() decimals, the sign of a zero dropped,
  // the regional form when switched on, and trailing zeros stripped on request.
  void writeDecimal(TorTextBuffer& out, double shown, int stripTrailingZeros) const;
  // The plain number text that fills `out` in the regional form when switched
  // on, as setInternationalNumberFormat makes it, and then its trailing zeros
  // stripped on request, as trimTrailingZeros does: the locale is read once.
  void finishDecimal(TorTextBuffer& out, int stripTrailingZeros) const;

  int zeroPrecision;
  std::optional<TorUnitKind> unitKind;  // set by the constructors of the classes of the list
};

#endif
