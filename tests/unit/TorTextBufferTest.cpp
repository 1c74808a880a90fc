#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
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
    EXPECT_EQ(out.text().str(), c.expected);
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
  EXPECT_EQ(out.text().str(), L"0 -7 -9223372036854775808 9223372036854775807");
}

// A text past the stack room moves to the heap without losing what was written,
// and stays a C text there as well.
TEST(TorTextBuffer, longTextsMoveToTheHeapWhole) {
  TorTextBuffer out;
  out += L"1/";
  out.appendFixed(1e308, 0);  // 309 digits
  out.appendFixed(0.5, 200);  // decimals past the short room of the number writer
  const std::wstring written = out.text().str();
  ASSERT_EQ(written.size(), 2u + 309u + 202u);
  EXPECT_EQ(written.substr(0, 3), L"1/1");
  EXPECT_EQ(written.substr(311, 4), L"0.50");
  EXPECT_EQ(written.back(), L'0');
  EXPECT_EQ(std::wstring(out.data()), written);
}

TEST(TorTextBuffer, truncateAndEraseFrontOnStackAndHeap) {
  for (const std::size_t length : {std::size_t{10}, std::size_t{500}}) {
    SCOPED_TRACE(length);
    TorTextBuffer out;
    out += L"--";
    out.append(std::wstring(length, L'7').c_str(), length);
    out.eraseFront(2);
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
  const TorString text = out.text(9);
  EXPECT_EQ(text.str(), L"12.50");
  EXPECT_GE(text.str().capacity(), 14u);
}

}  // namespace
