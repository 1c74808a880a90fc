/*
 * On systems other than Windows, checks that TorPosixLocaleServices reads the number items from
 * the locale the environment names (LC_ALL, then LC_NUMERIC, then LANG, an empty value counting as
 * unset), reads them again after those variables change, and neither depends on nor alters the
 * process locale set through setlocale. LocaleEnvironment saves and restores the three variables
 * around each test, and missingLocales lets a test skip when a locale it needs is not installed.
 * item reads through a fresh services object and the regional helpers through the shared
 * TorLocaleServices::user(), so both a new and a long-lived object are exercised.
 */
#ifndef _WIN32

#include "TorPosixLocaleServices.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include <locale.h>

#include "TorRegionalFormat.h"
#include "TorString.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace {

// Saves the locale variables of the environment and restores them on exit.
class LocaleEnvironment {
public:
  // Each value is copied into a std::string because the pointer getenv returns may not stay valid
  // after later setenv or unsetenv calls; wasSet keeps an unset variable apart from one set to an
  // empty text.
  LocaleEnvironment() {
    for (Saved& variable : saved) {
      const char* value = std::getenv(variable.name);
      variable.wasSet = value != nullptr;
      variable.value = variable.wasSet ? value : "";
    }
  }
  // Every variable is put back as it was, and those that were unset are unset again, so a test's
  // changes do not reach the next test.
  ~LocaleEnvironment() {
    for (const Saved& variable : saved) {
      set(variable.name, variable.wasSet ? variable.value.c_str() : nullptr);
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  // A null value unsets the variable.
  static void set(const char* name, const char* value) {
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }

  // Only LC_ALL set, to `name`.
  static void only(const char* name) {
    set("LC_ALL", name);
    set("LC_NUMERIC", nullptr);
    set("LANG", nullptr);
  }

private:
  struct Saved {
    const char* name;
    bool wasSet;
    std::string value;
  };
  Saved saved[3] = {{"LC_ALL", false, ""}, {"LC_NUMERIC", false, ""}, {"LANG", false, ""}};
};

// The names among `names` that this machine cannot load; empty when all load.
std::string missingLocales(std::initializer_list<const char*> names) {
  std::string missing;
  for (const char* name : names) {
    // A name counts as installed only if both its numeric and character-type categories load; the
    // locale made for the probe is freed right away.
    const locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) {
      missing += std::string(missing.empty() ? "" : ", ") + name;
    } else {
      freelocale(locale);
    }
  }
  return missing;
}

// A new services object is built for each read, and any failed read maps to the marker <failed>,
// whatever getLocaleInfo may have left in text.
std::wstring item(TorLocaleServices::Item which) {
  std::wstring text = L"<failed>";
  if (!TorPosixLocaleServices().getLocaleInfo(which, text)) {
    return L"<failed>";
  }
  return text;
}

// Both regional helpers go through the shared TorLocaleServices::user() object, so they show
// whether that long-lived object follows the environment.
std::wstring toRegional(const wchar_t* plain, int decimals) {
  TorString text(plain);
  TorRegionalFormat::toRegional(text, decimals, TorLocaleServices::user());
  return text.str();
}

std::wstring fromRegional(const std::wstring& regional) {
  TorString text(regional);
  TorRegionalFormat::fromRegional(text, TorLocaleServices::user());
  return text.str();
}

}  // namespace

