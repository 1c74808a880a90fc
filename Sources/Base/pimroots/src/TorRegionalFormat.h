#ifndef TORREGIONALFORMAT_H
#define TORREGIONALFORMAT_H

#include "TorLocaleServices.h"

class TorString;
class TorTextBuffer;

// Translates number texts between the plain form that the displays write and
// read ("%.*f": "." and no grouping) and the user's regional form.
class TorRegionalFormat {
public:
  // Longest regional text the platform formatter is asked for. Wine's
  // GetNumberFormatW writes past its own buffer once its output nears 280
  // characters (garbled text or a crash), so a number whose regional form would
  // be longer counts as a failed call on every platform alike.
  static constexpr int kMaxFormattedLength = 256;

  // Plain text -> regional text with `decimals` decimals, in place. Reads the
  // leading zero, grouping, decimal separator, thousands separator and negative
  // order in that order; a failed read or a failed formatting leaves the text.
  // So does a text that is no plain number or whose regional form would pass
  // kMaxFormattedLength characters, both judged by TorNumberFormatter before the
  // platform formatter sees the text, so that every build refuses the same texts.
  //   de_DE, decimals 2: "1234.50" -> "1.234,50"      "12a" -> "12a"
  //   en_US, decimals 0: "-" and 192 digits -> 256 characters; 193 digits -> unchanged
  static void toRegional(TorString& text, int decimals, const TorLocaleServices& services);
  // The same on a display's buffer; true when the text was rewritten. Takes the
  // items from services.currentNumberFormat(), so that a platform that reads
  // them once per change of the locale costs only its look for a change, and
  // allocates nothing when the platform formats as TorNumberFormatter does.
  static bool toRegional(TorTextBuffer& text, int decimals, const TorLocaleServices& services);
  // The same with the items that services.currentNumberFormat() gave, for a
  // display that also needs them after the layout (its decimal separator), so
  // that it reads the locale once. TorNumberFormatter runs once: its text is the
  // result, or the judgement that the platform formatter may format the number.
  static bool toRegional(TorTextBuffer& text, int decimals, const TorLocaleServices::NumberFormat& items,
                         const TorLocaleServices& services);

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
