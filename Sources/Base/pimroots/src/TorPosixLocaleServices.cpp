#include "TorPosixLocaleServices.h"

#include <climits>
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

// A locale loaded for one read: the numeric category together with the
// character type category of the same name, because the separators are encoded
// in that locale's codeset, which may differ from the one of LC_CTYPE or LANG.
class LoadedLocale {
public:
  explicit LoadedLocale(const char* name)
      : handle(newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(0))) {}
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

// The environment as the items were read for it, in what tells a change of
// the locale without a pass over it: the array of its entries, its length, the
// addresses of its last entries, and the entries of LC_ALL, LC_NUMERIC and LANG
// up to the one that names the locale (the first entry of each name, as getenv
// finds it) with their texts.
//   setenv of a variable that is there puts a new text at its entry;
//   setenv or putenv of a new variable appends an entry (the array grows, or
//   moves to a new block);
//   unsetenv moves the entries after it down (the array shrinks);
//   a host that rewrites the text of an entry it gave putenv changes its text;
//   a host that sets environ to an array of its own changes the array.
// A change that none of these shows would have to add a variable, remove as
// many others and put the last entries back as they were, each at its place
// and with the very text it had: a C library keeps the texts it made and gives
// the same one again for the same setting.
class EnvironmentSeen {
public:
  bool isCurrent() const {
    char** const entries = environ;
    if (entries != array) {
      return false;
    }
    if (entries != nullptr) {
      // The C library never shrinks the array in place, so its slots up to the
      // kept length stay readable: a shorter environment has a null in them.
      if (entries[length] != nullptr) {
        return false;
      }
      for (std::size_t k = 0; k < kTail && k < length; ++k) {
        if (entries[length - 1 - k] != tail[k]) {
          return false;
        }
      }
    }
    // An entry still there held its text's bytes when it was kept: all readable.
    for (int v = 0; v < used; ++v) {
      if (positions[v] != kAbsent && (entries[positions[v]] != addresses[v] ||
                                      std::memcmp(addresses[v], texts[v].c_str(), texts[v].size() + 1) != 0)) {
        return false;
      }
    }
    return true;
  }

  void take() {
    array = environ;
    length = 0;
    for (int v = 0; v < kVariables; ++v) {
      positions[v] = kAbsent;
      addresses[v] = nullptr;
      texts[v].clear();
    }
    for (; array != nullptr && array[length] != nullptr; ++length) {
      for (int v = 0; v < kVariables; ++v) {
        const std::size_t nameLength = std::strlen(kNames[v]);
        if (positions[v] == kAbsent && std::strncmp(array[length], kNames[v], nameLength) == 0) {
          positions[v] = length;
          addresses[v] = array[length];
          texts[v] = array[length];
        }
      }
    }
    for (std::size_t k = 0; k < kTail && k < length; ++k) {
      tail[k] = array[length - 1 - k];
    }
    // The variables after the one that names the locale do not count.
    used = kVariables;
    for (int v = 0; v < kVariables; ++v) {
      if (positions[v] != kAbsent && texts[v].size() > std::strlen(kNames[v])) {
        used = v + 1;
        break;
      }
    }
  }

  // The locale name that the environment gives the numeric category, with the
  // precedence of newlocale(LC_NUMERIC_MASK, "", ...): LC_ALL, LC_NUMERIC, LANG,
  // an empty variable counting as unset, else "C".
  const char* numericLocaleName() const {
    const int v = used - 1;
    if (positions[v] != kAbsent && texts[v].size() > std::strlen(kNames[v])) {
      return texts[v].c_str() + std::strlen(kNames[v]);
    }
    return "C";
  }

private:
  static constexpr int kVariables = 3;
  static constexpr const char* kNames[kVariables] = {"LC_ALL=", "LC_NUMERIC=", "LANG="};
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  static constexpr std::size_t kTail = 4;

  char** array = nullptr;
  std::size_t length = 0;
  char* tail[kTail] = {};  // the last entry first
  std::size_t positions[kVariables] = {kAbsent, kAbsent, kAbsent};
  char* addresses[kVariables] = {};
  std::string texts[kVariables];
  int used = kVariables;
};

// The items of the locale that the environment names, read again whenever the
// environment changed, so that an answer is never older than the environment.
// One per thread, so that no lock is needed.
class LocaleItems {
public:
  void refreshIfStale() {
    if (isRead && seen.isCurrent()) {
      return;
    }
    seen.take();
    read(seen.numericLocaleName());
    isRead = true;
  }

  bool loaded = false;
  bool hasDecimalSeparator = false;
  bool hasThousandSeparator = false;
  std::wstring decimalSeparator;
  std::wstring thousandSeparator;
  std::wstring grouping;
  // All five items, when the locale and both separators could be read.
  bool hasFormat = false;
  TorLocaleServices::NumberFormat format;

private:
  void read(const char* name) {
    const LoadedLocale locale(name);
    loaded = locale.isLoaded();
    hasDecimalSeparator = loaded && widen(nl_langinfo_l(RADIXCHAR, locale.get()), locale.get(), decimalSeparator);
    hasThousandSeparator = loaded && widen(nl_langinfo_l(THOUSEP, locale.get()), locale.get(), thousandSeparator);
    grouping = loaded ? firstGroupSize(locale.get()) : std::wstring();
    hasFormat = loaded && hasDecimalSeparator && hasThousandSeparator;
    if (hasFormat) {
      // The items that getLocaleInfo answers, read as the base class reads them.
      format.leadingZero = 1;
      format.grouping = static_cast<unsigned int>(TorNumberText::wtoi(grouping.c_str()));
      format.decimalSeparator = decimalSeparator;
      format.thousandSeparator = thousandSeparator;
      format.negativeOrder = 1;
    }
  }

  bool isRead = false;
  EnvironmentSeen seen;
};

// The calling thread's items, made on its first call.
LocaleItems& threadItems() {
  thread_local LocaleItems items;
  return items;
}

// The calling thread's items, read again when the environment changed. The
// pointer needs no guard of its construction on each call, as the items do.
const LocaleItems& currentItems() {
  thread_local LocaleItems* items = nullptr;
  if (items == nullptr) {
    items = &threadItems();
  }
  items->refreshIfStale();
  return *items;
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
  if (!items.hasFormat) {
    return false;
  }
  const unsigned int numDigits = format.numDigits;
  format = items.format;
  format.numDigits = numDigits;
  return true;
}

const TorLocaleServices::NumberFormat* TorPosixLocaleServices::currentNumberFormat() const {
  const LocaleItems& items = currentItems();
  return items.hasFormat ? &items.format : nullptr;
}

bool TorPosixLocaleServices::getNumberFormat(const std::wstring& number, const NumberFormat& format,
                                             std::wstring& out) const {
  return TorNumberFormatter::format(number, format, out);
}
