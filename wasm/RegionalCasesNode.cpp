// The regional cases of tests/support/RegionalCases.h in WebAssembly, on the
// regional services of the JavaScript engine (Intl.NumberFormat). Node takes
// its default locale from LC_ALL; the locale of the rows is the argument, and
// the engine must agree with it. Exit status 0 when every row holds.
#include <cstdio>
#include <string>

#include <emscripten/emscripten.h>

#include "PrintableText.h"
#include "RegionalCases.h"
#include "TorString.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

namespace {

// clang-format off
EM_JS(int, torDefaultLocaleIs, (const char* tag), {
  return new Intl.NumberFormat().resolvedOptions().locale === UTF8ToString(tag) ? 1 : 0;
});
// clang-format on

int failures = 0;

// Records a mismatch without stopping, so every row is checked; the row, actual and expected texts
// are printed through printableText.
void expectText(const TorString& actual, const wchar_t* expected, const char* what, const wchar_t* row) {
  if (actual.str() != expected) {
    ++failures;
    std::printf("FAIL %s of %s: %s, expected %s\n", what, printableText(row).c_str(), printableText(actual.str()).c_str(),
                printableText(expected).c_str());
  }
}


// Each unit taken from TorUnitsTransformArray here must be handed back with removeUnit by the
// caller.
TorUnitTransform* regionalUnit(int decimals) {
  auto representation = TorUnitTransform::eReprLengthMetric;
  TorUnitTransform* unit = TorUnitsTransformArray::getNewUnit(TorUnitTransform::eUnitsLengthMetric, representation);
  regionalcases::setUpRegional(*unit, decimals);
  return unit;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: regional LOCALE (en_US, de_DE, fr_FR, de_CH)\n");
    return 2;
  }
  const std::string locale = argv[1];
  std::string tag = locale;
  // Turns the argument into the form the engine reports, e.g. "de_CH" becomes "de-CH", by
  // replacing the character at index 2.
  tag[2] = '-';
  // Checked before any row, because a different default locale in the engine would make every
  // formatted row differ.
  if (torDefaultLocaleIs(tag.c_str()) == 0) {
    std::printf("FAIL the engine's default locale is not %s (LC_ALL=%s.UTF-8 sets it)\n", tag.c_str(),
                locale.c_str());
    return 1;
  }
  int rows = 0;
  // Each translation row gets its own unit, since the decimals vary from row to row.
  for (const auto& row : regionalcases::kTranslations) {
    if (locale != row.locale) {
      continue;
    }
    ++rows;
    TorUnitTransform* unit = regionalUnit(row.decimals);
    TorString text(row.plain);
    // Converts in place, so text then holds the regional form that the back conversion below
    // starts from.
    unit->setInternationalNumberFormat(text);
    expectText(text, regionalcases::onThisPlatform(row.posix, row.windows, row.browser), "regional form", row.plain);
    unit->setInternationalNumberFormatBack(text);
    expectText(text, row.readBack, "reading back", row.plain);
    TorUnitsTransformArray::removeUnit(unit);
  }
  // The reading rows all share one unit with 2 decimals.
  TorUnitTransform* unit = regionalUnit(2);
  for (const auto& row : regionalcases::kReadings) {
    if (locale != row.locale) {
      continue;
    }
    ++rows;
    TorString text(row.typed);
    unit->setInternationalNumberFormatBack(text);
    expectText(text, regionalcases::onThisPlatform(row.posix, row.windows, row.browser), "plain form", row.typed);
  }
  TorUnitsTransformArray::removeUnit(unit);
  // A locale with no matching rows fails rather than passing with nothing checked.
  if (rows == 0) {
    std::printf("FAIL no regional cases for %s\n", locale.c_str());
    return 1;
  }
  std::printf("%s: %d rows, %d failed\n", locale.c_str(), rows, failures);
  return failures == 0 ? 0 : 1;
}
