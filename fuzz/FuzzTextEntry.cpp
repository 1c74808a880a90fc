// Text entry: a unit from the factory reads a typed text.
//
// Input: the unit and its settings as fuzz::makeUnit reads them (units,
// representation, factor, precision, steps finer, power, key, regional switch,
// locale), then the text: every remaining byte, decoded as FuzzSupport.h says.
//
// Promises checked:
//   - a text that isValidInput accepts reads, through the getter of the
//     unit's quantity, as a finite value;
//   - the check's own scan, which the front ends read from in one pass
//     (TorUnitSetup::readAccepted), accepts the same texts and carries the
//     getter's value;
//   - the check and the reading agree with a small reference reader written
//     from the rule "a text is valid only when every character of it is read
//     with its meaning, one leading sign '-' or '+' included" (below, on
//     regular expressions): a text it refuses is refused, and an accepted
//     text reads as the reference reads it;
//   - the check and the reads are repeatable and leave the unit's settings;
//   - typing assistance (TorUnitInput) calls a text complete exactly when the
//     check accepts it, with the reading as its value, and never calls a
//     prefix of an accepted text invalid;
//   - no assertion is reported by a check or a read;
//   - every getter takes any text without a sanitizer report.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>

#include "FuzzSupport.h"
#include "TorUnitInput.h"

#if !defined(_WIN32)
#include <langinfo.h>
#include <locale.h>
#endif

namespace {

// ---------------------------------------------------------------------------
// The reference reader

using fuzz::UnitKind;

struct Reference {
  bool known = true;     // false: the reference does not judge this text
  bool valid = false;
  double value = 0.0;
  bool valueKnown = true;  // false: the reference judges the check only
  double magnitude = 0.0;  // before a reduction modulo 360, what the rounding is relative to
  bool reduced = false;    // a rest modulo 360: readings a whole turn apart are the same angle
};

const std::wstring kBlank = L"[ \\t\\n\\v\\f\\r]";

// The decimal and thousands separators of the user's locale; "." and none
// for the C locale or when the locale cannot be read.
struct Separators {
  wchar_t decimal = L'.';
  std::wstring thousands;  // the characters that may group digits
};

#if !defined(_WIN32)
// The first character of a locale item, which POSIX gives in UTF-8.
wchar_t firstCharacter(const char* utf8) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  if (s[0] < 0x80) {
    return s[0];
  }
  if ((s[0] & 0xE0) == 0xC0) {
    return static_cast<wchar_t>(((s[0] & 0x1F) << 6) | (s[1] & 0x3F));
  }
  return static_cast<wchar_t>(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
}
#endif

bool userSeparators(const char* localeName, Separators& out) {
#if defined(_WIN32)
  (void)localeName;
  (void)out;
  return false;
#else
  locale_t locale = newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    return true;  // the library falls back to the plain form too
  }
  out.decimal = firstCharacter(nl_langinfo_l(RADIXCHAR, locale));
  const char* thousands = nl_langinfo_l(THOUSEP, locale);
  if (thousands[0] != '\0') {
    const wchar_t t = firstCharacter(thousands);
    out.thousands = std::wstring(1, t);
    if (t == L'\u202F' || t == L'\u00A0') {
      out.thousands = L" \u00A0\u202F";  // what keyboards type for it
    } else if (t == L'\u2019') {
      out.thousands = L"\u2019'";
    }
  }
  freelocale(locale);
  return true;
#endif
}

std::wstring escaped(wchar_t ch) {
  std::wstring out = L"\\";
  out += ch;
  return out;
}

// A number without sign: plain ("12", "1.5", ".5", "7."), or in the regional
// form with groups of three; with or without an exponent.
std::wstring numberPattern(const Separators& separators, bool exponent) {
  const std::wstring d = escaped(separators.decimal);
  std::wstring mantissa = L"(?:\\d+(?:" + d + L"\\d*)?|" + d + L"\\d+)";
  if (!separators.thousands.empty()) {
    std::wstring t = L"[";
    for (const wchar_t ch : separators.thousands) {
      t += escaped(ch);
    }
    t += L"]";
    mantissa = L"(?:(?:\\d{1,3}(?:" + t + L"\\d{3})+|\\d+)(?:" + d + L"\\d*)?|" + d + L"\\d+)";
  }
  return exponent ? mantissa + L"(?:[eE][+-]?\\d+)?" : mantissa;
}

