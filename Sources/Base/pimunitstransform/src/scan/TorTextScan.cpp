#include "TorTextScan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "TorExactNumber.h"
#include "TorNarrowRatio.h"
#include "TorLocaleServices.h"
#include "TorNumberFormatter.h"
#include "TorNumberText.h"
#include "TorRegionalFormat.h"
#include "TorString.h"
#include "TorTextBuffer.h"
#include "TorUnitText.h"

namespace {

using Reason = TorTextScan::Reason;
using Result = TorTextScan::Result;
using NumberForm = TorTextScan::NumberForm;

bool isSpace(wchar_t ch) { return TorNumberText::isSpace(ch); }
bool isDigit(wchar_t ch) { return TorNumberText::isDigit(ch); }

const wchar_t* skipSpace(const wchar_t* p, const wchar_t* last) {
  while (p < last && isSpace(*p)) {
    ++p;
  }
  return p;
}

const wchar_t* trimEnd(const wchar_t* first, const wchar_t* last) {
  while (last > first && isSpace(last[-1])) {
    --last;
  }
  return last;
}

bool startsWith(const wchar_t* p, const wchar_t* last, const wchar_t* word) {
  for (; *word != L'\0'; ++word, ++p) {
    if (p >= last || *p != *word) {
      return false;
    }
  }
  return true;
}

Result refused(const wchar_t* at, Reason reason, double value = 0.0) {
  Result result;
  result.value = value;
  result.stop = at;
  result.reason = reason;
  return result;
}

// The whole text read: finite, or refused as too large at `numberStart`.
Result read(double value, const wchar_t* last, const wchar_t* numberStart) {
  if (!std::isfinite(value)) {
    return refused(numberStart, Reason::kNumberTooLarge, value);
  }
  Result result;
  result.value = value;
  result.stop = last;
  return result;
}

// The sign of a text: one leading "-" negates the whole text, one leading
// "+" leaves it; -1.0 or 1.0.
double takeSign(const wchar_t*& p) {
  if (*p == L'-' || *p == L'+') {
    return *p++ == L'-' ? -1.0 : 1.0;
  }
  return 1.0;
}

bool isSign(wchar_t ch) { return ch == L'-' || ch == L'+'; }

// Why a sign stands where it cannot: the reason names the sign found.
Reason misplacedSign(wchar_t sign) { return sign == L'+' ? Reason::kPlusNotAtStart : Reason::kMinusNotAtStart; }

// Why a number is missing at `p` (before `last`).
Result noNumber(const wchar_t* p, const wchar_t* last, double value = 0.0) {
  return refused(p, p < last && isSign(*p) ? misplacedSign(*p) : Reason::kNumberExpected, value);
}

// What stands at `p` where the text should have ended.
Result leftOver(const wchar_t* p, double value) {
  return refused(p, isSign(*p) ? misplacedSign(*p) : Reason::kUnexpectedCharacter, value);
}

// The characters and the value of a number read: [first, end), its double,
// and its exact value as digits / 10^decimals where `narrow` says that 64
// bits hold it (at most 18 digits, no exponent, the plain form). Readers
// write it in place, in the object that keeps it: a copy of a number just
// written would wait for its stores, and clearing one would cost more than a
// short reading. A number is set before it is read.
struct Number {
  const wchar_t* first;
  const wchar_t* end;
  double value;
  std::uint64_t digits;
  int decimals;
  bool narrow;
};

// The powers of ten that are exact doubles, and the digits they divide
// exactly: up to 15 digits over such a power are the correctly rounded value.
constexpr std::size_t kExactDigits = 15;
constexpr double kExactPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A number without sign read at a position.
struct Piece : Number {
  const wchar_t* errorAt = nullptr;
  bool found = false;
  bool whole = true;                 // digits only: no decimal separator, no exponent
  bool completable = false;          // a last group that more digits can fill (for entries)
  Reason error = Reason::kNone;      // a number that is written wrong

