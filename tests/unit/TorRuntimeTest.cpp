#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "TorRuntime.h"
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

TEST(TorRuntime, scanNumberReadsTheLongestNumberAtTheStart) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    const TorRuntime::NumberScan scan = TorRuntime::scanNumber(c.input);
    EXPECT_EQ(scan.found, c.found);
    EXPECT_EQ(scan.end, c.end);
    EXPECT_EQ(scan.value, c.value);
  }
}

TEST(TorRuntime, fourHundredDigitsReadAsInfinityAndAreNoFiniteNumber) {
  const std::wstring digits(400, L'9');
  EXPECT_TRUE(std::isinf(TorRuntime::wtof(digits.c_str())));
  EXPECT_EQ(TorRuntime::scanFiniteDouble(digits.c_str()), 0);
  const std::wstring tiny = L"0." + std::wstring(400, L'0') + L"1";
  EXPECT_EQ(TorRuntime::wtof(tiny.c_str()), 0.0);
  EXPECT_EQ(TorRuntime::scanFiniteDouble(tiny.c_str()), 1);
}

TEST(TorRuntime, scansReportConvertedNothingOrEndOfInput) {
  double real = 7.0;
  int whole = 7;
  long wide = 7;
  EXPECT_EQ(TorRuntime::scanDouble(L"  ", real), -1);  // blank: end of input
  EXPECT_EQ(TorRuntime::scanDouble(L"abc", real), 0);
  EXPECT_EQ(real, 7.0);                                  // untouched when nothing converts
  EXPECT_EQ(TorRuntime::scanDouble(L" 2.5 oz", real), 1);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(TorRuntime::scanInt(L"", whole), -1);
  EXPECT_EQ(TorRuntime::scanInt(L"2.5", whole), 1);     // the integer start of a decimal
  EXPECT_EQ(whole, 2);
  EXPECT_EQ(TorRuntime::scanLong(L"-x", wide), 0);
}

TEST(TorRuntime, integerReadsSaturateAtThirtyTwoBits) {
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
    EXPECT_EQ(TorRuntime::wtol(c.input), c.expected);
    EXPECT_EQ(TorRuntime::wtoi(c.input), static_cast<int>(c.expected));
  }
}

TEST(TorRuntime, appendFixedWritesTheExactExpansionCorrectlyRounded) {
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
    TorRuntime::appendFixed(out, c.value, c.decimals);
    EXPECT_EQ(out, c.expected);
  }
  std::wstring largest;
  TorRuntime::appendFixed(largest, -1.7976931348623157e308, 500);
  EXPECT_EQ(largest.size(), 1u + 309u + 1u + 500u);
}

TEST(TorRuntime, resultsIgnoreTheProcessLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (german == nullptr) {
    german = std::setlocale(LC_ALL, "German_Germany.1252");  // as the Windows C runtime names it
  }
  if (german == nullptr) {
    GTEST_SKIP() << "no German locale is installed";
  }
  std::wstring out;
  TorRuntime::appendFixed(out, 1234.5, 2);
  const double read = TorRuntime::wtof(L"1234.5");
  const double readComma = TorRuntime::wtof(L"1234,5");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(out, L"1234.50");
  EXPECT_EQ(read, 1234.5);
  EXPECT_EQ(readComma, 1234.0);
}
