#include "TorTextBuffer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "TorNumberText.h"

namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

constexpr int kShortDecimals = 9;
constexpr std::uint64_t kPowersOfTen[kShortDecimals + 1] = {1,      10,      100,      1000,      10000,
                                                            100000, 1000000, 10000000, 100000000, 1000000000};

// number / 10^decimals and number % 10^decimals, by constants, which take no
// division.
template <std::uint64_t kPower>
void split(std::uint64_t number, std::uint64_t& quotient, std::uint64_t& rest) {
  quotient = number / kPower;
  rest = number % kPower;
}

void splitAtPowerOfTen(std::uint64_t number, int decimals, std::uint64_t& quotient, std::uint64_t& rest) {
  switch (decimals) {
    case 0:
      return split<1>(number, quotient, rest);
    case 1:
      return split<10>(number, quotient, rest);
    case 2:
      return split<100>(number, quotient, rest);
    case 3:
      return split<1000>(number, quotient, rest);
    case 4:
      return split<10000>(number, quotient, rest);
    case 5:
      return split<100000>(number, quotient, rest);
    case 6:
      return split<1000000>(number, quotient, rest);
    case 7:
      return split<10000000>(number, quotient, rest);
    case 8:
      return split<100000000>(number, quotient, rest);
    default:
      return split<1000000000>(number, quotient, rest);
  }
}

// product / 2^shift rounded to the nearest integer, a tie to even, for a
// product below 2^(bits - 1) of the integer type.
template <typename Integer>
Integer roundedShift(Integer product, int shift) {
  constexpr int kBits = static_cast<int>(sizeof(Integer)) * 8;
  if (shift == 0) {
    return product;
  }
  if (shift >= kBits) {
    return 0;  // below half a unit
  }
  Integer rounded = product >> shift;
  const Integer rest = product - (rounded << shift);
  const Integer half = static_cast<Integer>(1) << (shift - 1);
  if (rest > half || (rest == half && (rounded & 1) != 0)) {
    ++rounded;
  }
  return rounded;
}

// "%.*f" of a value below 2^53 in magnitude with 0 to kShortDecimals decimals,
// from the exact binary value: value x 10^decimals is m x 10^decimals / 2^shift
// (below 2^83), rounded to the nearest integer, a tie to even. Writes to
// `first`, which has room for 1 + 16 + 1 + kShortDecimals characters, and
// returns the end; nullptr for any other value or precision.
char* writeShortFixed(char* first, double value, int decimals) {
  if (!(std::fabs(value) < 9007199254740992.0) || decimals < 0 || decimals > kShortDecimals) {
    return nullptr;
  }
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;  // at least 0 below 2^53
  const std::uint64_t scale = kPowersOfTen[decimals];
  // The whole part is at most 2^53: both parts fit 64 bits.
  std::uint64_t whole = 0;
  std::uint64_t decimalDigits = 0;
  if (decimals <= 3) {
    // The product stays below 2^63: 64-bit arithmetic, which targets
    // without 128-bit registers do without library calls.
    splitAtPowerOfTen(roundedShift(mantissa * scale, shift), decimals, whole, decimalDigits);
  } else {
    const Wide rounded = roundedShift(static_cast<Wide>(mantissa) * scale, shift);
    if ((rounded >> 64) == 0) {
      splitAtPowerOfTen(static_cast<std::uint64_t>(rounded), decimals, whole, decimalDigits);
    } else {
      whole = static_cast<std::uint64_t>(rounded / scale);
      decimalDigits = static_cast<std::uint64_t>(rounded % scale);
    }
  }
  char* last = first;
  if (std::signbit(value)) {
    *last++ = '-';
  }
  last = std::to_chars(last, last + 17, whole).ptr;
  if (decimals > 0) {
    *last++ = '.';
    std::uint64_t rest = decimalDigits;
    for (int i = decimals; i > 0; --i) {
      last[i - 1] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    last += decimals;
  }
  return last;
}
#else
char* writeShortFixed(char*, double, int) { return nullptr; }
#endif

}  // namespace

void TorTextBuffer::appendToHeap(const wchar_t* text, std::size_t count) {
  moveToHeap();
  heap.append(text, count);
}

void TorTextBuffer::appendInteger(long long value) {
  if (value >= 0 && value < 10) {
    *this += static_cast<wchar_t>(L'0' + value);
    return;
  }
  // Written from the last digit, straight as wide characters.
  wchar_t digits[24];
  wchar_t* const end = digits + sizeof digits / sizeof digits[0];
  wchar_t* first = end;
  // The magnitude in unsigned arithmetic, where that of LLONG_MIN exists.
  unsigned long long rest =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    *--first = static_cast<wchar_t>(L'0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0) {
    *--first = L'-';
  }
  append(first, static_cast<std::size_t>(end - first));
}

void TorTextBuffer::appendFixed(double value, int decimals) {
  if (!std::isfinite(value) || decimals > TorNumberText::kShortFixedDecimals) {
    std::wstring text;
    TorNumberText::appendFixed(text, value, decimals);
    append(text.data(), text.size());
    return;
  }
  // A whole number without decimals ("%.0f" of degrees, feet, pounds) is its
  // integer's digits; -0 keeps its sign as "%.0f" writes it.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (decimals == 0 && std::fabs(value) < kExactIntegers && value == std::trunc(value) &&
      !(value == 0.0 && std::signbit(value))) {
    appendInteger(static_cast<long long>(value));
    return;
  }
  char digits[TorNumberText::fixedRoom(TorNumberText::kShortFixedDecimals)];
  const int shown = decimals < 0 ? 6 : decimals;
  char* last = writeShortFixed(digits, value, shown);
  appendNarrow(digits, last != nullptr ? last : TorNumberText::writeFixed(digits, value, shown));
}

void TorTextBuffer::truncate(std::size_t count) {
  if (onHeap) {
    if (count < heap.size()) {
      heap.resize(count);
    }
    return;
  }
  if (count < length) {
    length = count;
    stack[length] = L'\0';
  }
}

void TorTextBuffer::erase(std::size_t position, std::size_t count) {
  if (onHeap) {
    heap.erase(position, count);
    return;
  }
  const std::size_t removed = count < length - position ? count : length - position;
  std::wmemmove(stack + position, stack + position + removed, length - position - removed + 1);
  length -= removed;
}

std::wstring TorTextBuffer::str(std::size_t spare) const {
  std::wstring text;
  text.reserve(size() + spare);
  text.append(data(), size());
  return text;
}

void TorTextBuffer::appendNarrow(const char* first, const char* last) {
  const auto count = static_cast<std::size_t>(last - first);
  if (!onHeap && count <= kStackLength - length) {
    for (; first != last; ++first) {
      stack[length++] = static_cast<wchar_t>(static_cast<unsigned char>(*first));
    }
    stack[length] = L'\0';
    return;
  }
  moveToHeap();
  TorNumberText::appendWidened(heap, first, last);
}

void TorTextBuffer::moveToHeap() {
  if (!onHeap) {
    heap.assign(stack, length);
    onHeap = true;
  }
}
