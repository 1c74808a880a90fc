/*
 * Finds the user's locale as language and region, and whether the system can load it. On Windows
 * the name comes from the user default locale; elsewhere it comes from the first non-empty of
 * LC_ALL, LC_NUMERIC and LANG, with "C" when none is set. Each name is cut at its codeset or
 * modifier, and its hyphens become underscores.
 */
#include "UnitTestSupport.h"

#include <cstdlib>
#include <string>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace unittest {

std::string languageAndRegion(const std::string& name) {
  // find_first_of gives npos when neither '.' nor '@' occurs, and substr then keeps the whole
  // name: "de-DE" gives "de_DE", "de_DE.UTF-8@euro" gives "de_DE".
  std::string result = name.substr(0, name.find_first_of(".@"));
  for (char& ch : result) {
    if (ch == '-') {
      ch = '_';
    }
  }
  return result;
}

std::string userLocaleName() {
#if defined(_WIN32)
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) {
    return "";
  }
  // Locale names are ASCII.
  std::string narrow;
  for (const wchar_t* ch = name; *ch != L'\0'; ++ch) {
    narrow.push_back(static_cast<char>(*ch));
  }
  return languageAndRegion(narrow);
#else
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      return languageAndRegion(value);
    }
  }
  return "C";
#endif
}

bool userLocaleInstalled() {
#if defined(_WIN32)
  return true;
#else
  const locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    return false;
  }
  freelocale(locale);
  return true;
#endif
}

}  // namespace unittest
