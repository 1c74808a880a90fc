#include "TorExactRational.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>

#include <gtest/gtest.h>

namespace {

TorExactRational decimal(const wchar_t* text, bool negative = false) {
  TorExactNumber number;
  number.setDecimal(text, text + std::wcslen(text), L'.');
  return TorExactRational::of(number, negative);
}

// Each operation across the forms: the integers in the object, the wide
// numbers past them, and back. Past 64 and 128 bits every result is still
// exact: a difference of two wide values that cancels is 0, not a rest.
TEST(TorExactRational, operationsStayExactAcrossTheForms) {
  const wchar_t* const kMagnitudes[] = {L"0.1", L"3", L"18446744073709551617",             // 2^64 + 1
                                        L"340282366920938463463374607431768211457",      // 2^128 + 1
                                        L"1234567890123456789012345678901234567890.5"};
  for (const wchar_t* text : kMagnitudes) {
    SCOPED_TRACE(testing::PrintToString(text));
    TorExactRational value = decimal(text);
    const double once = value.toDouble();
    value.multiply(decimal(L"7"));
    value.divide(decimal(L"7"));
    EXPECT_EQ(value.toDouble(), once);
    value.subtract(decimal(text));
    EXPECT_TRUE(value.isZero());
    value.subtract(decimal(text));
    EXPECT_TRUE(value.isNegative());
    EXPECT_EQ(value.toDouble(), -once);
    value.add(decimal(text));
    value.add(decimal(L"0.1"));
    EXPECT_EQ(value.toDouble(), 0.1);
    EXPECT_TRUE(value.exact());
  }
}

// Where a sum of two doubles rounds twice, the exact sum rounds once.
TEST(TorExactRational, aSumRoundsOnce) {
  TorExactRational sum = decimal(L"0.1");
  sum.add(decimal(L"0.2"));
  EXPECT_EQ(sum.toDouble(), 0.3);
  TorExactRational metre = decimal(L"1000");
  metre.subtract(decimal(L"999.99"));
  EXPECT_EQ(metre.toDouble(), 0.01);
  // 2^53 + 1 is no double: its nearest is 2^53, and half a unit more rounds up.
  TorExactRational odd = decimal(L"9007199254740993");
  EXPECT_EQ(odd.toDouble(), 9007199254740992.0);
  odd.add(decimal(L"0.5"));
  EXPECT_EQ(odd.toDouble(), 9007199254740994.0);
}

// A product past 128 bits after its operands were cross-reduced: the wide
// product is of the reduced operands, as the value is.
TEST(TorExactRational, aProductPastTheIntegersAfterCrossReducing) {
  TorExactRational left = decimal(L"3713820117856140824697372672");  // 3 x 2^90
  left.divide(decimal(L"7"));
  TorExactRational right = decimal(L"7881299347898368");  // 7 x 2^50
  right.divide(decimal(L"3"));
  left.multiply(right);
  EXPECT_EQ(left.toDouble(), 1.3937965749081639e42);  // 2^140
  left.divide(right);
  left.multiply(decimal(L"7"));
  EXPECT_EQ(left.toDouble(), 3713820117856140824697372672.0);
}

TEST(TorExactRational, signsAndTheModuloOfATurn) {
  TorExactRational angle = decimal(L"400.5", true);
  angle.reduceModulo(360);
  EXPECT_EQ(angle.toDouble(), -40.5);
  TorExactRational turns = decimal(L"720");
  turns.reduceModulo(360);
  EXPECT_TRUE(turns.isZero());
  TorExactRational product = decimal(L"2", true);
  product.multiply(decimal(L"3", true));
  EXPECT_EQ(product.toDouble(), 6.0);
  product.divide(decimal(L"4", true));
  EXPECT_EQ(product.toDouble(), -1.5);
}

// Past the exact numbers' bound the value goes on as a double, never as a
// silent 0 or a rest of the wide arithmetic.
TEST(TorExactRational, pastTheExactBoundTheDoubleGoesOn) {
  TorExactNumber huge(1);
  huge.multiplyByPowerOfTen(1300);
  EXPECT_TRUE(huge.overflowed());
  TorExactRational value = TorExactRational::of(huge);
  EXPECT_FALSE(value.exact());
  EXPECT_EQ(value.toDouble(), std::numeric_limits<double>::infinity());
  TorExactRational big = decimal(L"1");
  big.scale(1, 1000, 1);
  TorExactRational small = decimal(L"1");
  small.scale(1, -1000, 1);
  big.multiply(small);
  EXPECT_EQ(big.toDouble(), 1.0);
  big.scale(1, 5000, 1);
  EXPECT_FALSE(big.exact());
  EXPECT_EQ(big.toDouble(), std::numeric_limits<double>::infinity());
  // A numerator past the bound says nothing of the value: its denominator
  // may be as long. 1 + 10^-1000, times 2^900, is 2^900.
  TorExactRational nearOne = decimal(L"1");
  nearOne.scale(1, -1000, 1);
  nearOne.add(decimal(L"1"));
  TorExactNumber::Factor power;
  power.binaryExponent = 900;
  nearOne.scale(power);
  EXPECT_FALSE(nearOne.exact());
  EXPECT_EQ(nearOne.toDouble(), std::ldexp(1.0, 900));
}

}  // namespace
