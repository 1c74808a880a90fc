#include "TorNumberFormatter.h"

#include <cstddef>

#include "TorNumberText.h"
#include "TorTextBuffer.h"

namespace {

// The group sizes leftwards from the decimal separator, read from the decimal
// digits of `grouping` (32 -> 3 then 2). A final 0 stops the grouping after the
// groups before it; otherwise the last size repeats. 0 alone gives no groups.
struct GroupSizes {
  explicit GroupSizes(unsigned int grouping) {
    unsigned int reversed[kMostSizes];
    do {
      reversed[count++] = grouping % 10;
      grouping /= 10;
    } while (grouping != 0);
    for (std::size_t i = 0; i < count; ++i) {
      sizes[i] = reversed[count - 1 - i];
    }
    repeatLast = sizes[count - 1] != 0;
    if (!repeatLast) {
      --count;
    }
  }

  // The size of the group `index` leftwards, 0 when there is none.
  std::size_t operator[](std::size_t index) const {
    if (index < count) {
      return sizes[index];
    }
    return repeatLast && count != 0 ? sizes[count - 1] : 0;
  }

  // The decimal digits of an unsigned int.
  static constexpr std::size_t kMostSizes = 10;
  unsigned int sizes[kMostSizes] = {};
  std::size_t count = 0;
  bool repeatLast = false;
};

// Appends `digits` with `separator` between the groups.
void appendGrouped(const wchar_t* digits, std::size_t length, unsigned int grouping, const std::wstring& separator,
                   TorTextBuffer& out) {
  const GroupSizes sizes(grouping);
  // The groups, rightmost first, as long as digits are left before them.
  std::size_t groups = 0;
  std::size_t remaining = length;
  for (;;) {
    const std::size_t size = sizes[groups];
    // A 0 inside the digits ends the grouping as a final one does.
    if (size == 0 || remaining <= size) {
      break;
    }
    remaining -= size;
    ++groups;
  }
  out.append(digits, remaining);
  std::size_t position = remaining;
  while (groups > 0) {
    const std::size_t size = sizes[--groups];
    out.append(separator.data(), separator.size());
    out.append(digits + position, size);
    position += size;
  }
}

}  // namespace

bool TorNumberFormatter::format(const std::wstring& number, const TorLocaleServices::NumberFormat& format,
                                std::wstring& out) {
  TorTextBuffer laidOut;
  if (!append(number.data(), number.data() + number.size(), format, format.numDigits, laidOut)) {
    return false;
  }
  out.assign(laidOut.data(), laidOut.size());
  return true;
}

bool TorNumberFormatter::append(const wchar_t* first, const wchar_t* last,
                                const TorLocaleServices::NumberFormat& format, unsigned int numDigits,
                                TorTextBuffer& out) {
  if (numDigits > kMaxNumDigits || format.negativeOrder > 4) {
    return false;
  }

  const wchar_t* position = first;
  const bool negative = position != last && *position == L'-';
  if (negative) {
    ++position;
  }
  const wchar_t* const integerStart = position;
  while (position != last && TorNumberText::isDigit(*position)) {
    ++position;
  }
  const wchar_t* const integerEnd = position;
  const wchar_t* fractionStart = position;
  if (position != last && *position == L'.') {
    fractionStart = ++position;
    while (position != last && TorNumberText::isDigit(*position)) {
      ++position;
    }
  }
  const wchar_t* const fractionEnd = position;
  if (position != last || (integerStart == integerEnd && fractionStart == fractionEnd)) {
    return false;
  }

  // The integer digits, the decimals kept and the zeros that pad them to
  // numDigits: the text's own digits, or, when the first decimal dropped is 5
  // or more, those digits one unit in the last place higher.
  const std::size_t fractionLength = static_cast<std::size_t>(fractionEnd - fractionStart);
  const std::size_t integerDigits = static_cast<std::size_t>(integerEnd - integerStart);
  const wchar_t* integer = integerStart;
  std::size_t integerLength = integerDigits;
  const wchar_t* fraction = fractionStart;
  std::size_t fractionKept = fractionLength < numDigits ? fractionLength : numDigits;
  TorTextBuffer rounded;
  if (fractionLength > numDigits && fractionStart[numDigits] >= L'5') {
    // The digits with a leading 0 that takes a carry out of the first one: the
    // last digit below 9 goes up and the 9s after it become 0s.
    const std::size_t count = 1 + integerDigits + numDigits;
    const auto digitAt = [&](std::size_t i) {
      return i == 0 ? L'0' : i <= integerDigits ? integerStart[i - 1] : fractionStart[i - 1 - integerDigits];
    };
    std::size_t kept = count - 1;
    while (digitAt(kept) == L'9') {
      --kept;
    }
    for (std::size_t i = 0; i < kept; ++i) {
      rounded += digitAt(i);
    }
    rounded += static_cast<wchar_t>(digitAt(kept) + 1);
    for (std::size_t i = kept + 1; i < count; ++i) {
      rounded += L'0';
    }
    integer = rounded.data();
    integerLength = 1 + integerDigits;
    fraction = rounded.data() + integerLength;
    fractionKept = numDigits;
  }
  while (integerLength > 0 && *integer == L'0') {
    ++integer;
    --integerLength;
  }
  // Without decimals the zero stays, or nothing would be left of the number.
  const bool zeroInteger = integerLength == 0 && (format.leadingZero != 0 || numDigits == 0);

  if (negative) {
    if (format.negativeOrder == 0) {
      out += L'(';
    } else if (format.negativeOrder == 1) {
      out += L'-';
    } else if (format.negativeOrder == 2) {
      out += L"- ";
    }
  }
  if (zeroInteger) {
    out += L'0';
  } else {
    appendGrouped(integer, integerLength, format.grouping, format.thousandSeparator, out);
  }
  if (numDigits > 0) {
    out.append(format.decimalSeparator.data(), format.decimalSeparator.size());
    out.append(fraction, fractionKept);
    for (std::size_t padding = fractionKept; padding < numDigits; ++padding) {
      out += L'0';
    }
  }
  if (negative) {
    if (format.negativeOrder == 0) {
      out += L')';
    } else if (format.negativeOrder == 3) {
      out += L'-';
    } else if (format.negativeOrder == 4) {
      out += L" -";
    }
  }
  return true;
}
