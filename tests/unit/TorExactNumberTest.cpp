#include "TorExactNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

TorExactNumber decimal(const wchar_t* text) {
  TorExactNumber number;
  number.setDecimal(text, text + std::wcslen(text), L'.');
  return number;
}

// A scanner's digits, set at once, are the number setDecimal reads from their
// text, also in an object that held a wide number before.
TEST(TorExactNumber, digitsSetAtOnceAreTheDecimalTheyWrite) {
  struct Case {
    std::uint64_t digits;
    int decimals;
    const wchar_t* text;
  };
  const Case kCases[] = {
      {0, 0, L"0"},   {0, 3, L"0.000"},   {150, 0, L"150"},   {15, 1, L"1.5"},
      {5, 4, L".0005"}, {9999999999999999999u, 0, L"9999999999999999999"},
      {9999999999999999999u, 19, L".9999999999999999999"},
  };
  TorExactNumber set = decimal(L"123456789012345678901234567890");  // wide
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    set.setDigits(c.digits, c.decimals);
    TorExactNumber read = decimal(c.text);
    EXPECT_EQ(set.isZero(), read.isZero());
    EXPECT_EQ(set.toDouble(), read.toDouble());
    for (TorExactNumber* number : {&set, &read}) {
      number->multiply(254, 10);
      number->add(decimal(L"0.1"));
    }
    EXPECT_EQ(set.toDouble(), read.toDouble());
  }
}

// Both ways of dividing: one 128-bit division where it fits (GCC, Clang) and
// the division by bits that every compiler takes beyond it.
TEST(TorExactNumber, roundsOnceToTheNearestDoubleTiesToEven) {
  TorExactNumber inches = decimal(L"24");
  inches.multiply(254, 10);
  EXPECT_EQ(inches.toDouble(), 609.6);  // 24 x 25.4 in doubles is 609.5999999999999

  // 2^53 + 1 lies halfway between two doubles: to the even one, below...
  TorExactNumber tie(9007199254740993u);
  EXPECT_EQ(tie.toDouble(), 9007199254740992.0);
  // ...and above it once anything is left over.
  TorExactNumber past(9007199254740993u);
  past.add(TorExactNumber(1));
  past.multiply(1, 1);
  EXPECT_EQ(past.toDouble(), 9007199254740994.0);
  TorExactNumber justPast = decimal(L"9007199254740993.000000000000000000000000000000000000001");
  EXPECT_EQ(justPast.toDouble(), 9007199254740994.0);  // wider than 128 bits: the division by bits

  // One third, wide: 10^60 / (3 x 10^60).
  TorExactNumber third = decimal(L"1e60");
  TorExactNumber three = decimal(L"3e60");
  third.divide(three);
  EXPECT_EQ(third.toDouble(), 1.0 / 3.0);
}

// Integers are held in 64 bits until an operation's result passes them; the
// operation is then done on the wide limbs, with the same value.
TEST(TorExactNumber, carriesOnExactlyWhereSixtyFourBitsOverflow) {
  const double twoTo64 = 18446744073709551616.0;
  EXPECT_EQ(decimal(L"18446744073709551615").toDouble(), twoTo64);  // the largest 64-bit integer
  EXPECT_EQ(decimal(L"18446744073709551616").toDouble(), twoTo64);  // one digit too many for 64 bits

  TorExactNumber product = decimal(L"18446744073709551615");
  product.multiply(3, 3);  // (2^64 - 1) x 3 passes 64 bits
  EXPECT_FALSE(product.overflowed());
  EXPECT_EQ(product.toDouble(), twoTo64);

  // 2^64 + 2048 lies halfway between two doubles: to the even one...
  TorExactNumber sum = decimal(L"18446744073709551615");
  sum.add(decimal(L"2049"));
  EXPECT_EQ(sum.toDouble(), twoTo64);
  // ...and above it once a thousandth is added: (2^64 + 2048) x 1000 passes 64 bits.
  sum.add(decimal(L"0.001"));
  EXPECT_EQ(sum.toDouble(), 18446744073709555712.0);

  // A 64-bit number divided by a wide one: 10^19 / (3 x 10^19).
  TorExactNumber third = decimal(L"1e19");
  third.divide(decimal(L"3e19"));
  EXPECT_EQ(third.toDouble(), 1.0 / 3.0);

  // Shifts up to the 64th bit stay, the next one widens.
  TorExactNumber shifted = decimal(L"3");
  shifted.multiplyByPowerOfTwo(62);
  shifted.multiplyByPowerOfTwo(1);
  shifted.multiplyByPowerOfTwo(-63);
  EXPECT_EQ(shifted.toDouble(), 3.0);

  // The period of the rest, 10^17 x 360, passes 64 bits.
  TorExactNumber angle = decimal(L"363.70000000000000001");
  angle.reduceModulo(360);
  EXPECT_EQ(angle.toDouble(), 3.7);
  TorExactNumber below = decimal(L"3.70000000000000001");
  below.reduceModulo(360);
  EXPECT_EQ(below.toDouble(), 3.7);
}

