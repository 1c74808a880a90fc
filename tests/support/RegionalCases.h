#ifndef REGIONALCASES_H
#define REGIONALCASES_H

// The regional cases that every build checks against its platform's own
// regional services: the C library's locale data on POSIX systems (glibc),
// GetLocaleInfoW/GetNumberFormatW on Windows (wine 8 in CI) and Intl.NumberFormat
// in WebAssembly (the ICU data of Node 20 in CI). Each test run sees one user
// locale and takes the rows of that locale. Where the platforms' locale data
// differ, a row states each text.

#include "TorUnitTransform.h"

namespace regionalcases {

// The settings the rows are for: regional settings on, `decimals` decimals.
inline void setUpRegional(TorUnitTransform& unit, int decimals) {
  int resolution = 1;
  for (int i = 0; i < decimals; ++i) {
    resolution *= 10;
  }
  unit.setPrecision(resolution);
  unit.setUseRegionalSettings(1);
}

// The regional text is the one of POSIX systems.
constexpr const wchar_t* kAsPosix = nullptr;

// A plain text (as the displays write it: "%.*f", "." and no grouping) in the
// regional form and back.
struct Translation {
  const char* locale;          // language and region: "de_DE"
  int decimals;                // the precision handed to the formatter
  const wchar_t* plain;
  const wchar_t* posix;        // the regional text on POSIX systems
  const wchar_t* windows;      // the regional text on Windows; kAsPosix when the same
  const wchar_t* browser;      // the regional text in WebAssembly; kAsPosix when the same
  const wchar_t* readBack;     // the plain text that the regional text reads back as
};

inline const Translation kTranslations[] = {
    {"en_US", 1, L"1234.5", L"1,234.5", kAsPosix, kAsPosix, L"1234.5"},
    {"en_US", 2, L"-1234567.25", L"-1,234,567.25", kAsPosix, kAsPosix, L"-1234567.25"},
    {"en_US", 3, L"123456", L"123,456.000", kAsPosix, kAsPosix, L"123456.000"},  // padded to the precision
    {"en_US", 0, L"123", L"123", kAsPosix, kAsPosix, L"123"},
    {"en_US", 2, L"0.125", L"0.13", kAsPosix, kAsPosix, L"0.13"},                // halves round up
    {"en_US", 0, L"-2.5", L"-3", kAsPosix, kAsPosix, L"-3"},                     // ...on the magnitude
    // The carry of the rounding opens a group; wine's formatter does not group
    // the digit it carries in (the displays hand over texts already rounded).
    {"en_US", 2, L"999.995", L"1,000.00", L"1000.00", kAsPosix, L"1000.00"},
    {"en_US", 2, L"-0.001", L"-0.00", kAsPosix, kAsPosix, L"-0.00"},             // the sign stays on a zero
    {"en_US", 0, L"1234567.891", L"1,234,568", kAsPosix, kAsPosix, L"1234568"},

    {"de_DE", 1, L"1234.5", L"1.234,5", kAsPosix, kAsPosix, L"1234.5"},
    {"de_DE", 2, L"-1234567.25", L"-1.234.567,25", kAsPosix, kAsPosix, L"-1234567.25"},
    {"de_DE", 2, L"0.5", L"0,50", kAsPosix, kAsPosix, L"0.50"},
    {"de_DE", 0, L"999999.5", L"1.000.000", L"1000.000", kAsPosix, L"1000000"},  // as the carry above

    // glibc groups with the narrow no-break space, wine with the no-break space.
    {"fr_FR", 1, L"1234.5", L"1\u202F234,5", L"1\u00A0234,5", kAsPosix, L"1234.5"},
    {"fr_FR", 2, L"-1234567.25", L"-1\u202F234\u202F567,25", L"-1\u00A0234\u00A0567,25", kAsPosix, L"-1234567.25"},
    {"fr_FR", 2, L"0.5", L"0,50", kAsPosix, kAsPosix, L"0.50"},

    // A right single quotation mark groups the digits; in Node's ICU data the
    // apostrophe does.
    {"de_CH", 1, L"1234.5", L"1\u2019234.5", kAsPosix, L"1'234.5", L"1234.5"},
    {"de_CH", 2, L"-1234567.25", L"-1\u2019234\u2019567.25", kAsPosix, L"-1'234'567.25", L"-1234567.25"},
    {"de_CH", 2, L"0.5", L"0.50", kAsPosix, kAsPosix, L"0.50"},
};

// A text the user typed, read back as a plain text: only the locale's own
// thousands separator is removed.
struct Reading {
  const char* locale;
  const wchar_t* typed;
  const wchar_t* posix;        // the plain text on POSIX systems
  const wchar_t* windows;      // the plain text on Windows; kAsPosix when the same
  const wchar_t* browser;      // the plain text in WebAssembly; kAsPosix when the same
};

inline const Reading kReadings[] = {
    {"en_US", L"1,5", L"15", kAsPosix, kAsPosix},  // a decimal comma reads as grouping
    {"en_US", L"1.234,5", L"1.2345", kAsPosix, kAsPosix},
    {"de_DE", L"1.234,5", L"1234.5", kAsPosix, kAsPosix},
    {"de_DE", L"1,234.5", L"1.2345", kAsPosix, kAsPosix},  // an English text reads otherwise
    {"fr_FR", L"1 234,5", L"1 234.5", kAsPosix, kAsPosix},  // a plain space is no thousands separator
    {"fr_FR", L"1\u202F234,5", L"1234.5", L"1\u202F234.5", kAsPosix},
    {"fr_FR", L"1\u00A0234,5", L"1\u00A0234.5", L"1234.5", kAsPosix},
    {"de_CH", L"1\u2019234.5", L"1234.5", kAsPosix, L"1\u2019234.5"},
    {"de_CH", L"1'234.5", L"1'234.5", kAsPosix, L"1234.5"},  // the keyboard apostrophe groups only in ICU's data
};

// The locales that have rows.
inline const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "de_CH"};

// The text this platform gives.
inline const wchar_t* onThisPlatform(const wchar_t* posix, const wchar_t* windows, const wchar_t* browser) {
#if defined(_WIN32)
  static_cast<void>(browser);
  return windows != kAsPosix ? windows : posix;
#elif defined(__EMSCRIPTEN__)
  static_cast<void>(windows);
  return browser != kAsPosix ? browser : posix;
#else
  static_cast<void>(windows);
  static_cast<void>(browser);
  return posix;
#endif
}

}  // namespace regionalcases

#endif
