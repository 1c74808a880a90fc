#ifndef TORNUMBERTEXT_H
#define TORNUMBERTEXT_H

#include <cstddef>
#include <cstdint>
#include <string>

// Locale-free number text: reads and writes numbers in the one plain form
// ("-1234.5", "%.*f" without grouping) on std::from_chars and std::to_chars,
// so that no result depends on the process's C locale. White space is the
// ASCII set; digits are 0-9 only.
class TorNumberText {
public:
  // A number read in place: optional sign, digits with an optional "." and
  // fraction (at least one digit), and an exponent taken only when digits
  // follow the "e" or "E" (and only when asked for).
  struct NumberRead {
    bool found = false;                // false: no number at `first`; value is 0 and end is `first`
    const wchar_t* end = nullptr;      // just after the number
    double value = 0.0;                // correctly rounded; +-infinity beyond the double range
  };
  // The longest number that starts exactly at `first` and ends by `last`; no
  // white space is skipped. Never reads at or past `last`.
  //   "12.5e3x" -> 12500, end at "x"    exponent false: "12.5e3x" -> 12.5, end at "e"    "-.5" -> -0.5    "." -> none
  static NumberRead readNumber(const wchar_t* first, const wchar_t* last, bool exponent = true);

  // The longest number at the start of a terminated `text` after white space,
  // as readNumber reads it.
  struct NumberScan {
    bool found = false;    // false: no number at the start; value is 0
    std::size_t end = 0;   // position just after the number
    double value = 0.0;    // correctly rounded; +-infinity beyond the double range
  };
  static NumberScan scanNumber(const wchar_t* text);

  // An optional sign and digits after white space, saturated to the 32-bit range.
  struct IntegerScan {
    bool found = false;
    std::size_t end = 0;
    long value = 0;
  };
  static IntegerScan scanInteger(const wchar_t* text);

  // _wtof, _wtoi, _wtol: the number at the start, 0 when there is none.
  static double wtof(const wchar_t* text);
  static int wtoi(const wchar_t* text);
  static long wtol(const wchar_t* text);

  // Appends `value` as "%.*f" does: the exact decimal expansion, correctly
  // rounded to `decimals` places ("inf", "-inf" and "nan" for the others). A
  // negative `decimals` means six, as in C.
  static void appendFixed(std::wstring& out, double value, int decimals);
  // Writes a finite `value` as "%.*f" with 0 or more decimals from `first`, which
  // has room for fixedRoom(decimals) characters; returns the end of the text.
  static char* writeFixed(char* first, double value, int decimals);
  // The room that writeFixed needs: sign, up to 309 integer digits, the point and the decimals.
  static constexpr std::size_t fixedRoom(int decimals) { return 320 + static_cast<std::size_t>(decimals); }
  // The decimals up to which a caller keeps the room for writeFixed on the stack.
  static constexpr int kShortFixedDecimals = 80;

  // Appends the narrow characters [first, last) widened one by one (Latin-1).
  static void appendWidened(std::wstring& out, const char* first, const char* last);

  // " ", "\t", "\n", "\v", "\f" and "\r", by one test of a bit.
  static bool isSpace(wchar_t ch) {
    constexpr std::uint64_t kSpaces = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                      (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                      (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');
    const auto code = static_cast<std::uint32_t>(ch);
    return code <= 32u && ((kSpaces >> code) & 1u) != 0;
  }
  static bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

  TorNumberText() = delete;
};

#endif
