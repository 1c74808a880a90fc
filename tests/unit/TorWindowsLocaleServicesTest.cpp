#ifdef _WIN32

#include "TorWindowsLocaleServices.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "TorNumberFormatter.h"
#include "UnitTestSupport.h"

namespace {

using NumberFormat = TorLocaleServices::NumberFormat;

NumberFormat makeFormat(unsigned int numDigits, unsigned int leadingZero, unsigned int grouping,
                        const wchar_t* decimalSeparator, const wchar_t* thousandSeparator,
                        unsigned int negativeOrder) {
  NumberFormat format;
  format.numDigits = numDigits;
  format.leadingZero = leadingZero;
  format.grouping = grouping;
  format.decimalSeparator = decimalSeparator;
  format.thousandSeparator = thousandSeparator;
  format.negativeOrder = negativeOrder;
  return format;
}

}  // namespace

// The items as wine's locale data give them; tests/CMakeLists.txt runs the
// unit tests once per locale.
TEST(TorWindowsLocaleServices, readsTheItemsOfTheUserLocale) {
  const struct {
    const char* locale;
    const wchar_t* decimal;
    const wchar_t* thousands;
  } cases[] = {
      {"en_US", L".", L","},
      {"de_DE", L",", L"."},
      {"fr_FR", L",", L"\u00A0"},  // glibc has the narrow no-break space U+202F
      {"de_CH", L".", L"\u2019"},
  };
  const std::string locale = unittest::userLocaleName();
  for (const auto& c : cases) {
    if (locale != c.locale) {
      continue;
    }
    const TorWindowsLocaleServices services;
    std::wstring text;
    ASSERT_TRUE(services.getLocaleInfo(TorLocaleServices::kDecimalSeparator, text));
    EXPECT_EQ(text, c.decimal);
    ASSERT_TRUE(services.getLocaleInfo(TorLocaleServices::kThousandSeparator, text));
    EXPECT_EQ(text, c.thousands);
    ASSERT_TRUE(services.getLocaleInfo(TorLocaleServices::kGrouping, text));
    EXPECT_EQ(text, L"3;0");
    ASSERT_TRUE(services.getLocaleInfo(TorLocaleServices::kLeadingZero, text));
    EXPECT_EQ(text, L"1");
    ASSERT_TRUE(services.getLocaleInfo(TorLocaleServices::kNegativeOrder, text));
    EXPECT_EQ(text, L"1");
    return;
  }
  GTEST_SKIP() << "no items listed for the user locale " << locale;
}

// GetNumberFormatW against the formatter that the other platforms use: the
// same text for every rule of the format.
TEST(TorWindowsLocaleServices, formatsAsTheNumberFormatterDoes) {
  const struct {
    const wchar_t* number;
    NumberFormat format;
  } cases[] = {
      {L"1234.567", makeFormat(2, 1, 3, L",", L".", 1)},
      {L"-1234567.25", makeFormat(2, 1, 3, L".", L",", 1)},
      {L"1234567", makeFormat(0, 1, 32, L".", L",", 1)},
      {L"1234567", makeFormat(0, 1, 30, L".", L",", 1)},
      {L"1234567", makeFormat(0, 1, 0, L".", L",", 1)},
      {L"0.5", makeFormat(1, 0, 3, L".", L",", 1)},
      {L"-0.5", makeFormat(2, 0, 3, L".", L",", 1)},
      {L"9.995", makeFormat(2, 1, 3, L".", L",", 1)},
      {L"-2.5", makeFormat(0, 1, 3, L".", L",", 1)},
      {L"-0.001", makeFormat(2, 1, 3, L".", L",", 1)},
      {L"123", makeFormat(4, 1, 3, L".", L",", 1)},
      {L"-1234.5", makeFormat(1, 1, 3, L".", L",", 0)},
      {L"-1234.5", makeFormat(1, 1, 3, L".", L",", 2)},
      {L"-1234.5", makeFormat(1, 1, 3, L".", L",", 3)},
      {L"-1234.5", makeFormat(1, 1, 3, L".", L",", 4)},
      {L"1234567.5", makeFormat(1, 1, 3, L"<>", L"'x", 1)},  // separators of two characters
      {L"00012.50", makeFormat(1, 1, 3, L".", L",", 1)},
  };
  const TorWindowsLocaleServices services;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " grouping " << c.format.grouping << " negative order "
                                    << c.format.negativeOrder);
    std::wstring expected;
    ASSERT_TRUE(TorNumberFormatter::format(c.number, c.format, expected));
    std::wstring out;
    ASSERT_TRUE(services.getNumberFormat(c.number, c.format, out));
    EXPECT_EQ(out, expected);
  }
}

TEST(TorWindowsLocaleServices, refusesWhatTheNumberFormatterRefusesOrLaysOutTooLong) {
  const NumberFormat format = makeFormat(0, 1, 3, L".", L",", 1);
  const std::wstring atTheBound = L"-" + std::wstring(192, L'1');
  const struct {
    std::wstring number;
    const char* reason;
  } refused[] = {
      {L"", "GetNumberFormatW itself takes it for zero"},
      {L"12a", "no plain number"},
      {L"+1", "no plain number"},
      {atTheBound + L"1", "257 characters"},
      {std::wstring(230, L'1'), "306 characters, which wine garbles"},
  };
  const TorWindowsLocaleServices services;
  for (const auto& c : refused) {
    SCOPED_TRACE(c.reason);
    std::wstring out = L"untouched";
    EXPECT_FALSE(services.getNumberFormat(c.number, format, out));
  }
  std::wstring out;
  ASSERT_TRUE(services.getNumberFormat(atTheBound, format, out));
  EXPECT_EQ(out.size(), 256u);
}

namespace {

// Two calls in a row give the same number when nothing changed between them.
// Another test process may write the settings meanwhile (wine records the
// locale a process starts in), so a few tries are allowed.
bool isSteady() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const long first = TorWindowsLocaleServices::settingsGeneration();
    if (TorWindowsLocaleServices::settingsGeneration() == first) {
      return true;
    }
  }
  return false;
}

}  // namespace

// A change of any value under the key of the user's settings makes the next
// call read the items again, and nothing else does: a value of the test's own
// is written and removed, so that no setting of the user changes.
TEST(TorWindowsLocaleServices, readsTheItemsAgainOnlyAfterTheSettingsChanged) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  const TorWindowsLocaleServices services;
  const TorLocaleServices::NumberFormat* first = services.currentNumberFormat();
  ASSERT_NE(first, nullptr);
  const std::wstring decimal = first->decimalSeparator;
  EXPECT_TRUE(isSteady()) << "no change, no new read";

  const wchar_t kName[] = L"PimUnitsTransformTestValue";
  const DWORD one = 1;
  const long beforeWrite = TorWindowsLocaleServices::settingsGeneration();
  ASSERT_EQ(RegSetValueExW(key, kName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_SUCCESS);
  EXPECT_NE(TorWindowsLocaleServices::settingsGeneration(), beforeWrite) << "a value written";
  EXPECT_TRUE(isSteady());
  const long beforeDelete = TorWindowsLocaleServices::settingsGeneration();
  ASSERT_EQ(RegDeleteValueW(key, kName), ERROR_SUCCESS);
  EXPECT_NE(TorWindowsLocaleServices::settingsGeneration(), beforeDelete) << "a value deleted";
  RegCloseKey(key);

  const TorLocaleServices::NumberFormat* again = services.currentNumberFormat();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->decimalSeparator, decimal);
}

#endif
