#ifndef TORLOCALESERVICES_H
#define TORLOCALESERVICES_H

#include <string>

// The platform's regional number services: the items of the user's default
// locale and a formatter that lays out a plain number text by a NumberFormat.
// On Windows they are GetLocaleInfoW and GetNumberFormatW; elsewhere the C
// library's locale database for the locale named by the environment (LC_ALL,
// LC_NUMERIC, LANG), read again whenever those variables change and never
// through the process's global locale. Tests inject their own services.
class TorLocaleServices {
public:
  // The items, numbered as the Windows locale constants.
  enum Item {
    kDecimalSeparator = 0x0E,
    kThousandSeparator = 0x0F,
    kGrouping = 0x10,
    kLeadingZero = 0x12,
    kNegativeOrder = 0x1010,
  };

  // The description handed to the formatter (NUMBERFMTW).
  struct NumberFormat {
    unsigned int numDigits = 0;    // decimals written: the number is rounded half up or padded
    unsigned int leadingZero = 1;  // 0: ".5" instead of "0.5"
    unsigned int grouping = 3;     // 0 none, 3 groups of three, 32 three then twos, 30 only the first three
    std::wstring decimalSeparator = L".";
    std::wstring thousandSeparator = L",";
    unsigned int negativeOrder = 1;  // 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
  };

  virtual ~TorLocaleServices() = default;

  // The item's text ("3" for a grouping of three, "," for a separator); false
  // when the locale cannot be read.
  virtual bool getLocaleInfo(Item item, std::wstring& text) const = 0;

  // The items of `format` that the locale gives, read with getLocaleInfo in this
  // order: leading zero, grouping, decimal separator, thousands separator and
  // negative order, the integer items read as _wtoi does ("3;0" -> 3). False at
  // the first failed read; numDigits is left alone. A platform may override it
  // to read the items at once.
  virtual bool getNumberFormatItems(NumberFormat& format) const;

  // The items of getNumberFormatItems as one format (numDigits 0), or null when
  // a read fails. Valid until the calling thread's next call of it on any
  // services. This one reads the items on every call into a format of the
  // calling thread; a platform overrides it to read them once per change of
  // the user's locale, and its per-call cost is then the look for a change.
  virtual const NumberFormat* currentNumberFormat() const;

  // True when getNumberFormat is TorNumberFormatter::format, so that a text
  // already laid out by it needs no second call.
  virtual bool formatsAsTorNumberFormatter() const { return false; }

  // Formats `number`, which must be a plain number ("-1234.5"); false when it is
  // not one or the service fails, and `out` is then not to be used.
  virtual bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const = 0;

  // getNumberFormat of a number that TorNumberFormatter has already laid out
  // by `format` within the regional display's bound: a platform that judges
  // each number so before its own formatter sees it skips that judgement here,
  // so that a display runs TorNumberFormatter once.
  virtual bool getNumberFormatOfLaidOut(const std::wstring& number, const NumberFormat& format,
                                        std::wstring& out) const {
    return getNumberFormat(number, format, out);
  }

  // The services of the user's default locale on this platform.
  static const TorLocaleServices& user();
};

#endif
