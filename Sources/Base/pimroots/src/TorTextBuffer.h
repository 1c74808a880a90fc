#ifndef TORTEXTBUFFER_H
#define TORTEXTBUFFER_H

#include <cstddef>
#include <string>

// A text written piece by piece: on the stack while it is of a usual length,
// on the heap beyond. A display writes all its fields here and then builds the
// text it returns once, so that the returned text is its only allocation; the
// scanners collect the digits of a long number here. The lowest layer of text:
// it knows std::wstring and nothing of TorString. The characters are always
// followed by a U+0000, so that data() can be read as a C text.
class TorTextBuffer {
public:
  TorTextBuffer() { stack[0] = L'\0'; }
  TorTextBuffer(const TorTextBuffer&) = delete;
  TorTextBuffer& operator=(const TorTextBuffer&) = delete;

  const wchar_t* data() const { return onHeap ? heap.c_str() : stack; }
  std::size_t size() const { return onHeap ? heap.size() : length; }
  bool empty() const { return size() == 0; }
  // The character at i < size().
  wchar_t operator[](std::size_t i) const { return data()[i]; }

  TorTextBuffer& operator+=(wchar_t ch) {
    if (!onHeap && length < kStackLength) {
      stack[length++] = ch;
      stack[length] = L'\0';
    } else {
      append(&ch, 1);
    }
    return *this;
  }
  // Up to the first U+0000 of `text`, as "%s" writes it. Inline, so that the
  // length of a literal is known where it is appended.
  TorTextBuffer& operator+=(const wchar_t* text) {
    if (text != nullptr) {
      std::size_t count = 0;
      while (text[count] != L'\0') {
        ++count;
      }
      append(text, count);
    }
    return *this;
  }
  TorTextBuffer& operator+=(const TorTextBuffer& other) {
    append(other.data(), other.size());
    return *this;
  }
  void append(const wchar_t* text, std::size_t count) {
    if (!onHeap && count <= kStackLength - length) {
      // Pieces are a few characters: a plain loop beats the library call. A
      // source within this buffer lies before the end it is copied to.
      for (std::size_t i = 0; i < count; ++i) {
        stack[length + i] = text[i];
      }
      length += count;
      stack[length] = L'\0';
    } else {
      appendToHeap(text, count);
    }
  }

  // As "%d" and "%ld".
  void appendInteger(long long value);
  // As "%.*f": the exact decimal expansion, correctly rounded (a tie to even);
  // "nan", "inf" and "-inf" for the others; a negative `decimals` means six.
  void appendFixed(double value, int decimals);

  // Keeps the first `count` characters (all of them when there are fewer).
  void truncate(std::size_t count);
  // Removes the first `count` characters (all of them when there are fewer).
  void eraseFront(std::size_t count) { erase(0, count); }
  // Removes up to `count` characters from `position` (at most size()).
  void erase(std::size_t position, std::size_t count);
  void clear() { truncate(0); }
  // The whole buffer becomes `text`.
  void assign(const std::wstring& text) {
    clear();
    append(text.data(), text.size());
  }

  // The text written, with room for `spare` more characters: one allocation
  // beyond the short-string room, which TorString(std::wstring) takes over.
  std::wstring str(std::size_t spare = 0) const;

private:
  static constexpr std::size_t kStackLength = 128;

  void appendNarrow(const char* first, const char* last);
  void appendToHeap(const wchar_t* text, std::size_t count);
  void moveToHeap();

  wchar_t stack[kStackLength + 1];
  std::size_t length = 0;
  bool onHeap = false;
  std::wstring heap;
};

#endif
