#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "TorNumberText.h"
#include "UnitTestSupport.h"

namespace {

struct ReadCase {
  const wchar_t* input;
  bool found;
  std::size_t end;
  double value;
};

// The number grammar shared by toDouble, _wtof and the "%lf" read.
const ReadCase kReadCases[] = {
    {L"12.5", true, 4, 12.5},
    {L"  \t-3", true, 5, -3.0},      // ASCII white space is skipped
    {L"+5", true, 2, 5.0},
    {L".5", true, 2, 0.5},
    {L"5.", true, 2, 5.0},
    {L"1e3", true, 3, 1000.0},
    {L"1E-2x", true, 4, 0.01},
    {L"1e", true, 1, 1.0},           // an exponent counts only with digits
    {L"1e+", true, 1, 1.0},
    {L"2.5'", true, 3, 2.5},         // marks after the number are left
    {L"1,5", true, 1, 1.0},          // only "." is a decimal point
    {L"0.1", true, 3, 0.1},          // correctly rounded
    {L"9007199254740993", true, 16, 9007199254740992.0},  // ties to even
    {L"", false, 0, 0.0},
    {L"-", false, 0, 0.0},
    {L".", false, 0, 0.0},
    {L"-.e5", false, 0, 0.0},
    {L"inf", false, 0, 0.0},         // no infinities...
    {L"nan", false, 0, 0.0},         // ...no NaN...
    {L"0x1p3", true, 1, 0.0},        // ...and no hexadecimal: only the 0 is read
    {L"\u00A0" L"5", false, 0, 0.0}, // a no-break space is no white space
    {L"1e-400", true, 6, 0.0},       // underflow to zero
    {L"1e400", true, 5, std::numeric_limits<double>::infinity()},
    {L"-1e99999999999", true, 14, -std::numeric_limits<double>::infinity()},
};

}  // namespace

TEST(TorNumberText, scanNumberReadsTheLongestNumberAtTheStart) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    const TorNumberText::NumberScan scan = TorNumberText::scanNumber(c.input);
    EXPECT_EQ(scan.found, c.found);
    EXPECT_EQ(scan.end, c.end);
    EXPECT_EQ(scan.value, c.value);
  }
}

TEST(TorNumberText, fourHundredDigitsReadAsInfinity) {
  const std::wstring digits(400, L'9');
  EXPECT_TRUE(std::isinf(TorNumberText::wtof(digits.c_str())));
  const std::wstring tiny = L"0." + std::wstring(400, L'0') + L"1";
  EXPECT_EQ(TorNumberText::wtof(tiny.c_str()), 0.0);
}

// Short texts take a shorter way than long ones: both give the correctly
// rounded value of the standard conversion, bit for bit, at every length
// around the border between them.
TEST(TorNumberText, readNumberMatchesTheStandardConversionAtEveryLength) {
  constexpr std::uint64_t kSeed = 20261213;
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < 100000; ++i) {
    std::string narrow = random() % 2 == 0 ? "" : "-";
    const std::size_t digits = 1 + random() % 18;
    const std::size_t point = random() % (digits + 1);
    for (std::size_t k = 0; k < digits; ++k) {
      if (k == point && k > 0) {
        narrow += '.';
      }
      narrow += static_cast<char>('0' + random() % 10);
    }
    double expected = 0.0;
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), expected);
    const std::wstring wide(narrow.begin(), narrow.end());
    const TorNumberText::NumberRead read = TorNumberText::readNumber(wide.data(), wide.data() + wide.size());
    ASSERT_TRUE(read.found) << narrow;
    ASSERT_EQ(std::memcmp(&read.value, &expected, sizeof expected), 0) << narrow;
  }
}

TEST(TorNumberText, readNumberStaysWithinItsRangeAndTakesNoBlanks) {
  struct Case {
    const wchar_t* text;
    std::size_t rangeLength;
    bool exponent;
    bool found;
    std::size_t end;
    double value;
  };
  const Case cases[] = {
      {L"12.5e3x", 7, true, true, 6, 12500.0},
      {L"12.5e3x", 7, false, true, 4, 12.5},   // without exponent the "e" is left
      {L"12.5e3x", 5, true, true, 4, 12.5},    // an exponent cut off by the range is none
      {L"123456", 3, true, true, 3, 123.0},    // digits past the range are not read
      {L"-.5'", 4, true, true, 3, -0.5},
      {L" 5", 2, true, false, 0, 0.0},         // no white space is skipped
      {L"5", 0, true, false, 0, 0.0},          // an empty range
      {L"1e400", 5, true, true, 5, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << testing::PrintToString(std::wstring(c.text)) << "\" range "
                                    << c.rangeLength << " exponent " << c.exponent);
    const TorNumberText::NumberRead read = TorNumberText::readNumber(c.text, c.text + c.rangeLength, c.exponent);
    EXPECT_EQ(read.found, c.found);
    EXPECT_EQ(static_cast<std::size_t>(read.end - c.text), c.end);
    EXPECT_EQ(read.value, c.value);
  }
}

TEST(TorNumberText, integerReadsSaturateAtThirtyTwoBits) {
  struct Case {
    const wchar_t* input;
    long expected;
  };
  const Case cases[] = {
      {L"42abc", 42},        {L" -17", -17},         {L"+8", 8},
      {L"2147483647", 2147483647},                   {L"2147483648", 2147483647},
      {L"-2147483648", -2147483647 - 1},             {L"-99999999999999999999", -2147483647 - 1},
      {L"x1", 0},            {L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_EQ(TorNumberText::wtol(c.input), c.expected);
    EXPECT_EQ(TorNumberText::wtoi(c.input), static_cast<int>(c.expected));
  }
}

TEST(TorNumberText, appendFixedWritesTheExactExpansionCorrectlyRounded) {
  struct Case {
    double value;
    int decimals;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {12.345, 2, L"12.35"},   // stored above the half
      {0.125, 2, L"0.12"},     // an exact tie goes to even
      {2.5, 0, L"2"},
      {3.5, 0, L"4"},
      {-0.0, 2, L"-0.00"},     // the sign of a negative zero is written
      {-0.001, 2, L"-0.00"},
      {1.5, -1, L"1.500000"},  // a negative precision means six
      {0.1, 20, L"0.10000000000000000555"},
      {1e21, 0, L"1000000000000000000000"},
      {std::numeric_limits<double>::quiet_NaN(), 2, L"nan"},
      {-std::numeric_limits<double>::quiet_NaN(), 2, L"nan"},
      {std::numeric_limits<double>::infinity(), 2, L"inf"},
      {-std::numeric_limits<double>::infinity(), 2, L"-inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
    std::wstring out;
    TorNumberText::appendFixed(out, c.value, c.decimals);
    EXPECT_EQ(out, c.expected);
  }
  std::wstring largest;
  TorNumberText::appendFixed(largest, -1.7976931348623157e308, 500);
  EXPECT_EQ(largest.size(), 1u + 309u + 1u + 500u);
}

TEST(TorNumberText, resultsIgnoreTheProcessLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (german == nullptr) {
    german = std::setlocale(LC_ALL, "German_Germany.1252");  // as the Windows C runtime names it
  }
  if (german == nullptr) {
    GTEST_SKIP() << "no German locale is installed";
  }
  std::wstring out;
  TorNumberText::appendFixed(out, 1234.5, 2);
  const double read = TorNumberText::wtof(L"1234.5");
  const double readComma = TorNumberText::wtof(L"1234,5");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(out, L"1234.50");
  EXPECT_EQ(read, 1234.5);
  EXPECT_EQ(readComma, 1234.0);
}
