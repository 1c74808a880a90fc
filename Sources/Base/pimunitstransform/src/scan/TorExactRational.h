#ifndef TOREXACTRATIONAL_H
#define TOREXACTRATIONAL_H

#include <cstdint>
#include <memory>

#include "TorExactNumber.h"

// A signed rational number held exactly, for the arithmetic of entries: sums,
// differences, products and quotients of the exact numbers a text denotes,
// rounded once, at the end. The usual value's numerator and denominator fit
// in 128 bits (64 where the compiler has no wider integer) and live in the
// object, which stays small enough for a frame of a reader that descends
// into parentheses; a value that passes them moves into a TorExactNumber on
// the heap, and one that passes that too is kept as the double of the same
// operations (texts of about a thousand digits, or exponents in the
// thousands).
//
//   TorExactRational a = TorExactRational::of(metre);   // 1000/1
//   a.subtract(TorExactRational::of(millimetres));     // 999.99 = 99999/100
//   a.toDouble() -> 0.01
class TorExactRational {
public:
#if defined(__SIZEOF_INT128__)
  __extension__ typedef unsigned __int128 Integer;  // GCC and Clang
#else
  typedef std::uint64_t Integer;
#endif

  TorExactRational() = default;
  TorExactRational(const TorExactRational& other);
  TorExactRational& operator=(const TorExactRational& other);
  TorExactRational(TorExactRational&&) noexcept = default;
  TorExactRational& operator=(TorExactRational&&) noexcept = default;
  ~TorExactRational() = default;

  // The value of an exact number (an overflowed one as the double it stands for).
  static TorExactRational of(const TorExactNumber& magnitude, bool negative = false) {
    TorExactRational value;
    value.assign(magnitude, negative);
    return value;
  }
  // The same, set in place: the integers written as the reader takes them.
  void assign(const TorExactNumber& magnitude, bool negative = false) {
    std::uint64_t numerator = 0;
    std::uint64_t denominator = 1;
    if (!wide_ && !approximate_ && magnitude.in64Bits(numerator, denominator)) {
      numerator_ = numerator;
      denominator_ = denominator;
      negative_ = negative;
      return;
    }
    assignRest(magnitude, negative);
  }
  // numerator / denominator (denominator > 0), with its sign, in place.
  void assign(std::uint64_t numerator, std::uint64_t denominator, bool negative) {
    wide_.reset();
    approximate_ = false;
    numerator_ = numerator;
    denominator_ = denominator;
    negative_ = negative;
  }
  // A double taken as it stands: for values already past exact arithmetic.
  static TorExactRational approximately(double value);

  void negate() {
    if (approximate_) {
      approximation_ = -approximation_;
    } else {
      negative_ = !negative_;
    }
  }
  void add(const TorExactRational& other) {
    if (!narrowSum(other, other.negative_)) {
      combine(other, false);
    }
  }
  void subtract(const TorExactRational& other) {
    if (!narrowSum(other, !other.negative_)) {
      combine(other, true);
    }
  }
  void multiply(const TorExactRational& other) { product(other, false); }
  // this /= other, for other not 0.
  void divide(const TorExactRational& other) { product(other, true); }
  // this *= numerator x 10^exponent / denominator (denominator > 0).
  void scale(std::uint64_t numerator, int exponent, std::uint64_t denominator) {
    if (numerator == 1 && exponent == 0 && denominator == 1) {
      return;
    }
#if defined(__SIZEOF_INT128__)
    constexpr int kLargest = TorNarrowRatio::kLargestPowerOfTen;
    if (!wide_ && !approximate_ && exponent >= -kLargest && exponent <= kLargest) {
      // Two integers of 64 bits multiply within 128; below the half width
      // less a bit, two such products cannot pass the whole.
      const Integer n = Integer{numerator} * (exponent > 0 ? TorNarrowRatio::kPowersOfTen[exponent] : 1);
      const Integer d = Integer{denominator} * (exponent < 0 ? TorNarrowRatio::kPowersOfTen[-exponent] : 1);
      if (narrow(n) && narrow(d) && narrow(numerator_) && narrow(denominator_)) {
        numerator_ *= n;
        denominator_ *= d;
        return;
      }
    }
#endif
    scaleRest(numerator, exponent, denominator);
  }
  void scale(const TorExactNumber::Factor& factor);
  // The magnitude modulo `modulus`, the sign kept: what fmod gives, exactly.
  void reduceModulo(std::uint64_t modulus);

  bool isZero() const;
  bool isNegative() const { return approximate_ ? approximation_ < 0.0 : negative_ && !isZero(); }
  // The double nearest the value (a tie to even), infinite beyond the doubles.
  double toDouble() const;
  // Whether the value is exact (false once it passed the exact arithmetic).
  bool exact() const { return !approximate_; }

private:
#if defined(__SIZEOF_INT128__)
  static constexpr int kHalfBits = 63;
#else
  static constexpr int kHalfBits = 31;
#endif
  // Below half the width less one bit: cross products and their sum fit.
  static bool narrow(Integer value) { return (value >> kHalfBits) == 0; }
  // The sum of two values in the narrow integers, with the sign `otherNegative`
  // for the other; false, nothing changed, for any other form.
  bool narrowSum(const TorExactRational& other, bool otherNegative) {
    if (wide_ || other.wide_ || approximate_ || other.approximate_ ||
        !(narrow(numerator_) && narrow(denominator_) && narrow(other.numerator_) && narrow(other.denominator_))) {
      return false;
    }
    Integer left = numerator_;
    Integer right = other.numerator_;
    if (denominator_ != other.denominator_) {
      left *= other.denominator_;
      right *= denominator_;
      denominator_ *= other.denominator_;
    }
    if (negative_ == otherNegative) {
      numerator_ = left + right;
    } else if (right > left) {
      numerator_ = right - left;
      negative_ = otherNegative;
    } else {
      numerator_ = left - right;
    }
    return true;
  }
  void scaleRest(std::uint64_t numerator, int exponent, std::uint64_t denominator);
  void assignRest(const TorExactNumber& magnitude, bool negative);
  void combine(const TorExactRational& other, bool subtract);
  // In the integers of the object; false, nothing changed, when they do not hold the result.
  bool combineSmall(const TorExactRational& other, bool otherNegative);
  bool productSmall(Integer numerator, Integer denominator);
  void product(const TorExactRational& other, bool divide);
  // The magnitude from a wide computation that did not overflow: back into
  // the integers where it fits. (An overflow says nothing of the size of the
  // value, as the denominator may be as long: the callers go on in doubles.)
  void settle(const TorExactNumber& magnitude);
  // The magnitude as an exact number, from either exact form.
  TorExactNumber magnitude() const;
  void setWide(const TorExactNumber& magnitude);
  // The value as a double, for the last form.
  void setApproximate(double value);
  // Divides numerator and denominator by their greatest common divisor.
  void reduce();

  Integer numerator_ = 0;
  Integer denominator_ = 1;
  std::unique_ptr<TorExactNumber> wide_;  // the magnitude, once it passed the integers above
  double approximation_ = 0.0;            // the value, once it passed the exact arithmetic
  bool negative_ = false;
  bool approximate_ = false;
};

#endif
