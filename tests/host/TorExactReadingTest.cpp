// Readings are correctly rounded: the double a unit reads from a text is the
// one nearest the exact value the text denotes (its decimals and fractions
// exact, times the exact unit factor). Checked against rational arithmetic
// written here, on a seeded table of texts of every family: the reading must
// lie within half a unit in the last place of the exact value, a tie on the
// even side. A leading "+" reads as the text without it.

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UnitTestSupport.h"

namespace {

using Unit = TorUnitTransform;

// An unsigned integer of 32-bit limbs, least significant first.
struct Big {
  // Every operation here trims high zero limbs, so zero is the empty vector. compare relies on
  // this when it orders by limb count first.
  std::vector<std::uint32_t> limbs;

  // Splits the value into 32-bit pieces starting from the low end. For example, 2^32 + 5 gives
  // limbs {5, 1}, and 0 gives no limbs.
  explicit Big(std::uint64_t value = 0) {
    for (; value != 0; value >>= 32) {
      limbs.push_back(static_cast<std::uint32_t>(value));
    }
  }
  // Drops high zero limbs so that equal values always have equal limb counts.
  void trim() {
    while (!limbs.empty() && limbs.back() == 0) {
      limbs.pop_back();
    }
  }
  // Schoolbook multiplication. A partial product plus the stored limb plus the carry is at most
  // (2^32-1)^2 + 2(2^32-1) = 2^64-1, so t never overflows. A product needs at most a.size() +
  // b.size() limbs.
  friend Big operator*(const Big& a, const Big& b) {
    Big out;
    out.limbs.assign(a.limbs.size() + b.limbs.size(), 0);
    for (std::size_t i = 0; i < a.limbs.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs.size(); ++j) {
        const std::uint64_t t = std::uint64_t{a.limbs[i]} * b.limbs[j] + out.limbs[i + j] + carry;
        out.limbs[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      // Earlier rows never wrote index i + b.size(), so assigning the carry there, rather than
      // adding it, loses nothing.
      out.limbs[i + b.limbs.size()] = static_cast<std::uint32_t>(carry);
    }
    out.trim();
    return out;
  }
  // The loop runs on while a carry remains, so a sum that overflows the longer operand gains one
  // limb.
  friend Big operator+(const Big& a, const Big& b) {
    Big out;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs.size(), b.limbs.size()) || carry != 0; ++i) {
      const std::uint64_t t = carry + (i < a.limbs.size() ? a.limbs[i] : 0) + (i < b.limbs.size() ? b.limbs[i] : 0);
      out.limbs.push_back(static_cast<std::uint32_t>(t));
      carry = t >> 32;
    }
    out.trim();
    return out;
  }
  // Multiplies by 2^(bits mod 32), then inserts bits/32 zero limbs at the low end, which
  // multiplies by whole powers of 2^32. For example, bits = 40 multiplies by 2^8 and prepends one
  // zero limb.
  Big shifted(int bits) const {  // times 2^bits, bits >= 0
    Big out = *this * Big(std::uint64_t{1} << (bits % 32));
    out.limbs.insert(out.limbs.begin(), static_cast<std::size_t>(bits / 32), 0u);
    out.trim();
    return out;
  }
  // Returns -1, 0 or 1. On trimmed values, more limbs means a larger number. Otherwise the limbs
  // are compared from the most significant down.
  friend int compare(const Big& a, const Big& b) {
    if (a.limbs.size() != b.limbs.size()) {
      return a.limbs.size() < b.limbs.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs.size(); i-- > 0;) {
      if (a.limbs[i] != b.limbs[i]) {
        return a.limbs[i] < b.limbs[i] ? -1 : 1;
      }
    }
    return 0;
  }
};

// Computes base^exponent by repeated multiplication. An exponent of 0 or less leaves 1.
Big power(std::uint64_t base, int exponent) {
  Big out(1);
  for (int i = 0; i < exponent; ++i) {
    out = out * Big(base);
  }
  return out;
}

// A non-negative rational number p / q.
struct Ratio {
  Big p;
  Big q{1};
  // Sums by cross-multiplying and never reduces. Numerator and denominator grow with each
  // operation, which is harmless because comparisons need only exact values, not lowest terms.
  friend Ratio operator+(const Ratio& a, const Ratio& b) { return {a.p * b.q + b.p * a.q, a.q * b.q}; }
  friend Ratio operator*(const Ratio& a, const Ratio& b) { return {a.p * b.p, a.q * b.q}; }
};