TEST(TorPosixLocaleServices, readsTheItemsOfTheEnvironmentLocale) {
  const std::string missing = missingLocales({"de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  // The C locale has no thousands separator and grouping 0; the leading-zero and negative-order
  // items read 1 in every row listed.
  const struct {
    const char* locale;
    const wchar_t* decimal;
    const wchar_t* thousands;
    const wchar_t* grouping;
  } cases[] = {
      {"de_DE.UTF-8", L",", L".", L"3"},
      {"fr_FR.UTF-8", L",", L"\u202F", L"3"},  // narrow no-break space, three UTF-8 bytes
      {"de_CH.UTF-8", L".", L"\u2019", L"3"},  // right single quotation mark
      {"en_US.UTF-8", L".", L",", L"3"},
      {"C", L".", L"", L"0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    LocaleEnvironment::only(c.locale);
    EXPECT_EQ(item(TorLocaleServices::kDecimalSeparator), c.decimal);
    EXPECT_EQ(item(TorLocaleServices::kThousandSeparator), c.thousands);
    EXPECT_EQ(item(TorLocaleServices::kGrouping), c.grouping);
    EXPECT_EQ(item(TorLocaleServices::kLeadingZero), L"1");
    EXPECT_EQ(item(TorLocaleServices::kNegativeOrder), L"1");
  }
}

TEST(TorPosixLocaleServices, roundTripsThroughTheRegionalForm) {
  const std::string missing = missingLocales({"de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  const struct {
    const char* locale;
    const wchar_t* plain;
    int decimals;
    const wchar_t* regional;
  } cases[] = {
      {"de_DE.UTF-8", L"1234.5", 1, L"1.234,5"},
      {"de_DE.UTF-8", L"-1234567.25", 2, L"-1.234.567,25"},
      {"fr_FR.UTF-8", L"1234.5", 1, L"1\u202F234,5"},
      {"fr_FR.UTF-8", L"-1234567.25", 2, L"-1\u202F234\u202F567,25"},
      {"de_CH.UTF-8", L"-1234567.25", 2, L"-1\u2019234\u2019567.25"},
      {"en_US.UTF-8", L"1234.5", 1, L"1,234.5"},
      {"en_US.UTF-8", L"0.125", 3, L"0.125"},
      {"C", L"-1234567.25", 2, L"-1234567.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    LocaleEnvironment::only(c.locale);
    const std::wstring regional = toRegional(c.plain, c.decimals);
    EXPECT_EQ(regional, c.regional);
    // Reading the regional text back must give the plain text exactly, separators of more than one
    // UTF-8 byte included.
    EXPECT_EQ(fromRegional(regional), c.plain);
  }
}

TEST(TorPosixLocaleServices, takesTheLocaleNamedForNumbers) {
  const std::string missing = missingLocales({"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  // Each row sets or unsets all three variables, so no row depends on the one before; the last row
  // pairs a French LC_NUMERIC with LANG=C, and the narrow no-break space must still come out as
  // U+202F.
  const struct {
    const char* all;
    const char* numeric;
    const char* lang;
    const wchar_t* decimal;
    const wchar_t* thousands;
    const char* reason;
  } cases[] = {
      {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", L".", L",", "LC_ALL wins"},
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", L",", L".", "then LC_NUMERIC"},
      {nullptr, nullptr, "de_DE.UTF-8", L",", L".", "then LANG"},
      {"", "", "de_DE.UTF-8", L",", L".", "an empty variable counts as unset"},
      {nullptr, nullptr, nullptr, L".", L"", "nothing set: the C locale"},
      {nullptr, "fr_FR.UTF-8", "C", L",", L"\u202F", "decoded in the codeset of the numeric locale, not of LANG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    LocaleEnvironment::set("LC_ALL", c.all);
    LocaleEnvironment::set("LC_NUMERIC", c.numeric);
    LocaleEnvironment::set("LANG", c.lang);
    EXPECT_EQ(item(TorLocaleServices::kDecimalSeparator), c.decimal);
    EXPECT_EQ(item(TorLocaleServices::kThousandSeparator), c.thousands);
  }
}

TEST(TorPosixLocaleServices, ignoresTheProcessLocale) {
  const std::string missing = missingLocales({"de_DE.UTF-8", "en_US.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  LocaleEnvironment::only("en_US.UTF-8");
  const std::wstring before = toRegional(L"-1234567.25", 2) + L"|" + fromRegional(L"1,234.5");
  EXPECT_EQ(before, L"-1,234,567.25|1234.5");

  // The name is copied into a std::string because the text setlocale returns may be overwritten by
  // the next setlocale call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  const std::wstring after = toRegional(L"-1234567.25", 2) + L"|" + fromRegional(L"1,234.5");
  const std::string global = std::setlocale(LC_ALL, nullptr);
  // uselocale with a zero argument only reports the calling thread's current locale;
  // LC_GLOBAL_LOCALE means the conversions left no per-thread locale in place.
  const bool threadLocaleRestored = uselocale(static_cast<locale_t>(0)) == LC_GLOBAL_LOCALE;
  // The previous global locale is restored before the checks, so a failing expectation does not
  // leave the process in the German locale.
  std::setlocale(LC_ALL, previous.c_str());

  EXPECT_EQ(after, before);
  EXPECT_EQ(global, "de_DE.UTF-8") << "the global locale is left alone";
  EXPECT_TRUE(threadLocaleRestored) << "the thread is back on the global locale";
}

TEST(TorPosixLocaleServices, anUnloadableLocaleIsAFailedRead) {
  const LocaleEnvironment environment;
  LocaleEnvironment::only("xx_YY.bogus");
  for (const TorLocaleServices::Item which :
       {TorLocaleServices::kDecimalSeparator, TorLocaleServices::kThousandSeparator, TorLocaleServices::kGrouping,
        TorLocaleServices::kLeadingZero, TorLocaleServices::kNegativeOrder}) {
    SCOPED_TRACE(which);
    EXPECT_EQ(item(which), L"<failed>");
  }
  // With no loadable locale, conversion leaves the text unchanged in both directions, and
  // decimalSeparator reports false.
  EXPECT_EQ(toRegional(L"1234.5", 2), L"1234.5");
  EXPECT_EQ(fromRegional(L"1.234,5"), L"1.234,5");
  std::wstring separator;
  EXPECT_FALSE(TorRegionalFormat::decimalSeparator(TorLocaleServices::user(), separator));
}

TEST(TorPosixLocaleServices, readsAgainWhenAnyLocaleVariableChanges) {
  const std::string missing = missingLocales({"de_DE.UTF-8", "en_US.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  // One thread, one step after the other: each step changes one variable.
  const struct {
    const char* all;
    const char* numeric;
    const char* lang;
    const wchar_t* decimal;
    const char* reason;
  } steps[] = {
      {nullptr, nullptr, "de_DE.UTF-8", L",", "LANG alone"},
      {nullptr, "en_US.UTF-8", "de_DE.UTF-8", L".", "LC_NUMERIC set"},
      {nullptr, "de_DE.UTF-8", "de_DE.UTF-8", L",", "LC_NUMERIC changed"},
      {"", "de_DE.UTF-8", "de_DE.UTF-8", L",", "LC_ALL set but empty"},
      {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", L".", "LC_ALL changed"},
      {"xx_YY.bogus", "de_DE.UTF-8", "de_DE.UTF-8", L"<failed>", "an unloadable locale"},
      {nullptr, "de_DE.UTF-8", "de_DE.UTF-8", L",", "LC_ALL unset again"},
  };
  // Unlike item, which builds a new object for each read, this one object lives across all steps,
  // so a long-lived object must follow every change.
  const TorPosixLocaleServices services;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.reason);
    LocaleEnvironment::set("LC_ALL", step.all);
    LocaleEnvironment::set("LC_NUMERIC", step.numeric);
    LocaleEnvironment::set("LANG", step.lang);
    EXPECT_EQ(item(TorLocaleServices::kDecimalSeparator), step.decimal);
    // The items at once agree with the items one by one.
    TorLocaleServices::NumberFormat atOnce;
    TorLocaleServices::NumberFormat oneByOne;
    const bool readAtOnce = services.getNumberFormatItems(atOnce);
    // The qualified call skips virtual dispatch and runs the TorLocaleServices version, while the
    // plain call takes the override; both must succeed or fail together, and numDigits is left out
    // of the comparison.
    ASSERT_EQ(readAtOnce, services.TorLocaleServices::getNumberFormatItems(oneByOne));
    if (readAtOnce) {
      EXPECT_EQ(atOnce.leadingZero, oneByOne.leadingZero);
      EXPECT_EQ(atOnce.grouping, oneByOne.grouping);
      EXPECT_EQ(atOnce.decimalSeparator, oneByOne.decimalSeparator);
      EXPECT_EQ(atOnce.thousandSeparator, oneByOne.thousandSeparator);
      EXPECT_EQ(atOnce.negativeOrder, oneByOne.negativeOrder);
    }
  }
}

TEST(TorPosixLocaleServices, aUnitTakesTheNewLocaleAtItsNextCall) {
  const std::string missing = missingLocales({"de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8", "en_US.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  TorUnitTransform::eSystemRepresentation representation = TorUnitTransform::eReprLengthMetric;
  TorUnitTransform* unit = TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, representation);
  ASSERT_NE(unit, nullptr);
  // Regional settings are switched on, so display, check and read all go through the locale; for
  // 1234.567 every step expects two decimals.
  unit->setPrecision(100);
  unit->setUseRegionalSettings(1);
  // Each step changes the environment as a host may, then displays, checks and
  // reads right away: every call of a step must see the step's locale.
  static char rewritten[] = "LC_ALL=de_CH.UTF-8";
  // This variable is set and unset only to change the environment without touching any locale
  // variable.
  static const char* const kOther = "PIMUNITSTRANSFORM_TEST_OTHER";
  const struct {
    const char* reason;
    void (*change)();
    const wchar_t* shown;
    const wchar_t* typed;
  } steps[] = {
      {"LC_ALL set", [] { LocaleEnvironment::only("de_DE.UTF-8"); }, L"1.234,57", L"1.234,5"},
      {"LC_ALL changed", [] { LocaleEnvironment::set("LC_ALL", "fr_FR.UTF-8"); }, L"1\u202F234,57", L"1\u202F234,5"},
      {"LC_ALL unset, LANG names it",
       [] {
         LocaleEnvironment::set("LC_ALL", nullptr);
         LocaleEnvironment::set("LANG", "de_CH.UTF-8");
       },
       L"1\u2019234.57", L"1\u2019234.5"},
      {"LC_NUMERIC before LANG", [] { LocaleEnvironment::set("LC_NUMERIC", "en_US.UTF-8"); }, L"1,234.57", L"1,234.5"},
      {"another variable set", [] { LocaleEnvironment::set(kOther, "1"); }, L"1,234.57", L"1,234.5"},
      // The environment keeps its length: the new entry takes the place of the one that went.
      {"LC_ALL set as another variable goes",
       [] {
         LocaleEnvironment::set(kOther, nullptr);
         LocaleEnvironment::set("LC_ALL", "de_CH.UTF-8");
       },
       L"1\u2019234.57", L"1\u2019234.5"},
      {"back to the first", [] { LocaleEnvironment::only("de_DE.UTF-8"); }, L"1.234,57", L"1.234,5"},
      {"putenv", [] { putenv(rewritten); }, L"1\u2019234.57", L"1\u2019234.5"},
      // The host may rewrite the text it gave putenv: the same entry, a new locale.
      {"putenv text rewritten", [] { std::snprintf(rewritten, sizeof rewritten, "LC_ALL=fr_FR.UTF-8"); },
       L"1\u202F234,57", L"1\u202F234,5"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.reason);
    step.change();
    // getDisplayString must show 1234.567 rounded to two decimals, and getMillimeters must read
    // the typed regional text back to 1234.5 in every locale.
    EXPECT_EQ(unit->getDisplayString(1234.567, 0, 0, 0, 0, L' ').str(), step.shown);
    EXPECT_EQ(unit->isValidInput(TorString(step.typed)), 1);
    EXPECT_DOUBLE_EQ(unit->getMillimeters(TorString(step.typed)), 1234.5);
  }
  // The environment must not keep the static text once the test is over.
  LocaleEnvironment::set("LC_ALL", nullptr);
  // Hands the unit from getNewUnit back to TorUnitsTransformArray.
  TorUnitsTransformArray::removeUnit(unit);
}

TEST(TorPosixLocaleServices, servesConcurrentCallers) {
  const std::string missing = missingLocales({"fr_FR.UTF-8"});
  if (!missing.empty()) {
    GTEST_SKIP() << "locales not installed: " << missing;
  }
  const LocaleEnvironment environment;
  LocaleEnvironment::only("fr_FR.UTF-8");
  // Each thread owns one slot of results, so no two threads write the same string; a slot keeps
  // the first wrong round trip, or the expected text when all 100 passed.
  std::vector<std::wstring> results(4);
  std::vector<std::thread> threads;
  for (std::wstring& result : results) {
    threads.emplace_back([&result] {
      for (int i = 0; i < 100; ++i) {
        // Every thread converts through the shared TorLocaleServices::user() object at the same
        // time as the others.
        const std::wstring round = fromRegional(toRegional(L"-1234567.25", 2));
        if (round != L"-1234567.25") {
          result = round;
          return;
        }
      }
      result = L"-1234567.25";
    });
  }
  // All threads are joined before results is read, so the final value of each slot is visible
  // here.
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::wstring& result : results) {
    EXPECT_EQ(result, L"-1234567.25");
  }
}

#endif
