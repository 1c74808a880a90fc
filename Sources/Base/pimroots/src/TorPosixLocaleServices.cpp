#include "TorPosixLocaleServices.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include <langinfo.h>
#include <locale.h>
#if defined(__APPLE__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__) || defined(__DragonFly__)
#include <xlocale.h>
#define TOR_HAS_LOCALECONV_L 1
#endif

#include "TorNumberFormatter.h"
#include "TorNumberText.h"

// The process's environment, which POSIX leaves the program to declare.
extern "C" {
extern char** environ;
}

namespace {

// The locale name that the environment gives the numeric category, with the
// precedence of newlocale(LC_NUMERIC_MASK, "", ...): an empty variable counts
// as unset.
const char* numericLocaleName() {
  static const char* const kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      return value;
    }
  }
  return "C";
}

// A locale loaded for one read: the numeric category together with the
// character type category of the same name, because the separators are encoded
// in that locale's codeset, which may differ from the one of LC_CTYPE or LANG.
class LoadedLocale {
public:
  LoadedLocale() : handle(newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, numericLocaleName(), static_cast<locale_t>(0))) {}
  ~LoadedLocale() {
    if (handle != static_cast<locale_t>(0)) {
      freelocale(handle);
    }
  }
  LoadedLocale(const LoadedLocale&) = delete;
  LoadedLocale& operator=(const LoadedLocale&) = delete;

  bool isLoaded() const { return handle != static_cast<locale_t>(0); }
  locale_t get() const { return handle; }

private:
  locale_t handle;
};

// Makes a locale the calling thread's for the multibyte conversion and gives
// the thread its previous one back, whatever happens; the global locale is
// untouched.
class ThreadLocaleScope {
public:
  explicit ThreadLocaleScope(locale_t locale) : previous(uselocale(locale)) {}
  ~ThreadLocaleScope() {
    if (previous != static_cast<locale_t>(0)) {
      uselocale(previous);
    }
  }
  ThreadLocaleScope(const ThreadLocaleScope&) = delete;
  ThreadLocaleScope& operator=(const ThreadLocaleScope&) = delete;

  bool isActive() const { return previous != static_cast<locale_t>(0); }

private:
  locale_t previous;
};

// Decodes the locale's multibyte text; false for a sequence invalid in its codeset.
bool widen(const char* text, locale_t locale, std::wstring& wide) {
  ThreadLocaleScope scope(locale);
  if (!scope.isActive()) {
    return false;
  }
  std::wstring decoded;
  std::mbstate_t state{};
  const char* position = text;
  std::size_t remaining = std::strlen(text);
  while (remaining > 0) {
    wchar_t ch = L'\0';
    const std::size_t used = std::mbrtowc(&ch, position, remaining, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0) {
      return false;
    }
    decoded.push_back(ch);
    position += used;
    remaining -= used;
  }
  wide = decoded;
  return true;
}

// The size of the first group as decimal text; "0" when the locale groups not
// at all (an empty grouping, or CHAR_MAX which means "no further grouping").
std::wstring firstGroupSize(locale_t locale) {
#if defined(GROUPING)
  const char* grouping = nl_langinfo_l(GROUPING, locale);
#elif defined(__GLIBC__)
  // Named GROUPING only under _GNU_SOURCE.
  const char* grouping = nl_langinfo_l(__GROUPING, locale);
#elif defined(TOR_HAS_LOCALECONV_L)
  const char* grouping = localeconv_l(locale)->grouping;
#else
  // No way to ask: assume groups of three where the locale has a separator.
  const char* thousands = nl_langinfo_l(THOUSEP, locale);
  const char* grouping = thousands != nullptr && thousands[0] != '\0' ? "\3" : "";
#endif
  if (grouping == nullptr) {
    return L"0";
  }
  const int size = static_cast<unsigned char>(grouping[0]);
  if (size == 0 || size >= CHAR_MAX) {
    return L"0";
  }
  std::wstring text;
  for (int rest = size; rest != 0; rest /= 10) {
    text.insert(text.begin(), static_cast<wchar_t>(L'0' + rest % 10));
  }
  return text;
}