// Set when a number of the text lies below the normal doubles: its double is
// off by much of itself, and so is any product the reference forms with it,
// while the library scales the exact number.
bool g_subnormalNumber = false;
// Set when a number of the text lies beyond the doubles: the library may
// still read it exactly, scaled into the range ("1e309" times 0.001).
bool g_numberBeyondDoubles = false;

// A double other than 0 below the normal ones.
bool belowNormal(double value) { return value != 0.0 && std::fabs(value) < 2.2250738585072014e-308; }

double numberValue(const std::wstring& text, const Separators& separators) {
  std::string plain;
  for (const wchar_t ch : text) {
    if (separators.thousands.find(ch) != std::wstring::npos && ch != separators.decimal) {
      continue;
    }
    plain += ch == separators.decimal ? '.' : static_cast<char>(ch);
  }
  const double value = std::strtod(plain.c_str(), nullptr);
  const std::size_t mantissaEnd = plain.find_first_of("eE");
  const bool nonZero = plain.find_first_of("123456789") < mantissaEnd;
  g_subnormalNumber = g_subnormalNumber || (nonZero && std::fabs(value) < 2.2250738585072014e-308);
  g_numberBeyondDoubles = g_numberBeyondDoubles || std::isinf(value);
  return value;
}

bool matches(const std::wstring& text, const std::wstring& pattern, std::wsmatch& match) {
  return std::regex_match(text, match, std::wregex(pattern));
}

