// Entries: a unit from the factory takes a typed entry (TorUnitEntry).
//
// Input: the unit and its settings as fuzz::makeUnit reads them, then the
// text: every remaining byte, decoded as FuzzSupport.h says.
//
// Promises checked:
//   - a text the unit's own check accepts is a complete entry with exactly
//     the unit's reading;
//   - a complete entry has a finite value, a refused one the value 0, and the
//     position lies in the text;
//   - the state and the value agree with a small reference evaluator written
//     here from the rules of an entry, for texts in the plain number form and
//     fields of lengths (powers 1 to 4), angles, weights, forces, moments and
//     stresses: what it reads is complete with its value, what it refuses is
//     not complete. The reference reads the UTF-8 text by recursive descent
//     (depth counted, signs and terms in loops), with unit words from its own
//     table: powers as "²", "^2", "sq ", "cu " or a digit of the field's
//     power ("m2"), the feet-inch hyphen only before inches ("5'-6", "2
//     ft-1/2"; "10 ft-2 ft" subtracts), numbers with exponents. It counts
//     exactly, in rationals of its own big integers (nothing of the
//     library's): every number, fraction, exponent and unit factor, a bare
//     number as the field's reading of "1" taken as the readers take a
//     factor (the fewest decimals whose digits fit below 2^53: 25.4 in a
//     field of inches; else the double's binary value); + - * / exact; one rounding to the nearest double
//     at the end (a tie to even, subnormals; beyond the doubles refused as
//     too large). A field of degrees, degrees-minutes-seconds or radians
//     reduces the value modulo 360 exactly before that rounding (a rest that
//     rounds to 360 is 0; a value beyond the doubles is refused first, as the
//     field's own reading refuses it); a field of gon does not. The value
//     must be the reference's bit for bit, with two exceptions: where a
//     factor holds pi (rad and mrad as 180/pi taken so, the bare
//     numbers of a radian field) 4 units in the last place are allowed, and
//     where the integers of the rationals may pass 4096 bits the library
//     counts in doubles, and so does the reference: a relative 1e-9 of the
//     sum of magnitudes is allowed there, and an entry whose doubles
//     overflow or divide by about zero is not judged;
//   - more than 256 parentheses open at once are refused: invalid at the
//     257th "(", with eReasonNestingTooDeep, where nothing earlier refused
//     the entry;
//   - no prefix of a complete entry (beyond the unit's own texts) is invalid;
//   - no assertion is reported.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "TorUnitEntry.h"

namespace {

// ---------------------------------------------------------------------------
// Exact numbers

// A natural number of 32-bit limbs, least significant first, without zero
// limbs at the top (0 has none).
class Natural {
public:
  Natural() = default;
  explicit Natural(std::uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  bool isZero() const { return limbs_.empty(); }

  int bits() const {
    if (limbs_.empty()) {
      return 0;
    }
    int count = 32 * static_cast<int>(limbs_.size() - 1);
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
      ++count;
    }
    return count;
  }

  bool bit(int k) const {
    const auto limb = static_cast<std::size_t>(k / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (k % 32)) & 1u) != 0;
  }

  // False when the number needs more than 64 bits.
  bool to64(std::uint64_t& out) const {
    if (limbs_.size() > 2) {
      return false;
    }
    out = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      out = (out << 32) | limbs_[i];
    }
    return true;
  }

  int compare(const Natural& other) const {
    if (limbs_.size() != other.limbs_.size()) {
      return limbs_.size() < other.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      if (limbs_[i] != other.limbs_[i]) {
        return limbs_[i] < other.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

  void add(const Natural& other) {
    if (limbs_.size() < other.limbs_.size()) {
      limbs_.resize(other.limbs_.size(), 0);
    }
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      carry += limbs_[i];
      if (i < other.limbs_.size()) {
        carry += other.limbs_[i];
      }
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
  }

  // this - other, for this >= other.
  void subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow;
      if (i < other.limbs_.size()) {
        difference -= static_cast<std::int64_t>(other.limbs_[i]);
      }
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
  }

  // this * factor + addend.
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      carry += static_cast<std::uint64_t>(limb) * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    trim();
  }

  static Natural product(const Natural& a, const Natural& b) {
    Natural out;
    if (a.isZero() || b.isZero()) {
      return out;
    }
    out.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + out.limbs_[i + j];
        out.limbs_[i + j] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
      }
      out.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    out.trim();
    return out;
  }

  void shiftLeft(int count) {
    if (isZero() || count == 0) {
      return;
    }
    const auto whole = static_cast<std::size_t>(count / 32);
    const int part = count % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) {
        limbs_.push_back(carry);
      }
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }

  // quotient = n / d, rest = n mod d, for d > 0 (quotient may be null).
  static void divide(const Natural& n, const Natural& d, Natural* quotient, Natural& rest) {
    rest = Natural();
    if (quotient != nullptr) {
      quotient->limbs_.assign(n.limbs_.size(), 0);
    }
    for (int k = n.bits() - 1; k >= 0; --k) {
      rest.shiftLeft(1);
      if (n.bit(k)) {
        if (rest.limbs_.empty()) {
          rest.limbs_.push_back(0);
        }
        rest.limbs_[0] |= 1u;
      }
      if (rest.compare(d) >= 0) {
        rest.subtract(d);
        if (quotient != nullptr) {
          quotient->limbs_[static_cast<std::size_t>(k / 32)] |= 1u << (k % 32);
        }
      }
    }
    if (quotient != nullptr) {
      quotient->trim();
    }
  }

  static Natural powerOfTen(int exponent) {
    Natural out(1);
    for (; exponent >= 9; exponent -= 9) {
      out.multiplyAdd(1000000000u, 0);
    }
    for (; exponent > 0; --exponent) {
      out.multiplyAdd(10u, 0);
    }
    return out;
  }

private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;
};

