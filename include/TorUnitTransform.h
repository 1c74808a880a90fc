#ifndef TORUNITTRANSFORM_H
#define TORUNITTRANSFORM_H

#include <cstdint>

#include "PimUnitsTransformExport.h"
#include "TorString.h"

// One display unit: reads the texts a user types into internal values and shows
// internal values as texts. Internal values are millimetres (raised to the power
// for areas, volumes and fourth powers), degrees, grams, kilonewtons,
// kilonewton-metres and newtons per square millimetre.
//
// Objects come from TorUnitsTransformArray and go back to it: the destructor of
// this class is not virtual, so a unit must be released with removeUnit or
// changeUnit, never with delete. The order of the virtual operations below is
// part of the binary interface.
class PIMUNITSTRANSFORM_EXPORT TorUnitTransform {
public:
  // The kind of quantity asked of the factory. Any 32-bit value may be passed;
  // values not listed here are served as a metric length.
  enum eSystemUnits : std::int32_t {
    eUnitsLengthMetric = 5,
    eUnitsLengthImperial = 20,
    eUnitsWeightMetric = 1009,
    eUnitsWeightImperial = 1010,
    eUnitsAngle = 2000,
    eUnitsAreaMetric = 3005,
    eUnitsAreaImperial = 3020,
    eUnitsForce = 3101,
    eUnitsForceAlternate = 3102,
    eUnitsMoment = 3201,
    eUnitsMomentAlternate = 3202,
    eUnitsStress = 3300,
    eUnitsStressAlternate = 3301,
    eUnitsVolumeMetric = 5003,
    eUnitsVolumeImperial = 5004,
    eUnitsFourthPowerMetric = 5103,
    eUnitsFourthPowerImperial = 5104,
    eUnitsPlainDecimal = 7001,
    eUnitsPlainDecimalAlternate = 7002,
    eUnitsPlainDecimalThird = 7003,
    eUnitsVolumeMetricAlternate = 8005,
    eUnitsVolumeImperialAlternate = 8016,
  };

  // The representation preferred for the quantity. In the length, area, volume
  // and fourth-power groups the last digit names the class: 1 fractional inch,
  // 2 decimal inch, 3 metric decimal, 4 metric with fractions, 5 metric decimal
  // within an imperial quantity.
  enum eSystemRepresentation : std::int32_t {
    eReprLengthFractionalInch = 1,
    eReprLengthDecimalInch = 2,
    eReprLengthMetric = 3,
    eReprLengthMetricFraction = 4,
    eReprLengthMetricInImperial = 5,
    eReprAngleRadian = 2005,
    eReprAngleDegree = 2006,
    eReprAngleGon = 2007,
    eReprAngleDegreeMinuteSecond = 2008,
    eReprAreaFractionalInch = 3001,
    eReprAreaDecimalInch = 3002,
    eReprAreaMetric = 3003,
    eReprAreaMetricFraction = 3004,
    eReprAreaMetricInImperial = 3005,
    eReprVolumeFractionalInch = 4001,
    eReprVolumeDecimalInch = 4002,
    eReprVolumeMetric = 4003,
    eReprVolumeMetricFraction = 4004,
    eReprVolumeMetricInImperial = 4005,
    eReprFourthPowerFractionalInch = 5001,
    eReprFourthPowerDecimalInch = 5002,
    eReprFourthPowerMetric = 5003,
    eReprFourthPowerMetricFraction = 5004,
    eReprFourthPowerMetricInImperial = 5005,
    eReprLengthMetricFractionInImperial = 5006,
    eReprPlainDecimal = 7001,
  };

  // How the host draws a fraction written as markup; passed through unread.
  enum eFractionRepresentation : std::int32_t {
    eFractionSlanted = 0,
    eFractionStacked = 1,
    eFractionInline = 2,
  };

  // Where the host puts the fraction line; passed through unread.
  enum eFractionLineArrangement : std::int32_t {
    eFractionLineCentered = 0,
    eFractionLineBottom = 1,
    eFractionLineTop = 2,
  };

  // useRegionalSettings 0, power 1, empty symbol, unitKey -1, precision 2, factor 1.0.
  TorUnitTransform();
  // Copies factor, precision, power, symbol, useRegionalSettings and unitKey.
  TorUnitTransform(const TorUnitTransform& other);
  const TorUnitTransform& operator=(const TorUnitTransform& other);
  ~TorUnitTransform();