  Piece() : Number{nullptr, nullptr, 0.0, 0, 0, false} {}
};

// digits / 10^decimals; false where 64 bits do not hold it (not `narrow`).
bool narrowRatio(bool narrow, std::uint64_t digits, int decimals, TorNarrowRatio& out) {
  out = TorNarrowRatio();
  return narrow && out.setDigits(digits, decimals);
}

bool narrowRatio(const Piece& piece, TorNarrowRatio& out) {
  return narrowRatio(piece.narrow, piece.digits, piece.decimals, out);
}

bool isThousands(const NumberForm& form, wchar_t ch) {
  return ch != 0 && (ch == form.thousands[0] || ch == form.thousands[1] || ch == form.thousands[2]);
}

// The size of the group `index` places left of the decimal separator (0 the
// nearest); 0 when no group stands there.
unsigned int groupSize(unsigned int grouping, int index) {
  unsigned int digits[10];
  int count = 0;
  do {
    digits[count++] = grouping % 10;
    grouping /= 10;
  } while (grouping != 0 && count < 10);
  // digits[count - 1] is the first size; a final 0 stops, any other last size repeats.
  const int position = count - 1 - index;
  if (position >= 0) {
    return digits[position];
  }
  return digits[0] == 0 ? 0 : digits[0];
}

// The sizes of `count` groups of digits against the locale's: every group
// right of the first has its exact size, the first 1 up to its size.
// `sizeAt(index)` is the size the group `index` places left of the decimal
// separator must have; `atEnd`, the number ends the text.
template <typename SizeAt>
void checkGroups(Piece& piece, const std::size_t* sizes, const wchar_t* const* separators, int count, bool atEnd,
                 const SizeAt& sizeAt) {
  for (int g = count - 1; g >= 1; --g) {
    const unsigned int wanted = sizeAt(count - 1 - g);
    if (wanted == 0 || sizes[g] != wanted) {
      piece.error = Reason::kThousandsSeparatorMisplaced;
      piece.errorAt = separators[g];
      // Only a short last group at the end of the text can still grow.
      piece.completable = wanted != 0 && g == count - 1 && sizes[g] < wanted && piece.whole && atEnd;
      return;
    }
  }
  const unsigned int first = sizeAt(count - 1);
  if (first == 0 || sizes[0] > first) {
    piece.error = Reason::kThousandsSeparatorMisplaced;
    piece.errorAt = separators[1];
  }
}

Piece readGrouped(const wchar_t* p, const wchar_t* last, const NumberForm& form) {
  Piece piece;
  piece.first = p;
  piece.end = p;
  constexpr int kMaxGroups = 64;
  std::size_t sizes[kMaxGroups];
  const wchar_t* separators[kMaxGroups];
  int count = 0;
  // The digits as an integer while they are exact (15 of them at most), and
  // how many of them follow the decimal separator.
  std::uint64_t mantissa = 0;
  std::size_t digitCount = 0;
  std::size_t fractionCount = 0;

  const wchar_t* q = p;
  const auto takeRun = [&mantissa, &digitCount, &q, last] {
    const wchar_t* start = q;
    while (q < last && isDigit(*q)) {
      if (++digitCount <= kExactDigits) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*q - L'0');
      }
      ++q;
    }
    return static_cast<std::size_t>(q - start);
  };
  separators[0] = p;
  sizes[count++] = takeRun();
  bool tooManyGroups = false;
  while (sizes[count - 1] > 0 && q + 1 < last && isThousands(form, *q) && isDigit(q[1])) {
    if (count == kMaxGroups) {
      tooManyGroups = true;
      break;
    }
    separators[count] = q;
    ++q;
    sizes[count++] = takeRun();
  }
  const bool integerDigits = sizes[0] > 0;
  const wchar_t* decimalAt = nullptr;
  if (q < last && *q == form.decimal && (integerDigits || (q + 1 < last && isDigit(q[1])))) {
    decimalAt = q;
    ++q;
    fractionCount = takeRun();
    piece.whole = false;
  }
  if (digitCount == 0) {
    return piece;
  }
  const wchar_t* exponentAt = nullptr;
  if (form.exponent && q < last && (*q == L'e' || *q == L'E')) {
    const wchar_t* r = q + 1;
    if (r < last && (*r == L'+' || *r == L'-')) {
      ++r;
    }
    if (r < last && isDigit(*r)) {
      exponentAt = q;
      q = r;
      while (q < last && isDigit(*q)) {
        ++q;
      }
      piece.whole = false;
    }
  }
  piece.found = true;
  piece.end = q;
  if (exponentAt == nullptr && digitCount <= kExactDigits) {
    // The digits and the power of ten are both exact doubles, so their
    // quotient is the correctly rounded value, the one the full reading gives.
    piece.value = static_cast<double>(mantissa) / kExactPowersOfTen[fractionCount];
  } else {
    // The plain form of the digits, without the separators, read in full;
    // on the stack for any ordinary length.
    TorTextBuffer digits;
    for (const wchar_t* r = p; r < q; ++r) {
      if (isDigit(*r) || (exponentAt != nullptr && r > exponentAt)) {
        digits += *r;
      } else if (r == decimalAt) {
        digits += L'.';
      } else if (r == exponentAt) {
        digits += L'e';
      }
    }
    piece.value = TorNumberText::readNumber(digits.data(), digits.data() + digits.size()).value;
  }

  // More groups than are kept: refused where the keeping stopped.
  if (tooManyGroups) {
    piece.error = Reason::kThousandsSeparatorMisplaced;
    piece.errorAt = q;
    return piece;
  }
  // One size for every group, as most locales have, needs no look at the others.
  if (count > 1) {
    if (form.grouping < 10) {
      checkGroups(piece, sizes, separators, count, q == last, [&form](int) { return form.grouping; });
    } else {
      checkGroups(piece, sizes, separators, count, q == last,
                  [&form](int index) { return groupSize(form.grouping, index); });
    }
  }
  return piece;
}

// Where a plain number read ends, and what it is; small enough to come back
// in registers.
struct PlainRead {
  const wchar_t* end;
  bool found;
  bool whole;  // digits only: no decimal separator, no exponent
};

// Digits with at most one "." among them at `p`, and an exponent where
// `exponent` allows one, read into `number` in one pass, the digits kept as an
// integer while 64 bits hold them exactly.
PlainRead readPlain(const wchar_t* p, const wchar_t* last, bool exponent, Number& number) {
  constexpr int kNarrowDigits = 18;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  const wchar_t* q = p;
  for (; q < last && isDigit(*q); ++q) {
    digits = ++count <= kNarrowDigits ? digits * 10 + static_cast<std::uint64_t>(*q - L'0') : digits;
  }
  bool whole = true;
  if (q < last && *q == L'.' && (q != p || (q + 1 < last && isDigit(q[1])))) {
    whole = false;
    const wchar_t* const point = q++;
    for (; q < last && isDigit(*q); ++q) {
      digits = ++count <= kNarrowDigits ? digits * 10 + static_cast<std::uint64_t>(*q - L'0') : digits;
    }
    decimals = static_cast<int>(q - point - 1);
  }
  number.first = p;
  number.digits = digits;
  number.decimals = decimals;
  if (count == 0) {
    number.end = p;
    number.value = 0.0;
    number.narrow = false;
    return PlainRead{p, false, true};
  }
  if (exponent && q < last && (*q == L'e' || *q == L'E')) {
    const TorNumberText::NumberRead read = TorNumberText::readNumber(p, last, true);
    number.end = read.end;
    number.value = read.value;
    number.narrow = read.end == q;
    if (read.end != q) {
      return PlainRead{read.end, true, false};
    }
  }
  number.end = q;
  number.narrow = count <= kNarrowDigits;
  if (static_cast<std::size_t>(count) <= kExactDigits) {
    // The digits and the power of ten are both exact doubles, so their
    // quotient is the correctly rounded value.
    number.value = decimals == 0 ? static_cast<double>(digits) : static_cast<double>(digits) / kExactPowersOfTen[decimals];
  } else {
    number.value = TorNumberText::readNumber(p, q, false).value;
  }
  return PlainRead{q, true, whole};
}

Piece readPlain(const wchar_t* p, const wchar_t* last, bool exponent) {
  Piece piece;
  const PlainRead read = readPlain(p, last, exponent, piece);
  piece.found = read.found;
  piece.whole = read.whole;
  return piece;
}