std::uint64_t gcd64(std::uint64_t a, std::uint64_t b) {
  while (b != 0) {
    const std::uint64_t rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// A signed rational, denominator above 0; reduced while both integers fit in
// 64 bits (a canonical form is not needed, only a small one).
struct Rational {
  bool negative = false;
  Natural numerator;
  Natural denominator{1};

  Rational() = default;
  Rational(const Natural& n, const Natural& d, bool minus = false) : negative(minus), numerator(n), denominator(d) {
    normalize();
  }
  static Rational whole(std::uint64_t value) { return Rational(Natural(value), Natural(1)); }
  static Rational ratio(std::uint64_t n, std::uint64_t d) { return Rational(Natural(n), Natural(d)); }

  bool isZero() const { return numerator.isZero(); }

  void normalize() {
    if (numerator.isZero()) {
      negative = false;
      denominator = Natural(1);
      return;
    }
    std::uint64_t n = 0;
    std::uint64_t d = 0;
    if (numerator.to64(n) && denominator.to64(d)) {
      const std::uint64_t g = gcd64(n, d);
      if (g > 1) {
        numerator = Natural(n / g);
        denominator = Natural(d / g);
      }
    }
  }

  Rational negated() const {
    Rational out = *this;
    out.negative = !isZero() && !negative;
    return out;
  }

  // times 10^exponent
  void scaleByPowerOfTen(int exponent) {
    if (exponent > 0) {
      numerator = Natural::product(numerator, Natural::powerOfTen(exponent));
    } else if (exponent < 0) {
      denominator = Natural::product(denominator, Natural::powerOfTen(-exponent));
    }
    normalize();
  }
};

Rational add(const Rational& a, const Rational& b) {
  const bool sameDenominator = a.denominator.compare(b.denominator) == 0;
  Natural left = sameDenominator ? a.numerator : Natural::product(a.numerator, b.denominator);
  const Natural right = sameDenominator ? b.numerator : Natural::product(b.numerator, a.denominator);
  const Natural denominator = sameDenominator ? a.denominator : Natural::product(a.denominator, b.denominator);
  if (a.negative == b.negative) {
    left.add(right);
    return Rational(left, denominator, a.negative);
  }
  if (left.compare(right) >= 0) {
    left.subtract(right);
    return Rational(left, denominator, a.negative);
  }
  Natural rest = right;
  rest.subtract(left);
  return Rational(rest, denominator, b.negative);
}

Rational multiply(const Rational& a, const Rational& b) {
  return Rational(Natural::product(a.numerator, b.numerator), Natural::product(a.denominator, b.denominator),
                  a.negative != b.negative);
}

// a / b, b not 0.
Rational divide(const Rational& a, const Rational& b) {
  return Rational(Natural::product(a.numerator, b.denominator), Natural::product(a.denominator, b.numerator),
                  a.negative != b.negative);
}

// sign(v) * (|v| mod m), m a whole number above 0.
Rational modulo(const Rational& v, std::uint64_t m) {
  Natural rest;
  Natural::divide(v.numerator, Natural::product(v.denominator, Natural(m)), nullptr, rest);
  return Rational(rest, v.denominator, v.negative);
}

// The double nearest v, a tie to the even one; infinity beyond the range.
double nearest(const Rational& v) {
  if (v.isZero()) {
    return 0.0;
  }
  // v * 2^shift lies in [2^54, 2^56).
  const int shift = 55 - (v.numerator.bits() - v.denominator.bits());
  Natural n = v.numerator;
  Natural d = v.denominator;
  if (shift > 0) {
    n.shiftLeft(shift);
  } else {
    d.shiftLeft(-shift);
  }
  Natural quotientBig;
  Natural rest;
  Natural::divide(n, d, &quotientBig, rest);
  std::uint64_t quotient = 0;
  quotientBig.to64(quotient);
  const bool sticky = !rest.isZero();
  int length = 0;
  for (std::uint64_t q = quotient; q != 0; q >>= 1) {
    ++length;
  }
  const double sign = v.negative ? -1.0 : 1.0;
  const long exponent = static_cast<long>(length) - 1 - shift;  // v in [2^exponent, 2^(exponent + 1))
  if (exponent > 1023) {
    return sign * HUGE_VAL;
  }
  // Kept: 53 bits, or down to 2^-1074 below the normal range.
  const long drop = std::max(static_cast<long>(length) - 53, static_cast<long>(shift) - 1074);
  if (drop > 56) {
    return sign * 0.0;  // below half the smallest step
  }
  std::uint64_t mantissa = quotient >> drop;
  const std::uint64_t below = quotient & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  if (below > half || (below == half && (sticky || (mantissa & 1u) != 0))) {
    ++mantissa;
  }
  return sign * std::ldexp(static_cast<double>(mantissa), static_cast<int>(drop - shift));
}

// A finite double exactly, as its binary value.
Rational exactBinary(double value) {
  if (value == 0.0) {
    return Rational();
  }
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);
  Natural n(static_cast<std::uint64_t>(std::ldexp(mantissa, 53)));
  Natural d(1);
  exponent -= 53;
  if (exponent > 0) {
    n.shiftLeft(exponent);
  } else {
    d.shiftLeft(-exponent);
  }
  return Rational(n, d, value < 0.0);
}

// A factor as the readers take it exactly: the fewest decimals whose
// digits, below 2^53, read as the double (25.4 as 254/10, 57.29577951308232
// for the degrees of a radian), else the double's own binary value.
Rational readerFactor(double value) {
  static const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  const double magnitude = std::fabs(value);
  double scaled = magnitude;
  for (int decimals = 0; decimals <= 17; ++decimals) {
    if (scaled < 9007199254740992.0 && scaled == std::floor(scaled) &&
        (decimals == 0 || scaled / kPowersOfTen[decimals] == magnitude)) {
      Natural n;
      const auto digits = static_cast<std::uint64_t>(scaled);
      n.multiplyAdd(1u, static_cast<std::uint32_t>(digits >> 32));
      n.multiplyAdd(65536u, 0u);
      n.multiplyAdd(65536u, static_cast<std::uint32_t>(digits & 0xFFFFFFFFu));
      Rational decimal(n, Natural(1), value < 0.0);
      decimal.scaleByPowerOfTen(-decimals);
      return decimal;
    }
    scaled = magnitude * kPowersOfTen[decimals + 1];
  }
  return exactBinary(value);
}

// Doubles apart in units in the last place (both finite).
double ulpsApart(double a, double b) {
  // The bits in the order of the doubles: negatives below, -0 next to +0.
  const auto ordered = [](double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    return (bits & kSign) != 0 ? kSign - (bits & ~kSign) : kSign + bits;
  };
  const std::uint64_t x = ordered(a);
  const std::uint64_t y = ordered(b);
  return static_cast<double>(x > y ? x - y : y - x);
}

// ---------------------------------------------------------------------------
// The words of an entry

enum class Quantity { kLength, kAngle, kWeight, kForce, kMoment, kStress, kOther };
enum class Next { kNone, kInches, kMinutes, kSeconds, kOunces };

// numerator x 10^exponent / denominator internal units per word; numerator 0:
// the degrees of a radian (the double 180/pi exactly). A length word counts
// once per power.
struct Word {
  const char* text;
  Quantity quantity;
  std::uint64_t numerator;
  int exponent;
  std::uint64_t denominator;
  Next next;
  bool inch;    // an inch word: after feet and a hyphen, the hyphen joins them
  int volume;   // 3 for a word that is a volume already (l, ml), else 0
};

constexpr std::uint64_t kPoundForce = 44482216152605;        // x 10^-16 kN
constexpr std::uint64_t kPoundForceFoot = 135581794833140040;  // x 10^-20 kNm

const Word kWords[] = {
    {"nm", Quantity::kLength, 1, -6, 1, Next::kNone, false, 0},
    {"\xC2\xB5m", Quantity::kLength, 1, -3, 1, Next::kNone, false, 0},
    {"um", Quantity::kLength, 1, -3, 1, Next::kNone, false, 0},
    {"mm", Quantity::kLength, 1, 0, 1, Next::kNone, false, 0},
    {"cm", Quantity::kLength, 1, 1, 1, Next::kNone, false, 0},
    {"dm", Quantity::kLength, 1, 2, 1, Next::kNone, false, 0},
    {"m", Quantity::kLength, 1, 3, 1, Next::kNone, false, 0},
    {"km", Quantity::kLength, 1, 6, 1, Next::kNone, false, 0},
    {"in", Quantity::kLength, 254, -1, 1, Next::kNone, true, 0},
    {"inch", Quantity::kLength, 254, -1, 1, Next::kNone, true, 0},
    {"inches", Quantity::kLength, 254, -1, 1, Next::kNone, true, 0},
    {"\"", Quantity::kLength, 254, -1, 1, Next::kNone, true, 0},
    {"\xE2\x80\xB3", Quantity::kLength, 254, -1, 1, Next::kNone, true, 0},
    {"ft", Quantity::kLength, 3048, -1, 1, Next::kInches, false, 0},
    {"foot", Quantity::kLength, 3048, -1, 1, Next::kInches, false, 0},
    {"feet", Quantity::kLength, 3048, -1, 1, Next::kInches, false, 0},
    {"'", Quantity::kLength, 3048, -1, 1, Next::kInches, false, 0},
    {"\xE2\x80\xB2", Quantity::kLength, 3048, -1, 1, Next::kInches, false, 0},
    {"yd", Quantity::kLength, 9144, -1, 1, Next::kNone, false, 0},
    {"yard", Quantity::kLength, 9144, -1, 1, Next::kNone, false, 0},
    {"yards", Quantity::kLength, 9144, -1, 1, Next::kNone, false, 0},
    {"mi", Quantity::kLength, 1609344, 0, 1, Next::kNone, false, 0},
    {"mile", Quantity::kLength, 1609344, 0, 1, Next::kNone, false, 0},
    {"miles", Quantity::kLength, 1609344, 0, 1, Next::kNone, false, 0},
    {"mil", Quantity::kLength, 254, -4, 1, Next::kNone, false, 0},
    {"thou", Quantity::kLength, 254, -4, 1, Next::kNone, false, 0},
    {"l", Quantity::kLength, 1, 6, 1, Next::kNone, false, 3},
    {"ml", Quantity::kLength, 1, 3, 1, Next::kNone, false, 3},
    {"\xC2\xB0", Quantity::kAngle, 1, 0, 1, Next::kMinutes, false, 0},
    {"\xC2\xBA", Quantity::kAngle, 1, 0, 1, Next::kMinutes, false, 0},
    {"\xCB\x9A", Quantity::kAngle, 1, 0, 1, Next::kMinutes, false, 0},
    {"deg", Quantity::kAngle, 1, 0, 1, Next::kMinutes, false, 0},
    {"degree", Quantity::kAngle, 1, 0, 1, Next::kMinutes, false, 0},
    {"degrees", Quantity::kAngle, 1, 0, 1, Next::kMinutes, false, 0},
    {"'", Quantity::kAngle, 1, 0, 60, Next::kSeconds, false, 0},
    {"\xE2\x80\xB2", Quantity::kAngle, 1, 0, 60, Next::kSeconds, false, 0},
    {"\"", Quantity::kAngle, 1, 0, 3600, Next::kNone, false, 0},
    {"\xE2\x80\xB3", Quantity::kAngle, 1, 0, 3600, Next::kNone, false, 0},
    {"rad", Quantity::kAngle, 0, 0, 1, Next::kNone, false, 0},
    {"mrad", Quantity::kAngle, 0, -3, 1, Next::kNone, false, 0},
    {"gon", Quantity::kAngle, 9, -1, 1, Next::kNone, false, 0},
    {"grad", Quantity::kAngle, 9, -1, 1, Next::kNone, false, 0},
    {"turn", Quantity::kAngle, 360, 0, 1, Next::kNone, false, 0},
    {"mg", Quantity::kWeight, 1, -3, 1, Next::kNone, false, 0},
    {"g", Quantity::kWeight, 1, 0, 1, Next::kNone, false, 0},
    {"kg", Quantity::kWeight, 1, 3, 1, Next::kNone, false, 0},
    {"kgs", Quantity::kWeight, 1, 3, 1, Next::kNone, false, 0},
    {"t", Quantity::kWeight, 1, 6, 1, Next::kNone, false, 0},
    {"oz", Quantity::kWeight, 2834952, -5, 1, Next::kNone, false, 0},
    {"lb", Quantity::kWeight, 45359232, -5, 1, Next::kOunces, false, 0},
    {"lbs", Quantity::kWeight, 45359232, -5, 1, Next::kOunces, false, 0},
    {"st", Quantity::kWeight, 635029248, -5, 1, Next::kNone, false, 0},
    {"N", Quantity::kForce, 1, -3, 1, Next::kNone, false, 0},
    {"kN", Quantity::kForce, 1, 0, 1, Next::kNone, false, 0},
    {"MN", Quantity::kForce, 1, 3, 1, Next::kNone, false, 0},
    {"lbf", Quantity::kForce, kPoundForce, -16, 1, Next::kNone, false, 0},
    {"kip", Quantity::kForce, kPoundForce, -13, 1, Next::kNone, false, 0},
    {"N\xC2\xB7m", Quantity::kMoment, 1, -3, 1, Next::kNone, false, 0},
    {"N*m", Quantity::kMoment, 1, -3, 1, Next::kNone, false, 0},
    {"N.m", Quantity::kMoment, 1, -3, 1, Next::kNone, false, 0},
    {"Nm", Quantity::kMoment, 1, -3, 1, Next::kNone, false, 0},
    {"N\xC2\xB7mm", Quantity::kMoment, 1, -6, 1, Next::kNone, false, 0},
    {"Nmm", Quantity::kMoment, 1, -6, 1, Next::kNone, false, 0},
    {"kN\xC2\xB7m", Quantity::kMoment, 1, 0, 1, Next::kNone, false, 0},
    {"kN*m", Quantity::kMoment, 1, 0, 1, Next::kNone, false, 0},
    {"kN.m", Quantity::kMoment, 1, 0, 1, Next::kNone, false, 0},
    {"kNm", Quantity::kMoment, 1, 0, 1, Next::kNone, false, 0},
    {"MNm", Quantity::kMoment, 1, 3, 1, Next::kNone, false, 0},
    {"MN\xC2\xB7m", Quantity::kMoment, 1, 3, 1, Next::kNone, false, 0},
    {"lbf\xC2\xB7" "ft", Quantity::kMoment, kPoundForceFoot, -20, 1, Next::kNone, false, 0},
    {"lbf*ft", Quantity::kMoment, kPoundForceFoot, -20, 1, Next::kNone, false, 0},
    {"lbf.ft", Quantity::kMoment, kPoundForceFoot, -20, 1, Next::kNone, false, 0},
    {"kip\xC2\xB7" "ft", Quantity::kMoment, kPoundForceFoot, -17, 1, Next::kNone, false, 0},
    {"kip*ft", Quantity::kMoment, kPoundForceFoot, -17, 1, Next::kNone, false, 0},
    {"kip.ft", Quantity::kMoment, kPoundForceFoot, -17, 1, Next::kNone, false, 0},
    {"Pa", Quantity::kStress, 1, -6, 1, Next::kNone, false, 0},
    {"kPa", Quantity::kStress, 1, -3, 1, Next::kNone, false, 0},
    {"MPa", Quantity::kStress, 1, 0, 1, Next::kNone, false, 0},
    {"GPa", Quantity::kStress, 1, 3, 1, Next::kNone, false, 0},
    {"N/mm\xC2\xB2", Quantity::kStress, 1, 0, 1, Next::kNone, false, 0},
    {"N/mm2", Quantity::kStress, 1, 0, 1, Next::kNone, false, 0},
    {"kN/m\xC2\xB2", Quantity::kStress, 1, -3, 1, Next::kNone, false, 0},
    {"kN/m2", Quantity::kStress, 1, -3, 1, Next::kNone, false, 0},
    {"kN/cm\xC2\xB2", Quantity::kStress, 1, 1, 1, Next::kNone, false, 0},
    {"kN/cm2", Quantity::kStress, 1, 1, 1, Next::kNone, false, 0},
    {"N/m\xC2\xB2", Quantity::kStress, 1, -6, 1, Next::kNone, false, 0},
    {"N/m2", Quantity::kStress, 1, -6, 1, Next::kNone, false, 0},
    // A pound-force per square inch: 4.4482216152605 N / 645.16 mm².
    {"psi", Quantity::kStress, kPoundForce, -11, 64516, Next::kNone, false, 0},
    {"ksi", Quantity::kStress, kPoundForce, -8, 64516, Next::kNone, false, 0},
};

struct Vulgar {
  const char* text;
  std::uint64_t numerator;
  std::uint64_t denominator;
};
const Vulgar kVulgar[] = {
    {"\xC2\xBD", 1, 2},     {"\xC2\xBC", 1, 4},     {"\xC2\xBE", 3, 4},     {"\xE2\x85\x90", 1, 7},
    {"\xE2\x85\x91", 1, 9}, {"\xE2\x85\x92", 1, 10}, {"\xE2\x85\x93", 1, 3}, {"\xE2\x85\x94", 2, 3},
    {"\xE2\x85\x95", 1, 5}, {"\xE2\x85\x96", 2, 5}, {"\xE2\x85\x97", 3, 5}, {"\xE2\x85\x98", 4, 5},
    {"\xE2\x85\x99", 1, 6}, {"\xE2\x85\x9A", 5, 6}, {"\xE2\x85\x9B", 1, 8}, {"\xE2\x85\x9C", 3, 8},
    {"\xE2\x85\x9D", 5, 8}, {"\xE2\x85\x9E", 7, 8}, {"\xE2\x86\x89", 0, 3},
};

// The characters of the fraction slash U+2044.
const char* const kFractionSlash = "\xE2\x81\x84";

// Beyond the basic plane a character is '\x01', no character of an entry, so
// that a byte of the text that does not continue a character is one character
// of the wide text.
std::string utf8(const std::wstring& text) {
  std::string out;
  for (const wchar_t wide : text) {
    const auto ch = static_cast<std::uint32_t>(wide);
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch > 0xFFFF) {
      out += '\x01';
    } else {
      out += static_cast<char>(0xE0 | ((ch >> 12) & 0x0F));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// The reference evaluator

// What the library counts exactly: past this many bits of a numerator or a
// denominator it counts in doubles. The reference follows the integers as
// they grow without reduction (a/b + c/d = (ad + bc)/bd), which bounds any
// way of holding them, and leaves room below 4096.
constexpr int kExactBits = 4000;
constexpr int kMostBits = 1 << 24;

int bitsAdded(int a, int b) { return std::min(a + b, kMostBits); }

// Upper bounds of the bits of a value's integers, held unreduced.
struct Size {
  int numerator = 1;
  int denominator = 1;
};

// The bits of 10^count, at most.
int bitsOfPowerOfTen(long long count) {
  return static_cast<int>(std::min<long long>(count * 333 / 100 + 1, kMostBits));
}

int bitsOf(std::uint64_t value) {
  int count = 0;
  for (; value != 0; value >>= 1) {
    ++count;
  }
  return std::max(count, 1);
}

// A value of an entry: a quantity in internal units, or a plain number.
struct Value {
  bool quantity = false;
  Rational exact;       // while the entry counts exactly
  double approx = 0.0;  // the same in doubles
  double scale = 0.0;   // the sum of the magnitudes that went into it
  Size size;
};

struct Field {
  Quantity quantity = Quantity::kOther;
  int power = 1;         // of a length field
  bool reduces = false;  // degrees, degrees-minutes-seconds, radians: modulo 360
  bool radian = false;   // a bare number holds pi
  double perBare = 1.0;  // the field's reading of "1"
};

enum class Exactness { kExact, kPi, kLoose };

struct Verdict {
  bool complete = false;
  double value = 0.0;
  Exactness exactness = Exactness::kExact;
  double scale = 0.0;
  // Loose arithmetic met a value on which the library's doubles may decide
  // otherwise: neither the state nor the value is judged.
  bool doubtful = false;
  // The index (in characters) of the "(" past the nesting limit, when that
  // refused the entry first; npos otherwise.
  std::size_t tooDeepAt = std::string::npos;
};

constexpr int kDeepestNesting = 256;

class Reference {
public:
  Reference(const std::string& text, const Field& field) : s_(text), field_(field) {
    if (std::isfinite(field.perBare)) {
      perBare_ = readerFactor(field.perBare);
      perBareSize_.numerator = std::max(perBare_.numerator.bits(), 1);
      perBareSize_.denominator = std::max(perBare_.denominator.bits(), 1);
    }
  }

  Verdict read() {
    Verdict verdict;
    blanks();
    if (i_ == s_.size()) {
      return verdict;
    }
    Value v = sum();
    blanks();
    if (ok_ && i_ != s_.size()) {
      refuse();
    }
    if (tooDeep_) {
      verdict.tooDeepAt = characterIndex(tooDeepAt_);
    }
    if (!ok_) {
      return verdict;
    }
    if (!v.quantity) {
      v = inQuantity(v);
      if (!ok_) {
        return verdict;
      }
    }
    verdict.exactness = loose_ ? Exactness::kLoose : pi_ ? Exactness::kPi : Exactness::kExact;
    verdict.scale = v.scale;
    double value = 0.0;
    if (loose_) {
      value = v.approx;
      value = field_.reduces && std::isfinite(value) ? std::fmod(value, 360.0) : value;
      doubtful_ = doubtful_ || !std::isfinite(v.approx) || !std::isfinite(v.scale) || v.scale > 1e300;
    } else {
      value = nearest(v.exact);
      // A value past the doubles is too large, reduced or not, as the field's
      // own decimal reading has it ("1e309" is refused, "1e308" is 280).
      if (field_.reduces && std::isfinite(value)) {
        value = nearest(modulo(v.exact, 360));
        value = std::fabs(value) == 360.0 ? 0.0 : value;
      }
    }
    verdict.doubtful = doubtful_;
    verdict.complete = std::isfinite(value);
    verdict.value = verdict.complete ? value : 0.0;
    return verdict;
  }

private:
  // ----- characters

  bool at(const char* token) const { return i_ < s_.size() && s_.compare(i_, std::strlen(token), token) == 0; }
  bool atAt(std::size_t k, const char* token) const {
    return k < s_.size() && s_.compare(k, std::strlen(token), token) == 0;
  }
  bool digit(std::size_t k) const { return k < s_.size() && s_[k] >= '0' && s_[k] <= '9'; }
  bool blank(std::size_t k) const {
    return k < s_.size() && s_[k] != '\0' && std::strchr(" \t\n\v\f\r", s_[k]) != nullptr;
  }
  // The length of a fraction's slash at `k`, 0 for none.
  std::size_t slash(std::size_t k) const {
    return k >= s_.size() ? 0 : s_[k] == '/' ? 1 : s_.compare(k, 3, kFractionSlash) == 0 ? 3 : 0;
  }
  bool letter(std::size_t k) const {
    return k < s_.size() && ((s_[k] >= 'a' && s_[k] <= 'z') || (s_[k] >= 'A' && s_[k] <= 'Z') ||
                             s_.compare(k, 2, "\xC2\xB5") == 0);  // k < size: compare takes what there is
  }
  void blanks() {
    while (blank(i_)) {
      ++i_;
    }
  }
  bool minusAt() const { return at("-") || at("\xE2\x88\x92"); }
  void skipMinus() { i_ += at("-") ? 1 : 3; }
  // The characters of the wide text before byte `k`.
  std::size_t characterIndex(std::size_t k) const {
    std::size_t count = 0;
    for (std::size_t j = 0; j < k && j < s_.size(); ++j) {
      count += (static_cast<unsigned char>(s_[j]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
  }

  void refuse() { ok_ = false; }

  // ----- values

  // Leaves exact counting for good once a value's integers may pass the
  // library's bound.
  void watch(const Value& v) {
    if (v.size.numerator > kExactBits || v.size.denominator > kExactBits) {
      loose_ = true;
    }
  }

  Value plain(const Rational& exact, double approx, const Size& size) {
    Value v;
    v.exact = loose_ ? Rational() : exact;
    v.approx = approx;
    v.scale = std::fabs(approx);
    v.size = size;
    watch(v);
    return v;
  }

  Value sumOf(const Value& a, const Value& b, bool minus) {
    Value out;
    out.quantity = a.quantity;
    const int left = bitsAdded(a.size.numerator, b.size.denominator);
    const int right = bitsAdded(b.size.numerator, a.size.denominator);
    out.size.numerator = bitsAdded(std::max(left, right), 1);
    out.size.denominator = bitsAdded(a.size.denominator, b.size.denominator);
    watch(out);
    if (!loose_) {
      out.exact = add(a.exact, minus ? b.exact.negated() : b.exact);
    }
    out.approx = minus ? a.approx - b.approx : a.approx + b.approx;
    out.scale = a.scale + b.scale;
    return out;
  }

  Value productOf(const Value& a, const Value& b) {
    Value out;
    out.quantity = a.quantity || b.quantity;
    out.size.numerator = bitsAdded(a.size.numerator, b.size.numerator);
    out.size.denominator = bitsAdded(a.size.denominator, b.size.denominator);
    watch(out);
    if (!loose_) {
      out.exact = multiply(a.exact, b.exact);
    }
    out.approx = a.approx * b.approx;
    out.scale = a.scale * b.scale;
    return out;
  }

  // a / b; b is not 0 (exactly, or in doubles once loose).
  Value quotientOf(const Value& a, const Value& b) {
    Value out;
    out.quantity = a.quantity;
    out.size.numerator = bitsAdded(a.size.numerator, b.size.denominator);
    out.size.denominator = bitsAdded(a.size.denominator, b.size.numerator);
    watch(out);
    if (!loose_) {
      out.exact = divide(a.exact, b.exact);
    }
    out.approx = a.approx / b.approx;
    out.scale = a.scale / std::fabs(b.approx);
    return out;
  }

  Value negated(Value v) const {
    v.exact = v.exact.negated();
    v.approx = -v.approx;
    return v;
  }

  // A bare number in the field's unit.
  Value inQuantity(const Value& v) {
    if (!std::isfinite(field_.perBare)) {
      refuse();
      return v;
    }
    pi_ = pi_ || field_.radian;
    Value factor = plain(perBare_, field_.perBare, perBareSize_);
    Value out = productOf(v, factor);
    out.quantity = true;
    return out;
  }

  // numerator x 10^exponent / denominator.
  Value constant(std::uint64_t numerator, int exponent, std::uint64_t denominator) {
    Size size;
    size.numerator = bitsAdded(bitsOf(numerator), exponent > 0 ? bitsOfPowerOfTen(exponent) : 0);
    size.denominator = bitsAdded(bitsOf(denominator), exponent < 0 ? bitsOfPowerOfTen(-exponent) : 0);
    Rational exact = Rational::ratio(numerator, denominator);
    exact.scaleByPowerOfTen(exponent);
    return plain(exact, static_cast<double>(numerator) * std::pow(10.0, exponent) / static_cast<double>(denominator),
                 size);
  }

  Value factorOf(const Word& w) {
    if (w.numerator != 0) {
      return constant(w.numerator, w.exponent, w.denominator);
    }
    pi_ = true;
    const double radian = 180.0 / std::acos(-1.0);
    Rational exact = readerFactor(radian);
    exact.scaleByPowerOfTen(w.exponent);
    Size size;
    size.numerator = std::max(exact.numerator.bits(), 1);
    size.denominator = std::max(exact.denominator.bits(), 1);
    return plain(exact, radian * std::pow(10.0, w.exponent), size);
  }

  // ----- the grammar

  Value sum() {
    Value left = product();
    for (;;) {
      blanks();
      if (!ok_ || !(at("+") || minusAt())) {
        return left;
      }
      const bool minus = !at("+");
      if (minus) {
        skipMinus();
      } else {
        ++i_;
      }
      Value right = product();
      if (!ok_) {
        return left;
      }
      if (left.quantity != right.quantity) {
        if (!left.quantity) {
          left = inQuantity(left);
        } else {
          right = inQuantity(right);
        }
        if (!ok_) {
          return left;
        }
      }
      left = sumOf(left, right, minus);
    }
  }

  Value product() {
    Value left = unary();
    for (;;) {
      blanks();
      const bool times = at("*") || at("\xC3\x97");
      const bool divide = at("/") || at("\xC3\xB7");
      if (!ok_ || !(times || divide)) {
        return left;
      }
      i_ += s_[i_] == '*' || s_[i_] == '/' ? 1 : 2;
      const Value right = unary();
      if (!ok_) {
        return left;
      }
      if (right.quantity && (divide || left.quantity)) {
        refuse();
        return left;
      }
      if (divide) {
        if (loose_) {
          // A divisor about 0 may be 0 exactly, or the other way round.
          if (!(std::fabs(right.approx) > 1e-6 * right.scale) || !(std::fabs(right.approx) > 1e-290)) {
            doubtful_ = true;
          }
          if (right.approx == 0.0) {
            left.approx = 1.0;  // go on reading, for the syntax
            left.scale = 1.0;
            continue;
          }
        } else if (right.exact.isZero()) {
          refuse();
          return left;
        }
        left = quotientOf(left, right);
      } else {
        left = productOf(left, right);
      }
    }
  }

  // Any number of signs, then a group.
  Value unary() {
    bool minus = false;
    for (;;) {
      blanks();
      if (at("+")) {
        ++i_;
      } else if (minusAt()) {
        skipMinus();
        minus = !minus;
      } else {
        break;
      }
    }
    const Value v = group();
    return minus ? negated(v) : v;
  }

  // A parenthesis, or terms side by side.
  Value group() {
    blanks();
    if (at("(")) {
      if (depth_ == kDeepestNesting) {
        if (ok_ && !tooDeep_) {
          tooDeep_ = true;
          tooDeepAt_ = i_;
        }
        refuse();
        return Value();
      }
      ++depth_;
      ++i_;
      const Value inner = sum();
      --depth_;
      blanks();
      if (ok_ && !at(")")) {
        refuse();
      }
      ++i_;
      return inner;
    }
    Next next = Next::kNone;
    const Word* word = nullptr;
    Value total = term(next, word);
    while (ok_ && total.quantity) {
      const std::size_t before = i_;
      const Next previous = next;
      // A hyphen right after feet and before a number or a decimal point joins
      // them where inches follow (a bare number, a fraction, a number with an
      // inch word); before any other word it subtracts, and so does a blank
      // on either side.
      const bool hyphen = previous == Next::kInches && at("-") && (digit(i_ + 1) || atAt(i_ + 1, "."));
      if (hyphen) {
        ++i_;
      }
      blanks();
      if (!(digit(i_) || at(".") || vulgarAt(i_) != nullptr)) {
        i_ = before;
        return total;
      }
      const Value more = term(next, word);
      if (!ok_) {
        return total;
      }
      // Where no bare number can be inches (feet in another power) a hyphen
      // before one subtracts too.
      if (hyphen && (word != nullptr ? !word->inch : field_.power != 1)) {
        i_ = before;
        next = previous;
        return total;
      }
      if (more.quantity) {
        total = sumOf(total, more, false);
        continue;
      }
      // A bare number after feet, degrees, minutes or pounds is the next smaller
      // unit; feet in another power have none.
      if (previous == Next::kNone || (previous == Next::kInches && field_.power != 1)) {
        refuse();
        return total;
      }
      const Value perNext = previous == Next::kInches    ? constant(254, -1, 1)
                            : previous == Next::kMinutes ? constant(1, 0, 60)
                            : previous == Next::kSeconds ? constant(1, 0, 3600)
                                                         : constant(2834952, -5, 1);
      Value inNext = productOf(more, perNext);
      inNext.quantity = true;
      return sumOf(total, inNext, false);
    }
    return total;
  }

  const Vulgar* vulgarAt(std::size_t k) const {
    for (const Vulgar& v : kVulgar) {
      if (atAt(k, v.text)) {
        return &v;
      }
    }
    return nullptr;
  }

  // The digits from `first` to `last` (points skipped), times 10^exponent.
  Value decimal(std::size_t first, std::size_t last, long long exponent) {
    long long digits = 0;
    long long decimals = 0;
    bool point = false;
    std::uint64_t lead = 0;
    int leadDigits = 0;
    long long leadScale = 0;  // the digits after the lead count
    for (std::size_t k = first; k < last; ++k) {
      if (s_[k] == '.') {
        point = true;
        continue;
      }
      ++digits;
      decimals += point ? 1 : 0;
      if (leadDigits < 19) {
        lead = lead * 10 + static_cast<std::uint64_t>(s_[k] - '0');
        leadDigits += lead != 0 ? 1 : 0;
      } else {
        ++leadScale;
      }
    }
    const long long power = exponent - decimals;
    Size size;
    size.numerator = bitsAdded(bitsOfPowerOfTen(digits), power > 0 ? bitsOfPowerOfTen(power) : 0);
    size.denominator = power < 0 ? bitsOfPowerOfTen(-power) : 1;
    const long long approxPower = std::max<long long>(std::min<long long>(power + leadScale, 100000), -100000);
    const double approx = approxPower < -300 ? static_cast<double>(lead) * 1e-300 * std::pow(10.0, approxPower + 300)
                                             : static_cast<double>(lead) * std::pow(10.0, approxPower);
    Rational exact;
    if (size.numerator <= kExactBits && size.denominator <= kExactBits) {
      Natural n;
      for (std::size_t k = first; k < last; ++k) {
        if (s_[k] != '.') {
          n.multiplyAdd(10u, static_cast<std::uint32_t>(s_[k] - '0'));
        }
      }
      exact = Rational(n, Natural(1));
      exact.scaleByPowerOfTen(static_cast<int>(power));
    }
    return plain(exact, approx, size);
  }

  // Digits with an optional point and exponent: false for none. `whole`: digits only.
  bool plainNumber(Value& value, bool& whole) {
    const std::size_t start = i_;
    while (digit(i_)) {
      ++i_;
    }
    whole = true;
    if (at(".") && (i_ > start || digit(i_ + 1))) {
      whole = false;
      ++i_;
      while (digit(i_)) {
        ++i_;
      }
    }
    if (i_ == start) {
      return false;
    }
    const std::size_t end = i_;
    long long exponent = 0;
    if (at("e") || at("E")) {
      std::size_t k = i_ + 1;
      const bool negative = atAt(k, "-");
      if (atAt(k, "-") || atAt(k, "+")) {
        ++k;
      }
      if (digit(k)) {
        while (digit(k)) {
          exponent = std::min<long long>(exponent * 10 + (s_[k] - '0'), 1000000000);
          ++k;
        }
        exponent = negative ? -exponent : exponent;
        i_ = k;
        whole = false;
      }
    }
    value = decimal(start, end, exponent);
    return true;
  }

  // A "/" at `k` before whole digits that no point follows.
  bool fractionAt(std::size_t k) const {
    const std::size_t n = slash(k);
    if (n == 0 || !digit(k + n)) {
      return false;
    }
    std::size_t e = k + n;
    while (digit(e)) {
      ++e;
    }
    return e == s_.size() || s_[e] != '.';
  }

  // The whole denominator after the slash at i_; refuses 0.
  Value denominator() {
    i_ += slash(i_);
    const std::size_t start = i_;
    while (digit(i_)) {
      ++i_;
    }
    Value value = decimal(start, i_, 0);
    if (value.approx == 0.0) {
      refuse();
    }
    return value;
  }

  Value vulgar(const Vulgar& v) {
    i_ += std::strlen(v.text);
    return constant(v.numerator, 0, v.denominator);
  }

  // A number, a fraction or a mixed number.
  bool number(Value& value) {
    if (const Vulgar* v = vulgarAt(i_)) {
      value = vulgar(*v);
      return true;
    }
    bool whole = true;
    if (!plainNumber(value, whole)) {
      return false;
    }
    if (!whole) {
      return true;
    }
    std::size_t q = i_;
    while (blank(q)) {
      ++q;
    }
    if (const Vulgar* v = vulgarAt(q)) {
      i_ = q;
      value = sumOf(value, vulgar(*v), false);
      return true;
    }
    if (fractionAt(i_)) {
      const Value under = denominator();
      if (ok_) {
        value = quotientOf(value, under);
      }
      return true;
    }
    // Whole units and a fraction: "12 3/4" (blanks only) or "2-1/4".
    const bool hyphen = at("-");
    std::size_t k = hyphen ? i_ + 1 : i_;
    while (!hyphen && blank(k)) {
      ++k;
    }
    if (k == i_ || !digit(k)) {
      return true;
    }
    std::size_t e = k;
    while (digit(e)) {
      ++e;
    }
    if (e == s_.size() && !hyphen) {
      refuse();  // "12 3" waits for its fraction
      return true;
    }
    if (slash(e) != 0 && e + slash(e) == s_.size()) {
      refuse();
      return true;
    }
    if (!fractionAt(e)) {
      return true;
    }
    const Value numerator = decimal(k, e, 0);
    i_ = e;
    const Value under = denominator();
    if (ok_) {
      value = sumOf(value, quotientOf(numerator, under), false);
    }
    return true;
  }

  // The longest word of the field's quantity at `k` (a word of letters ends
  // where the letters do), with its length; null for none.
  const Word* wordAt(std::size_t k, std::size_t& length, bool lengthWordsOnly) const {
    const Word* best = nullptr;
    length = 0;
    for (const Word& w : kWords) {
      const std::size_t n = std::strlen(w.text);
      if (w.quantity != field_.quantity || n <= length || !atAt(k, w.text) ||
          (lengthWordsOnly && w.volume != 0)) {
        continue;
      }
      const char lastChar = w.text[n - 1];
      const bool letterWord = (lastChar >= 'a' && lastChar <= 'z') || (lastChar >= 'A' && lastChar <= 'Z');
      if (letterWord && letter(k + n)) {
        continue;
      }
      best = &w;
      length = n;
    }
    return best;
  }

  static bool lettersOnly(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
      const bool ascii = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
      if (!ascii && std::strncmp(p, "\xC2\xB5", 2) != 0) {
        return false;
      }
      p += ascii ? 0 : 1;
    }
    return true;
  }

  // The word at i_, taken, with the power of a length word: "sq" or "cu" and
  // blanks before a word of letters, or "²", "³", "⁴", "^2".."^4" after it, or a digit 2 to
  // 4 after a word of letters where that is the field's power.
  const Word* word(int& power) {
    power = 1;
    std::size_t length = 0;
    if (field_.quantity == Quantity::kLength && (at("sq") || at("cu"))) {
      std::size_t k = i_ + 2;
      while (blank(k)) {
        ++k;
      }
      const Word* w = wordAt(k, length, true);
      if (w != nullptr && lettersOnly(w->text)) {
        power = at("sq") ? 2 : 3;
        i_ = k + length;
        return w;
      }
      return nullptr;
    }
    const Word* w = wordAt(i_, length, false);
    if (w == nullptr) {
      return nullptr;
    }
    i_ += length;
    if (w->quantity != Quantity::kLength) {
      return w;
    }
    if (w->volume != 0) {
      power = w->volume;
    } else if (at("\xC2\xB2") || at("\xC2\xB3")) {
      power = at("\xC2\xB2") ? 2 : 3;
      i_ += 2;
    } else if (at("\xE2\x81\xB4")) {
      power = 4;
      i_ += 3;
    } else if (at("^") && i_ + 1 < s_.size() && s_[i_ + 1] >= '2' && s_[i_ + 1] <= '4') {
      power = s_[i_ + 1] - '0';
      i_ += 2;
    } else if (i_ < s_.size() && s_[i_] - '0' == field_.power && field_.power >= 2 && field_.power <= 4 &&
               lettersOnly(w->text)) {
      power = field_.power;
      ++i_;
    }
    return w;
  }

  // A number with its unit word, if any; `next` says what a bare number after
  // it means, `found` is the word.
  Value term(Next& next, const Word*& found) {
    Value value;
    found = nullptr;
    if (!number(value)) {
      refuse();
      return Value();
    }
    if (!ok_) {
      return value;
    }
    const std::size_t numberEnd = i_;
    blanks();
    int power = 1;
    const Word* w = i_ < s_.size() ? word(power) : nullptr;
    if (w == nullptr) {
      i_ = numberEnd;
      next = Next::kNone;
      return value;
    }
    found = w;
    if (field_.quantity == Quantity::kLength && power != field_.power) {
      refuse();
      return value;
    }
    const int times = w->quantity == Quantity::kLength && w->volume == 0 ? power : 1;
    for (int t = 0; t < times; ++t) {
      value = productOf(value, factorOf(*w));
    }
    value.quantity = true;
    next = w->next;
    return value;
  }

  std::string s_;
  std::size_t i_ = 0;
  Field field_;
  Rational perBare_;
  Size perBareSize_;
  bool ok_ = true;
  bool loose_ = false;
  bool pi_ = false;
  bool doubtful_ = false;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::size_t tooDeepAt_ = 0;
};

Quantity quantityOf(fuzz::UnitKind kind) {
  switch (kind) {
    case fuzz::UnitKind::kFractalInch:
    case fuzz::UnitKind::kInch:
    case fuzz::UnitKind::kDecimal:
    case fuzz::UnitKind::kFractalDecimal:
      return Quantity::kLength;
    case fuzz::UnitKind::kDegree:
    case fuzz::UnitKind::kGradMinSec:
    case fuzz::UnitKind::kRadian:
    case fuzz::UnitKind::kGon:
      return Quantity::kAngle;
    case fuzz::UnitKind::kLbsOunces:
    case fuzz::UnitKind::kGram:
      return Quantity::kWeight;
    case fuzz::UnitKind::kKiloNewton:
      return Quantity::kForce;
    case fuzz::UnitKind::kKiloNewtonMeter:
      return Quantity::kMoment;
    case fuzz::UnitKind::kNewtonPerSquareMm:
      return Quantity::kStress;
    default:
      return Quantity::kOther;
  }
}

// Whether the library's value is the reference's.
bool agrees(double value, const Verdict& verdict, bool reduced) {
  if (value == verdict.value) {
    return true;
  }
  switch (verdict.exactness) {
    case Exactness::kExact:
      return false;
    case Exactness::kPi: {
      constexpr double kUlps = 4.0;
      // A rest within the allowance of a whole turn may have become 0.
      const auto nearTurn = [](double x) { return ulpsApart(std::fabs(x), 360.0) <= kUlps; };
      return ulpsApart(value, verdict.value) <= kUlps ||
             (reduced && ((value == 0.0 && nearTurn(verdict.value)) || (verdict.value == 0.0 && nearTurn(value))));
    }
    case Exactness::kLoose: {
      double apart = std::fabs(value - verdict.value);
      if (reduced) {
        apart = std::min(apart, std::fabs(apart - 360.0));  // a rest next to a whole turn
      }
      return apart <= 1e-9 * verdict.scale + 1e-300;
    }
  }
  return false;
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
  fuzz::assertionReports().clear();
  const std::string where = setup.describe(*unit) + ": \"" + fuzz::printable(text) + "\"";

  const TorUnitEntry entry(*unit, text);
  const bool complete = entry.getState() == TorUnitInput::eInputComplete;
  FUZZ_REQUIRE(entry.getPosition() <= text.str().size(), "an entry's position lies in the text", where);
  FUZZ_REQUIRE(complete ? std::isfinite(entry.getValue()) : entry.getValue() == 0.0,
               "a complete entry has a finite value, a refused one 0", where);

  const bool own = unit->isValidInput(text) != 0;
  if (own) {
    const double reading = fuzz::readQuantity(*unit, kind, text);
    FUZZ_REQUIRE(complete && fuzz::sameDouble(entry.getValue(), reading),
                 "a text of the unit's own is a complete entry with the unit's reading",
                 where + " gives " + fuzz::printable(entry.getValue()) + ", the reading " + fuzz::printable(reading));
  }

  Field field;
  field.quantity = quantityOf(kind);
  field.power = field.quantity == Quantity::kLength ? unit->getPower() : 1;
  field.reduces = kind == fuzz::UnitKind::kDegree || kind == fuzz::UnitKind::kGradMinSec ||
                  kind == fuzz::UnitKind::kRadian;
  field.radian = kind == fuzz::UnitKind::kRadian;
  const bool judged = !own && field.quantity != Quantity::kOther && unit->getUseRegionalSettings() == 0 &&
                      field.power >= 1 && field.power <= 4;
  if (judged) {
    field.perBare = fuzz::readQuantity(*unit, kind, TorString(L"1"));
    Reference reference(utf8(text.str()), field);
    const Verdict verdict = reference.read();
    const std::string reads =
        verdict.complete ? " reads " + fuzz::printable(verdict.value) : std::string(" is refused");
    FUZZ_REQUIRE(verdict.doubtful || verdict.complete == complete,
                 "an entry is complete exactly when the reference reads it", where + reads + " by the reference");
    FUZZ_REQUIRE(verdict.doubtful || !complete || agrees(entry.getValue(), verdict, field.reduces),
                 "a complete entry has the reference's value",
                 where + " gives " + fuzz::printable(entry.getValue()) + ", the reference " +
                     fuzz::printable(verdict.value));
    if (verdict.tooDeepAt != std::string::npos) {
      FUZZ_REQUIRE(entry.getState() == TorUnitInput::eInputInvalid &&
                       entry.getReason() == TorUnitInput::eReasonNestingTooDeep &&
                       entry.getPosition() == verdict.tooDeepAt,
                   "parentheses nested too deeply are invalid at the first \"(\" past the limit",
                   where + ": state " + std::to_string(entry.getState()) + ", reason " +
                       std::to_string(entry.getReason()) + " at " + std::to_string(entry.getPosition()) +
                       ", the reference refuses at " + std::to_string(verdict.tooDeepAt));
    }
  }

  // The prefixes of the unit's own texts are the typing assistance's promise
  // (FuzzTextEntry); here those of the other entries.
  constexpr std::size_t kLongestTypedText = 64;
  if (complete && !own && text.str().size() <= kLongestTypedText) {
    for (std::size_t length = 0; length < text.str().size(); ++length) {
      const TorString prefix(text.str().substr(0, length));
      FUZZ_REQUIRE(TorUnitEntry(*unit, prefix).getState() != TorUnitInput::eInputInvalid,
                   "no prefix of a complete entry is invalid",
                   setup.describe(*unit) + ": \"" + fuzz::printable(prefix) + "\" of \"" + fuzz::printable(text) + "\"");
    }
  }
  FUZZ_REQUIRE(fuzz::assertionReports().empty(), "entries report no assertion", where + fuzz::describeAssertions());
  return 0;
}
