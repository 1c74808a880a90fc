#include "TorTextBuffer.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <utility>

#include "TorRuntime.h"

TorTextBuffer& TorTextBuffer::operator+=(const wchar_t* text) {
  if (text != nullptr) {
    append(text, std::wcslen(text));
  }
  return *this;
}

void TorTextBuffer::append(const wchar_t* text, std::size_t count) {
  if (!onHeap && count <= kStackLength - length) {
    std::wmemmove(stack + length, text, count);
    length += count;
    stack[length] = L'\0';
    return;
  }
  moveToHeap();
  heap.append(text, count);
}

void TorTextBuffer::appendInteger(long long value) {
  // Written from the last digit, straight as wide characters.
  wchar_t digits[24];
  wchar_t* first = digits + sizeof digits / sizeof digits[0];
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
  append(first, static_cast<std::size_t>(digits + sizeof digits / sizeof digits[0] - first));
}

void TorTextBuffer::appendFixed(double value, int decimals) {
  if (!std::isfinite(value) || decimals > TorRuntime::kShortFixedDecimals) {
    std::wstring text;
    TorRuntime::appendFixed(text, value, decimals);
    append(text.data(), text.size());
    return;
  }
  char digits[TorRuntime::fixedRoom(TorRuntime::kShortFixedDecimals)];
  appendNarrow(digits, TorRuntime::writeFixed(digits, value, decimals < 0 ? 6 : decimals));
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

void TorTextBuffer::eraseFront(std::size_t count) {
  if (onHeap) {
    heap.erase(0, count);
    return;
  }
  const std::size_t removed = count < length ? count : length;
  std::wmemmove(stack, stack + removed, length - removed + 1);
  length -= removed;
}

void TorTextBuffer::assign(const TorString& text) {
  clear();
  append(text.str().data(), text.str().size());
}

TorString TorTextBuffer::text(std::size_t spare) const {
  std::wstring text;
  text.reserve(size() + spare);
  text.assign(data(), size());
  return TorString(std::move(text));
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
  TorRuntime::appendWidened(heap, first, last);
}

void TorTextBuffer::moveToHeap() {
  if (!onHeap) {
    heap.assign(stack, length);
    onHeap = true;
  }
}
