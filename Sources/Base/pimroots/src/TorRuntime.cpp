/*
 * Reads and writes numbers in one plain form, whatever the C locale. scanNumber and scanInteger
 * skip ASCII white space and read the longest leading number. wtof, wtoi and wtol return that
 * value, or 0 when there is none. scanDouble, scanInt and scanLong add a three-way answer: -1 for
 * null or blank text, 0 for no number, and 1 with the value stored. scanNumber hands a canonical
 * narrow copy to TorNumberConversion::readDouble. appendFixed has writeFixed fill a stack or heap
 * buffer, then widens the bytes onto the output.
 */
#include "TorRuntime.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "TorNumberConversion.h"

namespace {

// Exponents beyond this bound are saturated: any of them already leaves the
// double range, whatever the mantissa.
constexpr long kExponentBound = 100000;

// Magnitude of the number as a power of ten of its first significant digit.
long decimalMagnitude(const wchar_t* integerDigits, std::size_t integerCount, const wchar_t* fractionDigits,
                      std::size_t fractionCount, long exponent) {
  // The first nonzero digit gives the power of ten. Integer digit k of n sits at n-k-1, so "0012"
  // gives 1. Fraction digit k sits at -(k+1).
  for (std::size_t k = 0; k < integerCount; ++k) {
    if (integerDigits[k] != L'0') {
      return static_cast<long>(integerCount - k - 1) + exponent;
    }
  }
  for (std::size_t k = 0; k < fractionCount; ++k) {
    if (fractionDigits[k] != L'0') {
      return -static_cast<long>(k + 1) + exponent;
    }
  }
  // When every digit is zero, this sentinel is far below any real magnitude, so the caller picks
  // 0.0 rather than infinity.
  return LONG_MIN / 2;
}

}  // namespace

