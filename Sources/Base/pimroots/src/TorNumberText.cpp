#include "TorNumberText.h"

#include <charconv>
#include <climits>
#include <cwchar>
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
  return LONG_MIN / 2;
}

}  // namespace

TorNumberText::NumberRead TorNumberText::readNumber(const wchar_t* first, const wchar_t* last, bool exponent) {
  NumberRead read;
  read.end = first;
  if (first == nullptr || first >= last) {
    return read;
  }
  const wchar_t* p = first;
  bool negative = false;
  if (*p == L'+' || *p == L'-') {
    negative = *p == L'-';
    ++p;
  }
  const wchar_t* const integerDigits = p;
  while (p < last && isDigit(*p)) {
    ++p;
  }
  const std::size_t integerCount = static_cast<std::size_t>(p - integerDigits);
  const wchar_t* fractionDigits = p;
  std::size_t fractionCount = 0;
  if (p < last && *p == L'.') {
    const wchar_t* q = p + 1;
    while (q < last && isDigit(*q)) {
      ++q;
    }
    fractionDigits = p + 1;
    fractionCount = static_cast<std::size_t>(q - fractionDigits);
    if (integerCount + fractionCount > 0) {
      p = q;
    }
  }
  if (integerCount + fractionCount == 0) {
    return read;
  }
  long exponentValue = 0;
  if (exponent && p < last && (*p == L'e' || *p == L'E')) {
    const wchar_t* q = p + 1;
    bool exponentNegative = false;
    if (q < last && (*q == L'+' || *q == L'-')) {
      exponentNegative = *q == L'-';
      ++q;
    }
    if (q < last && isDigit(*q)) {
      while (q < last && isDigit(*q)) {
        if (exponentValue < kExponentBound) {
          exponentValue = exponentValue * 10 + (*q - L'0');
        }
        ++q;
      }
      if (exponentNegative) {
        exponentValue = -exponentValue;
      }
      p = q;
    }
  }
  read.found = true;
  read.end = p;

  // Up to 15 digits without an exponent: the digits as an integer and the
  // power of ten are both exact doubles, so their quotient is the correctly
  // rounded value, the one the full conversion gives.
  constexpr std::size_t kExactDigits = 15;
  if (exponentValue == 0 && integerCount + fractionCount <= kExactDigits) {
    static constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t digits = 0;
    for (std::size_t k = 0; k < integerCount; ++k) {
      digits = digits * 10 + static_cast<std::uint64_t>(integerDigits[k] - L'0');
    }
    for (std::size_t k = 0; k < fractionCount; ++k) {
      digits = digits * 10 + static_cast<std::uint64_t>(fractionDigits[k] - L'0');
    }
    // A whole number needs no division (its latency is most of a short read).
    const double magnitude =
        fractionCount == 0 ? static_cast<double>(digits) : static_cast<double>(digits) / kPowersOfTen[fractionCount];
    read.value = negative ? -magnitude : magnitude;
    return read;
  }

  // A canonical narrow copy: [-]digits[.digits][e[-]digits], on the stack for
  // every ordinary length (sign, "0", ".", "e", sign and six exponent digits
  // beside the digits).
  const std::size_t needed = integerCount + fractionCount + 16;
  const auto convert = [&](char* buffer) {
    char* out = buffer;
    if (negative) {
      *out++ = '-';
    }
    for (std::size_t k = 0; k < integerCount; ++k) {
      *out++ = static_cast<char>(integerDigits[k]);
    }
    if (integerCount == 0) {
      *out++ = '0';
    }
    if (fractionCount > 0) {
      *out++ = '.';
      for (std::size_t k = 0; k < fractionCount; ++k) {
        *out++ = static_cast<char>(fractionDigits[k]);
      }
    }
    if (exponentValue != 0) {
      *out++ = 'e';
      // |exponent| < 10 x kExponentBound: at most seven characters with the sign.
      out = std::to_chars(out, buffer + needed, exponentValue).ptr;
    }
    double converted = 0.0;
    const auto result = TorNumberConversion::readDouble(buffer, out, converted);
    if (result.ec == std::errc::result_out_of_range) {
      const long magnitude =
          decimalMagnitude(integerDigits, integerCount, fractionDigits, fractionCount, exponentValue);
      converted = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
      if (negative) {
        converted = -converted;
      }
    } else if (result.ec != std::errc()) {
      converted = 0.0;
    }
    return converted;
  };
  constexpr std::size_t kStackSize = 128;
  double value = 0.0;
  if (needed <= kStackSize) {
    char stackBuffer[kStackSize];
    value = convert(stackBuffer);
  } else {
    std::string heapBuffer(needed, '\0');
    value = convert(heapBuffer.data());
  }
  read.value = value;
  return read;
}

TorNumberText::NumberScan TorNumberText::scanNumber(const wchar_t* text) {
  NumberScan scan;
  if (text == nullptr) {
    return scan;
  }
  std::size_t i = 0;
  while (isSpace(text[i])) {
    ++i;
  }
  const wchar_t* const first = text + i;
  // The number ends at the first character that cannot continue it: no
  // terminator needs to be looked for beyond that.
  const NumberRead read = readNumber(first, first + std::wcslen(first));
  if (read.found) {
    scan.found = true;
    scan.end = static_cast<std::size_t>(read.end - text);
    scan.value = read.value;
  }
  return scan;
}

TorNumberText::IntegerScan TorNumberText::scanInteger(const wchar_t* text) {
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
    if (magnitude <= kLimit) {
      magnitude = magnitude * 10 + (text[i] - L'0');
    }
    ++i;
  }
  std::int64_t value = negative ? -magnitude : magnitude;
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

double TorNumberText::wtof(const wchar_t* text) { return scanNumber(text).value; }

int TorNumberText::wtoi(const wchar_t* text) { return static_cast<int>(scanInteger(text).value); }

long TorNumberText::wtol(const wchar_t* text) { return scanInteger(text).value; }

void TorNumberText::appendFixed(std::wstring& out, double value, int decimals) {
  if (std::isnan(value)) {
    out += L"nan";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? L"-inf" : L"inf";
    return;
  }
  if (decimals < 0) {
    decimals = 6;
  }
  const std::size_t needed = fixedRoom(decimals);
  char stackBuffer[fixedRoom(kShortFixedDecimals)];
  std::string heapBuffer;
  char* first = stackBuffer;
  if (needed > sizeof stackBuffer) {
    heapBuffer.resize(needed);
    first = heapBuffer.data();
  }
  appendWidened(out, first, writeFixed(first, value, decimals));
}

char* TorNumberText::writeFixed(char* first, double value, int decimals) {
  // A whole number without decimals ("%.0f" of degrees, feet, pounds) is its
  // integer's digits; -0 keeps its sign as "%.0f" writes it.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (decimals == 0 && std::fabs(value) < kExactIntegers && value == std::trunc(value) &&
      !(value == 0.0 && std::signbit(value))) {
    return std::to_chars(first, first + fixedRoom(0), static_cast<long long>(value)).ptr;
  }
  return TorNumberConversion::writeFixed(first, first + fixedRoom(decimals), value, decimals).ptr;
}

void TorNumberText::appendWidened(std::wstring& out, const char* first, const char* last) {
  // Character by character: append(first, last) would build a temporary wide text.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(last - first));
  for (std::size_t i = start; first != last; ++first, ++i) {
    out[i] = static_cast<wchar_t>(static_cast<unsigned char>(*first));
  }
}