// The values of LC_ALL, LC_NUMERIC and LANG (null when unset) in one pass over
// the environment, as getenv finds them: the first entry of each name counts.
void readVariables(const char* (&values)[3]) {
  static const char* const kNames[] = {"LC_ALL=", "LC_NUMERIC=", "LANG="};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if ((*entry)[0] != 'L') {
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      const std::size_t length = std::strlen(kNames[i]);
      if (values[i] == nullptr && std::strncmp(*entry, kNames[i], length) == 0) {
        values[i] = *entry + length;
      }
    }
  }
}

// One variable of the environment as it was when the items were read.
class EnvironmentValue {
public:
  bool matches(const char* current) const {
    return current == nullptr ? !isSet : isSet && value == current;
  }
  void assign(const char* current) {
    isSet = current != nullptr;
    value = isSet ? current : "";
  }

private:
  bool isSet = false;
  std::string value;
};

// The items of the locale that the environment names, read once for each
// value of LC_ALL, LC_NUMERIC and LANG together: any change of any of them
// reads the locale again, so an answer is never older than the environment.
// One per thread, so that no lock is needed.
class LocaleItems {
public:
  void refreshIfStale() {
    const char* current[3] = {nullptr, nullptr, nullptr};
    readVariables(current);
    if (isRead && key[0].matches(current[0]) && key[1].matches(current[1]) && key[2].matches(current[2])) {
      return;
    }
    for (int i = 0; i < 3; ++i) {
      key[i].assign(current[i]);
    }
    read();
    isRead = true;
  }

  bool loaded = false;
  bool hasDecimalSeparator = false;
  bool hasThousandSeparator = false;
  std::wstring decimalSeparator;
  std::wstring thousandSeparator;
  std::wstring grouping;

private:
  void read() {
    const LoadedLocale locale;
    loaded = locale.isLoaded();
    hasDecimalSeparator = loaded && widen(nl_langinfo_l(RADIXCHAR, locale.get()), locale.get(), decimalSeparator);
    hasThousandSeparator = loaded && widen(nl_langinfo_l(THOUSEP, locale.get()), locale.get(), thousandSeparator);
    grouping = loaded ? firstGroupSize(locale.get()) : std::wstring();
  }

  bool isRead = false;
  EnvironmentValue key[3];
};

// The calling thread's items, read again when the environment changed.
const LocaleItems& currentItems() {
  thread_local LocaleItems items;
  items.refreshIfStale();
  return items;
}

}  // namespace

bool TorPosixLocaleServices::getLocaleInfo(Item item, std::wstring& text) const {
  const LocaleItems& items = currentItems();
  if (!items.loaded) {
    return false;
  }
  switch (item) {
    case kDecimalSeparator:
      if (items.hasDecimalSeparator) {
        text = items.decimalSeparator;
      }
      return items.hasDecimalSeparator;
    case kThousandSeparator:
      if (items.hasThousandSeparator) {
        text = items.thousandSeparator;
      }
      return items.hasThousandSeparator;
    case kGrouping:
      text = items.grouping;
      return true;
    case kLeadingZero:
    case kNegativeOrder:
      text = L"1";
      return true;
  }
  return false;
}

bool TorPosixLocaleServices::getNumberFormatItems(NumberFormat& format) const {
  const LocaleItems& items = currentItems();
  if (!items.loaded || !items.hasDecimalSeparator || !items.hasThousandSeparator) {
    return false;
  }
  // The items that getLocaleInfo answers, read as the base class reads them.
  format.leadingZero = 1;
  format.grouping = static_cast<unsigned int>(TorNumberText::wtoi(items.grouping.c_str()));
  format.decimalSeparator = items.decimalSeparator;
  format.thousandSeparator = items.thousandSeparator;
  format.negativeOrder = 1;
  return true;
}

bool TorPosixLocaleServices::getNumberFormat(const std::wstring& number, const NumberFormat& format,
                                             std::wstring& out) const {
  return TorNumberFormatter::format(number, format, out);
}
