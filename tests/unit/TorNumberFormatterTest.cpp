/*
 * Tests TorNumberFormatter, which lays out a plain decimal text (ASCII digits, an optional leading
 * minus, at most one point) by a NumberFormat's count of decimals, leading-zero rule, grouping,
 * separators and negative order. Rounding works on the digits themselves, half up on the
 * magnitude, so a carry can add an integer digit that is then grouped. format writes into a
 * std::wstring and returns false for a text or format it refuses, while append writes after what a
 * TorTextBuffer already holds, with a count of decimals of its own.
 */
#include "TorNumberFormatter.h"

#include <gtest/gtest.h>

#include <string>

#include "TorTextBuffer.h"

namespace {

using Format = TorLocaleServices::NumberFormat;

// One table row: the input text, the format to apply, the exact output expected, and a reason that
// SCOPED_TRACE shows when the row fails.
struct FormatCase {
  const wchar_t* number;
  // numDigits, leadingZero, grouping, decimalSeparator, thousandSeparator, negativeOrder
  Format format;
  const wchar_t* expected;
  const char* reason;
};

// ASSERT_TRUE returns from this helper at the first refused text, so the rows after it are not
// checked once that happens.
void expectFormats(const FormatCase* cases, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const FormatCase& c = cases[i];
    SCOPED_TRACE(c.reason);
    std::wstring out;
    ASSERT_TRUE(TorNumberFormatter::format(c.number, c.format, out));
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace

TEST(TorNumberFormatter, roundsHalfUpOnTheDigits) {
  const FormatCase cases[] = {
      {L"1.005", {2, 1, 3, L".", L",", 1}, L"1.01", "a double would hold 1.00499..., the digits round up"},
      {L"1.0049999", {2, 1, 3, L".", L",", 1}, L"1.00", "only the first dropped digit decides"},
      {L"12.3456", {3, 1, 3, L".", L",", 1}, L"12.346", "plain round up"},
      {L"9.995", {2, 1, 3, L".", L",", 1}, L"10.00", "carry through every digit adds one"},
      {L"999.5", {0, 1, 3, L".", L",", 1}, L"1,000", "carry adds a digit that is then grouped"},
      {L"0.5", {0, 1, 3, L".", L",", 1}, L"1", "a half goes up"},
      {L"0.49", {0, 1, 3, L".", L",", 1}, L"0", "below a half goes down"},
      {L"-2.5", {0, 1, 3, L".", L",", 1}, L"-3", "half up applies to the magnitude"},
      {L"12.7", {0, 1, 3, L".", L",", 1}, L"13", "no decimals: no separator written"},
  };
  expectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(TorNumberFormatter, padsAndNormalisesTheDigits) {
  const FormatCase cases[] = {
      {L"12", {2, 1, 3, L".", L",", 1}, L"12.00", "an integer gets zero decimals"},
      {L"1.5", {4, 1, 3, L".", L",", 1}, L"1.5000", "short fraction padded"},
      {L"5.", {1, 1, 3, L".", L",", 1}, L"5.0", "a trailing point is a plain number"},
      {L".5", {1, 1, 3, L".", L",", 1}, L"0.5", "an empty integer part is a zero"},
      {L"007.5", {1, 1, 3, L".", L",", 1}, L"7.5", "leading zeros are dropped"},
      {L"12", {0, 1, 3, L".", L",", 1}, L"12", "no decimals, nothing to pad"},
  };
  expectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(TorNumberFormatter, dropsTheLeadingZeroOnlyBeforeTheSeparator) {
  const FormatCase cases[] = {
      {L"0.5", {1, 0, 3, L".", L",", 1}, L".5", "zero integer part dropped"},
      {L"-0.5", {1, 0, 3, L".", L",", 1}, L"-.5", "dropped after the sign as well"},
      {L"10.5", {1, 0, 3, L".", L",", 1}, L"10.5", "a zero inside the integer part stays"},
      {L"0.96", {1, 0, 3, L".", L",", 1}, L"1.0", "rounding made the integer part non-zero"},
      {L"0.4", {0, 0, 3, L".", L",", 1}, L"0", "without decimals the zero is the whole number"},
      {L"0.5", {1, 1, 3, L".", L",", 1}, L"0.5", "kept when asked for"},
  };
  expectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(TorNumberFormatter, groupsTheIntegerDigits) {
  // A grouping value lists group sizes from the right, and a trailing zero stops the repetition:
  // 32 gives three then twos repeating, 30 gives one group of three and leaves the rest whole, and
  // 0 gives no groups.
  const FormatCase cases[] = {
      {L"1234567.891", {2, 1, 0, L".", L",", 1}, L"1234567.89", "grouping 0: none"},
      {L"1234567.891", {2, 1, 3, L".", L",", 1}, L"1,234,567.89", "grouping 3: threes"},
      {L"123", {0, 1, 3, L".", L",", 1}, L"123", "one full group: no leading separator"},
      {L"123456", {0, 1, 3, L".", L",", 1}, L"123,456", "two full groups"},
      {L"123456789", {0, 1, 32, L".", L",", 1}, L"12,34,56,789", "grouping 32: three then twos"},
      {L"1234", {0, 1, 32, L".", L",", 1}, L"1,234", "grouping 32 with one further digit"},
      {L"1234567", {0, 1, 30, L".", L",", 1}, L"1234,567", "grouping 30: only the first three"},
      {L"-1234", {0, 1, 3, L".", L",", 1}, L"-1,234", "the sign is no digit"},
      {L"1234567.891", {2, 1, 3, L",", L".", 1}, L"1.234.567,89", "German separators"},
      {L"1234567", {0, 1, 3, L".", L"\u202F", 1}, L"1\u202F234\u202F567", "a non-ASCII separator"},
      {L"1234567", {0, 1, 3, L".", L"", 1}, L"1234567", "an empty separator"},
  };
  expectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(TorNumberFormatter, placesTheSignByTheNegativeOrder) {
  // Orders 0 to 4 give parentheses, a leading minus, a minus and a blank, a trailing minus, and a
  // blank then a minus; a value that rounds to zero keeps its sign, so -0.004 in two decimals
  // still gets parentheses.
  const FormatCase cases[] = {
      {L"-1.1", {1, 1, 3, L".", L",", 0}, L"(1.1)", "order 0"},
      {L"-1.1", {1, 1, 3, L".", L",", 1}, L"-1.1", "order 1"},
      {L"-1.1", {1, 1, 3, L".", L",", 2}, L"- 1.1", "order 2"},
      {L"-1.1", {1, 1, 3, L".", L",", 3}, L"1.1-", "order 3"},
      {L"-1.1", {1, 1, 3, L".", L",", 4}, L"1.1 -", "order 4"},
      {L"1.1", {1, 1, 3, L".", L",", 0}, L"1.1", "a positive number has no sign"},
      {L"-0.001", {2, 1, 3, L".", L",", 1}, L"-0.00", "negative zero keeps its minus"},
      {L"-0.001", {2, 1, 3, L",", L".", 1}, L"-0,00", "negative zero, German separators"},
      {L"-0.004", {2, 1, 3, L".", L",", 0}, L"(0.00)", "negative zero in parentheses"},
      {L"-0", {0, 1, 3, L".", L",", 1}, L"-0", "a negative zero as given"},
  };
  expectFormats(cases, sizeof cases / sizeof cases[0]);
}

TEST(TorNumberFormatter, keepsEveryDigitOfLongTexts) {
  std::wstring out;
  ASSERT_TRUE(TorNumberFormatter::format(std::wstring(500, L'9') + L".5", {0, 1, 0, L".", L",", 1}, out));
  EXPECT_EQ(out, L"1" + std::wstring(500, L'0'));

  // 1 and 400 zeros is 401 digits, that is 2 + 133 × 3, so the expected text opens with a group of
  // two, "10", followed by 133 groups of three.
  std::wstring grouped = L"10";
  for (int i = 0; i < 133; ++i) {
    grouped += L",000";
  }
  ASSERT_TRUE(TorNumberFormatter::format(L"1" + std::wstring(400, L'0'), {0, 1, 3, L".", L",", 1}, out));
  EXPECT_EQ(out, grouped);

  // Three hundred fours and a final 5, kept to 300 decimals: the 5 is the first dropped digit and
  // rounds the last 4 up to 5.
  ASSERT_TRUE(TorNumberFormatter::format(L"0." + std::wstring(300, L'4') + L"5", {300, 1, 3, L".", L",", 1}, out));
  EXPECT_EQ(out, L"0." + std::wstring(299, L'4') + L"5");
}

TEST(TorNumberFormatter, rejectsWhatIsNoPlainNumber) {
  const struct {
    const wchar_t* number;
    const char* reason;
  } cases[] = {
      {L"", "empty"},
      {L"-", "a sign alone"},
      {L".", "a point alone"},
      {L"-.", "sign and point without a digit"},
      {L"1e3", "no exponent"},
      {L"+1", "no plus sign"},
      {L" 1", "no leading blank"},
      {L"1 ", "no trailing blank"},
      {L"1.2.3", "a second point"},
      {L"12a", "trailing letter"},
      {L"--1", "a second minus"},
      {L"1-", "a minus only in front"},
      {L"1,5", "no comma"},
      {L"\u0663", "only ASCII digits"},
  };
  // Every row is refused under one ordinary format, so a false result can only come from the text.
  const Format format{2, 1, 3, L".", L",", 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::wstring out;
    EXPECT_FALSE(TorNumberFormatter::format(c.number, format, out));
  }
}

TEST(TorNumberFormatter, rejectsAnInvalidFormat) {
  std::wstring out;
  // The negative order is checked whatever the sign, and kMaxNumDigits is the largest count of
  // decimals accepted: one more is refused, while the bound itself pads 1 with that many zeros.
  EXPECT_FALSE(TorNumberFormatter::format(L"-1", {0, 1, 3, L".", L",", 5}, out)) << "negative order beyond 4";
  EXPECT_FALSE(TorNumberFormatter::format(L"1", {0, 1, 3, L".", L",", 5}, out)) << "checked for positives too";
  EXPECT_FALSE(TorNumberFormatter::format(L"1", {TorNumberFormatter::kMaxNumDigits + 1, 1, 3, L".", L",", 1}, out));
  ASSERT_TRUE(TorNumberFormatter::format(L"1", {TorNumberFormatter::kMaxNumDigits, 1, 3, L".", L",", 1}, out));
  EXPECT_EQ(out, L"1." + std::wstring(TorNumberFormatter::kMaxNumDigits, L'0'));
}

// A display lays the number out after what it wrote before, with its own count
// of decimals; a refused number leaves the text as it was. A long number goes
// past the buffer's own room on the heap, a rounding carry included.
TEST(TorNumberFormatter, appendWritesAfterTheTextOrLeavesIt) {
  // The format asks for no decimals, but append is given 2, so -1234.5 comes out as -1.234,50 with
  // these separators.
  const Format format{0, 1, 3, L",", L".", 1};
  const std::wstring number = L"-1234.5";
  TorTextBuffer text;
  text += L"x ";
  ASSERT_TRUE(TorNumberFormatter::append(number.data(), number.data() + number.size(), format, 2, text));
  EXPECT_EQ(std::wstring(text.data(), text.size()), L"x -1.234,50");
  const std::wstring refused = L"12a";
  EXPECT_FALSE(TorNumberFormatter::append(refused.data(), refused.data() + refused.size(), format, 2, text));
  EXPECT_EQ(std::wstring(text.data(), text.size()), L"x -1.234,50");

  // Two hundred nines and .96 kept to one decimal: .96 rounds to 1.0, and the carry runs through
  // every nine to give 1 followed by 200 zeros, 201 integer digits.
  const std::wstring nines = std::wstring(200, L'9') + L".96";
  TorTextBuffer longText;
  ASSERT_TRUE(TorNumberFormatter::append(nines.data(), nines.data() + nines.size(), format, 1, longText));
  std::wstring expected = L"1";
  for (int group = 0; group < 200 / 3; ++group) {
    expected += L".000";
  }
  // 201 digits are 67 full groups, so the first group is "100": the 66 groups of ".000" follow a
  // 1, and the two zeros left over from 200 % 3 go right after that 1.
  expected.insert(1, std::wstring(200 % 3, L'0'));
  EXPECT_EQ(std::wstring(longText.data(), longText.size()), expected + L",0");
}