TorRuntime::NumberScan TorRuntime::scanNumber(const wchar_t* text) {
  NumberScan scan;
  if (text == nullptr) {
    return scan;
  }
  std::size_t i = 0;
  while (isSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (text[i] == L'+' || text[i] == L'-') {
    negative = text[i] == L'-';
    ++i;
  }
  const std::size_t integerStart = i;
  while (isDigit(text[i])) {
    ++i;
  }
  const std::size_t integerCount = i - integerStart;
  std::size_t fractionStart = i;
  std::size_t fractionCount = 0;
  if (text[i] == L'.') {
    std::size_t j = i + 1;
    while (isDigit(text[j])) {
      ++j;
    }
    fractionStart = i + 1;
    fractionCount = j - fractionStart;
    // The "." is taken only when a digit stands beside it. "5." ends after the point, while "."
    // alone stays unread and is no number.
    if (integerCount + fractionCount > 0) {
      i = j;
    }
  }
  if (integerCount + fractionCount == 0) {
    return scan;
  }
  long exponent = 0;
  // The exponent is taken only when a digit follows "e" and its optional sign; "2e+x" ends at the
  // "e".
  if (text[i] == L'e' || text[i] == L'E') {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (text[j] == L'+' || text[j] == L'-') {
      exponentNegative = text[j] == L'-';
      ++j;
    }
    if (isDigit(text[j])) {
      while (isDigit(text[j])) {
        // Accumulation stops once the bound is reached, so the exponent stays at most 999999.
        // Further digits are still consumed.
        if (exponent < kExponentBound) {
          exponent = exponent * 10 + (text[j] - L'0');
        }
        ++j;
      }
      if (exponentNegative) {
        exponent = -exponent;
      }
      i = j;
    }
  }
  scan.found = true;
  scan.end = i;

  // A canonical narrow copy: [-]digits[.digits][e[-]digits], on the stack for
  // every ordinary length (sign, "0", ".", "e", sign and six exponent digits
  // beside the digits).
  constexpr std::size_t kStackSize = 128;
  const std::size_t needed = integerCount + fractionCount + 16;
  char stackBuffer[kStackSize];
  std::string heapBuffer;
  char* first = stackBuffer;
  // Only texts with more than 112 digits need the heap.
  if (needed > kStackSize) {
    heapBuffer.resize(needed);
    first = heapBuffer.data();
  }
  char* last = first;
  if (negative) {
    *last++ = '-';
  }
  for (std::size_t k = 0; k < integerCount; ++k) {
    *last++ = static_cast<char>(text[integerStart + k]);
  }
  // ".5" is written as "0.5", so the copy always starts with a digit.
  if (integerCount == 0) {
    *last++ = '0';
  }
  if (fractionCount > 0) {
    *last++ = '.';
    for (std::size_t k = 0; k < fractionCount; ++k) {
      *last++ = static_cast<char>(text[fractionStart + k]);
    }
  }
  // A zero exponent, as in "e0" or "e-0", is simply left out.
  if (exponent != 0) {
    *last++ = 'e';
    // |exponent| < 10 x kExponentBound: at most seven characters with the sign.
    last = std::to_chars(last, first + needed, exponent).ptr;
  }
  double value = 0.0;
  const auto result = TorNumberConversion::readDouble(first, last, value);
  // On a range error, the first significant digit's power picks the limit: "1e400" gives infinity
  // and "1e-400" gives 0, each keeping the sign, so "-1e-400" gives -0.0.
  if (result.ec == std::errc::result_out_of_range) {
    const long magnitude =
        decimalMagnitude(text + integerStart, integerCount, text + fractionStart, fractionCount, exponent);
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    if (negative) {
      value = -value;
    }
  } else if (result.ec != std::errc()) {
    // Any other error yields 0 while found stays true.
    value = 0.0;
  }
  scan.value = value;
  return scan;
}

TorRuntime::IntegerScan TorRuntime::scanInteger(const wchar_t* text) {
  IntegerScan scan;
  if (text == nullptr) {
    return scan;
  }
  std::size_t i = 0;
  while (isSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (text[i] == L'+' || text[i] == L'-') {
    negative = text[i] == L'-';
    ++i;
  }
  if (!isDigit(text[i])) {
    return scan;
  }
  // Accumulated as a magnitude up to one past the 32-bit range, then saturated.
  constexpr std::int64_t kLimit = static_cast<std::int64_t>(INT32_MAX) + 1;
  std::int64_t magnitude = 0;
  while (isDigit(text[i])) {
    // Growth stops once the magnitude passes kLimit, so 64 bits never overflow; the excess is
    // caught by the saturation below.
    if (magnitude <= kLimit) {
      magnitude = magnitude * 10 + (text[i] - L'0');
    }
    ++i;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  // "3000000000" saturates to INT32_MAX and "-2147483649" to INT32_MIN.
  if (value > INT32_MAX) {
    value = INT32_MAX;
  } else if (value < INT32_MIN) {
    value = INT32_MIN;
  }
  scan.found = true;
  scan.end = i;
  scan.value = static_cast<long>(value);
  return scan;
}

double TorRuntime::wtof(const wchar_t* text) { return scanNumber(text).value; }

int TorRuntime::wtoi(const wchar_t* text) { return static_cast<int>(scanInteger(text).value); }

long TorRuntime::wtol(const wchar_t* text) { return scanInteger(text).value; }

namespace {

// Null or all-white-space text counts as blank, which the scan functions report as -1.
bool isBlank(const wchar_t* text) {
  if (text == nullptr) {
    return true;
  }
  std::size_t i = 0;
  while (TorRuntime::isSpace(text[i])) {
    ++i;
  }
  return text[i] == L'\0';
}

}  // namespace

int TorRuntime::scanDouble(const wchar_t* text, double& value) {
  // Both -1 and 0 leave value untouched.
  if (isBlank(text)) {
    return -1;
  }
  const NumberScan scan = scanNumber(text);
  if (!scan.found) {
    return 0;
  }
  value = scan.value;
  return 1;
}

int TorRuntime::scanInt(const wchar_t* text, int& value) {
  if (isBlank(text)) {
    return -1;
  }
  const IntegerScan scan = scanInteger(text);
  if (!scan.found) {
    return 0;
  }
  value = static_cast<int>(scan.value);
  return 1;
}

int TorRuntime::scanLong(const wchar_t* text, long& value) {
  if (isBlank(text)) {
    return -1;
  }
  const IntegerScan scan = scanInteger(text);
  if (!scan.found) {
    return 0;
  }
  value = scan.value;
  return 1;
}

int TorRuntime::scanFiniteDouble(const wchar_t* text) {
  double value = 0.0;
  // Gives 1 only when the number is finite: "1e400" scans but gives infinity, so the answer is 0.
  return scanDouble(text, value) == 1 && std::isfinite(value) ? 1 : 0;
}

void TorRuntime::appendFixed(std::wstring& out, double value, int decimals) {
  if (std::isnan(value)) {
    out += L"nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? L"-inf" : L"inf";
    return;
  }
  // As in C, a negative precision means six.
  if (decimals < 0) {
    decimals = 6;
  }
  const std::size_t needed = fixedRoom(decimals);
  // The stack holds up to kShortFixedDecimals decimals; longer output goes to the heap.
  char stackBuffer[fixedRoom(kShortFixedDecimals)];
  std::string heapBuffer;
  char* first = stackBuffer;
  if (needed > sizeof stackBuffer) {
    heapBuffer.resize(needed);
    first = heapBuffer.data();
  }
  appendWidened(out, first, writeFixed(first, value, decimals));
}

char* TorRuntime::writeFixed(char* first, double value, int decimals) {
  // A whole number without decimals ("%.0f" of degrees, feet, pounds) is its
  // integer's digits; -0 keeps its sign as "%.0f" writes it.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  // Below 2^53 every whole double converts to long long exactly. -0.0 is excluded because the
  // integer path would write "0" instead of "-0".
  if (decimals == 0 && std::fabs(value) < kExactIntegers && value == std::trunc(value) &&
      !(value == 0.0 && std::signbit(value))) {
    return std::to_chars(first, first + fixedRoom(0), static_cast<long long>(value)).ptr;
  }
  // All other values are written within fixedRoom(decimals) characters.
  return TorNumberConversion::writeFixed(first, first + fixedRoom(decimals), value, decimals).ptr;
}

void TorRuntime::appendWidened(std::wstring& out, const char* first, const char* last) {
  // Character by character: append(first, last) would build a temporary wide text.
  const std::size_t start = out.size();
  // One resize, then each byte is written as its unsigned value, so bytes 0x80-0xFF become
  // U+0080-U+00FF rather than negative codes.
  out.resize(start + static_cast<std::size_t>(last - first));
  for (std::size_t i = start; first != last; ++first, ++i) {
    out[i] = static_cast<wchar_t>(static_cast<unsigned char>(*first));
  }
}
