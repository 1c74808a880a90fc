/*
 * Holds a signed rational in one of three forms. The first is a pair of `Integer`s; the second is
 * a heap `TorExactNumber` magnitude in `wide_`; the third is a plain double once `approximate_` is
 * set. In the exact forms the sign lives in `negative_`, while the double carries its own. Each
 * operation first tries the integers (`combineSmall`, `productSmall`), retries them after dividing
 * out common factors, and only then works on `magnitude()` as an exact number. A result that
 * overflows the exact number falls back to doubles, and `settle` moves one that fits back into the
 * integers.
 */
#include "TorExactRational.h"

#include <cmath>

namespace {

using Integer = TorExactRational::Integer;

// 128 or 64 bits, by the width `Integer` has; integers below 2^53 convert to doubles exactly.
constexpr int kIntegerBits = static_cast<int>(sizeof(Integer) * 8);
constexpr Integer kBelow53Bits = Integer{1} << 53;

// out = a x b; false, `out` unspecified, when the product passes the integer.
bool multiplied(Integer a, Integer b, Integer& out) {
#if defined(__GNUC__)
  return !__builtin_mul_overflow(a, b, &out);
#else
  // For unsigned operands the product overflows exactly when `a` exceeds the largest value divided
  // by `b`.
  if (b != 0 && a > static_cast<Integer>(-1) / b) {
    return false;
  }
  out = a * b;
  return true;
#endif
}

bool added(Integer a, Integer b, Integer& out) {
  // Unsigned addition wraps, so a sum smaller than `a` has passed the width: the maximum plus 1
  // gives 0.
  out = a + b;
  return out >= a;
}

// 10^exponent, false where the integer does not hold it.
bool powerOfTen(int exponent, Integer& out) {
  out = 1;
  // 10^k exceeds 2^k, so an exponent of at least the bit width can never fit, and the loop is
  // never entered for it.
  if (exponent >= kIntegerBits) {
    return false;
  }
  for (int i = 0; i < exponent; ++i) {
    if (!multiplied(out, 10, out)) {
      return false;
    }
  }
  return true;
}

// gcd(0, b) is b, so reducing 0/5 gives 0/1; the denominator is never 0, so `reduce` never divides
// by 0.
Integer greatestCommonDivisor(Integer a, Integer b) {
  // Euclid's, by remainders: the operands are rarely far apart in size.
  while (b != 0) {
    const Integer rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// A value past 64 bits is rebuilt from halves as high x 2^(width/2) + low.
TorExactNumber exactInteger(Integer value) {
  const auto low = static_cast<std::uint64_t>(value);
  if (value == low) {
    return TorExactNumber(low);
  }
  TorExactNumber number(static_cast<std::uint64_t>(value >> (kIntegerBits / 2)));
  number.multiplyByPowerOfTwo(kIntegerBits / 2);
  number.add(TorExactNumber(static_cast<std::uint64_t>(value & ((Integer{1} << (kIntegerBits / 2)) - 1))));
  return number;
}

}  // namespace

// `wide_` is deep-copied, so a copy never shares its heap number with the source.
TorExactRational::TorExactRational(const TorExactRational& other)
    : numerator_(other.numerator_),
      denominator_(other.denominator_),
      wide_(other.wide_ ? std::make_unique<TorExactNumber>(*other.wide_) : nullptr),
      approximation_(other.approximation_),
      negative_(other.negative_),
      approximate_(other.approximate_) {}

TorExactRational& TorExactRational::operator=(const TorExactRational& other) {
  if (this != &other) {
    numerator_ = other.numerator_;
    denominator_ = other.denominator_;
    wide_ = other.wide_ ? std::make_unique<TorExactNumber>(*other.wide_) : nullptr;
    approximation_ = other.approximation_;
    negative_ = other.negative_;
    approximate_ = other.approximate_;
  }
  return *this;
}

void TorExactRational::assignRest(const TorExactNumber& magnitude, bool negative) {
  wide_.reset();
  approximate_ = false;
  negative_ = negative;
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  // The magnitude settles into the smallest form that holds it. An overflowed one becomes an
  // infinity with the sign, and any other goes to the heap.
  if (magnitude.in64Bits(numerator, denominator)) {
    numerator_ = numerator;
    denominator_ = denominator;
  } else if (magnitude.overflowed()) {
    setApproximate(negative ? -HUGE_VAL : HUGE_VAL);
  } else {
    setWide(magnitude);
  }
}

TorExactRational TorExactRational::approximately(double value) {
  TorExactRational approximate;
  approximate.setApproximate(value);
  return approximate;
}

void TorExactRational::setWide(const TorExactNumber& magnitude) {
  if (magnitude.overflowed()) {
    return;  // the caller turns to doubles
  }
  if (wide_) {
    *wide_ = magnitude;
  } else {
    wide_ = std::make_unique<TorExactNumber>(magnitude);
  }
}

// The double keeps the sign itself, so `negative_` is cleared. The integers stay but are not read
// while `approximate_` holds.
void TorExactRational::setApproximate(double value) {
  approximation_ = value;
  approximate_ = true;
  negative_ = false;
  wide_.reset();
}

// Carries no sign: callers combine magnitudes and set `negative_` themselves.
TorExactNumber TorExactRational::magnitude() const {
  if (wide_) {
    return *wide_;
  }
  TorExactNumber number = exactInteger(numerator_);
  if (denominator_ != 1) {
    number.divide(exactInteger(denominator_));
  }
  return number;
}

void TorExactRational::reduce() {
  const Integer divisor = greatestCommonDivisor(numerator_, denominator_);
  if (divisor > 1) {
    numerator_ /= divisor;
    denominator_ /= divisor;
  }
}

bool TorExactRational::isZero() const {
  return approximate_ ? approximation_ == 0.0 : wide_ ? wide_->isZero() : numerator_ == 0;
}

// Members change only at the end, so a false return leaves the value intact. Equal denominators
// skip the cross products. For example, 1/2 + (-1/3) gives left 3, right 2 and denominator 6; with
// signs that differ, the result is 1/6 with this value's sign. Equal magnitudes give 0 with this
// sign, which `isNegative` ignores.
bool TorExactRational::combineSmall(const TorExactRational& other, bool otherNegative) {
  Integer left = numerator_;
  Integer right = other.numerator_;
  Integer denominator = denominator_;
  if (denominator_ != other.denominator_ &&
      !(multiplied(numerator_, other.denominator_, left) && multiplied(other.numerator_, denominator_, right) &&
        multiplied(denominator_, other.denominator_, denominator))) {
    return false;
  }
  if (negative_ == otherNegative) {
    Integer sum = 0;
    if (!added(left, right, sum)) {
      return false;
    }
    numerator_ = sum;
  } else if (right > left) {
    numerator_ = right - left;
    negative_ = otherNegative;
  } else {
    numerator_ = left - right;
  }
  denominator_ = denominator;
  return true;
}

void TorExactRational::combine(const TorExactRational& other, bool subtract) {
  // Subtracting flips the other's sign: x - (-y) takes `otherNegative` false and adds.
  const bool otherNegative = other.negative_ != subtract;
  if (!approximate_ && !other.approximate_ && !wide_ && !other.wide_) {
    if (combineSmall(other, otherNegative)) {
      return;
    }
    // Before the wide arithmetic: the same values in smaller integers.
    TorExactRational reduced = other;
    reduced.reduce();
    reduce();
    if (combineSmall(reduced, otherNegative)) {
      return;
    }
  }
  // Taken before `negative_` may change below, and kept for the overflow fallback.
  const double approximation = toDouble() + (subtract ? -other.toDouble() : other.toDouble());
  if (approximate_ || other.approximate_) {
    setApproximate(approximation);
    return;
  }
  TorExactNumber sum = magnitude();
  if (negative_ == otherNegative) {
    sum.add(other.magnitude());
  } else if (sum.subtract(other.magnitude())) {
    negative_ = otherNegative;
  }
  if (sum.overflowed()) {
    setApproximate(approximation);
    return;
  }
  settle(sum);
}

bool TorExactRational::productSmall(Integer numerator, Integer denominator) {
  Integer n = 0;
  Integer d = 0;
  if (multiplied(numerator_, numerator, n) && multiplied(denominator_, denominator, d)) {
    numerator_ = n;
    denominator_ = d;
    return true;
  }
  return false;
}

void TorExactRational::product(const TorExactRational& other, bool divide) {
  // Both for products and for quotients, the sign of the result is the exclusive or of the signs.
  const bool negative = negative_ != other.negative_;
  if (!approximate_ && !other.approximate_ && !wide_ && !other.wide_) {
    // Dividing multiplies by the reciprocal, so the other's two integers swap roles.
    Integer numerator = divide ? other.denominator_ : other.numerator_;
    Integer denominator = divide ? other.numerator_ : other.denominator_;
    if (productSmall(numerator, denominator)) {
      negative_ = negative;
      return;
    }
    // Cross-reduced first, as a fraction is multiplied by hand: the product
    // stays the same, the operands alone do not.
    const Integer a = greatestCommonDivisor(numerator_, denominator);
    const Integer b = greatestCommonDivisor(numerator, denominator_);
    numerator_ /= a;
    denominator /= a;
    numerator /= b;
    denominator_ /= b;
    if (productSmall(numerator, denominator)) {
      negative_ = negative;
      return;
    }
    // Past the integers, the other operand becomes one exact factor that multiplies the magnitude.
    TorExactNumber factor = exactInteger(numerator);
    factor.divide(exactInteger(denominator));
    TorExactNumber result = magnitude();
    result.multiply(factor);
    if (result.overflowed()) {
      // The overflow fallback works in doubles on the already cross-reduced operands.
      setApproximate((negative ? -1.0 : 1.0) * magnitude().toDouble() * factor.toDouble());
      return;
    }
    settle(result);
    negative_ = negative;
    return;
  }
  const double approximation = divide ? toDouble() / other.toDouble() : toDouble() * other.toDouble();
  if (approximate_ || other.approximate_) {
    setApproximate(approximation);
    return;
  }
  TorExactNumber result = magnitude();
  if (divide) {
    result.divide(other.magnitude());
  } else {
    result.multiply(other.magnitude());
  }
  if (result.overflowed()) {
    setApproximate(approximation);
    return;
  }
  settle(result);
  negative_ = negative;
}

void TorExactRational::scaleRest(std::uint64_t numerator, int exponent, std::uint64_t denominator) {
  // The factor first: a value past the exact numbers times a large numerator
  // would leave the doubles on the way.
  const double factor = static_cast<double>(numerator) / static_cast<double>(denominator) * std::pow(10.0, exponent);
  if (approximate_) {
    approximation_ *= factor;
    return;
  }
  if (!wide_) {
    // The power of ten goes into the numerator or the denominator by the exponent's sign. For
    // example, (254, -1, 1) gives n = 254 and d = 10. The sign is unchanged, because the factor is
    // positive.
    Integer n = numerator;
    Integer d = denominator;
    Integer power = 1;
    if (powerOfTen(exponent >= 0 ? exponent : -exponent, power) &&
        (exponent >= 0 ? multiplied(n, power, n) : multiplied(d, power, d)) && productSmall(n, d)) {
      return;
    }
  }
  TorExactNumber result = magnitude();
  result.multiply(numerator, denominator);
  result.multiplyByPowerOfTen(exponent);
  if (result.overflowed()) {
    setApproximate(toDouble() * factor);
    return;
  }
  settle(result);
}

void TorExactRational::scale(const TorExactNumber::Factor& factor) {
  // A factor without a power of two takes the decimal-only path, which can stay in the integers.
  if (factor.binaryExponent == 0) {
    scale(factor.numerator, factor.decimalExponent, 1);
    return;
  }
  // numerator x 2^binaryExponent x 10^decimalExponent, used for the double forms.
  const double value = std::ldexp(static_cast<double>(factor.numerator), factor.binaryExponent) *
                       std::pow(10.0, factor.decimalExponent);
  if (approximate_) {
    approximation_ *= value;
    return;
  }
  TorExactNumber result = magnitude();
  result.multiply(factor);
  if (result.overflowed()) {
    setApproximate(toDouble() * value);
    return;
  }
  settle(result);
}

// Touches neither the sign nor `approximate_`. Callers reach it only with an exact value whose
// magnitude did not overflow.
void TorExactRational::settle(const TorExactNumber& magnitude) {
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  if (magnitude.in64Bits(numerator, denominator)) {
    wide_.reset();
    numerator_ = numerator;
    denominator_ = denominator;
    return;
  }
  setWide(magnitude);
}

void TorExactRational::reduceModulo(std::uint64_t modulus) {
  if (approximate_) {
    // `fmod` keeps the dividend's sign, as `negative_` does in the exact forms.
    approximation_ = std::fmod(approximation_, static_cast<double>(modulus));
    return;
  }
  Integer period = 0;
  // For n/d, the rest modulo m is (n mod d x m) / d. For example, 7/2 modulo 3 gives period 6 and
  // 7 % 6 = 1, so 1/2, and 3.5 fmod 3 is 0.5.
  if (!wide_ && multiplied(denominator_, modulus, period)) {
    numerator_ %= period;
    return;
  }
  TorExactNumber result = magnitude();
  result.reduceModulo(modulus);
  if (result.overflowed()) {
    setApproximate(std::fmod(toDouble(), static_cast<double>(modulus)));
    return;
  }
  settle(result);
}

double TorExactRational::toDouble() const {
  if (approximate_) {
    return approximation_;
  }
  double magnitude = 0.0;
  if (wide_) {
    magnitude = wide_->toDouble();
  } else if (numerator_ < kBelow53Bits && denominator_ < kBelow53Bits) {
    // Integers of up to 53 bits are doubles: one division rounds correctly.
    magnitude = denominator_ == 1 ? static_cast<double>(numerator_)
                                  : static_cast<double>(numerator_) / static_cast<double>(denominator_);
  } else {
    // Larger integers go through the exact number, which rounds the quotient itself.
    magnitude = this->magnitude().toDouble();
  }
  return negative_ ? -magnitude : magnitude;
}