// An unsigned number in `form` at `p`.
Piece readUnsigned(const wchar_t* p, const wchar_t* last, const NumberForm& form) {
  if (form.thousands[0] != 0 || form.decimal != L'.') {
    return readGrouped(p, last, form);
  }
  return readPlain(p, last, form.exponent);
}

// Why a denominator is refused, and where; kNone for none.
struct DenominatorRead {
  const wchar_t* errorAt;
  Reason error;
};

// The denominator after a "/" at `slash`, whole digits, into `number`.
DenominatorRead readDenominator(const wchar_t* slash, const wchar_t* last, Number& number) {
  const wchar_t* p = slash + 1;
  const wchar_t* digitsEnd = p;
  while (digitsEnd < last && isDigit(*digitsEnd)) {
    ++digitsEnd;
  }
  const PlainRead read = readPlain(p, digitsEnd, false, number);
  if (!read.found) {
    return DenominatorRead{p, p < last && isSign(*p)    ? misplacedSign(*p)
                              : p < last && *p == L'.' ? Reason::kDecimalInFraction
                                                       : Reason::kNumberExpected};
  }
  if (read.end < last && *read.end == L'.') {
    return DenominatorRead{read.end, Reason::kDecimalInFraction};
  }
  if (number.value == 0.0) {
    return DenominatorRead{p, Reason::kZeroDenominator};
  }
  return DenominatorRead{nullptr, Reason::kNone};
}

bool narrowRatio(const Number& number, TorNarrowRatio& out) {
  return narrowRatio(number.narrow, number.digits, number.decimals, out);
}

// A quantity of a compound text: a number, a fraction "n/d", or whole units
// and a fraction apart by blanks or one "-" ("6 1/2", "6-1/2"). Its value in
// doubles is only taken where a text is refused or too long for the exact
// arithmetic.
struct Quantity {
  bool found = false;
  bool fraction = false;        // holds a "/"
  bool mixed = false;           // whole units and a fraction
  bool mixedByBlank = false;    // "6 1/2": whole units, blanks, a fraction
  Reason error = Reason::kNone;
  const wchar_t* end = nullptr;
  const wchar_t* errorAt = nullptr;
  Number first;                 // once found: the number, the numerator or the whole units of a fraction
  Number second;                // of a mixed number: the numerator
  Number denominator;           // of a fraction

  // The number, or the numerator of a fraction.
  const Number& number() const { return mixed ? second : first; }

  // The value in doubles: as far as the quantity was read where it is refused.
  double value() const {
    if (!found) {
      return 0.0;
    }
    if (!fraction) {
      return first.value;
    }
    // As an improper fraction: whole x denominator + numerator, over the denominator.
    return mixed ? (first.value * denominator.value + second.value) / denominator.value
                 : first.value / denominator.value;
  }
  double whole() const { return mixed ? first.value : 0.0; }
  double fractionPart() const { return fraction ? number().value / denominator.value : 0.0; }
};

Quantity readQuantity(const wchar_t* p, const wchar_t* last) {
  Quantity quantity;
  quantity.end = p;
  const auto fail = [&quantity](Reason reason, const wchar_t* at) {
    quantity.error = reason;
    quantity.errorAt = at;
  };
  const PlainRead first = readPlain(p, last, false, quantity.first);
  if (!first.found) {
    return quantity;
  }
  quantity.found = true;
  quantity.end = first.end;
  const wchar_t* q = first.end;
  if (q < last && *q == L'/') {
    if (!first.whole) {
      fail(Reason::kDecimalInFraction, p);
      return quantity;
    }
    const DenominatorRead denominator = readDenominator(q, last, quantity.denominator);
    if (denominator.error != Reason::kNone) {
      fail(denominator.error, denominator.errorAt);
    } else {
      quantity.fraction = true;
      quantity.end = quantity.denominator.end;
    }
    return quantity;
  }
  if (q >= last || !(isSpace(*q) || *q == L'-')) {
    return quantity;
  }
  // Whole units and a fraction: only when a fraction follows.
  const bool blank = isSpace(*q);
  const wchar_t* numeratorStart = blank ? skipSpace(q, last) : q + 1;
  const PlainRead numerator = readPlain(numeratorStart, last, false, quantity.second);
  if (!numerator.found || numerator.end >= last || *numerator.end != L'/') {
    return quantity;
  }
  if (!first.whole) {
    fail(Reason::kDecimalInFraction, p);
    return quantity;
  }
  if (!numerator.whole) {
    fail(Reason::kDecimalInFraction, numeratorStart);
    return quantity;
  }
  const DenominatorRead denominator = readDenominator(numerator.end, last, quantity.denominator);
  if (denominator.error != Reason::kNone) {
    fail(denominator.error, denominator.errorAt);
    return quantity;
  }
  quantity.fraction = true;
  quantity.mixed = true;
  quantity.mixedByBlank = blank;
  quantity.end = quantity.denominator.end;
  return quantity;
}

// Whether [first, last), sign included, is a plain number that a regional
// display leaves plain because its regional form would be too long.
bool isLongPlainNumber(const wchar_t* first, const wchar_t* last, const NumberForm& form) {
  const std::wstring plain(first, last);
  const std::size_t point = plain.find(L'.');
  TorLocaleServices::NumberFormat layout;
  layout.numDigits = point == std::wstring::npos ? 0u : static_cast<unsigned int>(plain.size() - point - 1);
  layout.leadingZero = form.leadingZero;
  layout.grouping = form.thousands[0] != 0 ? form.grouping : 0u;
  layout.decimalSeparator = std::wstring(1, form.decimal);
  layout.thousandSeparator = form.thousands[0] != 0 ? std::wstring(1, form.thousands[0]) : std::wstring();
  layout.negativeOrder = form.negativeOrder;
  std::wstring laidOut;
  return TorNumberFormatter::format(plain, layout, laidOut) &&
         laidOut.size() > static_cast<std::size_t>(TorRegionalFormat::kMaxFormattedLength);
}