// The default q = 1 makes ratio(n) the whole number n, and a default Ratio is 0/1.
Ratio ratio(std::uint64_t p, std::uint64_t q = 1) { return {Big(p), Big(q)}; }
// digits / 10^decimals
Ratio decimal(std::uint64_t digits, int decimals) { return {Big(digits), power(10, decimals)}; }

// p/q against m x 2^e: -1, 0 or 1.
int compareWithDyadic(const Ratio& x, std::uint64_t m, int e) {
  // Clears both the denominator and the power of two so that whole numbers are compared: p against
  // q·m·2^e when e >= 0, or p·2^-e against q·m otherwise. For example, x = 3/2, m = 3, e = -1
  // compares 3·2 = 6 with 2·3 = 6 and returns 0.
  return e >= 0 ? compare(x.p, (x.q * Big(m)).shifted(e)) : compare(x.p.shifted(-e), x.q * Big(m));
}

// Whether `read` is the double nearest x (a tie to the even mantissa).
bool isNearest(double read, const Ratio& x) {
  // Zero, negative, NaN and infinite readings are rejected. The caller handles an exact zero
  // separately.
  if (!(read > 0.0) || !std::isfinite(read)) {
    return false;
  }
  int exponent = 0;
  // frexp yields a fraction in [0.5, 1). Scaling it by 2^53 gives a whole mantissa without
  // rounding.
  const double fraction = std::frexp(read, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // in [2^52, 2^53)
  const int e = exponent - 53;                                                  // read = mantissa x 2^e
  // A reading that sits exactly on a midpoint is accepted only when its mantissa is even, which is
  // round half to even.
  const bool even = mantissa % 2 == 0;
  // The midpoints to the neighbours; below a power of two the neighbour is half as far.
  const int below = mantissa == (std::uint64_t{1} << 52) ? compareWithDyadic(x, 4 * mantissa - 1, e - 2)
                                                         : compareWithDyadic(x, 2 * mantissa - 1, e - 1);
  // The upper midpoint (2m+1)·2^(e-1) lies halfway to (m+1)·2^e. This holds even for m = 2^53-1,
  // whose upper neighbour 2^53·2^e is still 2^e away.
  const int above = compareWithDyadic(x, 2 * mantissa + 1, e - 1);
  // x must lie strictly between the two midpoints, or on one of them when the mantissa is even.
  return (below > 0 || (below == 0 && even)) && (above < 0 || (above == 0 && even));
}

// One row of the sampling table. units and representation choose both the factory unit and the
// sampler's branch. A non-zero factor is set on the unit and also scales the exact value.
struct Family {
  const char* name;
  std::int32_t units;
  std::int32_t representation;
  double factor;  // 0: the unit's own
};

// A text and the exact value of its magnitude, in internal units.
struct Sample {
  std::wstring text;
  Ratio value;
};

// Places the point `decimals` digits from the right and pads zeros on the left so that a digit
// precedes the point. For example, 5 with 3 decimals pads to "0005" and gives "0.005", and 12345
// with 2 gives "123.45".
std::wstring digitsText(std::uint64_t digits, int decimals) {
  std::wstring text = std::to_wstring(digits);
  if (decimals > 0) {
    text.insert(0, static_cast<std::size_t>(decimals + 1) > text.size() ? decimals + 1 - text.size() : 0, L'0');
    text.insert(text.size() - static_cast<std::size_t>(decimals), 1, L'.');
  }
  return text;
}

class Sampler {
public:
  // A fixed seed makes the sample table identical on every run, so a traced failure can be
  // reproduced.
  explicit Sampler(std::uint32_t seed) : random(seed) {}

  // Draws uniformly from 0 to bound - 1. bound must be at least 1.
  std::uint64_t below(std::uint64_t bound) { return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random); }
  // A decimal number with up to `maxDigits` digits, up to `maxDecimals` of them after the point.
  Sample number(int maxDigits, int maxDecimals) {
    // The digit count ranges from 1 to maxDigits. digits ranges from 1 to 10^digitCount and is
    // never zero, and the number of decimals ranges from 0 to maxDecimals.
    const int digitCount = 1 + static_cast<int>(below(static_cast<std::uint64_t>(maxDigits)));
    const std::uint64_t digits = below(static_cast<std::uint64_t>(std::pow(10.0, digitCount))) + 1;
    const int decimals = static_cast<int>(below(static_cast<std::uint64_t>(maxDecimals) + 1));
    return {digitsText(digits, decimals), decimal(digits, decimals)};
  }
  // Branches on representation. A metric length representation with other units, or any unlisted
  // representation, falls through to the weight and number cases below.
  Sample sample(const Family& family) {
    const Ratio inch = ratio(254, 10);
    switch (family.representation) {
      case Unit::eReprLengthMetric:
        if (family.units == Unit::eUnitsLengthMetric) {
          // The value is scaled by the exact factor, e.g. 254/10 for inches rather than the double
          // 25.4.
          Sample n = number(17, 8);
          n.value = n.value * metricFactor(family.factor);
          return n;
        }
        break;
      case Unit::eReprLengthMetricFraction: {
        const std::uint64_t whole = below(100000);
        const std::uint64_t denominator = 1 + below(999);
        // The numerator stays below the denominator, so the fraction is proper and may be 0. If
        // whole is also 0, the exact value is zero, and the test expects 0.0 for it.
        const std::uint64_t numerator = below(denominator);
        return {std::to_wstring(whole) + L" " + std::to_wstring(numerator) + L"/" + std::to_wstring(denominator),
                (ratio(whole) + ratio(numerator, denominator)) * metricFactor(family.factor)};
      }
      case Unit::eReprLengthFractionalInch: {
        const std::uint64_t feet = below(100000);
        const std::uint64_t inches = below(12);
        const std::uint64_t denominator = 1 + below(127);
        const std::uint64_t numerator = below(denominator);
        // Produces texts such as `12' 5 3/8"`. The exact value is the total in inches times
        // 254/10.
        return {std::to_wstring(feet) + L"' " + std::to_wstring(inches) + L" " + std::to_wstring(numerator) + L"/" +
                    std::to_wstring(denominator) + L"\"",
                (ratio(feet * 12 + inches) + ratio(numerator, denominator)) * inch};
      }
      case Unit::eReprLengthDecimalInch: {
        const std::uint64_t feet = below(1000000);
        const Sample inches = number(3, 4);
        return {std::to_wstring(feet) + L"'-" + inches.text + L"\"", (ratio(feet * 12) + inches.value) * inch};
      }
      case Unit::eReprAngleDegreeMinuteSecond: {
        const std::uint64_t degrees = below(360);
        const std::uint64_t minutes = below(60);
        // Seconds are not kept under 60, and they keep up to three decimals.
        const Sample seconds = number(4, 3);
        return {std::to_wstring(degrees) + L"\u00B0" + std::to_wstring(minutes) + L"'" + seconds.text + L"\"",
                ratio(degrees) + ratio(minutes, 60) + seconds.value * ratio(1, 3600)};
      }
      case Unit::eReprAngleGon: {
        Sample n = number(3, 6);
        // One gon reads as 360/400 of a degree, matching the 400 set as the family's factor.
        n.value = n.value * ratio(360, 400);
        return n;
      }
      case Unit::eReprAngleDegree: {
        // Under a turn: a decimal angle reads modulo 360.
        const std::uint64_t millionths = below(360000000);
        // Stays under 360 degrees, so modulo 360 never changes the exact value.
        return {digitsText(millionths, 6), decimal(millionths, 6)};
      }
      default:
        break;
    }
    if (family.units == Unit::eUnitsWeightImperial) {
      const std::uint64_t pounds = below(100000);
      const Sample ounces = number(2, 3);
      return {std::to_wstring(pounds) + L" lb " + ounces.text + L" oz",
              (ratio(pounds * 16) + ounces.value) * decimal(2834952, 5)};
    }
    // Weights, forces, moments, stresses: a number in the unit's factor.
    Sample n = number(15, 6);
    // The factor is truncated to a whole number. The families that reach here use 1000 or 1, so
    // their values stay exact.
    n.value = n.value * ratio(static_cast<std::uint64_t>(family.factor));
    return n;
  }

private:
  // Converts the factor set on the unit into an exact ratio. 25.4, 304.8 and 0.001 are not exact
  // in binary, so they are matched and replaced by 254/10, 3048/10 and 1/1000. A factor of 0
  // becomes 1, and any other factor is truncated to a whole number.
  static Ratio metricFactor(double factor) {
    if (factor == 25.4) {
      return ratio(254, 10);
    }
    if (factor == 304.8) {
      return ratio(3048, 10);
    }
    if (factor == 0.001) {
      return ratio(1, 1000);
    }
    return ratio(factor == 0.0 ? 1 : static_cast<std::uint64_t>(factor));
  }

  std::mt19937 random;
};