TEST(TorExactNumber, reachesTheEdgesOfTheDoubleRange) {
  EXPECT_EQ(decimal(L"1.7976931348623157e308").toDouble(), std::numeric_limits<double>::max());
  EXPECT_EQ(decimal(L"1.8e308").toDouble(), HUGE_VAL);
  EXPECT_EQ(decimal(L"4.9406564584124654e-324").toDouble(), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(decimal(L"2.4703282292062327e-324").toDouble(), 0.0);   // under half the least subnormal
  EXPECT_EQ(decimal(L"2.4703282292062328e-324").toDouble(), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(decimal(L"0").toDouble(), 0.0);
}

TEST(TorExactNumber, passingTheBoundIsSaidAndNeverWrong) {
  TorExactNumber huge = decimal(L"1e99999");
  EXPECT_TRUE(huge.overflowed());
  EXPECT_EQ(huge.toDouble(), 0.0);
  TorExactNumber inches = decimal(L"5");
  for (int i = 0; i < 1000 && !inches.overflowed(); ++i) {
    inches.multiply(254, 10);
  }
  EXPECT_TRUE(inches.overflowed());
}

TEST(TorExactNumber, reducesModuloAWholeNumber) {
  TorExactNumber angle = decimal(L"1e23");
  angle.reduceModulo(360);
  EXPECT_EQ(angle.toDouble(), 280.0);  // the double nearest 1e23 would give another rest
  TorExactNumber small = decimal(L"359.5");
  small.reduceModulo(360);
  EXPECT_EQ(small.toDouble(), 359.5);
}

TEST(TorExactNumber, takesAFactorAsTheDecimalItReadsAs) {
  struct Case {
    double factor;
    std::uint64_t numerator;
    int decimalExponent;
  };
  const Case cases[] = {{25.4, 254, -1}, {304.8, 3048, -1}, {0.001, 1, -3}, {1000.0, 1000, 0}, {28.34952, 2834952, -5}};
  for (const Case& c : cases) {
    const TorExactNumber::Factor exact = TorExactNumber::factorOf(c.factor);
    EXPECT_EQ(exact.numerator, c.numerator) << c.factor;
    EXPECT_EQ(exact.decimalExponent, c.decimalExponent) << c.factor;
    EXPECT_EQ(exact.binaryExponent, 0) << c.factor;
  }
  // The shortest decimal, of up to 17 decimals...
  const TorExactNumber::Factor third = TorExactNumber::factorOf(1.0 / 3.0);
  EXPECT_EQ(third.numerator, 3333333333333333u);
  EXPECT_EQ(third.decimalExponent, -16);
  // ...else the double's own binary value.
  const double tiny = std::ldexp(1.0, -60);
  const TorExactNumber::Factor binary = TorExactNumber::factorOf(tiny);
  EXPECT_EQ(binary.decimalExponent, 0);
  EXPECT_EQ(std::ldexp(static_cast<double>(binary.numerator), binary.binaryExponent), tiny);
}

// A number whose integers stand near the bound of the limbs still divides:
// 1234.555... with 1225 decimals (4086 bits over 4070) is the double nearest
// it, not 0.
TEST(TorExactNumber, aQuotientNearTheBoundOfTheLimbs) {
  const std::wstring text = L"1234." + std::wstring(1225, L'5');
  TorExactNumber number = decimal(text.c_str());
  ASSERT_FALSE(number.overflowed());
  EXPECT_EQ(number.toDouble(), 1234.5555555555557);
  number.multiply(1000);
  EXPECT_EQ(number.toDouble(), 1234555.5555555555);
  // 51 + 10^-1215, less 11/21: a denominator too long to be shifted by the
  // bits of the quotient.
  const std::wstring near = L"51." + std::wstring(1214, L'0') + L"1";
  TorExactNumber difference = decimal(near.c_str());
  TorExactNumber part(11);
  part.multiply(1, 21);
  EXPECT_FALSE(difference.subtract(part));
  EXPECT_EQ(difference.toDouble(), 50.476190476190474);
  difference.multiply(21);
  EXPECT_EQ(difference.toDouble(), 1060.0);
}

}  // namespace