  // 1 when both objects answer isMetric, isFractional and isAngle alike: the
  // family is compared, not the settings.
  int operator==(const TorUnitTransform& other) const;

  double getFactor() const;
  // Internal units per display unit. 0 raises the assertion "pFactor" and stores 1.0.
  void setFactor(double newFactor);
  const TorString& getSymbol() const;
  void setSymbol(const TorString& newSymbol);
  int getUnitKey() const;
  // The caller's key; 1 makes the inch units read a bare number as feet.
  void setUnitKey(const int& key);
  int getUseRegionalSettings() const;
  // Non-zero: number texts use the user's regional separators and grouping.
  void setUseRegionalSettings(int use);

  // Plain number text ("1234.50") -> the user's regional form ("1.234,50" in
  // de_DE), in place, with `precision` decimals. Unchanged when the regional
  // settings are off, the locale cannot be read, the text is not a plain
  // number, or its regional form would pass 256 characters.
  void setInternationalNumberFormat(TorString& text) const;
  // Regional text -> plain text, in place: the first character of the
  // thousands separator is removed everywhere, then the decimal separator
  // becomes ".". Unchanged when the regional settings are off.
  void setInternationalNumberFormatBack(TorString& text) const;

  // TorDouble::round(value, digits, step * factor).
  double round(double value, unsigned short digits, double step) const;

  // Slot 0: the display precision; the default is the number of decimals.
  virtual int getPrecision() const;
  // Slot 1: a negative precision raises the assertion "0" and stores 0.
  virtual void setPrecision(int newPrecision);
  // Slot 2: the text, converted back from the regional form, as a number; no factor.
  virtual double getMillimeters(const TorString& text) const;
  // Slot 3: the value as a text. The default writes `precision` decimals, drops
  // the sign of a zero, and strips trailing zeros (and a last separator) or
  // leading zeros on request; the other arguments serve the length units.
  //   precision 3: 1.5 -> "1.500", stripTrailingZeros -> "1.5";  0.5, both strips -> ".5"
  virtual TorString getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero, int hideZeroFeet,
                                     int hideZeroInches, wchar_t separator) const;
  // Slot 4: the display with a fraction markup; the default is getDisplayString.
  virtual TorString getDisplayStringArch(double value, int stripTrailingZeros,
                                         eFractionRepresentation fractionRepresentation,
                                         eFractionLineArrangement lineArrangement, double markupValue,
                                         bool appendInchMark, bool markupFlag, bool feetInchHyphen,
                                         bool displayInchValuesLowerThanPrecision, int stripLeadingZero,
                                         int hideZeroFeet, int hideZeroInches, wchar_t separator) const;
  // Slot 5: the display followed by one space and the symbol when there is one.
  virtual TorString getDisplayStringWithUnits(double value, int stripTrailingZeros) const;
  // Slot 6: non-zero when the text is acceptable to this unit. A text that would
  // read as an infinite number is never acceptable.
  virtual int isValidInput(const TorString& text) = 0;
  // Slot 7.
  virtual int getPower() const;
  // Slot 8: 2 for areas, 3 for volumes, 4 for fourth powers. 0 raises the
  // assertion "0" and stores 1.
  virtual void setPower(int newPower);
  // Slot 9.
  virtual int isAngle() const;
  // Slot 10: the number of the text reduced modulo the factor.
  virtual double getDegrees(const TorString& text) const;
  // Slot 11.
  virtual int isMetric() const = 0;
  // Slot 12.
  virtual int isFractional() const = 0;
  // Slot 13: a heap copy of the complete object, released with removeUnit.
  virtual TorUnitTransform* clone() const = 0;
  // Slot 14: the number of the text; no factor.
  virtual double getGrams(const TorString& text) const;
  // Slot 15: one step finer; the default raises the assertion "false" and returns 0.
  virtual int incrementPrecision();
  // Slots 16 to 18: the number of the text; no factor.
  virtual double getKiloNewton(const TorString& text) const;
  virtual double getKiloNewtonMeter(const TorString& text) const;
  virtual double getNewtonPerSquareMm(const TorString& text) const;

protected:
  int useRegionalSettings;
  int power;
  TorString symbol;
  int unitKey;
  int precision;
  double factor;
};

#endif