// Blanks count alike however many stand together: a run of three or more
// becomes a tab and its last blank, so that the expressions below never try
// the many ways of splitting a long run.
std::wstring shortRuns(const std::wstring& text) {
  const auto isBlank = [](wchar_t ch) { return std::wcschr(L" \t\n\v\f\r", ch) != nullptr && ch != 0; };
  std::wstring out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t j = i;
    while (j < text.size() && isBlank(text[j])) {
      ++j;
    }
    if (j - i >= 3) {
      out += L'\t';
      out += text[j - 1];
      i = j;
    } else if (j > i) {
      out.append(text, i, j - i);
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

Reference refused() { return Reference{true, false, 0.0, true, 0.0}; }

Reference accepted(double value) {
  if (!std::isfinite(value)) {
    return refused();
  }
  return Reference{true, true, value, true, 0.0};
}

// A leading sign: "-" negates, "+" leaves the text as it is.
const std::wstring kSign = L"([-+]?)";

// The text without blanks at its end and, when `suffix`, without the area
// suffix " ²" after them.
std::wstring withoutEnd(std::wstring text, bool suffix) {
  const auto trimEnd = [&text] {
    while (!text.empty() && std::wcschr(L" \t\n\v\f\r", text.back()) != nullptr) {
      text.pop_back();
    }
  };
  trimEnd();
  if (suffix && text.size() >= 2 && text.compare(text.size() - 2, 2, L" \u00B2") == 0) {
    text.resize(text.size() - 2);
  }
  return text;
}

Reference referenceNumberAlone(const std::wstring& text, const Separators& s, bool exponent, double factor) {
  std::wsmatch m;
  if (!matches(text, L"^" + kBlank + L"*" + kSign + L"(" + numberPattern(s, exponent) + L")" + kBlank + L"*$", m)) {
    return refused();
  }
  const double number = numberValue(m[2].str(), s);
  return accepted((m[1].str() == L"-" ? -number : number) * factor);
}

Reference referenceMetric(const TorUnitTransform& unit, const std::wstring& text, UnitKind kind,
                          const Separators& s) {
  const double factor = unit.getFactor();
  if (kind == UnitKind::kDecimal) {
    double whole = 0.0;
    const double decades = std::log10(factor);
    const bool suffix = unit.getPower() == 2 && std::modf(decades, &whole) != 0.0 && decades < 28.0;
    return referenceNumberAlone(withoutEnd(text, suffix), s, false, factor);
  }
  std::wsmatch m;
  if (matches(text, L"^" + kBlank + L"*" + kSign + L"(?:(\\d+)(?:" + kBlank + L"+|-))?(\\d+)/(\\d+)" + kBlank + L"*$",
              m)) {
    const double whole = m[2].matched ? numberValue(m[2].str(), Separators()) : 0.0;
    const double numerator = numberValue(m[3].str(), Separators());
    const double denominator = numberValue(m[4].str(), Separators());
    if (denominator == 0.0) {
      return refused();
    }
    const double value = (whole * denominator + numerator) / denominator;
    return accepted((m[1].str() == L"-" ? -value : value) * factor);
  }
  return referenceNumberAlone(text, Separators(), false, factor);
}

// Inches of a quantity: "6.5", "1/2", "6 1/2", "6-1/2"; false for a zero denominator.
bool quantityInches(const std::wstring& q, double& inches, bool& blankMixed, double& whole, double& fraction) {
  std::wsmatch m;
  blankMixed = false;
  if (matches(q, L"^(?:(\\d+)(" + kBlank + L"+|-))?(\\d+)/(\\d+)$", m)) {
    const double denominator = numberValue(m[4].str(), Separators());
    if (denominator == 0.0) {
      return false;
    }
    whole = m[1].matched ? numberValue(m[1].str(), Separators()) : 0.0;
    fraction = numberValue(m[3].str(), Separators()) / denominator;
    blankMixed = m[1].matched && m[2].str() != L"-";
    inches = (whole * denominator + numberValue(m[3].str(), Separators())) / denominator;
    return true;
  }
  inches = numberValue(q, Separators());
  return true;
}

Reference referenceFeetInch(const TorUnitTransform& unit, const std::wstring& original, bool emptyIsZero) {
  const int power = unit.getPower();
  const std::wstring text = withoutEnd(original, power == 2);
  const std::wstring number = L"(?:\\d+(?:\\.\\d*)?|\\.\\d+)";
  const std::wstring quantity = L"(?:\\d+(?:" + kBlank + L"+|-)\\d+/\\d+|\\d+/\\d+|" + number + L")";
  const std::wstring b = kBlank;
  std::wsmatch m;
  if (matches(text, L"^" + b + L"*$", m)) {
    return emptyIsZero ? accepted(0.0) : refused();
  }
  double feet = 0.0;
  double inches = 0.0;
  bool blankMixed = false;
  double whole = 0.0;
  double fraction = 0.0;
  std::wstring sign;
  if (matches(text, L"^" + b + L"*" + kSign + L"(" + number + L")" + b + L"*'(?:-" + b + L"*(" + quantity + L")" + b +
                        L"*\"?|" + b + L"*(" + quantity + L")" + b + L"*\"?)?" + b + L"*$",
              m)) {
    sign = m[1].str();
    feet = numberValue(m[2].str(), Separators());
    const std::wstring q = m[3].matched ? m[3].str() : m[4].matched ? m[4].str() : L"0";
    if (!quantityInches(q, inches, blankMixed, whole, fraction)) {
      return refused();
    }
  } else if (matches(text, L"^" + b + L"*" + kSign + L"(" + quantity + L")" + b + L"*(\"?)" + b + L"*$", m)) {
    sign = m[1].str();
    if (!quantityInches(m[2].str(), inches, blankMixed, whole, fraction)) {
      return refused();
    }
    const bool hasSlash = m[2].str().find(L'/') != std::wstring::npos;
    if (unit.getUnitKey() == 1 && m[3].str().empty()) {
      if (blankMixed) {
        feet = whole;  // "1 1/2": a foot and half an inch
        inches = fraction;
      } else if (!hasSlash) {
        feet = inches;
        inches = 0.0;
      }
    }
  } else if (matches(text, L"^" + b + L"*" + kSign + L"(" + number + L")" + b + L"+(" + quantity + L")" + b + L"*\"?" + b +
                               L"*$",
                     m)) {
    sign = m[1].str();
    feet = numberValue(m[2].str(), Separators());
    if (!quantityInches(m[3].str(), inches, blankMixed, whole, fraction)) {
      return refused();
    }
  } else {
    return refused();
  }
  const double inchesPerFoot = std::pow(12.0, power);
  const double total = (sign == L"-" ? -1.0 : 1.0) * ((feet == 0.0 ? 0.0 : feet * inchesPerFoot) + inches);
  // No length, in any power, is no length: even where 25.4^power passes the double range.
  if (total == 0.0) {
    return accepted(total);
  }
  const double millimetresPerInch = std::pow(25.4, power);
  Reference judged = accepted(total * millimetresPerInch);
  // A factor, a sum or a length below the normal doubles keeps only some of
  // its digits, or none where it underflowed to 0, while the library scales
  // the exact number: the check alone is judged.
  if (belowNormal(inchesPerFoot) || belowNormal(total) || belowNormal(millimetresPerInch) ||
      inchesPerFoot == 0.0 || millimetresPerInch == 0.0 ||
      (judged.valid && (belowNormal(judged.value) || judged.value == 0.0))) {
    judged.valueKnown = false;
  }
  return judged;
}

Reference referenceAngle(const TorUnitTransform& unit, const std::wstring& text, UnitKind kind, const Separators& s) {
  const double degreesPerRadian = 180.0 / std::acos(-1.0);
  if (kind == UnitKind::kGon) {
    const Reference gon = referenceNumberAlone(text, s, true, 1.0);
    if (!gon.valid) {
      return gon;
    }
    // The library scales the exact number: where 360 / factor passes the
    // doubles (a subnormal factor), the product in another order may not.
    const double factor = unit.getFactor();
    double degrees = gon.value * (360.0 / factor);
    if (!std::isfinite(degrees)) {
      degrees = (gon.value * 360.0) / factor;
    }
    if (!std::isfinite(degrees)) {
      degrees = (gon.value / factor) * 360.0;
    }
    return accepted(degrees);
  }
  std::wsmatch m;
  const std::wstring b = kBlank;
  if (text.find_first_of(L"\u00B0d'\"") != std::wstring::npos) {
    const std::wstring n = L"(\\d+(?:\\.\\d*)?|\\.\\d+)";
    if (!matches(text, L"^" + b + L"*" + kSign + L"(?:" + n + b + L"*(?:\u00B0|deg|d))?" + b + L"*(?:" + n + b + L"*')?" + b +
                           L"*(?:" + n + b + L"*\")?" + b + L"*" + n + L"?" + b + L"*$",
                 m)) {
      return refused();
    }
    double fields[3] = {0.0, 0.0, 0.0};
    int last = -1;
    for (int f = 0; f < 3; ++f) {
      if (m[2 + f].matched) {
        fields[f] = numberValue(m[2 + f].str(), Separators());
        last = f;
      }
    }
    if (last < 0) {
      return refused();
    }
    if (m[5].matched) {
      if (last == 2) {
        return refused();
      }
      fields[last + 1] = numberValue(m[5].str(), Separators());
    }
    const double sign = m[1].str() == L"-" ? -1.0 : 1.0;
    return accepted(sign * ((fields[1] / 60.0 + fields[0]) + fields[2] / 3600.0));
  }
  if (!matches(text, L"^" + b + L"*([-+]?)(" + numberPattern(s, true) + L")" + b + L"*([rg]?)" + b + L"*$", m)) {
    return refused();
  }
  double perNumber = kind == UnitKind::kRadian ? degreesPerRadian : 1.0;
  if (m[3].str() == L"r") {
    perNumber = degreesPerRadian;
  } else if (m[3].str() == L"g") {
    perNumber = 0.9;
  }
  const double number = numberValue(m[2].str(), s);
  Reference angle = accepted(std::fmod((m[1].str() == L"-" ? -number : number) * perNumber, 360.0));
  // From 2^53 degrees on, the reduction of the exact value and of its double part ways.
  angle.valueKnown = std::fabs(number * perNumber) < 9007199254740992.0;
  angle.magnitude = std::fabs(number * perNumber);
  // The rest of the exact value and that of its double may lie on either side
  // of a whole turn (359.99999999999 and 0).
  angle.reduced = true;
  return angle;
}

Reference referencePounds(const TorUnitTransform& unit, const std::wstring& text, const Separators& s) {
  const std::wstring symbol = unit.getSymbol().getStringW();
  const std::wstring trimmed = withoutEnd(text, false);
  if (!symbol.empty() && symbol != L"lb" && symbol != L"lbs" && symbol != L"oz" && trimmed.size() > symbol.size() &&
      trimmed.compare(trimmed.size() - symbol.size(), symbol.size(), symbol) == 0) {
    const Reference decimal =
        referenceNumberAlone(trimmed.substr(0, trimmed.size() - symbol.size()), s, true, unit.getFactor());
    if (decimal.valid) {
      return decimal;
    }
  }
  std::wsmatch m;
  const std::wstring b = kBlank;
  const std::wstring n = L"(" + numberPattern(Separators(), true) + L")";
  if (!matches(text, L"^" + b + L"*" + kSign + n + b + L"*(?:(lbs|lb)" + b + L"*(?:" + n + b + L"*(?:oz)?)?|oz)?" + b +
                         L"*$",
               m)) {
    return refused();
  }
  const double first = numberValue(m[2].str(), Separators());
  double pounds = 0.0;
  double ounces = first;
  if (m[3].matched) {
    pounds = first;
    ounces = m[4].matched ? numberValue(m[4].str(), Separators()) : 0.0;
  }
  const double grams = (pounds * 16.0 + ounces) * 28.34952;
  return accepted(m[1].str() == L"-" ? -grams : grams);
}

// The reference of a family's text, in the separators `s`.
Reference referenceOf(const TorUnitTransform& unit, UnitKind kind, const std::wstring& text, const Separators& s);

Reference reference(const TorUnitTransform& unit, UnitKind kind, const std::wstring& text, const char* locale) {
  // The regular expressions recurse per character: long texts are left to
  // the other promises.
  if (text.size() > 120 || text.find(L'\0') != std::wstring::npos) {
    return Reference{false, false, 0.0, false, 0.0};
  }
  Separators user;
  const bool regional = unit.getUseRegionalSettings() != 0;
  if (regional && !userSeparators(locale, user)) {
    return Reference{false, false, 0.0, false, 0.0};
  }
  const Separators& s = regional ? user : Separators();
  g_subnormalNumber = false;
  g_numberBeyondDoubles = false;
  Reference judged = referenceOf(unit, kind, text, s);
  judged.valueKnown = judged.valueKnown && !g_subnormalNumber;
  judged.known = judged.known && !g_numberBeyondDoubles;
  return judged;
}

Reference referenceOf(const TorUnitTransform& unit, UnitKind kind, const std::wstring& text, const Separators& s) {
  switch (kind) {
    case UnitKind::kDecimal:
    case UnitKind::kFractalDecimal:
      return referenceMetric(unit, text, kind, s);
    case UnitKind::kInch:
    case UnitKind::kFractalInch:
      return referenceFeetInch(unit, text, kind == UnitKind::kFractalInch);
    case UnitKind::kDegree:
    case UnitKind::kGon:
    case UnitKind::kRadian:
      return referenceAngle(unit, text, kind, s);
    case UnitKind::kGradMinSec:
      return referenceAngle(unit, text, kind, Separators());
    case UnitKind::kGram:
    case UnitKind::kKiloNewton:
    case UnitKind::kKiloNewtonMeter:
    case UnitKind::kNewtonPerSquareMm:
      return referenceNumberAlone(text, s, true, unit.getFactor());
    case UnitKind::kLbsOunces:
      return referencePounds(unit, text, s);
    default:
      return Reference{false, false, 0.0, false, 0.0};
  }
}

// The check's scan of the unit's own class: whether it accepts the text, and
// its value in `value`; false for a unit of no class of the library.
bool scanAccepts(const TorUnitTransform& unit, fuzz::UnitKind kind, const TorString& text, double& value) {
#define FUZZ_UNIT_SCAN(name, quantity)                                                       \
  if (kind == fuzz::UnitKind::k##name) {                                                     \
    const TorTextScan::Result scan = static_cast<const TorUnit##name&>(unit).scanInput(text); \
    value = scan.value;                                                                      \
    return scan.complete();                                                                  \
  }
  TOR_UNIT_CLASSES(FUZZ_UNIT_SCAN)
#undef FUZZ_UNIT_SCAN
  return false;
}

// The reference rounds twice (the number, then its product with the factor),
// the library once. Relative to the value that is far below 1e-12, except
// below the normal doubles, where the spacing is fixed: there the two may lie
// one step apart ("10020678/20" times 255 of the smallest steps is a tie).
bool sameReading(double read, double expected, double magnitude, bool reduced) {
  double apart = std::fabs(read - expected);
  if (reduced) {
    apart = std::fmin(apart, std::fabs(apart - 360.0));
  }
  const double largest = std::fmax(magnitude, std::fmax(std::fabs(read), std::fabs(expected)));
  return read == expected || apart <= 1e-12 * largest ||
         (largest < std::numeric_limits<double>::min() && apart <= std::numeric_limits<double>::denorm_min());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::AssertionScope assertions;
  fuzz::Input in(data, size);
  fuzz::UnitSetup setup;
  fuzz::UnitPtr unit = fuzz::makeUnit(in, setup);
  if (!unit) {
    return 0;
  }
  const TorString text(in.rest());
  const fuzz::UnitKind kind = fuzz::kindOf(*unit);
  const fuzz::SettingsSnapshot before(*unit);
  fuzz::assertionReports().clear();

  const int accepted = unit->isValidInput(text);
  const double value = fuzz::readQuantity(*unit, kind, text);
  FUZZ_REQUIRE(accepted == 0 || std::isfinite(value), "an accepted text reads as a finite value",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\" reads " + fuzz::printable(value));

  if (kind != fuzz::UnitKind::kUnknown) {
    double scanned = 0.0;
    const bool scanAccepted = scanAccepts(*unit, kind, text, scanned);
    FUZZ_REQUIRE(scanAccepted == (accepted != 0), "the check's scan accepts what the check accepts",
                 setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
    FUZZ_REQUIRE(accepted == 0 || fuzz::sameDouble(scanned, value), "the check's scan carries the reading",
                 setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\" scans " + fuzz::printable(scanned) +
                     ", the reading " + fuzz::printable(value));
  }

  const Reference expected = reference(*unit, kind, shortRuns(text.str()), setup.locale);
  if (expected.known) {
    FUZZ_REQUIRE(expected.valid || accepted == 0, "a text the reference reader refuses is refused",
                 setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
    FUZZ_REQUIRE(accepted == 0 || !expected.valueKnown ||
                     sameReading(value, expected.value, expected.magnitude, expected.reduced),
                 "an accepted text reads as the reference reads it",
                 setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\" reads " + fuzz::printable(value) +
                     ", the reference " + fuzz::printable(expected.value));
  }

  const TorUnitInput input(*unit, text);
  FUZZ_REQUIRE((input.getState() == TorUnitInput::eInputComplete) == (accepted != 0),
               "typing assistance calls a text complete exactly when the check accepts it",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(accepted == 0 || fuzz::sameDouble(input.getValue(), value),
               "typing assistance gives the reading of a complete text",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\" gives " + fuzz::printable(input.getValue()) +
                   ", the reading " + fuzz::printable(value));
  FUZZ_REQUIRE(input.getPosition() <= text.str().size(), "typing assistance points into the text",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  // Typed a character at a time, an accepted text never passes through an
  // invalid state. Every prefix costs a few scans: long texts are left out.
  constexpr std::size_t kLongestTypedText = 256;
  if (accepted != 0 && text.str().size() <= kLongestTypedText) {
    for (std::size_t length = 0; length < text.str().size(); ++length) {
      const TorString prefix(text.str().substr(0, length));
      FUZZ_REQUIRE(TorUnitInput(*unit, prefix).getState() != TorUnitInput::eInputInvalid,
                   "no prefix of an accepted text is invalid",
                   setup.describe(*unit) + ": \"" + fuzz::printable(prefix) + "\" of \"" + fuzz::printable(text) + "\"");
    }
  }

  // Every reading slot, whatever the quantity.
  const double readings[] = {unit->getMillimeters(text), unit->getDegrees(text),        unit->getGrams(text),
                             unit->getKiloNewton(text),  unit->getKiloNewtonMeter(text), unit->getNewtonPerSquareMm(text)};
  (void)readings;

  FUZZ_REQUIRE(unit->isValidInput(text) == accepted, "the check is repeatable",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(fuzz::sameDouble(fuzz::readQuantity(*unit, kind, text), value), "a read is repeatable",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(fuzz::SettingsSnapshot(*unit) == before, "checks and reads leave the settings",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"");
  FUZZ_REQUIRE(fuzz::assertionReports().empty(), "checks and reads report no assertion",
               setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"" + fuzz::describeAssertions());
  return 0;
}