const Family kFamilies[] = {
    {"metric", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 0.0},
    {"metric in metres", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 1000.0},
    {"metric in inches", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 25.4},
    {"metric in feet", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 304.8},
    {"metric in micrometres", Unit::eUnitsLengthMetric, Unit::eReprLengthMetric, 0.001},
    {"metric fraction", Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, 0.0},
    {"metric fraction in inches", Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, 25.4},
    {"fractional inch", Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, 0.0},
    {"decimal inch", Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, 0.0},
    {"degrees", Unit::eUnitsAngle, Unit::eReprAngleDegree, 0.0},
    {"degrees-minutes-seconds", Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond, 0.0},
    {"gon", Unit::eUnitsAngle, Unit::eReprAngleGon, 400.0},
    {"pounds and ounces", Unit::eUnitsWeightImperial, 0, 0.0},
    {"kilograms", Unit::eUnitsWeightMetric, 0, 1000.0},
    {"force", Unit::eUnitsForce, 0, 1000.0},
    {"stress", Unit::eUnitsStress, 0, 1.0},
};

TEST(TorExactReading, everyFamilyReadsTheDoubleNearestTheExactValue) {
  constexpr std::uint32_t kSeed = 20261213;
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  Sampler sampler(kSeed);
  for (const Family& family : kFamilies) {
    unittest::UnitPtr unit = unittest::makeUnit(family.units, family.representation);
    ASSERT_NE(unit, nullptr) << family.name;
    // A factor of 0 leaves the unit's own factor untouched, which matches how the sampler treats
    // 0.
    if (family.factor != 0.0) {
      unit->setFactor(family.factor);
    }
    for (int i = 0; i < 400; ++i) {
      const Sample sample = sampler.sample(family);
      SCOPED_TRACE(testing::Message() << family.name << " " << testing::PrintToString(sample.text));
      // Every sampled text must pass the validity check before its reading is judged.
      ASSERT_EQ(unit->isValidInput(TorString(sample.text)), 1);
      const double read = unittest::readQuantity(*unit, family.units, TorString(sample.text));
      // isNearest rejects 0.0, so an exact zero is checked separately and must read as exactly
      // 0.0.
      if (compare(sample.value.p, Big(0)) == 0) {
        EXPECT_EQ(read, 0.0);
        continue;
      }
      EXPECT_TRUE(isNearest(read, sample.value)) << "reads " << testing::PrintToString(read);
      // A leading "+" must read as the same double. A leading "-" must read as its exact negation,
      // so rounding does not depend on sign.
      EXPECT_EQ(unittest::readQuantity(*unit, family.units, TorString(L"+" + sample.text)), read);
      EXPECT_EQ(unittest::readQuantity(*unit, family.units, TorString(L"-" + sample.text)), -read);
    }
  }
}

