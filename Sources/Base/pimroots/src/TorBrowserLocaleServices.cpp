#include "TorBrowserLocaleServices.h"

#include <cstddef>
#include <string>

#include <emscripten/emscripten.h>

#include "TorNumberFormatter.h"
#include "TorNumberText.h"

namespace {

// Writes the decimal separator, a 0, the group separator, a 0 and the size of
// the first group as UTF-32 code points into `out`, which holds `room` of them;
// returns the count written, or -1 when the locale cannot be used.
// clang-format off
EM_JS(int, torReadNumberParts, (char32_t* out, int room), {
  var tag = Module["pimunitsRegionalLocale"] || "";
  var cache = Module["pimunitsNumberParts"] || (Module["pimunitsNumberParts"] = {});
  var key = tag || (typeof navigator !== "undefined" && navigator.languages ? navigator.languages.join(",") : "");
  var found = cache[key];
  if (found === undefined) {
    found = null;
    try {
      var parts = new Intl.NumberFormat(tag || undefined, {useGrouping: true}).formatToParts(1234567.5);
      var decimal = "", group = "", integers = [];
      for (var i = 0; i < parts.length; ++i) {
        if (parts[i].type === "decimal") decimal = parts[i].value;
        else if (parts[i].type === "group" && group === "") group = parts[i].value;
        else if (parts[i].type === "integer") integers.push(parts[i].value);
      }
      var size = integers.length > 1 ? integers[integers.length - 1].length : 0;
      if (decimal !== "") found = [decimal, size > 0 ? group : "", String(size)];
    } catch (e) {
      found = null;
    }
    cache[key] = found;
  }
  if (found === null) return -1;
  var text = found.join(String.fromCharCode(0));
  var count = 0;
  for (var ch of text) {
    if (count === room) return -1;
    HEAPU32[(out >> 2) + count] = ch.codePointAt(0);
    ++count;
  }
  return count;
});

// Adds one to the int at `generation` whenever the page's languages change, so
// that the default locale is read again; nothing to watch under Node, whose
// default locale is fixed when it starts.
EM_JS(void, torWatchLanguages, (int* generation), {
  if (typeof addEventListener === "function") {
    addEventListener("languagechange", function() { HEAP32[generation >> 2] += 1; });
  }
});

EM_JS(void, torSetRegionalLocale, (const char32_t* tag, int length), {
  var text = "";
  for (var i = 0; i < length; ++i) text += String.fromCodePoint(HEAPU32[(tag >> 2) + i]);
  Module["pimunitsRegionalLocale"] = text;
});
// clang-format on

struct NumberParts {
  std::wstring decimalSeparator;
  std::wstring thousandSeparator;
  std::wstring grouping;
};

bool readParts(NumberParts& parts) {
  char32_t buffer[64];
  const int count = torReadNumberParts(buffer, static_cast<int>(sizeof buffer / sizeof buffer[0]));
  if (count < 0) {
    return false;
  }
  std::wstring* fields[] = {&parts.decimalSeparator, &parts.thousandSeparator, &parts.grouping};
  std::size_t field = 0;
  for (int i = 0; i < count; ++i) {
    if (buffer[i] == 0) {
      ++field;
    } else if (field < 3) {
      fields[field]->push_back(static_cast<wchar_t>(buffer[i]));
    }
  }
  return field == 2;
}

// One more whenever the locale may have changed: setLocale, or the page's
// languages (counted by the JavaScript side, in this very int).
int g_localeGeneration = 1;

// The parts of the locale as last read, and the generation they were read
// for. The module runs on one thread, so a plain static holds them.
struct LocaleParts {
  int generation = 0;
  bool readable = false;
  NumberParts parts;
  TorLocaleServices::NumberFormat format;
};

const LocaleParts& currentParts() {
  static LocaleParts current;
  if (current.generation == 0) {
    torWatchLanguages(&g_localeGeneration);
  }
  if (current.generation != g_localeGeneration) {
    current.parts = NumberParts();
    current.readable = readParts(current.parts);
    if (current.readable) {
      // The items that getLocaleInfo answers, read as the base class reads them.
      current.format.leadingZero = 1;
      current.format.grouping = static_cast<unsigned int>(TorNumberText::wtoi(current.parts.grouping.c_str()));
      current.format.decimalSeparator = current.parts.decimalSeparator;
      current.format.thousandSeparator = current.parts.thousandSeparator;
      current.format.negativeOrder = 1;
    }
    current.generation = g_localeGeneration;
  }
  return current;
}

}  // namespace

bool TorBrowserLocaleServices::getLocaleInfo(Item item, std::wstring& text) const {
  const LocaleParts& current = currentParts();
  if (!current.readable) {
    return false;
  }
  const NumberParts& parts = current.parts;
  switch (item) {
    case kDecimalSeparator:
      text = parts.decimalSeparator;
      return true;
    case kThousandSeparator:
      text = parts.thousandSeparator;
      return true;
    case kGrouping:
      text = parts.grouping;
      return true;
    case kLeadingZero:
    case kNegativeOrder:
      text = L"1";
      return true;
  }
  return false;
}

const TorLocaleServices::NumberFormat* TorBrowserLocaleServices::currentNumberFormat() const {
  const LocaleParts& current = currentParts();
  return current.readable ? &current.format : nullptr;
}

bool TorBrowserLocaleServices::getNumberFormat(const std::wstring& number, const NumberFormat& format,
                                               std::wstring& out) const {
  return TorNumberFormatter::format(number, format, out);
}

void TorBrowserLocaleServices::setLocale(const std::wstring& tag) {
  static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide characters are UTF-32 here");
  torSetRegionalLocale(reinterpret_cast<const char32_t*>(tag.c_str()), static_cast<int>(tag.size()));
  ++g_localeGeneration;
}
