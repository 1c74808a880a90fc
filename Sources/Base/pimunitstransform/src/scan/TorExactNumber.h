#ifndef TOREXACTNUMBER_H
#define TOREXACTNUMBER_H

#include <cstddef>
#include <cstdint>

#include "TorNarrowRatio.h"

// A non-negative rational number held exactly, numerator over denominator,
// for readings that are the double nearest the value a text denotes: the
// decimal numbers, fractions and unit factors of a text are taken exactly and
// rounded once, at the end. Both integers live in the object, up to kBits
// bits each, so nothing is allocated; an operation that would pass that bound
// sets overflowed(), and the reader keeps its double arithmetic (texts of
// about a thousand digits, or exponents beyond the double range). The usual
// text's integers fit in 64 bits and are held there; the first operation
// whose result does not fit moves both into the wide limbs for good.
//
//   TorExactNumber inches;  inches.setDecimal(L"24", ...);  inches.multiply(254, 10);  inches.toDouble() -> 609.6
class TorExactNumber {
public:
  static constexpr int kBits = 4096;

  TorExactNumber() = default;
  explicit TorExactNumber(std::uint64_t whole) : numerator64_(whole) {}
  TorExactNumber(const TorExactNumber& other) = default;
  TorExactNumber& operator=(const TorExactNumber& other) = default;

  // The unsigned number written at [first, last): digits, at most one
  // `decimal` point among them, an optional exponent "e" or "E" with a sign;
  // any other character (a thousands separator) is passed over. The text
  // has been checked by the reader: this only takes its digits.
  //   "1.234,5" with decimal L',' -> 12345/10   "2.5e-3" -> 25/10000
  void setDecimal(const wchar_t* first, const wchar_t* last, wchar_t decimal);
  // digits x 10^-decimals, as setDecimal takes a number of up to 19 digits
  // that a scanner has read already.
  void setDigits(std::uint64_t digits, int decimals) {
    numerator64_ = digits;
    denominator64_ = 1;
    wide_ = false;
    overflowed_ = false;
    numerator_.size = 0;
    denominator_.size = 0;
    if (digits != 0 && decimals != 0) {
      multiplyByPowerOfTen(-decimals);
    }
  }

  // this += other; this *= numerator / denominator (denominator > 0); this *= 10^exponent and 2^exponent.
  void add(const TorExactNumber& other);
  void multiply(std::uint64_t numerator, std::uint64_t denominator = 1) {
    std::uint64_t n = 0;
    std::uint64_t d = 0;
    if (!wide_ && multiplied(numerator64_, numerator, n) && multiplied(denominator64_, denominator, d)) {
      numerator64_ = n;
      denominator64_ = d;
      return;
    }
    multiplyWide(numerator, denominator);
  }
  void multiplyByPowerOfTen(int exponent) {
    constexpr int kLargest = TorNarrowRatio::kLargestPowerOfTen;
    if (!wide_ && exponent >= -kLargest && exponent <= kLargest) {
      std::uint64_t& target = exponent >= 0 ? numerator64_ : denominator64_;
      std::uint64_t product = 0;
      if (multiplied(target, TorNarrowRatio::kPowersOfTen[exponent >= 0 ? exponent : -exponent], product)) {
        target = product;
        return;
      }
    }
    multiplyByPowerOfTenWide(exponent);
  }
  void multiplyByPowerOfTwo(int exponent) {
    if (exponent != 0) {
      multiplyByPowerOfTwoRest(exponent);
    }
  }
  // this /= other, for other > 0; this *= other.
  void divide(const TorExactNumber& other);
  void multiply(const TorExactNumber& other);
  // this = |this - other|; true when other was the larger, so that the
  // difference this - other is the negative of what is left.
  bool subtract(const TorExactNumber& other);
  // this modulo `modulus` (a whole number above 0): the rest after the whole multiples.
  void reduceModulo(std::uint64_t modulus);

  bool isZero() const { return wide_ ? numerator_.size == 0 : numerator64_ == 0; }
  // The numerator and denominator while both are held in 64 bits.
  bool in64Bits(std::uint64_t& numerator, std::uint64_t& denominator) const {
    numerator = numerator64_;
    denominator = denominator64_;
    return !wide_ && !overflowed_;
  }
  bool overflowed() const { return overflowed_; }

