#ifndef TORNARROWRATIO_H
#define TORNARROWRATIO_H

#include <cstdint>

// A signed ratio of two 64-bit integers: the exact value of the usual text
// while it stays this small, kept in registers. Each step says whether it
// held; a caller whose step did not hold takes the exact numbers
// (TorExactNumber, TorExactRational) from the start. Where both integers are
// below 2^53 they are doubles, and one division rounds correctly.
//
//   TorNarrowRatio inches;  inches.setDecimal(L"6.5", ...);  inches.scale(254, -1, 1);  inches.toDouble(mm) -> 165.1
struct TorNarrowRatio {
  // The powers of ten that 64 bits hold.
  static constexpr int kLargestPowerOfTen = 19;
  static constexpr std::uint64_t kPowersOfTen[kLargestPowerOfTen + 1] = {
      1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u, 10000000000u,
      100000000000u, 1000000000000u, 10000000000000u, 100000000000000u, 1000000000000000u, 10000000000000000u,
      100000000000000000u, 1000000000000000000u, 10000000000000000000u};

  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  bool negative = false;

  // out = a x b; false, `out` unspecified, when the product passes 64 bits.
  static bool multiplied(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
#if defined(__wasm__)
    // No instruction gives the high half of a 64-bit product there: the
    // overflow test is a call, which the usual small factors need not make.
    if (((a | b) >> 32) == 0) {
      out = a * b;
      return true;
    }
#endif
#if defined(__GNUC__)
    return !__builtin_mul_overflow(a, b, &out);
#else
    if (b != 0 && a > UINT64_MAX / b) {
      return false;
    }
    out = a * b;
    return true;
#endif
  }

  // The digits at [first, last) with at most one "." among them, up to 18
  // digits; false for any other text.
  bool setDecimal(const wchar_t* first, const wchar_t* last) {
    constexpr int kMostDigits = 18;
    numerator = 0;
    denominator = 1;
    negative = false;
    int digits = 0;
    bool afterPoint = false;
    for (const wchar_t* p = first; p < last; ++p) {
      if (*p >= L'0' && *p <= L'9') {
        if (++digits > kMostDigits) {
          return false;
        }
        numerator = numerator * 10 + static_cast<std::uint64_t>(*p - L'0');
        denominator *= afterPoint ? 10 : 1;
      } else if (*p == L'.' && !afterPoint) {
        afterPoint = true;
      } else {
        return false;
      }
    }
    return true;
  }

  // digits / 10^decimals, for up to 19 decimals; false beyond. The sign
  // stays.
  bool setDigits(std::uint64_t digits, int decimals) {
    if (decimals < 0 || decimals > kLargestPowerOfTen) {
      return false;
    }
    numerator = digits;
    denominator = kPowersOfTen[decimals];
    return true;
  }

  // this *= factor x 10^exponent / divisor; false, the ratio spoilt, where an
  // integer would pass 64 bits.
  bool scale(std::uint64_t factor, int exponent, std::uint64_t divisor) {
    if (exponent > kLargestPowerOfTen || exponent < -kLargestPowerOfTen) {
      return false;
    }
    return multiplied(numerator, factor, numerator) && multiplied(denominator, divisor, denominator) &&
           (exponent >= 0 ? multiplied(numerator, kPowersOfTen[exponent], numerator)
                          : multiplied(denominator, kPowersOfTen[-exponent], denominator));
  }

  // this /= other, for other not 0; false, the ratio spoilt, as scale.
  bool divide(const TorNarrowRatio& other) {
    negative = negative != other.negative;
    return multiplied(numerator, other.denominator, numerator) &&
           multiplied(denominator, other.numerator, denominator);
  }

  // this += other; false, nothing changed, where an integer would pass 64 bits.
  bool add(const TorNarrowRatio& other) {
    std::uint64_t left = numerator;
    std::uint64_t right = other.numerator;
    std::uint64_t common = denominator;
    if (denominator != other.denominator &&
        !(multiplied(numerator, other.denominator, left) && multiplied(other.numerator, denominator, right) &&
          multiplied(denominator, other.denominator, common))) {
      return false;
    }
    if (negative == other.negative) {
      if (left + right < left) {
        return false;
      }
      numerator = left + right;
    } else if (right > left) {
      numerator = right - left;
      negative = other.negative;
    } else {
      numerator = left - right;
    }
    denominator = common;
    return true;
  }

  // The double nearest the ratio, where one division gives it: both integers
  // below 2^53, the denominator not 0.
  bool toDouble(double& out) const {
    constexpr std::uint64_t kBelow53Bits = std::uint64_t{1} << 53;
    if (numerator >= kBelow53Bits || denominator >= kBelow53Bits || denominator == 0) {
      return false;
    }
    const double magnitude = denominator == 1 ? static_cast<double>(numerator)
                                              : static_cast<double>(numerator) / static_cast<double>(denominator);
    out = negative ? -magnitude : magnitude;
    return true;
  }
};

#endif
