/*
 * Checks TorRegionalFormat's conversions between plain numbers and a locale's regional form, using
 * a fake TorLocaleServices that serves locale items from a table. toRegional reads five items into
 * a NumberFormat and hands it, with the plain text, to the services' getNumberFormat. It replaces
 * the text only when every read and the formatting succeed. fromRegional reads only the decimal
 * and thousands separators. The fake records every read, the number of format calls and the last
 * format, so the tests can check the order of reads and show when the formatter was never reached.
 */
#include "TorRegionalFormat.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TorNumberFormatter.h"
#include "TorString.h"

namespace {

using Item = TorLocaleServices::Item;

// Locale items from a table (a missing item is a failed read); records the reads
// and the format handed to the formatter, and formats as the platform would.
class FakeLocaleServices : public TorLocaleServices {
public:
  // The table is moved in and stays public, so a test can erase one entry to make exactly that
  // read fail.
  explicit FakeLocaleServices(std::map<Item, std::wstring> table) : items(std::move(table)) {}

  // Every call is appended to reads, the failing one included. On a missing item the output text
  // is left untouched and false is returned.
  bool getLocaleInfo(Item item, std::wstring& text) const override {
    reads.push_back(item);
    const auto found = items.find(item);
    if (found == items.end()) {
      return false;
    }
    text = found->second;
    return true;
  }

  // Counts the call and keeps a copy of the format, then delegates to TorNumberFormatter. Results
  // therefore follow the real formatter, and formatCalls shows whether toRegional got as far as
  // formatting.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override {
    ++formatCalls;
    lastFormat = format;
    return TorNumberFormatter::format(number, format, out);
  }

  std::map<Item, std::wstring> items;
  // These are mutable because both overrides are const, and the tests hold most fakes as const
  // objects while still reading what they recorded.
  mutable std::vector<Item> reads;
  mutable int formatCalls = 0;
  mutable NumberFormat lastFormat;
};

// As the Windows settings give them: the grouping item is "3;0".
FakeLocaleServices germanLike() {
  // With "." for thousands and "," for decimals, the two marks of the plain form swap places.
  // Negative order "1" keeps the minus in front, as in "-1.234.567,25".
  return FakeLocaleServices({{TorLocaleServices::kLeadingZero, L"1"},
                             {TorLocaleServices::kGrouping, L"3;0"},
                             {TorLocaleServices::kDecimalSeparator, L","},
                             {TorLocaleServices::kThousandSeparator, L"."},
                             {TorLocaleServices::kNegativeOrder, L"1"}});
}

// Same items as germanLike but with the plain form's marks, so "1234.5" only gains "," between
// groups.
FakeLocaleServices usLike() {
  return FakeLocaleServices({{TorLocaleServices::kLeadingZero, L"1"},
                             {TorLocaleServices::kGrouping, L"3;0"},
                             {TorLocaleServices::kDecimalSeparator, L"."},
                             {TorLocaleServices::kThousandSeparator, L","},
                             {TorLocaleServices::kNegativeOrder, L"1"}});
}

}  // namespace

