// The regional cases of tests/support/RegionalCases.h through the exported
// interface, on the platform's own regional services. Each run takes the rows
// of the user's locale; tests/CMakeLists.txt runs this suite once per locale,
// with PIMUNITSTRANSFORM_TEST_LOCALE naming the locale the run must be in.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "RegionalCases.h"
#include "TorString.h"
#include "TorUnitTransform.h"
#include "UnitTestSupport.h"

namespace {

// The locale of this run, or empty after a failure or skip has been recorded.
std::string localeOfThisRun() {
  const std::string locale = unittest::userLocaleName();
  const char* required = std::getenv("PIMUNITSTRANSFORM_TEST_LOCALE");
  if (required != nullptr && required[0] != '\0') {
    EXPECT_EQ(locale, required) << "the environment did not make it the user locale";
    return locale == required ? locale : std::string();
  }
  return locale;
}

bool hasRows(const std::string& locale) {
  for (const char* withRows : regionalcases::kLocales) {
    if (locale == withRows) {
      return true;
    }
  }
  return false;
}

// A metric unit with regional settings that formats with `decimals` decimals.
unittest::UnitPtr regionalUnit(int decimals) {
  auto unit = unittest::makeUnit(TorUnitTransform::eUnitsLengthMetric, TorUnitTransform::eReprLengthMetric);
  regionalcases::setUpRegional(*unit, decimals);
  return unit;
}

}  // namespace

class TorRegionalCases : public testing::Test {
protected:
  void SetUp() override {
    locale = localeOfThisRun();
    if (locale.empty()) {
      return;
    }
    if (!hasRows(locale)) {
      ASSERT_EQ(std::getenv("PIMUNITSTRANSFORM_TEST_LOCALE"), nullptr) << "no regional cases for " << locale;
      GTEST_SKIP() << "no regional cases for the user locale " << locale;
    }
    if (!unittest::userLocaleInstalled()) {
      GTEST_SKIP() << locale << " is not installed";
    }
  }

  std::string locale;
};

TEST_F(TorRegionalCases, plainTextsTakeTheRegionalFormAndReadBack) {
  int rows = 0;
  for (const auto& row : regionalcases::kTranslations) {
    if (locale != row.locale) {
      continue;
    }
    ++rows;
    SCOPED_TRACE(testing::Message() << row.locale << ", " << row.decimals << " decimals: " << row.plain);
    const auto unit = regionalUnit(row.decimals);
    TorString text(row.plain);
    unit->setInternationalNumberFormat(text);
    EXPECT_EQ(unittest::text(text), regionalcases::onThisPlatform(row.posix, row.windows, row.browser));
    unit->setInternationalNumberFormatBack(text);
    EXPECT_EQ(unittest::text(text), row.readBack);
  }
  EXPECT_GT(rows, 0);
}

TEST_F(TorRegionalCases, typedTextsReadBackByTheLocaleSeparators) {
  const auto unit = regionalUnit(2);
  int rows = 0;
  for (const auto& row : regionalcases::kReadings) {
    if (locale != row.locale) {
      continue;
    }
    ++rows;
    SCOPED_TRACE(testing::Message() << row.locale << ": " << row.typed);
    TorString text(row.typed);
    unit->setInternationalNumberFormatBack(text);
    EXPECT_EQ(unittest::text(text), regionalcases::onThisPlatform(row.posix, row.windows, row.browser));
  }
  EXPECT_GT(rows, 0);
}

TEST_F(TorRegionalCases, regionalFormsPastTwoHundredFiftySixCharactersStayPlain) {
  // Every locale with rows groups by three with a one-character separator, so a
  // minus and 192 digits make 256 characters. Past that the platform formatter
  // is never asked (wine's garbles its text or crashes near 280 characters).
  const std::wstring longest = L"-" + std::wstring(192, L'7');
  const struct {
    std::wstring plain;
    int decimals;
    std::size_t length;     // of the regional text; 0 when the text stays plain
    std::wstring readBack;
    const char* reason;
  } cases[] = {
      {longest, 0, 256, longest, "exactly at the bound"},
      {longest + L"7", 0, 0, L"", "one digit more"},
      {std::wstring(230, L'7'), 0, 0, L"", "wine's formatter garbles this one"},
      {L"-" + std::wstring(200, L'7'), 2, 0, L"", "decimals take it past the bound"},
      {L"-1." + std::wstring(300, L'7'), 2, 5, L"-1.78", "a long plain text with a short regional form"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto unit = regionalUnit(c.decimals);
    TorString text(c.plain);
    unit->setInternationalNumberFormat(text);
    if (c.length == 0) {
      EXPECT_EQ(unittest::text(text), c.plain);
      continue;
    }
    EXPECT_EQ(static_cast<std::size_t>(text.length()), c.length);
    unit->setInternationalNumberFormatBack(text);
    EXPECT_EQ(unittest::text(text), c.readBack);
  }
}