  // The double nearest the number (a tie to even), infinity beyond the
  // double range; 0 for an overflowed number.
  double toDouble() const {
    // Integers of up to 53 bits are doubles: one division rounds correctly.
    if (!wide_ && !overflowed_ && numerator64_ < kBelow53Bits && denominator64_ < kBelow53Bits) {
      // A whole number needs no division (its latency is most of a short read).
      return denominator64_ == 1 ? static_cast<double>(numerator64_)
                                 : static_cast<double>(numerator64_) / static_cast<double>(denominator64_);
    }
    return toDoubleWide();
  }

  // How `factor` is taken exactly: the shortest decimal that reads as it
  // (25.4 as 254/10, 0.001 as 1/1000), or its own binary value when no
  // decimal of up to 17 digits does (180/pi). Only positive finite factors.
  struct Factor {
    std::uint64_t numerator = 1;
    int decimalExponent = 0;
    int binaryExponent = 0;
  };
  static Factor factorOf(double factor);
  void multiply(const Factor& factor) {
    multiply(factor.numerator);
    multiplyByPowerOfTen(factor.decimalExponent);
    multiplyByPowerOfTwo(factor.binaryExponent);
  }
  void divide(const Factor& factor) {
    multiply(1, factor.numerator);
    multiplyByPowerOfTen(-factor.decimalExponent);
    multiplyByPowerOfTwo(-factor.binaryExponent);
  }

private:
  static constexpr int kLimbs = kBits / 32;
  static constexpr std::uint64_t kBelow53Bits = std::uint64_t{1} << 53;

  // out = a x b; false, `out` unspecified, when the product passes 64 bits.
  static bool multiplied(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
    return TorNarrowRatio::multiplied(a, b, out);
  }

  // An unsigned integer of 32-bit limbs, least significant first; `size`
  // limbs in use, the highest non-zero. The limbs above `size` are not read.
  struct Big {
    int size = 0;
    std::uint32_t limbs[kLimbs];

    Big() = default;
    // Only the limbs in use are copied.
    Big(const Big& other) { assign(other); }
    Big& operator=(const Big& other) {
      assign(other);
      return *this;
    }
    void set(std::uint64_t value);
    void assign(const Big& other);
    int bitLength() const;
    bool fitsIn53Bits() const { return bitLength() <= 53; }
    std::uint64_t low64() const;
    bool multiplySmall(std::uint32_t factor, std::uint32_t addend = 0);
    bool multiply64(std::uint64_t factor);
    bool add(const Big& other);
    void subtract(const Big& other);  // this >= other
    bool shiftLeft(int bits);
    void shiftRightOne();
    int compare(const Big& other) const;
    static bool product(const Big& a, const Big& b, Big& out);
  };

  // The 64-bit form moved into the limbs for good.
  void widen();
  // Another number's integers as limbs: its own, or its 64-bit integers set
  // in room of this record.
  struct WideOperand {
    explicit WideOperand(const TorExactNumber& number);
    Big numeratorRoom;
    Big denominatorRoom;
    const Big& numerator;
    const Big& denominator;
  };
  // The operations on the wide limbs, apart so that the common case does
  // not reserve their stack.
  void addWide(const TorExactNumber& addend);
  // this x other, or this / other where `reciprocal`.
  void product(const TorExactNumber& other, bool reciprocal);
  bool subtractWide(const TorExactNumber& subtrahend);
  void setDecimalWide(const wchar_t* first, const wchar_t* last, wchar_t decimal);
  void multiplyWide(std::uint64_t numerator, std::uint64_t denominator);
  void multiplyByPowerOfTenWide(int exponent);
  // The double nearest quotient x 2^-scale, `sticky` when the division left a rest.
  static double rounded(std::uint64_t quotient, bool sticky, int scale);
  // Every case but a quotient of two 53-bit integers.
  double toDoubleWide() const;
  // multiplyByPowerOfTwo for an exponent other than 0.
  void multiplyByPowerOfTwoRest(int exponent);

  bool check(bool fits) {
    overflowed_ = overflowed_ || !fits;
    return fits;
  }
  // The whole quotient floor(n / d), below 2^bits, with the rest left in n.
  static std::uint64_t divideBits(Big& n, const Big& d, int bits);
  // floor(n x 2^scale / d), below 2^57, with `rest` when the division left
  // one, for integers the limbs cannot hold shifted.
  static std::uint64_t quotientBits(const Big& n, const Big& d, int scale, bool& rest);

  // While !wide_ the number is numerator64_ / denominator64_ and the limbs are not read.
  std::uint64_t numerator64_ = 0;
  std::uint64_t denominator64_ = 1;
  bool wide_ = false;
  bool overflowed_ = false;
  Big numerator_;
  Big denominator_;
};

#endif
