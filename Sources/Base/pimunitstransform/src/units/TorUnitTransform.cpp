/*
 * Base of every unit transform. It holds the factor, precision, power, symbol, unit key and
 * regional flag, copies and assigns them, and gives plain defaults for display and reading that
 * the unit classes override. getDisplayStringArch and getDisplayStringWithUnits both call the
 * virtual getDisplayString, so overriding it changes all three displays. The readings parse the
 * text as a plain number; only getMillimeters first undoes the regional format.
 */
#include "TorUnitTransform.h"

#include <cmath>

#include "TorAssertionSites.h"
#include "TorDouble.h"
#include "TorLocaleServices.h"
#include "TorRegionalFormat.h"
#include "TorNumberText.h"
#include "TorUnitText.h"

TorUnitTransform::TorUnitTransform()
    : useRegionalSettings(0), power(1), symbol(), unitKey(-1), precision(2), factor(1.0) {}

TorUnitTransform::TorUnitTransform(const TorUnitTransform& other)
    : useRegionalSettings(other.useRegionalSettings),
      power(other.power),
      symbol(other.symbol),
      unitKey(other.unitKey),
      precision(other.precision),
      factor(other.factor) {}

const TorUnitTransform& TorUnitTransform::operator=(const TorUnitTransform& other) {
  if (this != &other) {
    factor = other.factor;
    precision = other.precision;
    power = other.power;
    symbol = other.symbol;
    useRegionalSettings = other.useRegionalSettings;
    unitKey = other.unitKey;
  }
  return *this;
}

TorUnitTransform::~TorUnitTransform() = default;

// Only the three kind flags are compared, so two units with different factors, precisions or
// symbols compare equal when the flags match.
int TorUnitTransform::operator==(const TorUnitTransform& other) const {
  return isMetric() == other.isMetric() && isFractional() == other.isFractional() && isAngle() == other.isAngle()
             ? 1
             : 0;
}

double TorUnitTransform::getFactor() const { return factor; }

void TorUnitTransform::setFactor(double newFactor) {
  // A zero factor would make value / factor and fmod by the factor non-finite, so it is reported
  // and replaced by 1.
  if (newFactor == 0.0) {
    TorAssertionSites::report(TorAssertionSites::kZeroFactor);
    factor = 1.0;
    return;
  }
  factor = newFactor;
}

const TorString& TorUnitTransform::getSymbol() const { return symbol; }

void TorUnitTransform::setSymbol(const TorString& newSymbol) { symbol = newSymbol; }

int TorUnitTransform::getUnitKey() const { return unitKey; }

void TorUnitTransform::setUnitKey(const int& key) { unitKey = key; }

int TorUnitTransform::getUseRegionalSettings() const { return useRegionalSettings; }

void TorUnitTransform::setUseRegionalSettings(int use) { useRegionalSettings = use; }

void TorUnitTransform::setInternationalNumberFormat(TorString& text) const {
  if (useRegionalSettings == 0) {
    return;
  }
  // The text is rewritten in place into the user's format, with the precision passed along; with
  // the regional settings off it stays as it is.
  TorRegionalFormat::toRegional(text, precision, TorLocaleServices::user());
}

void TorUnitTransform::setInternationalNumberFormatBack(TorString& text) const {
  if (useRegionalSettings == 0) {
    return;
  }
  TorRegionalFormat::fromRegional(text, TorLocaleServices::user());
}

// The step is multiplied by the factor before rounding, e.g. step 0.5 with factor 1000 passes 500.
double TorUnitTransform::round(double value, unsigned short digits, double step) const {
  return TorDouble::round(value, digits, step * factor);
}

int TorUnitTransform::getPrecision() const { return precision; }

void TorUnitTransform::setPrecision(int newPrecision) {
  // A negative count of decimals is reported and replaced by 0.
  if (newPrecision < 0) {
    TorAssertionSites::report(TorAssertionSites::kNegativePrecision);
    precision = 0;
    return;
  }
  precision = newPrecision;
}