inline bool isPlainFallback(const wchar_t* first, const wchar_t* last, const NumberForm& form) {
  // Shorter texts cannot pass the bound, grouped or not.
  constexpr std::ptrdiff_t kShortest = TorRegionalFormat::kMaxFormattedLength / 2;
  if (!form.regional || last - first < kShortest) {
    return false;
  }
  // A display passes the bound by its whole digits (it writes at most a few
  // decimals), so a plain text with fewer is no display's: "0.5" in a field
  // whose "." groups thousands stays refused however many decimals follow.
  constexpr std::ptrdiff_t kFewestWholeDigits = kShortest / 2;
  const wchar_t* p = first < last && (*first == L'-' || *first == L'+') ? first + 1 : first;
  const wchar_t* const digits = p;
  while (p < last && isDigit(*p)) {
    ++p;
  }
  return p - digits >= kFewestWholeDigits && isLongPlainNumber(first, last, form);
}

Result fromQuantity(const Quantity& quantity, double value) {
  return refused(quantity.errorAt, quantity.error, value);
}

// What of a quantity is taken: all of it, or the whole units or the fraction
// of a mixed number.
enum class Part : std::uint8_t { kAll, kWhole, kFraction };

void exactPiece(const Piece& piece, wchar_t decimal, TorExactNumber& out) {
  out.setDecimal(piece.first, piece.end, decimal);
}

void exactNumber(const Number& number, TorExactNumber& out) { out.setDecimal(number.first, number.end, L'.'); }


void exactQuantity(const Quantity& quantity, Part part, TorExactNumber& out) {
  if (!quantity.fraction) {
    exactNumber(quantity.first, out);
    return;
  }
  if (part == Part::kWhole) {
    out = TorExactNumber();
    if (quantity.mixed) {
      exactNumber(quantity.first, out);
    }
    return;
  }
  exactNumber(quantity.number(), out);
  TorExactNumber other;
  exactNumber(quantity.denominator, other);
  out.divide(other);
  if (part == Part::kAll && quantity.mixed) {
    exactNumber(quantity.first, other);
    out.add(other);
  }
}

// The same in 64-bit integers; false where they do not hold it, and the
// caller takes the exact numbers.
bool narrowQuantity(const Quantity& quantity, Part part, TorNarrowRatio& out) {
  if (!quantity.fraction) {
    return narrowRatio(quantity.first, out);
  }
  if (part == Part::kWhole) {
    out = TorNarrowRatio();
    return !quantity.mixed || narrowRatio(quantity.first, out);
  }
  // A fraction's numerator and denominator are whole numbers.
  const Number& numerator = quantity.number();
  if (!numerator.narrow || !quantity.denominator.narrow) {
    return false;
  }
  out = TorNarrowRatio();
  out.numerator = numerator.digits;
  out.denominator = quantity.denominator.digits;
  if (part != Part::kAll || !quantity.mixed) {
    return true;
  }
  // whole + n/d = (whole x d + n) / d
  std::uint64_t scaled = 0;
  if (!quantity.first.narrow || !TorNarrowRatio::multiplied(quantity.first.digits, out.denominator, scaled) ||
      scaled + out.numerator < scaled) {
    return false;
  }
  out.numerator += scaled;
  return true;
}

// The part of a quantity in doubles.
double approximately(const Quantity& quantity, Part part) {
  return part == Part::kAll ? quantity.value() : part == Part::kWhole ? quantity.whole() : quantity.fractionPart();
}

// exact x (numerator / denominator)^power. Any power takes a few thousand
// steps at most: each one widens a non-zero number until it overflows.
void raise(TorExactNumber& exact, std::uint64_t numerator, std::uint64_t denominator, int power) {
  if (exact.isZero()) {
    return;
  }
  for (int i = 0; i < power && !exact.overflowed(); ++i) {
    exact.multiply(numerator, denominator);
  }
  for (int i = 0; i > power && !exact.overflowed(); --i) {
    exact.multiply(denominator, numerator);
  }
}

bool isPositiveFinite(double x) { return x > 0.0 && std::isfinite(x); }

bool isIdentity(const TorTextScan::Scale& scale) { return scale.times == 1.0 && scale.by == 1.0; }

// value x times / by in doubles, for the numbers that the exact arithmetic
// cannot hold. The ratio of a factor near the ends of the double range may
// itself leave the range: then a step at a time, so that a number that
// underflowed to 0 stays 0 (not 0 x infinity).
double scaledApproximately(double value, const TorTextScan::Scale& scale) {
  const double ratio = scale.times / scale.by;
  if (std::isfinite(ratio) && ratio != 0.0) {
    return value * ratio;
  }
  return value * scale.times / scale.by;
}

// The double nearest sign x exact x scale; `approximate()`, the double
// arithmetic, where the exact number cannot be held or the scale is no
// positive number.
template <typename Approximate>
double nearest(TorExactNumber& exact, double sign, const TorTextScan::Scale& scale, const Approximate& approximate) {
  if (!isPositiveFinite(scale.times) || !isPositiveFinite(scale.by)) {
    return approximate();
  }
  if (scale.times != 1.0) {
    exact.multiply(scale.exactTimes != nullptr ? *scale.exactTimes : TorExactNumber::factorOf(scale.times));
  }
  if (scale.by != 1.0) {
    exact.divide(TorExactNumber::factorOf(scale.by));
  }
  return exact.overflowed() ? approximate() : sign * exact.toDouble();
}

// The double nearest sign x ratio x scale, where 64-bit integers hold the
// product and one division rounds it; false otherwise. The ratio is scaled
// on the way.
bool narrowNearest(TorNarrowRatio& ratio, double sign, const TorTextScan::Scale& scale, double& out) {
  if (!isPositiveFinite(scale.times) || !isPositiveFinite(scale.by)) {
    return false;
  }
  if (scale.times != 1.0) {
    const TorExactNumber::Factor times =
        scale.exactTimes != nullptr ? *scale.exactTimes : TorExactNumber::factorOf(scale.times);
    if (times.binaryExponent != 0 || !ratio.scale(times.numerator, times.decimalExponent, 1)) {
      return false;
    }
  }
  if (scale.by != 1.0) {
    const TorExactNumber::Factor by = TorExactNumber::factorOf(scale.by);
    if (by.binaryExponent != 0 || !ratio.scale(1, -by.decimalExponent, by.numerator)) {
      return false;
    }
  }
  double magnitude = 0.0;
  if (!ratio.toDouble(magnitude)) {
    return false;
  }
  out = sign * magnitude;
  return true;
}

