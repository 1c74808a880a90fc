#ifndef TORUNITTEXT_H
#define TORUNITTEXT_H

#include <cstddef>

class TorString;
class TorTextBuffer;

// Text rules shared by every display and reader, the exported base class's included.
class TorUnitText {
public:
  // The marks of sexagesimal angles, as characters and as texts.
  static constexpr wchar_t kDegreeSign = L'\u00B0';
  static constexpr wchar_t kMinuteMark = L'\'';
  static constexpr wchar_t kSecondMark = L'"';
  static constexpr const wchar_t* kDegreeSignText = L"\u00B0";
  static constexpr const wchar_t* kMinuteMarkText = L"'";
  static constexpr const wchar_t* kSecondMarkText = L"\"";
  // What the displays of areas append: a blank and a superscript two.
  static constexpr const wchar_t* kAreaSuffix = L" \u00B2";

  // The text between feet and inches, or between whole units and their
  // fraction: a blank for a blank separator, "-" for any other character.
  static const wchar_t* separatorText(wchar_t separator) { return separator == L' ' ? L" " : L"-"; }

  // The end of [first, last) without the area suffix when the text ends with it.
  //   "12.5 \u00B2" -> "12.5"   "12ab" -> "12ab"
  static const wchar_t* withoutAreaSuffix(const wchar_t* first, const wchar_t* last);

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
