#ifndef TORREGIONALFORMAT_H
#define TORREGIONALFORMAT_H

#include "TorLocaleServices.h"

class TorString;

// Translates number texts between the plain form that the displays write and
// read ("%.*f": "." and no grouping) and the user's regional form.
class TorRegionalFormat {
public:
  // Longest number text handed to the formatter; a longer one counts as a failed
  // call (some platform formatters garble longer output), so it stays unchanged.
  static constexpr int kMaxFormattedLength = 300;

  // Plain text -> regional text with `decimals` decimals, in place. Reads the
  // leading zero, grouping, decimal separator, thousands separator and negative
  // order in that order; a failed read or a failed formatting leaves the text.
  //   de_DE, decimals 2: "1234.50" -> "1.234,50"      "12a" -> "12a"
  static void toRegional(TorString& text, int decimals, const TorLocaleServices& services);

  // Regional text -> plain text, in place: removes every occurrence of the first
  // character of the thousands separator, then replaces the decimal separator by
  // ".". A failed read of either separator leaves the text unchanged.
  //   de_DE: "1.234,5" -> "1234.5"      en_US: "1,5" -> "15"
  static void fromRegional(TorString& text, const TorLocaleServices& services);

  // The user's decimal separator; false when it cannot be read.
  static bool decimalSeparator(const TorLocaleServices& services, std::wstring& separator);

  TorRegionalFormat() = delete;
};

#endif