// Rows the formatter refuses, such as "12a", and the empty text expect their input back unchanged.
// A precision of -1 rounds to no decimals, so "1234.5" becomes "1,235".
TEST(TorRegionalFormat, toRegionalFormatsByTheLocaleItems) {
  const FakeLocaleServices german = germanLike();
  const FakeLocaleServices us = usLike();
  // The rows refer to german and us, which live for the whole test.
  const struct {
    const FakeLocaleServices& services;
    const wchar_t* text;
    int decimals;
    const wchar_t* expected;
    const char* reason;
  } cases[] = {
      {german, L"1234.50", 2, L"1.234,50", "German separators"},
      {german, L"-1234567.25", 2, L"-1.234.567,25", "German, negative, two groups"},
      {us, L"1234.5", 3, L"1,234.500", "padded to the precision"},
      {us, L"12", 0, L"12", "no decimals, no group"},
      {us, L"1234.5", -1, L"1,235", "a negative precision means none"},
      {german, L"12a", 2, L"12a", "the formatter refuses: unchanged"},
      {german, L"", 2, L"", "empty stays empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TorString text(c.text);
    TorRegionalFormat::toRegional(text, c.decimals, c.services);
    EXPECT_EQ(text.str(), c.expected);
  }
}

TEST(TorRegionalFormat, toRegionalReadsTheItemsInOrderIntoTheFormat) {
  // Every value differs from the defaults, so each one can be traced into its own field of the
  // recorded format.
  FakeLocaleServices services({{TorLocaleServices::kLeadingZero, L"0"},
                               {TorLocaleServices::kGrouping, L"3;2;0"},
                               {TorLocaleServices::kDecimalSeparator, L","},
                               {TorLocaleServices::kThousandSeparator, L"\u00A0"},
                               {TorLocaleServices::kNegativeOrder, L"3"}});
  TorString text(L"-0.5");
  TorRegionalFormat::toRegional(text, 4, services);

  const std::vector<Item> order = {TorLocaleServices::kLeadingZero, TorLocaleServices::kGrouping,
                                   TorLocaleServices::kDecimalSeparator, TorLocaleServices::kThousandSeparator,
                                   TorLocaleServices::kNegativeOrder};
  // The reads must come in exactly this order, with no item read twice.
  EXPECT_EQ(services.reads, order);
  EXPECT_EQ(services.lastFormat.numDigits, 4u);
  EXPECT_EQ(services.lastFormat.leadingZero, 0u);
  // Only the leading number of "3;2;0" reaches the format.
  EXPECT_EQ(services.lastFormat.grouping, 3u) << "read as _wtoi: the first number";
  EXPECT_EQ(services.lastFormat.decimalSeparator, L",");
  EXPECT_EQ(services.lastFormat.thousandSeparator, L"\u00A0");
  EXPECT_EQ(services.lastFormat.negativeOrder, 3u);
  // Leading zero 0 drops the "0" before the separator, precision 4 pads "5" to "5000", and
  // negative order 3 puts the minus at the end, so "-0.5" becomes ",5000-".
  EXPECT_EQ(text.str(), L",5000-");
}

TEST(TorRegionalFormat, toRegionalLeavesTheTextWhenAReadFails) {
  const struct {
    Item item;
    const char* reason;
  } cases[] = {
      {TorLocaleServices::kLeadingZero, "leading zero"},
      {TorLocaleServices::kGrouping, "grouping"},
      {TorLocaleServices::kDecimalSeparator, "decimal separator"},
      {TorLocaleServices::kThousandSeparator, "thousands separator"},
      {TorLocaleServices::kNegativeOrder, "negative order"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeLocaleServices services = germanLike();
    // Each run starts from a fresh germanLike with one item removed. A failure at any of the five
    // reads, the last included, keeps "1234.5" and leaves formatCalls at 0.
    services.items.erase(c.item);
    TorString text(L"1234.5");
    TorRegionalFormat::toRegional(text, 2, services);
    EXPECT_EQ(text.str(), L"1234.5");
    EXPECT_EQ(services.formatCalls, 0);
  }
}

// With a bound of 256, a minus and 192 digits make 64 groups with 63 commas: 1+192+63 = 256. One
// more digit gives 1+193+64 = 258. Rounding 192 nines plus ".5" carries to 193 digits, which also
// passes the bound. The row of 400 fours shows that the bound applies to the regional result,
// "0.44", and not to the plain input.
TEST(TorRegionalFormat, toRegionalNeverAsksForATextBeyondTheLengthBound) {
  const int bound = TorRegionalFormat::kMaxFormattedLength;
  const FakeLocaleServices services = usLike();
  const struct {
    std::wstring plain;
    int decimals;
    std::size_t regionalLength;  // 0: refused, the text stays
    const char* reason;
  } cases[] = {
      {L"-" + std::wstring(192, L'1'), 0, 256, "grouped, exactly at the bound"},
      {L"-" + std::wstring(193, L'1'), 0, 0, "the grouping takes it past the bound"},
      {L"0", bound - 2, 256, "padded to the bound"},
      {L"0", bound - 1, 0, "padded past the bound"},
      {L"0." + std::wstring(400, L'4'), 2, 4, "a long plain text with a short regional form"},
      {std::wstring(192, L'9') + L".5", 0, 0, "the carry of the rounding adds the digit that passes the bound"},
  };
  // The lengths in the rows are counted for a bound of 256 and must be recounted if it changes.
  static_assert(TorRegionalFormat::kMaxFormattedLength == 256, "the cases are laid out for 256");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // One services object serves every row, so calls are compared against the count taken before
    // each row.
    const int callsBefore = services.formatCalls;
    TorString text(c.plain);
    TorRegionalFormat::toRegional(text, c.decimals, services);
    if (c.regionalLength == 0) {
      EXPECT_EQ(text.str(), c.plain);
      EXPECT_EQ(services.formatCalls, callsBefore) << "the platform formatter never sees it";
    } else {
      EXPECT_EQ(text.length(), static_cast<int>(c.regionalLength));
      EXPECT_EQ(services.formatCalls, callsBefore + 1);
    }
  }
}

// Every text here is refused before the formatter is called, so formatCalls is still 0 after the
// whole list.
TEST(TorRegionalFormat, toRegionalRefusesWhatIsNoPlainNumberOnEveryPlatform) {
  // Some platform formatters take "" for zero; no build may format what another refuses.
  const FakeLocaleServices services = usLike();
  for (const wchar_t* plain : {L"", L"-", L"1e3", L" 1", L"+1", L"1.2.3", L"nan", L"inf"}) {
    SCOPED_TRACE(testing::Message() << '"' << plain << '"');
    TorString text(plain);
    TorRegionalFormat::toRegional(text, 2, services);
    EXPECT_EQ(text.str(), plain);
  }
  EXPECT_EQ(services.formatCalls, 0);
}

// Grouping marks go first, then the decimal separator becomes ".". Reversed, "1.234,5" would
// become "1.234.5" and then lose every point. In the US row, "1,5" loses its comma as a grouping
// mark and becomes "15".
TEST(TorRegionalFormat, fromRegionalRemovesGroupingThenReplacesTheSeparator) {
  const struct {
    const wchar_t* decimal;
    const wchar_t* thousands;
    const wchar_t* text;
    const wchar_t* expected;
    const char* reason;
  } cases[] = {
      {L",", L".", L"1.234,5", L"1234.5", "German: the \".\" goes before \",\" becomes \".\""},
      {L",", L".", L"-1.234.567,25", L"-1234567.25", "every group mark goes"},
      {L".", L",", L"1,234.5", L"1234.5", "US"},
      {L".", L",", L"1,5", L"15", "US reads a German decimal comma as grouping"},
      {L",", L"\u202F", L"1\u202F234,5", L"1234.5", "non-ASCII separator"},
      {L",", L"", L"1234,5", L"1234.5", "no thousands separator"},
      {L",", L"'x", L"1'x234,5", L"1x234.5", "only the first character of the separator is removed"},
      {L"<>", L",", L"1,234<>5", L"1234.5", "a longer decimal separator is replaced as a whole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // Only the two separators are in the table, since fromRegional reads nothing else.
    const FakeLocaleServices services(
        {{TorLocaleServices::kDecimalSeparator, c.decimal}, {TorLocaleServices::kThousandSeparator, c.thousands}});
    TorString text(c.text);
    TorRegionalFormat::fromRegional(text, services);
    EXPECT_EQ(text.str(), c.expected);
  }
}

TEST(TorRegionalFormat, fromRegionalLeavesTheTextWhenAReadFails) {
  for (const Item missing : {TorLocaleServices::kDecimalSeparator, TorLocaleServices::kThousandSeparator}) {
    SCOPED_TRACE(missing);
    FakeLocaleServices services = germanLike();
    // Removing either separator leaves the text as written, with no partial change such as dropped
    // grouping marks.
    services.items.erase(missing);
    TorString text(L"1.234,5");
    TorRegionalFormat::fromRegional(text, services);
    EXPECT_EQ(text.str(), L"1.234,5");
  }
}

// decimalSeparator returns the read's result and writes the output only on success, so "unchanged"
// survives a failed read.
TEST(TorRegionalFormat, decimalSeparatorIsTheItemRead) {
  std::wstring separator = L"unchanged";
  EXPECT_TRUE(TorRegionalFormat::decimalSeparator(germanLike(), separator));
  EXPECT_EQ(separator, L",");

  FakeLocaleServices failing = germanLike();
  failing.items.erase(TorLocaleServices::kDecimalSeparator);
  separator = L"unchanged";
  EXPECT_FALSE(TorRegionalFormat::decimalSeparator(failing, separator));
  EXPECT_EQ(separator, L"unchanged");
}
