#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "TorAssertionSites.h"
#include "TorTextBuffer.h"
#include "TorUnitBase.h"
#include "TorUnitPrototypes.h"
#include "UnitTestSupport.h"

using unittest::AssertionRecorder;

namespace {

// A unit that keeps every routine of the base and exposes the protected ones.
class BaseProbe : public TorUnitBase {
public:
  int isValidInput(const TorString&) override { return 1; }
  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override { return new BaseProbe(*this); }
};

// A unit a host writes on the exported class alone.
class HostUnit : public TorUnitTransform {
public:
  int isValidInput(const TorString&) override { return 1; }
  int isMetric() const override { return 1; }
  int isFractional() const override { return 0; }
  TorUnitTransform* clone() const override { return new HostUnit(*this); }
};

}  // namespace

TEST(TorUnitBase, trimTrailingZerosOnlyAfterASeparator) {
  struct Case {
    const wchar_t* input;
    int enabled;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"12.500", 1, L"12.5"}, {L"12.000", 1, L"12"},  {L"1200", 1, L"1200"},
      {L"0.000", 1, L"0"},     {L"12,50", 1, L"12,5"}, {L"12.500", 0, L"12.500"},
      {L"5'-6.50\"", 1, L"5'-6.50\""},  // a text ending in a mark keeps its zeros
  };
  const BaseProbe unit;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    TorString s(c.input);
    unit.trimTrailingZeros(s, c.enabled);
    EXPECT_EQ(s.str(), c.expected);
  }
}

TEST(TorUnitBase, trimTrailingZerosLooksForTheRegionalSeparator) {
  BaseProbe unit;
  unit.setUseRegionalSettings(1);
  {
    unittest::ScopedUserLocale german("de_DE.UTF-8");
    if (!german.available()) {
      GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    TorString grouped(L"1.200");  // "." groups thousands here: no decimals to strip
    unit.trimTrailingZeros(grouped, 1);
    EXPECT_EQ(grouped.str(), L"1.200");
    TorString decimals(L"1.200,50");
    unit.trimTrailingZeros(decimals, 1);
    EXPECT_EQ(decimals.str(), L"1.200,5");
    unit.setUseRegionalSettings(2);  // any non-zero value is on
    TorString other(L"1.200");
    unit.trimTrailingZeros(other, 1);
    EXPECT_EQ(other.str(), L"1.200");
    unit.setUseRegionalSettings(0);
    TorString off(L"1.200");
    unit.trimTrailingZeros(off, 1);
    EXPECT_EQ(off.str(), L"1.2");
  }
  unit.setUseRegionalSettings(1);
  unittest::ScopedUserLocale missing("xx_YY.nowhere");
  TorString whole(L"1200");  // an unreadable locale must not strip whole numbers
  unit.trimTrailingZeros(whole, 1);
  EXPECT_EQ(whole.str(), L"1200");
}

// The separator handed in by a display that read the locale once; an empty one
// is no separator, and must not strip the zeros of a whole number.
TEST(TorUnitBase, stripZerosLooksForTheSeparatorGiven) {
  struct Case {
    const wchar_t* input;
    const wchar_t* separator;  // null: none read
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"1.200", L",", L"1.200"},      {L"1.200,50", L",", L"1.200,5"},
      {L"1200", L"", L"1200"},         {L"12.50", L"", L"12.5"},
      {L"1200", nullptr, L"1200"},     {L"12,50", nullptr, L"12,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(c.input));
    TorTextBuffer text;
    text += c.input;
    const std::wstring separator = c.separator != nullptr ? c.separator : L"";
    TorUnitBase::stripZeros(text, c.separator != nullptr ? &separator : nullptr);
    EXPECT_EQ(text.str(), c.expected);
  }
}

TEST(TorUnitBase, truncateToInt32SaturatesAndMapsNanToZero) {
  EXPECT_EQ(TorUnitBase::truncateToInt32(2.9), 2);
  EXPECT_EQ(TorUnitBase::truncateToInt32(-2.9), -2);
  EXPECT_EQ(TorUnitBase::truncateToInt32(1e300), INT_MAX);
  EXPECT_EQ(TorUnitBase::truncateToInt32(-INFINITY), INT_MIN);
  EXPECT_EQ(TorUnitBase::truncateToInt32(NAN), 0);
}

TEST(TorUnitBase, everyClassOfTheListAnswersItsOwnKind) {
  // Each prototype is built as the class of its row: a class whose constructor
  // forgot its kind would have none, one that copied another's the other row.
  const TorUnitPrototypes& prototypes = TorUnitPrototypes::library();
  for (std::size_t i = 0; i < sizeof(kTorUnitClassRows) / sizeof(kTorUnitClassRows[0]); ++i) {
    SCOPED_TRACE(kTorUnitClassRows[i].name);
    const auto kind = static_cast<TorUnitKind>(i);
    const TorUnitBase& prototype = prototypes.prototype(kind);
    EXPECT_EQ(prototype.kind(), kind);
    const unittest::UnitPtr copy(prototype.clone());
    EXPECT_EQ(TorUnitBase::kindOf(*copy), kind);
  }
  const BaseProbe probe;
  EXPECT_EQ(TorUnitBase::kindOf(probe), std::nullopt);
  const HostUnit host;
  EXPECT_EQ(TorUnitBase::kindOf(host), std::nullopt);
}
