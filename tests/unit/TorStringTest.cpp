/*
 * Checks TorString's text operations. Narrow literals widen as Latin-1, and substring and index
 * calls clamp out-of-range arguments instead of failing. Also covered are trimming, the IsNumeric
 * rule, token counting, in-place replacement, leading-number reads and the printf-like format.
 * Every result is compared as a std::wstring through the helper w.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "TorString.h"

namespace {

// Unwraps a TorString through str() so EXPECT_EQ compares, and prints, standard wide strings.
std::wstring w(const TorString& s) { return s.str(); }

}  // namespace

TEST(TorString, narrowLiteralsWidenAsLatin1) {
  EXPECT_EQ(w(TorString(" \xB2")), L" \u00B2");  // the area suffix
  TorString s;
  s = "\xB0";
  EXPECT_EQ(w(s), L"\u00B0");
  // A null narrow pointer builds an empty text; isEmpty returns an int, hence the 1.
  EXPECT_EQ(TorString(static_cast<const char*>(nullptr)).isEmpty(), 1);
}

// s is 5'-6" with five characters. Starts past the end, negative counts and out-of-range indexes
// give -1, an empty or whole text, or L'\0'. A negative start for mid is moved to 0, so mid(-4, 2)
// is "5'".
TEST(TorString, piecesClampOutOfRangeArguments) {
  const TorString s(L"5'-6\"");
  EXPECT_EQ(s.find(L"'"), 1);
  EXPECT_EQ(s.find(L"'", 2), -1);
  EXPECT_EQ(s.find(L"x"), -1);
  EXPECT_EQ(s.find(L"'", 99), -1);
  EXPECT_EQ(w(s.left(2)), L"5'");
  EXPECT_EQ(w(s.left(-1)), L"5'-6\"");  // a negative count keeps the whole text
  EXPECT_EQ(w(s.left(99)), L"5'-6\"");
  EXPECT_EQ(w(s.right(2)), L"6\"");
  EXPECT_EQ(w(s.right(-3)), L"");
  EXPECT_EQ(w(s.mid(2, 2)), L"-6");
  EXPECT_EQ(w(s.mid(3)), L"6\"");
  EXPECT_EQ(w(s.mid(-4, 2)), L"5'");
  EXPECT_EQ(w(s.mid(9, 2)), L"");
  EXPECT_EQ(w(s.mid(1, -2)), L"");
  EXPECT_EQ(s.at(0), L'5');
  EXPECT_EQ(s[4], L'"');
  EXPECT_EQ(s.at(5), L'\0');
  EXPECT_EQ(s.at(-1), L'\0');
}

TEST(TorString, trimsWhiteSpaceOrAGivenSet) {
  TorString s(L" \t 12.500 \r\n");
  s.TrimLeft();
  s.TrimRight();
  EXPECT_EQ(w(s), L"12.500");
  // Only characters of the given set are removed from the end: "12.500" loses its two zeros, and
  // "000" loses everything.
  s.TrimRight(L"0");
  EXPECT_EQ(w(s), L"12.5");
  TorString signs(L"--5-");
  signs.TrimLeft(L"-");
  EXPECT_EQ(w(signs), L"5-");
  TorString zeros(L"000");
  zeros.TrimRight(L"0");
  EXPECT_EQ(zeros.isEmpty(), 1);
  TorString nbsp(L"\u00A0" L"5");
  nbsp.TrimLeft();  // only ASCII white space is trimmed
  EXPECT_EQ(nbsp.length(), 2);
}

// A text counts as numeric only when it is made of digits with at most one "." or ",". It must
// also have at least one digit, and a sign, exponent or space makes it non-numeric.
TEST(TorString, numericPiecesAreDigitsWithAtMostOneSeparator) {
  struct Case {
    const wchar_t* input;
    bool numeric;
  };
  const Case cases[] = {
      {L"12", true},   {L"1.5", true},  {L"5.", true},    {L".5", true},  {L"1,5", true},
      {L"", false},    {L".", false},   {L"-5", false},   {L"1e3", false}, {L"5x", false},
      {L"1.2.3", false}, {L"1 2", false}, {L"+5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    EXPECT_EQ(TorString(c.input).IsNumeric(), c.numeric);
  }
}

// Any character of the delimiter set splits the text, and leading, trailing or repeated delimiters
// add no empty tokens.
TEST(TorString, countTokensTreatsRunsOfDelimitersAsOne) {
  EXPECT_EQ(TorString::countTokens(L"5 6 1/2", L" "), 3);
  EXPECT_EQ(TorString::countTokens(L"  5   6  ", L" "), 2);
  EXPECT_EQ(TorString::countTokens(L"", L" "), 0);
  EXPECT_EQ(TorString::countTokens(L"   ", L" "), 0);
  EXPECT_EQ(TorString::countTokens(L"a,b;c", L",;"), 3);
}

TEST(TorString, removeAllAndReplace) {
  TorString s(L"1.234.567,5");
  s.removeAll(L'.');
  EXPECT_EQ(w(s), L"1234567,5");
  EXPECT_EQ(s.replace(L",", L"."), 1);
  EXPECT_EQ(w(s), L"1234567.5");
  TorString t(L"aaa");
  // Each of the three "a" is replaced once, giving six characters; the inserted text is not
  // searched again.
  EXPECT_EQ(t.replace(L"a", L"aa"), 3);  // replaced text is not scanned again
  EXPECT_EQ(w(t), L"aaaaaa");
  // An empty pattern replaces nothing and returns 0.
  EXPECT_EQ(t.replace(L"", L"x"), 0);
}

TEST(TorString, numberReadsIgnoreWhatFollows) {
  // Only the leading number is read, so "30'15\"" reads as 30 and a text with no leading number
  // reads as 0.
  EXPECT_EQ(TorString(L" 12.5mm").toDouble(false), 12.5);
  EXPECT_EQ(TorString(L"30'15\"").toDouble(false), 30.0);
  EXPECT_EQ(TorString(L"abc").toDouble(false), 0.0);
  EXPECT_EQ(TorString(L"-12 3/4").toLong(), -12);
  EXPECT_EQ(TorString(L"").toLong(), 0);
}

TEST(TorString, formatWritesTheDirectivesOfTheUnits) {
  struct Case {
    std::wstring expected;
    TorString actual;
  };
  const TorString symbol(L"mm");
  // "%.*f" takes its precision from the argument list, and "%s" accepts both a wide literal and a
  // TorString. "%f" without a precision writes six decimals.
  const Case cases[] = {
      {L"5'-6.50\"", TorString().format(L"%d'-%.*f\"", 5, 2, 6.5)},
      {L"12 mm", TorString().format(L"%s %s", L"12", symbol)},
      {L"0.500000", TorString().format(L"%f", 0.5)},
      {L"13", TorString().format(L"%.0f", 12.6)},
      {L"-12.35", TorString().format(L"%.2f", -12.345)},
      {L"#fraction(1,0,0,0.700000,3,4)", TorString().format(L"#fraction(%d,%d,%d,%f,%d,%d)", 1, 0, 0, 0.7, 3, 4)},
      {L"100%", TorString().format(L"%d%%", 100)},
      {L"-7 lb", TorString().format(L"%ld lb", -7L)},
      {L"a", TorString().format(L"a%d")},  // a directive without an argument writes nothing
      {L"x%q", TorString().format(L"x%q", 1)},  // an unknown directive stays as written
      {L"inf nan", TorString().format(L"%.2f %f", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN())},
  };
  for (const Case& c : cases) {
    // The row index comes from the pointer difference, so a failure names its row.
    SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
    EXPECT_EQ(w(c.actual), c.expected);
  }
}

TEST(TorString, formatMayReadItsOwnText) {
  TorString s(L"abc");
  // s is both the target and each argument. "abc-abc" shows the arguments are read before the text
  // is replaced.
  s.format(L"%s-%s", s, s);
  EXPECT_EQ(w(s), L"abc-abc");
}
