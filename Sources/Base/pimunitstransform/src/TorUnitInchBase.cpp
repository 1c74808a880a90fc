#include "TorUnitInchBase.h"

#include <climits>
#include <cmath>

namespace {

// Whole feet are rounded up when the value lies this close (in feet) below them.
constexpr double kFootTolerance = 1e-5;
// A rest this small against the whole value (some fifty units in the last
// place) is the rounding of millimetres to inches, not a length.
constexpr double kRoundingNoise = 1e-14;
// From 2^52 inches on every double is a whole number of inches, and feet x 12^p
// no longer lands exactly beside it: the rest is taken by fmod, which is exact.
constexpr double kWholeInches = 4503599627370496.0;

// base^power; a length's power 1 gives the base itself, as pow does, without the call.
double powered(double base, int power) { return power == 1 ? base : std::pow(base, power); }

bool startsWithMinus(const TorString& text) {
  TorString trimmed(text);
  trimmed.TrimLeft();
  return trimmed[0] == L'-';
}

// A feet text such as "-0" carries the sign that its zero feet cannot hold.
void signFromZeroFeet(const TorString& feetText, int feet, double& inches) {
  if (feet == 0 && startsWithMinus(feetText)) {
    inches = -std::fabs(inches);
  }
}

// The inches after the feet mark, up to the inch mark (or the last
// character), without leading blanks and "-": "5'-6\"" -> "6\"".
TorString inchTextAfterFeet(const TorString& text, int feetMark) {
  int inchMark = text.find(L"\"");
  if (inchMark < 0) {
    inchMark = text.length() - 1;
  }
  if (feetMark >= inchMark) {
    return TorString(L"0");
  }
  TorString inchText = text.mid(feetMark + 1, inchMark);
  inchText.TrimLeft();
  inchText.TrimLeft(L"-");
  return inchText;
}

// The text before the inch mark (the whole text without one).
TorString textBeforeInchMark(const TorString& text) {
  const int inchMark = text.find(L"\"");
  return text.left(inchMark < 0 ? text.length() : inchMark);
}

}  // namespace

TorUnitInchBase::TorUnitInchBase() : TorUnitBase() { factor = kMillimetersPerInch; }

TorUnitInchBase::TorUnitInchBase(const TorUnitInchBase& other) = default;

TorUnitInchBase::~TorUnitInchBase() = default;

double TorUnitInchBase::millimetersPerInchPowered() const { return powered(kMillimetersPerInch, getPower()); }

double TorUnitInchBase::inchesPerFootPowered() const { return powered(kInchesPerFoot, getPower()); }

int TorUnitInchBase::awayFromZero(int count) {
  if (count < 0) {
    return count == INT_MIN ? count : count - 1;
  }
  return count == INT_MAX ? count : count + 1;
}

double TorUnitInchBase::getMillimeters(const TorString& text) const {
  TorString normalized(text);
  normalized.TrimLeft();
  normalized.TrimRight();
  // The displays write areas with the suffix; read as a piece it would turn
  // "6.50\" ²" into feet.
  if (getPower() == 2 && normalized.length() > 2 && normalized.right(2) == TorString(kAreaSuffix)) {
    normalized = normalized.left(normalized.length() - 2);
  }
  normalizeFeetInchText(normalized);
  int feet = 0;
  double inches = 0.0;
  if (normalized.find(L"/") < 0) {
    parseFeetInchDecimal(normalized, feet, inches);
  } else {
    parseFeetInchFraction(normalized, feet, inches);
  }
  splitFeetInches(feet, inches);
  const double perFoot = inchesPerFootPowered();
  const double total = feet >= 0 ? perFoot * feet + inches : perFoot * feet - std::fabs(inches);
  return millimetersPerInchPowered() * total;
}

void TorUnitInchBase::normalizeFeetInchText(TorString& text) const {
  text.TrimLeft();
  text.TrimRight();
  if (text.isEmpty() != 0) {
    return;
  }
  const wchar_t last = text[text.length() - 1];
  if (unitKey != 1 && last != L'"' && last != L'\'') {
    text += L'"';
  }
  const int feetMark = text.find(L"'");
  const int inchMark = text.find(L"\"");
  if (feetMark >= 0 && inchMark >= 0) {
    return;
  }
  if (feetMark == text.length() - 1) {
    return;
  }
  if (feetMark < 0) {
    const bool hasSlash = text.find(L"/") >= 0;
    if (inchMark >= 0) {
      // "5 6\"" and "5 6 1/2\"" start with feet; "6 1/2\"" is inches.
      const int tokens = TorString::countTokens(text, L" ");
      if (tokens < 2 || (tokens == 2 && hasSlash)) {
        return;
      }
    }
    const int blank = text.find(L" ");
    if (blank >= 0) {
      text = text.left(blank) + TorString(L"'") + text.mid(blank);
    } else if (inchMark < 0 && !hasSlash) {
      text += L'\'';
    }
    if (text.find(L"'") < 0) {
      if (inchMark < 0) {
        text += L'"';
      }
      return;
    }
  }
  if (inchMark >= 0 || text.find(L"'") == text.length() - 1) {
    return;
  }
  text += L'"';
}