// A number read in `decimal` times the scale, as the double nearest it.
double scaledPiece(const Piece& piece, wchar_t decimal, double sign, const TorTextScan::Scale& scale) {
  if (isIdentity(scale)) {
    return sign * piece.value;  // read correctly rounded already
  }
  TorExactNumber exact;
  exactPiece(piece, decimal, exact);
  return nearest(exact, sign, scale, [&] { return scaledApproximately(sign * piece.value, scale); });
}

// A refused reading in the scale's units, as the double arithmetic gives it.
Result scaledRefusal(Result result, const TorTextScan::Scale& scale) {
  if (!result.complete() && result.reason != Reason::kNumberTooLarge) {
    result.value = scaledApproximately(result.value, scale);
  }
  return result;
}

// A metric text with a fraction, trimmed to [p, end) of a text ending at `last`:
// "12 3/8", "3/8", "-1/2".
Result mixedNumber(const wchar_t* p, const wchar_t* end, const wchar_t* last, const TorTextScan::Scale& scale) {
  const wchar_t* const start = p;
  const double sign = takeSign(p);
  if (p >= end || !(isDigit(*p) || *p == L'.')) {
    return noNumber(p, end);
  }
  const Quantity quantity = readQuantity(p, end);
  if (quantity.error != Reason::kNone) {
    return scaledRefusal(fromQuantity(quantity, sign * quantity.value()), scale);
  }
  if (quantity.end != end) {
    return scaledRefusal(leftOver(skipSpace(quantity.end, end), sign * quantity.value()), scale);
  }
  TorNarrowRatio narrow;
  double value = 0.0;
  if (narrowQuantity(quantity, Part::kAll, narrow) && narrowNearest(narrow, sign, scale, value)) {
    return read(value, last, start);
  }
  TorExactNumber exact;
  exactQuantity(quantity, Part::kAll, exact);
  return read(nearest(exact, sign, scale, [&] { return scaledApproximately(sign * quantity.value(), scale); }), last,
              start);
}

}  // namespace

TorTextScan::NumberForm TorTextScan::regionalNumbers(bool exponent) {
  NumberForm form = plainNumbers(exponent);
  const TorLocaleServices::NumberFormat* read = TorLocaleServices::user().currentNumberFormat();
  if (read == nullptr || read->decimalSeparator.size() != 1) {
    return form;
  }
  const TorLocaleServices::NumberFormat& items = *read;
  form.regional = true;
  form.leadingZero = items.leadingZero;
  form.negativeOrder = items.negativeOrder;
  form.decimal = items.decimalSeparator[0];
  const wchar_t thousands = items.thousandSeparator.empty() ? 0 : items.thousandSeparator[0];
  if (thousands != 0 && thousands != form.decimal && items.grouping != 0) {
    form.grouping = items.grouping;
    form.thousands[0] = thousands;
    // What keyboards type for the narrow and the no-break space and for the
    // right single quotation mark.
    if (thousands == L'\u202F' || thousands == L'\u00A0') {
      form.thousands[1] = L' ';
      form.thousands[2] = thousands == L'\u202F' ? L'\u00A0' : L'\u202F';
    } else if (thousands == L'\u2019') {
      form.thousands[1] = L'\'';
    }
  }
  return form;
}

TorTextScan::Result TorTextScan::number(const wchar_t* first, const wchar_t* last, const NumberForm& form) {
  return number(first, last, form, Scale());
}

TorTextScan::Result TorTextScan::metric(const wchar_t* first, const wchar_t* last, const NumberForm& form,
                                        bool fractions) {
  return metric(first, last, form, fractions, Scale());
}

TorTextScan::Result TorTextScan::number(const wchar_t* first, const wchar_t* last, const NumberForm& form,
                                        const Scale& scale) {
  const wchar_t* p = skipSpace(first, last);
  const wchar_t* const end = trimEnd(p, last);
  if (p == end) {
    return refused(p, Reason::kEmptyText);
  }
  // A display writes no "+": the length that decides the plain form is the rest's.
  if (isPlainFallback(*p == L'+' ? p + 1 : p, end, form)) {
    return number(first, last, plainNumbers(form.exponent), scale);
  }
  // The common text, a plain number alone, in one read; any other text takes
  // the path below, which also says why it is refused.
  if (form.thousands[0] == 0 && form.decimal == L'.' && *p != L'+') {
    const TorNumberText::NumberRead whole = TorNumberText::readNumber(p, end, form.exponent);
    if (whole.found && whole.end == end) {
      Piece piece;
      piece.first = p;
      piece.end = end;
      piece.value = std::fabs(whole.value);
      return read(scaledPiece(piece, L'.', *p == L'-' ? -1.0 : 1.0, scale), last, p);
    }
  }
  const wchar_t* const start = p;
  const double sign = takeSign(p);
  const Piece piece = readUnsigned(p, end, form);
  const double value = sign * piece.value;
  if (!piece.found) {
    return noNumber(p, end);
  }
  if (piece.error != Reason::kNone) {
    return scaledRefusal(refused(piece.errorAt, piece.error, value), scale);
  }
  if (piece.end != end) {
    return scaledRefusal(leftOver(skipSpace(piece.end, end), value), scale);
  }
  return read(scaledPiece(piece, form.decimal, sign, scale), last, start);
}

TorTextScan::Result TorTextScan::metric(const wchar_t* first, const wchar_t* last, const NumberForm& form,
                                        bool fractions, const Scale& scale) {
  if (!fractions || std::find(first, last, L'/') == last) {
    return number(first, last, form, scale);
  }
  const wchar_t* const p = skipSpace(first, last);
  return mixedNumber(p, trimEnd(p, last), last, scale);
}