double TorUnitTransform::getMillimeters(const TorString& text) const {
  TorString copy(text);
  setInternationalNumberFormatBack(copy);
  return copy.toDouble(false);
}

TorString TorUnitTransform::getDisplayString(double value, int stripTrailingZeros, int stripLeadingZero,
                                             int /*hideZeroFeet*/, int /*hideZeroInches*/,
                                             wchar_t /*separator*/) const {
  TorString text;
  // e.g. precision 2 and -0.001 give "-0.00", which dropSignOfZero makes "0.00".
  text.format(L"%.*f", precision, value);
  TorUnitText::dropSignOfZero(text);
  // The separator is checked once, before any stripping, so a whole number such as "100" keeps its
  // zeros.
  const bool hasSeparator = TorUnitText::hasDecimalSeparator(text);
  if (stripTrailingZeros != 0 && hasSeparator) {
    text.TrimRight(L"0");
    // Trailing zeros go first, then a separator left bare: "12.00" becomes "12." and then "12",
    // while "12.50" becomes "12.5".
    text.TrimRight(L".,");
  }
  if (stripLeadingZero != 0 && hasSeparator) {
    // "0.50" becomes ".50", but "0" has no separator and stays; a leading "-" stops the trim.
    text.TrimLeft(L"0");
  }
  return text;
}

TorString TorUnitTransform::getDisplayStringArch(double value, int stripTrailingZeros,
                                                 eFractionRepresentation /*fractionRepresentation*/,
                                                 eFractionLineArrangement /*lineArrangement*/,
                                                 double /*markupValue*/, bool /*appendInchMark*/,
                                                 bool /*markupFlag*/, bool /*feetInchHyphen*/,
                                                 bool /*displayInchValuesLowerThanPrecision*/, int stripLeadingZero,
                                                 int hideZeroFeet, int hideZeroInches, wchar_t /*separator*/) const {
  // Plain units ignore the architectural options: the hideZero flags pass through and the
  // separator is always a blank.
  return getDisplayString(value, stripTrailingZeros, stripLeadingZero, hideZeroFeet, hideZeroInches, L' ');
}

TorString TorUnitTransform::getDisplayStringWithUnits(double value, int stripTrailingZeros) const {
  // Leading zeros are never stripped here, and hideZeroFeet and hideZeroInches are both passed as
  // 1.
  TorString text = getDisplayString(value, stripTrailingZeros, 0, 1, 1, L' ');
  if (symbol.length() > 0) {
    text += L' ';
    // As "%s" writes it: up to a U+0000 in it, into the room the displays
    // leave for it.
    for (const wchar_t* ch = symbol.getStringW(); *ch != L'\0'; ++ch) {
      text += *ch;
    }
  }
  return text;
}

int TorUnitTransform::getPower() const { return power; }

void TorUnitTransform::setPower(int newPower) {
  // A zero power is reported and reset to 1, the constructor's default.
  if (newPower == 0) {
    TorAssertionSites::report(TorAssertionSites::kZeroPower);
    power = 1;
    return;
  }
  power = newPower;
}

int TorUnitTransform::isAngle() const { return 0; }

// The read number is reduced modulo the factor and keeps its sign: factor 360, "370" gives 10 and
// "-370" gives -10.
double TorUnitTransform::getDegrees(const TorString& text) const { return std::fmod(text.toDouble(false), factor); }

double TorUnitTransform::getGrams(const TorString& text) const { return text.toDouble(false); }

int TorUnitTransform::incrementPrecision() {
  // The base has no finer precision: the call is reported and answers 0.
  TorAssertionSites::report(TorAssertionSites::kNoFinerPrecision);
  return 0;
}

// The force, moment and stress readings parse the wide string with wtof, without the regional
// conversion that getMillimeters does.
double TorUnitTransform::getKiloNewton(const TorString& text) const { return TorNumberText::wtof(text.getStringW()); }

double TorUnitTransform::getKiloNewtonMeter(const TorString& text) const {
  return TorNumberText::wtof(text.getStringW());
}

double TorUnitTransform::getNewtonPerSquareMm(const TorString& text) const {
  return TorNumberText::wtof(text.getStringW());
}
