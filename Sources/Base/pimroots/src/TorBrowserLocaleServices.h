#ifndef TORBROWSERLOCALESERVICES_H
#define TORBROWSERLOCALESERVICES_H

#include <string>

#include "TorLocaleServices.h"

// The regional number services of a WebAssembly build: the decimal separator,
// the group separator and the size of the first group that
// Intl.NumberFormat(locale).formatToParts writes for 1234567.5. The locale is
// the one the host names through setLocale, else the page's (the browser's
// languages) or, under Node, the process's default. Read once per change: a
// setLocale call, or the page's languagechange event, counts one more in an int
// that every call compares with the one its parts were read for (no call into
// JavaScript). The JavaScript side keeps the parts of each locale it has asked
// for. The module runs on one thread: the parts are kept in plain statics.
//   de-DE: decimal ","   group "."        size "3"
//   fr-FR: decimal ","   group "\u202F"   size "3"
// A locale whose numbers have no group gives the separator "" and size "0"; the
// leading zero and the negative order are always "1", as on POSIX systems.
class TorBrowserLocaleServices : public TorLocaleServices {
public:
  bool getLocaleInfo(Item item, std::wstring& text) const override;
  const NumberFormat* currentNumberFormat() const override;
  bool formatsAsTorNumberFormatter() const override { return true; }

  // TorNumberFormatter::format.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override;

  // The BCP 47 tag whose separators every later call uses ("de-CH"); an empty
  // tag returns to the default locale.
  static void setLocale(const std::wstring& tag);
};

#endif