TorTextScan::Result TorTextScan::feetInch(const wchar_t* first, const wchar_t* last, const FeetInch& setup) {
  const wchar_t* p = skipSpace(first, last);
  const wchar_t* end = trimEnd(p, last);
  if (setup.power == 2) {
    end = trimEnd(p, TorUnitText::withoutAreaSuffix(p, end));
  }
  if (p == end) {
    return setup.emptyIsZero ? read(0.0, last, p) : refused(p, Reason::kEmptyText);
  }
  const wchar_t* const start = p;
  const double sign = takeSign(p);
  // A length's power 1 gives 12 itself, as pow does, without the call.
  const double inchesPerFoot = setup.power == 1 ? 12.0 : std::pow(12.0, setup.power);
  double feet = 0.0;
  double inches = 0.0;
  const auto partial = [&] { return sign * (feet * inchesPerFoot + inches); };
  // The whole text read: feet and inches from the quantities that hold them,
  // exactly, in millimetres when asked.
  const auto finish = [&](const Quantity* feetFrom, Part feetPart, const Quantity* inchesFrom, Part inchesPart) {
    const auto approximate = [&] {
      feet = feetFrom == nullptr ? 0.0 : approximately(*feetFrom, feetPart);
      inches = inchesFrom == nullptr ? 0.0 : approximately(*inchesFrom, inchesPart);
      return setup.millimetres ? partial() * (setup.power == 1 ? 25.4 : std::pow(25.4, setup.power)) : partial();
    };
    if (setup.power >= 1 && setup.power <= 4) {
      TorNarrowRatio narrow;
      bool held = feetFrom == nullptr || narrowQuantity(*feetFrom, feetPart, narrow);
      for (int i = 0; held && feetFrom != nullptr && i < setup.power; ++i) {
        held = narrow.scale(12, 0, 1);
      }
      TorNarrowRatio narrowInches;
      held = held && (inchesFrom == nullptr ||
                      (narrowQuantity(*inchesFrom, inchesPart, narrowInches) && narrow.add(narrowInches)));
      for (int i = 0; held && setup.millimetres && i < setup.power; ++i) {
        held = narrow.scale(254, -1, 1);
      }
      double value = 0.0;
      if (held && narrow.toDouble(value)) {
        return read(sign * value, last, start);
      }
    }
    TorExactNumber total;
    if (feetFrom != nullptr) {
      exactQuantity(*feetFrom, feetPart, total);
      raise(total, 12, 1, setup.power);
    }
    if (inchesFrom != nullptr) {
      TorExactNumber rest;
      exactQuantity(*inchesFrom, inchesPart, rest);
      total.add(rest);
    }
    if (setup.millimetres) {
      raise(total, 254, 10, setup.power);
    }
    return read(total.overflowed() ? approximate() : sign * total.toDouble(), last, start);
  };

  const Quantity head = readQuantity(p, end);
  if (!head.found) {
    return noNumber(p, end);
  }
  if (head.error != Reason::kNone) {
    return fromQuantity(head, partial());
  }
  const wchar_t* q = skipSpace(head.end, end);
  // The head, once it is known to hold feet.
  const Quantity* feetHead = nullptr;
  // The inches after the feet, up to an optional inch mark and the end.
  const auto readInches = [&](const wchar_t* from) -> Result {
    if (from < end && isSign(*from)) {
      return refused(from, misplacedSign(*from), partial());
    }
    const Quantity tail = readQuantity(from, end);
    if (!tail.found) {
      if (from < end && *from == L'"') {
        return refused(from, Reason::kNumberExpected, partial());
      }
      return refused(from, from < end && *from == L'\'' ? Reason::kMarkOutOfOrder : Reason::kUnexpectedCharacter,
                     partial());
    }
    if (tail.error != Reason::kNone) {
      return fromQuantity(tail, partial());
    }
    const wchar_t* r = skipSpace(tail.end, end);
    if (r < end && *r == L'"') {
      r = skipSpace(r + 1, end);
    }
    if (r != end) {
      inches = tail.value();
      return *r == L'\'' ? refused(r, Reason::kMarkOutOfOrder, partial()) : leftOver(r, partial());
    }
    return finish(feetHead, Part::kAll, &tail, Part::kAll);
  };

  if (q < end && *q == L'\'') {
    feet = head.value();
    feetHead = &head;
    if (head.fraction) {
      // "2 1/2'": a fraction of feet is no feet-and-inch text.
      return refused(q, Reason::kUnexpectedCharacter, partial());
    }
    const wchar_t* r = q + 1;
    if (r < end && *r == L'-') {
      r = skipSpace(r + 1, end);
      if (r == end) {
        return refused(r, Reason::kNumberExpected, partial());
      }
    } else {
      r = skipSpace(r, end);
    }
    if (r == end) {
      return finish(&head, Part::kAll, nullptr, Part::kAll);
    }
    return readInches(r);
  }
  if (q < end && *q == L'"') {
    const wchar_t* r = skipSpace(q + 1, end);
    if (r != end) {
      inches = head.value();
      return *r == L'\'' || *r == L'"' ? refused(r, Reason::kMarkOutOfOrder, partial())
                                       : leftOver(r, partial());
    }
    return finish(nullptr, Part::kAll, &head, Part::kAll);
  }
  if (q == end) {
    if (setup.bareNumberIsFeet && head.mixedByBlank) {
      // "1 1/2": a foot and half an inch
      return finish(&head, Part::kWhole, &head, Part::kFraction);
    }
    if (setup.bareNumberIsFeet && !head.fraction) {
      return finish(&head, Part::kAll, nullptr, Part::kAll);
    }
    return finish(nullptr, Part::kAll, &head, Part::kAll);
  }
  // Feet and inches without marks: "5 6", "5 6 1/2", "5 6\"".
  if (q == head.end || head.fraction) {
    return leftOver(q, partial());
  }
  feet = head.value();
  feetHead = &head;
  return readInches(q);
}