// A whole number written in decimal digits.
Big bigOf(const std::wstring& digits) {
  Big out;
  for (const wchar_t digit : digits) {
    // Horner's rule: multiply by 10 and add each digit. The digits must all lie from 0 to 9.
    out = out * Big(10) + Big(static_cast<std::uint64_t>(digit - L'0'));
  }
  return out;
}

// Texts at the bounds of the readers' integer arithmetic: a numerator or a
// denominator at 2^53 (where one division stops rounding correctly), the most
// digits 64 bits hold and one more, products that pass 64 bits, long digit
// strings. Each must still read as the double nearest its exact value.
TEST(TorExactReading, textsAtTheBoundsOfTheIntegerArithmeticReadTheNearestDouble) {
  // Uses the same exact factors as the sampler, so both tests judge readings against the same
  // rationals.
  const Ratio inch = ratio(254, 10);
  const Ratio ounce = decimal(2834952, 5);
  // Forty threes form a denominator above 10^39, far beyond 64 bits.
  const std::wstring longDigits(40, L'3');
  struct Case {
    std::int32_t units;
    std::int32_t representation;
    std::wstring text;
    Ratio exact;
  };
  // 9007199254740993 is 2^53 + 1, the smallest whole number a double cannot hold, and
  // 18446744073709551615 is 2^64 - 1. Each exact value is built with Ratio, independently of the
  // reader's arithmetic.
  const Case cases[] = {
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"9007199254740993/1", ratio(9007199254740993u)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"9007199254740991/3", ratio(9007199254740991u, 3)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"1/9007199254740993", ratio(1, 9007199254740993u)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"123456789012345678/7",
       ratio(123456789012345678u, 7)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"1234567890123456789/7",
       ratio(1234567890123456789u, 7)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"18446744073709551615/3",
       ratio(18446744073709551615u, 3)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"99999999999999999 1/999",
       ratio(99999999999999999u) + ratio(1, 999)},
      {Unit::eUnitsLengthMetric, Unit::eReprLengthMetricFraction, L"1/" + longDigits, {Big(1), bigOf(longDigits)}},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, L"750599937895082' 0\"",
       ratio(750599937895082u * 12) * inch},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, L"999999999999999999'",
       ratio(999999999999999999u) * ratio(12) * inch},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthFractionalInch, L"5' 6 1/9007199254740993\"",
       (ratio(66) + ratio(1, 9007199254740993u)) * inch},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, L"1'-0.000000000000000001\"",
       (ratio(12) + decimal(1, 18)) * inch},
      {Unit::eUnitsLengthImperial, Unit::eReprLengthDecimalInch, L"1'-0.0000000000000000001\"",
       (ratio(12) + decimal(1, 19)) * inch},
      {Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond, L"1\u00B00'0.000000000000000001\"",
       ratio(1) + decimal(1, 18) * ratio(1, 3600)},
      {Unit::eUnitsAngle, Unit::eReprAngleDegreeMinuteSecond, L"359\u00B059'59.9999999999999999\"",
       ratio(359) + ratio(59, 60) + decimal(599999999999999999u, 16) * ratio(1, 3600)},
      {Unit::eUnitsWeightImperial, 0, L"1 lb 0.000000000000000001 oz", (ratio(16) + decimal(1, 18)) * ounce},
      {Unit::eUnitsWeightImperial, 0, L"1152921504606846975 lb", ratio(1152921504606846975u) * ratio(16) * ounce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    unittest::UnitPtr unit = unittest::makeUnit(c.units, c.representation);
    ASSERT_EQ(unit->isValidInput(TorString(c.text)), 1);
    const double read = unittest::readQuantity(*unit, c.units, TorString(c.text));
    // The comparison is exact against the rational value, not a tolerance.
    EXPECT_TRUE(isNearest(read, c.exact)) << "reads " << testing::PrintToString(read);
  }
}

// Uses exact equality. Each expected literal is the double nearest the exact millimetres, e.g.
// 66.5 inches × 25.4 = 1689.1.
TEST(TorExactReading, feetAndInchesReadAsTheirMillimetres) {
  struct Case {
    std::int32_t representation;
    const wchar_t* text;
    double millimetres;
  };
  const Case cases[] = {
      {Unit::eReprLengthFractionalInch, L"2'", 609.6},           // 24 x 25.4 in doubles is 609.5999999999999
      {Unit::eReprLengthFractionalInch, L"5' 6 1/2\"", 1689.1},
      {Unit::eReprLengthFractionalInch, L"+5' 6 1/2\"", 1689.1},
      {Unit::eReprLengthDecimalInch, L"-5'-6.50\"", -1689.1},
      {Unit::eReprLengthDecimalInch, L"0.1\"", 2.54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    unittest::UnitPtr unit = unittest::makeUnit(Unit::eUnitsLengthImperial, c.representation);
    // getMillimeters takes the wide text directly, and the reading of "+" and "-" texts is checked
    // against the same signed literal.
    EXPECT_EQ(unit->getMillimeters(c.text), c.millimetres);
  }
}

}  // namespace
