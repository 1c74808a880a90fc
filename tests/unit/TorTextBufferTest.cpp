#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "TorTextBuffer.h"

namespace {

struct FixedCase {
  double value;
  int decimals;
  const wchar_t* expected;
};

const FixedCase kFixedCases[] = {
    {12.345, 2, L"12.35"},  // 12.345 is stored a little above the tie
    {0.125, 2, L"0.12"},    // an exact tie goes to even...
    {0.375, 2, L"0.38"},    // ...on both sides
    {2.5, 0, L"2"},         // whole numbers without decimals tie to even too
    {-0.0, 0, L"-0"},       // the sign of a zero stays, as "%.0f" writes it
    {-0.001, 2, L"-0.00"},
    {1.5, -1, L"1.500000"},  // a negative precision means six
    {9007199254740993.0, 0, L"9007199254740992"},
    {std::numeric_limits<double>::quiet_NaN(), 2, L"nan"},
    {std::numeric_limits<double>::infinity(), 0, L"inf"},
    {-std::numeric_limits<double>::infinity(), 3, L"-inf"},
};

TEST(TorTextBuffer, appendFixedWritesAsPrintfDoes) {
  for (const FixedCase& c : kFixedCases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals << " decimals");
    TorTextBuffer out;
    out.appendFixed(c.value, c.decimals);
    EXPECT_EQ(out.str(), c.expected);
  }
}

// Against the standard library's fixed form, on values of every size, exact
// ties among them (a few binary digits after the point), and every precision
// up to past the short one.
TEST(TorTextBuffer, appendFixedMatchesTheStandardFixedForm) {
  constexpr std::uint64_t kSeed = 20261213;
  SCOPED_TRACE(testing::Message() << "seed " << kSeed);
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < 200000; ++i) {
    double value = 0.0;
    switch (i % 3) {
      case 0: {  // any bit pattern
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        break;
      }
      case 1:  // a few binary digits after the point: ties at many precisions
        value = std::ldexp(static_cast<double>(random() % 100000000), -static_cast<int>(random() % 12));
        break;
      default:  // ordinary display values
        value = static_cast<double>(static_cast<std::int64_t>(random() % 2000000000) - 1000000000) /
                static_cast<double>(1 + random() % 100000);
        break;
    }
    if (!std::isfinite(value)) {
      continue;
    }
    const int decimals = static_cast<int>(random() % 13);
    char expected[400];
    const char* end =
        std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, decimals).ptr;
    TorTextBuffer out;
    out.appendFixed(value, decimals);
    const std::wstring written = out.str();
    ASSERT_EQ(std::string(written.begin(), written.end()),
              std::string(expected, static_cast<std::size_t>(end - expected)))
        << std::hexfloat << value << " with " << decimals << " decimals";
  }
}

TEST(TorTextBuffer, appendIntegerWritesEveryLongLong) {
  TorTextBuffer out;
  out.appendInteger(0);
  out += L' ';
  out.appendInteger(-7);
  out += L' ';
  out.appendInteger(LLONG_MIN);
  out += L' ';
  out.appendInteger(LLONG_MAX);
  EXPECT_EQ(out.str(), L"0 -7 -9223372036854775808 9223372036854775807");
}

// A text past the stack room moves to the heap without losing what was written,
// and stays a C text there as well.
TEST(TorTextBuffer, longTextsMoveToTheHeapWhole) {
  TorTextBuffer out;
  out += L"1/";
  out.appendFixed(1e308, 0);  // 309 digits
  out.appendFixed(0.5, 200);  // decimals past the short room of the number writer
  const std::wstring written = out.str();
  ASSERT_EQ(written.size(), 2u + 309u + 202u);
  EXPECT_EQ(written.substr(0, 3), L"1/1");
  EXPECT_EQ(written.substr(311, 4), L"0.50");
  EXPECT_EQ(written.back(), L'0');
  EXPECT_EQ(std::wstring(out.data()), written);
}

TEST(TorTextBuffer, truncateAndEraseOnStackAndHeap) {
  for (const std::size_t length : {std::size_t{10}, std::size_t{500}}) {
    SCOPED_TRACE(length);
    TorTextBuffer out;
    out += L"--";
    out.append(std::wstring(length, L'7').c_str(), length);
    out.erase(1, 1);
    out.eraseFront(1);
    out.truncate(3);
    EXPECT_EQ(std::wstring(out.data()), L"777");
    out.truncate(10);  // never grows
    out.eraseFront(10);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(out.data()[0], L'\0');
  }
}

// The returned text keeps room for what a caller appends to it.
TEST(TorTextBuffer, textKeepsTheSpareRoomAsked) {
  TorTextBuffer out;
  out += L"12.50";
  const std::wstring text = out.str(9);
  EXPECT_EQ(text, L"12.50");
  EXPECT_GE(text.capacity(), 14u);
}

}  // namespace