namespace {

// A decimal angle: the number at `p` (after the sign of the text at `start`)
// in the setup's form, with its letter, up to `end`, reduced modulo 360.
Result decimalAngle(const wchar_t* start, const wchar_t* p, const wchar_t* end, const wchar_t* last, double sign,
                    const TorTextScan::Angle& setup) {
  const bool plainFallback = isPlainFallback(*start == L'+' ? p : start, end, setup.decimalForm);
  const NumberForm form = plainFallback ? TorTextScan::plainNumbers(setup.decimalForm.exponent) : setup.decimalForm;
  const Piece piece = readUnsigned(p, end, form);
  if (!piece.found) {
    return noNumber(p, end);
  }
  if (piece.error != Reason::kNone) {
    return refused(piece.errorAt, piece.error, sign * piece.value);
  }
  static const double kDegreesPerRadian = 180.0 / std::acos(-1.0);
  double perNumber = setup.degreesPerNumber;
  const wchar_t* q = skipSpace(piece.end, end);
  if (setup.letters && q < end && (*q == L'r' || *q == L'g')) {
    perNumber = *q == L'r' ? kDegreesPerRadian : 0.9;
    q = skipSpace(q + 1, end);
  }
  if (q != end) {
    return leftOver(q, sign * piece.value);
  }
  // A number whose degrees pass the double range is refused before any
  // reduction. Radians cannot be taken exactly, as their factor holds pi:
  // the number read times the factor, rounded once, and the rest after whole
  // turns, which fmod gives exactly.
  const auto approximate = [&] { return std::fmod(sign * piece.value * perNumber, 360.0); };
  if (!std::isfinite(piece.value * perNumber) || perNumber == kDegreesPerRadian) {
    return read(approximate(), last, start);
  }
  TorExactNumber exact;
  exactPiece(piece, form.decimal, exact);
  exact.multiply(TorExactNumber::factorOf(perNumber));
  exact.reduceModulo(360);
  if (exact.overflowed()) {
    return read(approximate(), last, start);
  }
  // A rest within half a unit in the last place of a whole turn rounds up to
  // 360: that is the turn itself, which the reduction leaves as 0 (as fmod
  // never gives a whole turn).
  const double degrees = exact.toDouble();
  return read(sign * (degrees == 360.0 ? 0.0 : degrees), last, start);
}

// A sexagesimal angle from `p` (after the sign of the text at `start`) up to
// `end`: degrees, minutes and seconds, each marked, in this order; the number
// after the last mark may go unmarked ("12°30", "30'15").
Result sexagesimalAngle(const wchar_t* start, const wchar_t* p, const wchar_t* end, const wchar_t* last,
                        double sign) {
  double fields[3] = {0.0, 0.0, 0.0};
  // The digits of each field read; first null for none.
  const Number* fieldNumbers[3] = {nullptr, nullptr, nullptr};
  int lastField = -1;
  const auto partial = [&] {
    return sign * ((fields[1] / 60.0 + fields[0]) + fields[2] / 3600.0);
  };
  // The whole text read: the fields in seconds, exactly, and then in degrees.
  const auto finish = [&] {
    constexpr std::uint64_t kSecondsPerField[3] = {3600, 60, 1};
    TorNarrowRatio narrow;
    bool held = true;
    for (int f = 0; held && f < 3; ++f) {
      if (fieldNumbers[f] != nullptr) {
        TorNarrowRatio field;
        held = narrowRatio(*fieldNumbers[f], field) && field.scale(kSecondsPerField[f], 0, 1) &&
               narrow.add(field);
      }
    }
    double degrees = 0.0;
    if (held && narrow.scale(1, 0, 3600) && narrow.toDouble(degrees)) {
      return read(sign * degrees, last, start);
    }
    TorExactNumber seconds;
    for (int f = 0; f < 3; ++f) {
      if (fieldNumbers[f] != nullptr) {
        TorExactNumber field;
        exactNumber(*fieldNumbers[f], field);
        field.multiply(kSecondsPerField[f]);
        seconds.add(field);
      }
    }
    seconds.multiply(1, 3600);
    return read(seconds.overflowed() ? partial() : sign * seconds.toDouble(), last, start);
  };
  // The numbers in the order read; one past the third, which is refused.
  Number numbers[4];
  int count = 0;
  const wchar_t* q = p;
  while (q < end) {
    Number& number = numbers[count];
    const PlainRead piece = readPlain(q, end, false, number);
    if (!piece.found) {
      // After a complete field, anything but a number is one character too many.
      return lastField >= 0 ? leftOver(q, partial()) : noNumber(q, end, partial());
    }
    const wchar_t* r = skipSpace(piece.end, end);
    int field = -1;
    const wchar_t* const mark = r;
    if (r < end) {
      if (*r == TorUnitText::kDegreeSign) {
        field = 0;
        r += 1;
      } else if (startsWith(r, end, L"deg")) {
        field = 0;
        r += 3;
      } else if (*r == L'd') {
        field = 0;
        r += 1;
      } else if (*r == TorUnitText::kMinuteMark) {
        field = 1;
        r += 1;
      } else if (*r == TorUnitText::kSecondMark) {
        field = 2;
        r += 1;
      }
    }
    if (field < 0) {
      if (r == end && lastField >= 0 && lastField < 2) {
        fields[lastField + 1] = number.value;
        fieldNumbers[lastField + 1] = &number;
        return finish();
      }
      if (r == end) {
        // A number after the seconds is a field too many, and one before any mark has none.
        return refused(q, Reason::kUnexpectedCharacter, partial());
      }
      return leftOver(r, partial());
    }
    if (field <= lastField) {
      return refused(mark, Reason::kMarkOutOfOrder, partial());
    }
    fields[field] = number.value;
    fieldNumbers[field] = &number;
    count = count < 3 ? count + 1 : count;
    lastField = field;
    q = skipSpace(r, end);
  }
  if (lastField < 0) {
    return noNumber(q, end);
  }
  return finish();
}

}  // namespace

TorTextScan::Result TorTextScan::angle(const wchar_t* first, const wchar_t* last, const Angle& setup) {
  const wchar_t* p = skipSpace(first, last);
  const wchar_t* const end = trimEnd(p, last);
  if (p == end) {
    return refused(p, Reason::kEmptyText);
  }
  bool sexagesimal = false;
  if (setup.marks) {
    for (const wchar_t* q = p; q < end && !sexagesimal; ++q) {
      sexagesimal = *q == TorUnitText::kDegreeSign || *q == L'd' || *q == TorUnitText::kMinuteMark ||
                    *q == TorUnitText::kSecondMark;
    }
  }
  const wchar_t* const start = p;
  const double sign = takeSign(p);
  return sexagesimal ? sexagesimalAngle(start, p, end, last, sign) : decimalAngle(start, p, end, last, sign, setup);
}

