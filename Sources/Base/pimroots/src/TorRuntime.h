#ifndef TORRUNTIME_H
#define TORRUNTIME_H

#include <cstddef>
#include <string>

// The number reads and writes that the unit classes take from the C runtime
// (_wtof, _wtoi, _wtol, the "%lf", "%d" and "%ld" reads of swscanf, "%.*f"),
// rebuilt on std::from_chars and std::to_chars so that no result depends on the
// process's C locale. White space is the ASCII set; digits are 0-9 only.
class TorRuntime {
public:
  // The longest number at the start of `text` (after white space): optional
  // sign, digits with an optional "." and fraction (at least one digit), and an
  // exponent taken only when digits follow the "e" or "E".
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

  // The swscanf reads with "%lf", "%d" and "%ld": 1 when a number was converted,
  // 0 when the text does not start with one, -1 (end of input) for a blank text.
  static int scanDouble(const wchar_t* text, double& value);
  static int scanInt(const wchar_t* text, int& value);
  static int scanLong(const wchar_t* text, long& value);

  // The "%lf" read of the input checks: 1 only when a number was converted and is
  // finite, so that no accepted text can become an infinite value.
  static int scanFiniteDouble(const wchar_t* text);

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

  static bool isSpace(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\v' || ch == L'\f' || ch == L'\r';
  }
  static bool isDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

  TorRuntime() = delete;
};

#endif
