#ifndef TORNUMBERFORMATTER_H
#define TORNUMBERFORMATTER_H

#include <string>

#include "TorLocaleServices.h"

class TorTextBuffer;

// Lays out a plain number text by a NumberFormat with the rules of the Windows
// number formatter. It works on the digits alone, never through a double, so
// every digit of a long text is kept and nothing depends on the C locale.
//   "1234.567", 2 digits, grouping 3, "," and "."  -> "1.234,57"
//   "1234567", 0 digits, grouping 32               -> "12,34,567"
//   "1234567", 0 digits, grouping 30               -> "1234,567"
//   "-0.001", 2 digits, negative order 1           -> "-0.00"
//   "0.5", 1 digit, leading zero 0                 -> ".5"
class TorNumberFormatter {
public:
  // More decimals than this fail instead of allocating an absurd output.
  static constexpr unsigned int kMaxNumDigits = 1000;

  // Writes `number` laid out by `format` to `out`. False, with `out` not to be
  // used, when `number` is not a plain number (an optional leading "-", digits
  // with an optional "." and at least one digit: no blanks, no "+", no
  // exponent), when the negative order is beyond 4 or when more than
  // kMaxNumDigits decimals are asked for.
  //   Rounding is half up on the magnitude: "9.995" -> "10.00", "-2.5" -> "-3"
  //   with 0 digits. A negative number keeps its sign when it rounds to zero.
  //   The grouping is read digit by digit: each digit is the size of the next
  //   group leftwards, the last one repeats unless it is 0 (no more groups).
  static bool format(const std::wstring& number, const TorLocaleServices::NumberFormat& format, std::wstring& out);

  // The same layout of [first, last) with `numDigits` decimals in place of
  // format.numDigits, appended to `out`, which is left as it was when false.
  // Allocates nothing while the texts fit TorTextBuffer's own room.
  static bool append(const wchar_t* first, const wchar_t* last, const TorLocaleServices::NumberFormat& format,
                     unsigned int numDigits, TorTextBuffer& out);

  TorNumberFormatter() = delete;
};

#endif
