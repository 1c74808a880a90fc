#ifndef TORUNITTEXT_H
#define TORUNITTEXT_H

#include <cstddef>

class TorString;
class TorTextBuffer;

// Text rules shared by every display, the exported base class's included.
class TorUnitText {
public:
  // Removes the leading "-" characters of a number text that reads as zero, so
  // that a negative value rounded to zero shows without a sign ("-0.00" -> "0.00").
  // A text that reads no number at all, such as "-inf", keeps its sign.
  static void dropSignOfZero(TorString& text);
  // The same for the number that starts at `from`.
  static void dropSignOfZero(TorTextBuffer& text, std::size_t from = 0);

  // True when the text holds "." or ",".
  static bool hasDecimalSeparator(const TorString& text);
  static bool hasDecimalSeparator(const wchar_t* text, std::size_t length);

  TorUnitText() = delete;
};

#endif