TorTextScan::Result TorTextScan::poundsOunces(const wchar_t* first, const wchar_t* last, const PoundsOunces& setup) {
  const wchar_t* p = skipSpace(first, last);
  const wchar_t* const end = trimEnd(p, last);
  if (p == end) {
    return refused(p, Reason::kEmptyText);
  }
  // The decimal form: a number and the unit's own symbol. A symbol may end as
  // an ounce text does ("5oz"): the form the display writes is tried first.
  const std::size_t symbolLength = setup.symbolLength;
  const auto decimalForm = [&]() {
    Result decimal = refused(p, Reason::kUnexpectedCharacter);
    if (setup.symbol != nullptr && symbolLength > 0 && static_cast<std::size_t>(end - p) > symbolLength &&
        std::wstring::traits_type::compare(end - symbolLength, setup.symbol, symbolLength) == 0) {
      Scale scale;
      scale.times = setup.gramsPerSymbol;
      decimal = number(p, end - symbolLength, userNumbers(setup.regionalSymbolForm, true), scale);
      if (decimal.complete()) {
        decimal = read(decimal.value, last, p);
      }
    }
    return decimal;
  };
  if (setup.decimalFirst) {
    const Result decimal = decimalForm();
    if (decimal.complete()) {
      return decimal;
    }
  }
  const Result weight = poundsAndOunces(p, end, last, setup);
  if (weight.complete() || setup.decimalFirst) {
    return weight;
  }
  const Result decimal = decimalForm();
  return decimal.complete() ? decimal : weight;
}

TorTextScan::Result TorTextScan::poundsAndOunces(const wchar_t* p, const wchar_t* end, const wchar_t* last,
                                                 const PoundsOunces& setup) {
  const wchar_t* const start = p;
  const double sign = takeSign(p);
  const NumberForm form = plainNumbers(true);
  double pounds = 0.0;
  double ounces = 0.0;
  const auto partial = [&] { return sign * ((pounds * 16.0 + ounces) * setup.gramsPerOunce); };
  // The whole text read: pounds and ounces in ounces, exactly, and then in grams.
  const auto finish = [&](const Piece* poundPiece, const Piece* ouncePiece) {
    Scale scale;
    scale.times = setup.gramsPerOunce;
    scale.exactTimes = setup.exactGramsPerOunce;
    TorNarrowRatio narrow;
    bool held = poundPiece == nullptr ||
                (narrowRatio(*poundPiece, narrow) && narrow.scale(16, 0, 1));
    TorNarrowRatio narrowOunces;
    held = held && (ouncePiece == nullptr ||
                    (narrowRatio(*ouncePiece, narrowOunces) && narrow.add(narrowOunces)));
    double grams = 0.0;
    if (held && narrowNearest(narrow, sign, scale, grams)) {
      return read(grams, last, start);
    }
    TorExactNumber total;
    if (poundPiece != nullptr) {
      exactPiece(*poundPiece, L'.', total);
      total.multiply(16);
    }
    if (ouncePiece != nullptr) {
      TorExactNumber rest;
      exactPiece(*ouncePiece, L'.', rest);
      total.add(rest);
    }
    return read(nearest(total, sign, scale, partial), last, start);
  };
  // The length of a pound word at `q`, 0 when none stands there.
  const auto poundWord = [end](const wchar_t* q) -> int {
    return startsWith(q, end, L"lbs") ? 3 : startsWith(q, end, L"lb") ? 2 : 0;
  };

  const Piece head = readUnsigned(p, end, form);
  if (!head.found) {
    return noNumber(p, end);
  }
  const wchar_t* q = skipSpace(head.end, end);
  const int poundLength = poundWord(q);
  if (poundLength == 0) {
    ounces = head.value;
    if (startsWith(q, end, L"oz")) {
      q = skipSpace(q + 2, end);
    }
    if (q != end) {
      return poundWord(q) != 0 ? refused(q, Reason::kMarkOutOfOrder, partial()) : leftOver(q, partial());
    }
    return finish(nullptr, &head);
  }
  pounds = head.value;
  q = skipSpace(q + poundLength, end);
  if (q == end) {
    return finish(&head, nullptr);
  }
  const Piece tail = readUnsigned(q, end, form);
  if (!tail.found) {
    return noNumber(q, end, partial());
  }
  ounces = tail.value;
  q = skipSpace(tail.end, end);
  if (startsWith(q, end, L"oz")) {
    q = skipSpace(q + 2, end);
  }
  if (q != end) {
    return poundWord(q) != 0 ? refused(q, Reason::kMarkOutOfOrder, partial()) : leftOver(q, partial());
  }
  return finish(&head, &tail);
}

TorTextScan::NumberAt TorTextScan::numberAt(const wchar_t* first, const wchar_t* last, const NumberForm& form,
                                            TorExactNumber* exact) {
  NumberAt number;
  number.end = first;
  if (form.thousands[0] == 0 && form.decimal == L'.') {
    // Digits with at most one "." among them: only where the number ends is
    // needed, its value is taken exactly, from the digits gathered on the way
    // while 64 bits hold them.
    constexpr int kDigitsIn64Bits = 19;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    const auto take = [&](const wchar_t* p, bool afterPoint) {
      for (; p < last && isDigit(*p); ++p) {
        if (++count <= kDigitsIn64Bits) {
          digits = digits * 10 + static_cast<std::uint64_t>(*p - L'0');
          decimals += afterPoint ? 1 : 0;
        }
      }
      return p;
    };
    const wchar_t* p = take(first, false);
    bool whole = true;
    if (p < last && *p == L'.' && ((p > first) || (p + 1 < last && isDigit(p[1])))) {
      whole = false;
      p = take(p + 1, true);
    }
    if (p == first) {
      return number;
    }
    number.found = true;
    number.end = p;
    number.whole = whole;
    number.narrow = count <= kDigitsIn64Bits;
    number.digits = digits;
    number.decimals = decimals;
    if (exact != nullptr) {
      if (count <= kDigitsIn64Bits) {
        exact->setDigits(digits, decimals);
      } else {
        exact->setDecimal(first, p, L'.');
      }
    }
    return number;
  }
  NumberForm withoutExponent = form;
  withoutExponent.exponent = false;
  const Piece piece = readUnsigned(first, last, withoutExponent);
  number.found = piece.found;
  number.end = piece.found ? piece.end : first;
  number.whole = piece.whole;
  number.error = piece.error;
  number.errorAt = piece.errorAt;
  number.completable = piece.completable;
  if (exact != nullptr && piece.found) {
    exactPiece(piece, form.decimal, *exact);
  }
  return number;
}
