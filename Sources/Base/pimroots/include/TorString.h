#ifndef TORSTRING_H
#define TORSTRING_H

#include <cstddef>
#include <string>

#include "PimUnitsTransformExport.h"

class TorString;

// One argument of TorString::format. Built implicitly from the types that the
// directives take, so a call cannot hand a wrong type to a variadic C function.
class PIMUNITSTRANSFORM_EXPORT TorFormatArg {
public:
  enum Kind { kInteger, kReal, kText };

  TorFormatArg(int value) : kind(kInteger), integer(value) {}
  TorFormatArg(long value) : kind(kInteger), integer(value) {}
  TorFormatArg(double value) : kind(kReal), real(value) {}
  TorFormatArg(const wchar_t* value) : kind(kText), text(value != nullptr ? value : L"") {}
  TorFormatArg(const TorString& value);

  Kind kind;
  long long integer = 0;
  double real = 0.0;
  const wchar_t* text = L"";
};

// Wide-character text with the operations that the unit classes use. Positions
// and lengths count wide characters from 0. Every number read and written here
// is independent of the process's C locale: only "." is a decimal point, no
// grouping is written, and white space is the ASCII set " \t\n\v\f\r".
class PIMUNITSTRANSFORM_EXPORT TorString {
public:
  TorString();
  TorString(const TorString& other);
  TorString(TorString&& other) noexcept;
  TorString(const wchar_t* text);
  // Widens byte by byte as Latin-1: the byte 0xB2 becomes U+00B2.
  TorString(const char* text);
  explicit TorString(std::wstring text);
  ~TorString();

  TorString& operator=(const TorString& other);
  TorString& operator=(TorString&& other) noexcept;
  TorString& operator=(const wchar_t* text);
  TorString& operator=(const char* text);

  int length() const;
  // Non-zero when the text holds no character.
  int isEmpty() const;

  // Position of the first occurrence of `sub` at or after `start`, -1 when absent.
  //   TorString(L"5'-6\"").find(L"'") -> 1
  int find(const TorString& sub, int start = 0) const;
  // The same for a literal, without a TorString built for it.
  int find(const wchar_t* sub, int start = 0) const;

  // The first n characters; a negative n gives the whole text, n beyond the end as well.
  TorString left(int n) const;
  // The last n characters; a negative n gives the empty text.
  TorString right(int n) const;
  // At most `count` characters from `start`; out-of-range arguments are clamped.
  TorString mid(int start, int count) const;
  TorString mid(int start) const;

  void TrimLeft();
  void TrimRight();
  // Removes leading (trailing) characters that occur in `set`.
  void TrimLeft(const TorString& set);
  void TrimRight(const TorString& set);
  void TrimLeft(const wchar_t* set);
  void TrimRight(const wchar_t* set);

  // The character at position i; L'\0' outside the text.
  wchar_t at(int i) const;
  wchar_t operator[](int i) const;

  // The longest number at the start of the text, after white space: an optional
  // sign, digits with an optional "." and fraction (at least one digit), and an
  // optional exponent taken only when digits follow the "e". Correctly rounded.
  // No number gives 0; a number beyond the double range gives +-infinity.
  // "inf", "nan" and hexadecimal texts are no numbers. The argument is unused.
  //   TorString(L" 12.5mm").toDouble(false) -> 12.5      TorString(L".5").toDouble(false) -> 0.5
  double toDouble(bool strict) const;
  // The whole number at the start of the text, saturated to the 32-bit range.
  long toLong() const;
  // True for digits with at most one "." or ",": "12", "1.5", ",5", "5." are
  // numeric; "", ".", "-5", "1e3" and "1.2.3" are not.
  bool IsNumeric() const;

  // The number of pieces of `text` between runs of delimiter characters.
  //   countTokens(L"  5  6 1/2 ", L" ") -> 3
  static int countTokens(const TorString& text, const TorString& delimiters);

  void removeAll(wchar_t ch);
  // Replaces every occurrence of `from` by `to`; returns the number of replacements.
  int replace(const TorString& from, const TorString& to);

  // printf-style formatting of the directives %d, %ld, %s (a wide text), %f,
  // %.Nf and %.*f (the decimal expansion of the double, exact and correctly
  // rounded, no length limit) and %%. Infinities show as "inf" and "-inf", NaN
  // as "nan". A directive without a matching argument writes nothing.
  //   format(L"%d'-%.*f\"", 5, 2, 6.5) -> 5'-6.50"
  template <typename... Args>
  TorString& format(const wchar_t* pattern, const Args&... args) {
    const TorFormatArg list[] = {TorFormatArg(args)..., TorFormatArg(0)};
    return formatArgs(pattern, list, sizeof...(Args));
  }
  TorString& formatArgs(const wchar_t* pattern, const TorFormatArg* args, std::size_t count);

  const wchar_t* getStringW() const;
  const std::wstring& str() const { return m_text; }

  TorString operator+(const TorString& other) const;
  TorString& operator+=(const TorString& other);
  TorString& operator+=(wchar_t ch);
  bool operator==(const TorString& other) const;
  bool operator!=(const TorString& other) const;

private:
  std::wstring m_text;
};

inline TorFormatArg::TorFormatArg(const TorString& value) : kind(kText), text(value.getStringW()) {}

#endif