int TorUnitInchBase::parseFeetInchDecimal(const TorString& text, int& feet, double& inches) const {
  feet = 0;
  inches = 0.0;
  int point = text.find(L".");
  if (point < 0) {
    point = text.find(L",");
  }
  const int feetMark = text.find(L"'");
  if (feetMark == 0) {
    return 0;
  }
  if (feetMark < 0) {
    inches = textBeforeInchMark(text).toDouble(false);
    return 1;
  }
  const TorString feetText = text.left(feetMark);
  if (point >= 0 && point < feetMark) {
    // Decimal feet: whatever follows the feet mark is not read.
    inches = feetText.toDouble(false) * inchesPerFootPowered();
    return 1;
  }
  feet = static_cast<int>(feetText.toLong());
  inches = inchTextAfterFeet(text, feetMark).toDouble(false);
  signFromZeroFeet(feetText, feet, inches);
  return 1;
}

int TorUnitInchBase::parseFeetInchFraction(const TorString& text, int& feet, double& inches) const {
  feet = 0;
  inches = 0.0;
  double numerator = 0.0;
  double denominator = 1.0;
  const int slash = text.find(L"/");
  if (slash < 1) {
    return 0;
  }
  const int feetMark = text.find(L"'");
  if (feetMark == 0) {
    return 0;
  }
  if (feetMark < 0) {
    if (parseFraction(textBeforeInchMark(text), numerator, denominator) == 0) {
      return 0;
    }
    inches = numerator / denominator;
    return 1;
  }
  const TorString feetText = text.left(feetMark);
  if (slash < feetMark) {
    // A fraction of feet: whole feet and the rest in inches.
    if (parseFraction(feetText, numerator, denominator) == 0) {
      return 0;
    }
    feet = truncateToInt32(numerator / denominator);
    inches = inchesPerFootPowered() * (numerator - feet * denominator) / denominator;
    signFromZeroFeet(feetText, feet, inches);
    return 1;
  }
  feet = static_cast<int>(feetText.toLong());
  if (parseFraction(inchTextAfterFeet(text, feetMark), numerator, denominator) == 0) {
    return 0;
  }
  inches = numerator / denominator;
  signFromZeroFeet(feetText, feet, inches);
  return 1;
}

void TorUnitInchBase::splitFeetInches(int& feet, double& inches) const {
  const double perFoot = inchesPerFootPowered();
  const double total = feet < 0 ? perFoot * feet - std::fabs(inches) : perFoot * feet + inches;
  double wholeFeet = feet;
  splitFeetInches(wholeFeet, inches);
  if (std::fabs(wholeFeet) <= 2147483647.0) {
    feet = static_cast<int>(wholeFeet);
    return;
  }
  // Saturated (0 for NaN): the inches hold the rest of the value, so that feet
  // and inches still add up to it.
  feet = truncateToInt32(wholeFeet);
  inches = std::isnan(wholeFeet) ? total : std::fabs(total) - perFoot * std::fabs(static_cast<double>(feet));
}

void TorUnitInchBase::splitFeetInches(double& feet, double& inches) const {
  const double perFoot = inchesPerFootPowered();
  const double scale = millimetersPerInchPowered();
  const double total = feet < 0 ? perFoot * feet - std::fabs(inches) : perFoot * feet + inches;
  const double millimeters = scale * total;
  const double magnitude = std::fabs(millimeters) / scale;
  const bool whole = magnitude >= kWholeInches;
  const double tolerance = millimeters >= 0.0 ? kFootTolerance : -kFootTolerance;
  feet = whole ? std::copysign(std::trunc(magnitude / perFoot), millimeters)
               : std::trunc(millimeters / (perFoot * scale) + tolerance);
  if (feet == 0 || std::isnan(feet) || (std::isinf(feet) && std::isfinite(magnitude))) {
    // No feet, also where a power beyond the double range leaves no finite
    // quotient for a finite length.
    feet = 0.0;
    inches = millimeters / scale;
    return;
  }
  if (whole) {
    inches = std::fmod(magnitude, perFoot);
    return;
  }
  inches = magnitude - perFoot * std::fabs(feet);
  if (inches < 0.0 && -inches <= kRoundingNoise * magnitude) {
    inches = 0.0;  // a whole foot, rounded a few units in the last place below ("12\"" -> 11.999999999999998)
  } else if (inches < 0.0) {
    // The tolerance rounded up to a foot the value does not reach: give it
    // back, so that the rest is never negative ("1'--0.0001\"").
    inches += perFoot;
    if (feet > 0) {
      --feet;
    } else {
      ++feet;
      if (feet == 0) {
        inches = -inches;
      }
    }
  }
}
