#include "TorNumberFormatter.h"

#include <cstddef>
#include <vector>

#include "TorNumberText.h"

namespace {

// The group sizes leftwards from the decimal separator, read from the decimal
// digits of `grouping` (32 -> 3 then 2). A final 0 stops the grouping after the
// groups before it; otherwise the last size repeats. 0 alone gives no groups.
std::vector<unsigned int> groupSizes(unsigned int grouping, bool& repeatLast) {
  std::vector<unsigned int> sizes;
  do {
    sizes.insert(sizes.begin(), grouping % 10);
    grouping /= 10;
  } while (grouping != 0);
  repeatLast = sizes.back() != 0;
  if (!repeatLast) {
    sizes.pop_back();
  }
  return sizes;
}

std::wstring groupDigits(const std::wstring& digits, unsigned int grouping, const std::wstring& separator) {
  bool repeatLast = false;
  const std::vector<unsigned int> sizes = groupSizes(grouping, repeatLast);
  std::vector<std::size_t> groups;  // rightmost first
  std::size_t remaining = digits.size();
  for (std::size_t index = 0;; ++index) {
    if (index >= sizes.size() && (!repeatLast || sizes.empty())) {
      break;
    }
    const std::size_t size = index < sizes.size() ? sizes[index] : sizes.back();
    // A 0 inside the digits ends the grouping as a final one does.
    if (size == 0 || remaining <= size) {
      break;
    }
    groups.push_back(size);
    remaining -= size;
  }
  std::wstring out = digits.substr(0, remaining);
  std::size_t position = remaining;
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    out += separator;
    out.append(digits, position, *group);
    position += *group;
  }
  return out;
}

// Adds one unit in the last place; a carry out of the first digit prepends a "1".
void incrementDigits(std::wstring& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != L'9') {
      ++*digit;
      return;
    }
    *digit = L'0';
  }
  digits.insert(digits.begin(), L'1');
}

}  // namespace

bool TorNumberFormatter::format(const std::wstring& number, const TorLocaleServices::NumberFormat& format,
                                std::wstring& out) {
  if (format.numDigits > kMaxNumDigits || format.negativeOrder > 4) {
    return false;
  }

  std::size_t position = 0;
  const bool negative = !number.empty() && number[0] == L'-';
  if (negative) {
    ++position;
  }
  const std::size_t integerStart = position;
  while (position < number.size() && TorNumberText::isDigit(number[position])) {
    ++position;
  }
  std::wstring integer = number.substr(integerStart, position - integerStart);
  std::wstring fraction;
  if (position < number.size() && number[position] == L'.') {
    const std::size_t fractionStart = ++position;
    while (position < number.size() && TorNumberText::isDigit(number[position])) {
      ++position;
    }
    fraction = number.substr(fractionStart, position - fractionStart);
  }
  if (position != number.size() || (integer.empty() && fraction.empty())) {
    return false;
  }

  const std::size_t numDigits = format.numDigits;
  bool roundUp = false;
  if (fraction.size() > numDigits) {
    roundUp = fraction[numDigits] >= L'5';
    fraction.resize(numDigits);
  } else {
    fraction.append(numDigits - fraction.size(), L'0');
  }
  if (roundUp) {
    std::wstring digits = integer + fraction;
    incrementDigits(digits);
    integer = digits.substr(0, digits.size() - numDigits);
    fraction = digits.substr(digits.size() - numDigits);
  }

  const std::size_t firstSignificant = integer.find_first_not_of(L'0');
  integer.erase(0, firstSignificant == std::wstring::npos ? integer.size() : firstSignificant);
  // Without decimals the zero stays, or nothing would be left of the number.
  if (integer.empty() && (format.leadingZero != 0 || numDigits == 0)) {
    integer = L"0";
  }

  std::wstring body = groupDigits(integer, format.grouping, format.thousandSeparator);
  if (numDigits > 0) {
    body += format.decimalSeparator;
    body += fraction;
  }

  if (!negative) {
    out = body;
    return true;
  }
  switch (format.negativeOrder) {
    case 0:
      out = L"(" + body + L")";
      break;
    case 1:
      out = L"-" + body;
      break;
    case 2:
      out = L"- " + body;
      break;
    case 3:
      out = body + L"-";
      break;
    default:
      out = body + L" -";
      break;
  }
  return true;
}
