#ifndef TORPOSIXLOCALESERVICES_H
#define TORPOSIXLOCALESERVICES_H

#include <string>

#include "TorLocaleServices.h"

// The regional number services on POSIX systems. The user's locale is the one
// the environment names for numbers (LC_ALL, else LC_NUMERIC, else LANG, else
// "C"), loaded from the C library's locale database. Each thread keeps the items
// it read together with the environment they were read for, and reads them
// again as soon as the environment differs, so a changed environment shows at
// the next call. A call looks at the environment's array, its length, its last
// entries, and the entries of the three variables and their texts: a few
// compares whatever the size of the environment, no allocation, no lock. The
// process's global locale (setlocale) is never consulted nor changed. No shared
// state: safe to share between threads.
//   LC_ALL=de_DE.UTF-8: decimal separator ","   thousands "."   grouping "3"
//   LC_ALL=fr_FR.UTF-8: thousands "\u202F" (narrow no-break space)
//   LC_ALL=C:           thousands ""             grouping "0"
// The leading zero and the negative order are always "1" ("0.5", "-1.1"): the
// locale database holds no such items for numbers. A locale that cannot be
// loaded makes every read fail.
class TorPosixLocaleServices : public TorLocaleServices {
public:
  bool getLocaleInfo(Item item, std::wstring& text) const override;

  // The five items, and the format of the calling thread, with one look at
  // the environment.
  bool getNumberFormatItems(NumberFormat& format) const override;
  const NumberFormat* currentNumberFormat() const override;
  bool formatsAsTorNumberFormatter() const override { return true; }

  // TorNumberFormatter::format.
  bool getNumberFormat(const std::wstring& number, const NumberFormat& format, std::wstring& out) const override;
};

#endif
