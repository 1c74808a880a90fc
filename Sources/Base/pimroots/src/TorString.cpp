/*
 * TorString keeps one std::wstring and offers a text API over it in which int positions and counts
 * are clamped into range instead of failing, and a null pointer reads as the empty text. Narrow
 * texts are widened byte by byte as Latin-1. Trimming, digit tests and number reads go through
 * TorNumberText. formatArgs lays a printf-like pattern out in a TorTextBuffer and copies the
 * result into the string once, at the end.
 */
#include "TorString.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "TorNumberText.h"
#include "TorTextBuffer.h"

namespace {

std::wstring widenLatin1(const char* text) {
  std::wstring wide;
  if (text != nullptr) {
    for (const char* p = text; *p != '\0'; ++p) {
      // The byte goes through unsigned char first, so 0xE9 becomes U+00E9 and not a negative
      // value.
      wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    }
  }
  return wide;
}

// Clamps a position given as int to [0, size].
std::size_t clampPosition(int position, std::size_t size) {
  if (position < 0) {
    return 0;
  }
  // The cast comes only after negatives are excluded, so a negative position cannot wrap to a huge
  // size_t.
  return static_cast<std::size_t>(position) > size ? size : static_cast<std::size_t>(position);
}

// The position of the first occurrence of sub[0, length) at or after `start`, -1 when absent.
int findIn(const std::wstring& text, const wchar_t* sub, std::size_t length, int start) {
  if (start < 0) {
    start = 0;
  }
  const std::size_t from = static_cast<std::size_t>(start);
  // A start equal to the size is still searched, so an empty sub is found there. For any length
  // other than one, std::wstring::find returns `from` itself for an empty sub.
  if (from > text.size()) {
    return -1;
  }
  if (length == 1) {
    // Most searches are for one mark in a short text: a plain loop beats the
    // library calls.
    for (std::size_t i = from; i < text.size(); ++i) {
      if (text[i] == sub[0]) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  const std::size_t position = text.find(sub, from, length);
  return position == std::wstring::npos ? -1 : static_cast<int>(position);
}

}  // namespace

TorString::TorString() = default;
TorString::TorString(const TorString& other) = default;
TorString::TorString(TorString&& other) noexcept : m_text(std::move(other.m_text)) {}
TorString::TorString(const wchar_t* text) : m_text(text != nullptr ? text : L"") {}
TorString::TorString(const char* text) : m_text(widenLatin1(text)) {}
TorString::TorString(std::wstring text) : m_text(std::move(text)) {}
TorString::~TorString() = default;

TorString& TorString::operator=(const TorString& other) = default;

TorString& TorString::operator=(TorString&& other) noexcept {
  m_text = std::move(other.m_text);
  return *this;
}

TorString& TorString::operator=(const wchar_t* text) {
  m_text = text != nullptr ? text : L"";
  return *this;
}

TorString& TorString::operator=(const char* text) {
  m_text = widenLatin1(text);
  return *this;
}

int TorString::length() const { return static_cast<int>(m_text.size()); }

int TorString::isEmpty() const { return m_text.empty() ? 1 : 0; }

int TorString::find(const TorString& sub, int start) const {
  return findIn(m_text, sub.m_text.data(), sub.m_text.size(), start);
}

int TorString::find(const wchar_t* sub, int start) const {
  const wchar_t* const text = sub != nullptr ? sub : L"";
  // A one-character sub such as L"," skips wcslen and takes findIn's plain loop.
  const std::size_t length = text[0] != L'\0' && text[1] == L'\0' ? 1 : std::wcslen(text);
  return findIn(m_text, text, length, start);
}

TorString TorString::left(int n) const {
  // A negative n keeps the whole text. Compare right, where a negative n clamps to 0 and gives the
  // empty text.
  if (n < 0) {
    return *this;
  }
  return TorString(m_text.substr(0, clampPosition(n, m_text.size())));
}

TorString TorString::right(int n) const {
  // For "abcdef", right(2) takes substr(4), which is "ef". right(10) clamps to 6 and keeps
  // everything.
  const std::size_t count = clampPosition(n, m_text.size());
  return TorString(m_text.substr(m_text.size() - count));
}

TorString TorString::mid(int start, int count) const {
  const std::size_t first = clampPosition(start, m_text.size());
  const std::size_t available = m_text.size() - first;
  // For "abcdef", mid(4, 5) starts at 4, has 2 characters available and takes 2, giving "ef". A
  // negative count gives the empty text.
  const std::size_t taken = count < 0 ? 0 : clampPosition(count, available);
  return TorString(m_text.substr(first, taken));
}

TorString TorString::mid(int start) const { return TorString(m_text.substr(clampPosition(start, m_text.size()))); }

void TorString::TrimLeft() {
  std::size_t i = 0;
  while (i < m_text.size() && TorNumberText::isSpace(m_text[i])) {
    ++i;
  }
  m_text.erase(0, i);
}

void TorString::TrimRight() {
  std::size_t n = m_text.size();
  while (n > 0 && TorNumberText::isSpace(m_text[n - 1])) {
    --n;
  }
  m_text.resize(n);
}

void TorString::TrimLeft(const TorString& set) {
  const std::size_t i = m_text.find_first_not_of(set.m_text);
  // npos means every character is in the set, so the text empties. An empty set finds position 0
  // and removes nothing.
  m_text.erase(0, i == std::wstring::npos ? m_text.size() : i);
}

void TorString::TrimRight(const TorString& set) {
  const std::size_t i = m_text.find_last_not_of(set.m_text);
  // npos here also means every character is in the set, which resizes to 0.
  m_text.resize(i == std::wstring::npos ? 0 : i + 1);
}

void TorString::TrimLeft(const wchar_t* set) {
  const std::size_t i = m_text.find_first_not_of(set != nullptr ? set : L"");
  m_text.erase(0, i == std::wstring::npos ? m_text.size() : i);
}

void TorString::TrimRight(const wchar_t* set) {
  const std::size_t i = m_text.find_last_not_of(set != nullptr ? set : L"");
  m_text.resize(i == std::wstring::npos ? 0 : i + 1);
}

wchar_t TorString::at(int i) const {
  // An out-of-range index yields U+0000 rather than failing. operator[] behaves the same way.
  return i >= 0 && static_cast<std::size_t>(i) < m_text.size() ? m_text[static_cast<std::size_t>(i)] : L'\0';
}

wchar_t TorString::operator[](int i) const { return at(i); }

// The strict flag is ignored, so both modes read the same way.
double TorString::toDouble(bool /*strict*/) const { return TorNumberText::wtof(m_text.c_str()); }

long TorString::toLong() const { return TorNumberText::wtol(m_text.c_str()); }

bool TorString::IsNumeric() const {
  int digits = 0;
  int separators = 0;
  // Digits with at most one '.' or ',' in all: "1,5" passes, while "1.2.3", "-1", "." and the
  // empty text fail.
  for (const wchar_t ch : m_text) {
    if (TorNumberText::isDigit(ch)) {
      ++digits;
    } else if (ch == L'.' || ch == L',') {
      if (++separators > 1) {
        return false;
      }
    } else {
      return false;
    }
  }
  return digits > 0;
}

int TorString::countTokens(const TorString& text, const TorString& delimiters) {
  int tokens = 0;
  bool inToken = false;
  // Counts runs of non-delimiters. "a,,b," with "," gives 2, and with empty delimiters any
  // non-empty text gives 1.
  for (const wchar_t ch : text.m_text) {
    const bool isDelimiter = delimiters.m_text.find(ch) != std::wstring::npos;
    if (!isDelimiter && !inToken) {
      ++tokens;
    }
    inToken = !isDelimiter;
  }
  return tokens;
}

void TorString::removeAll(wchar_t ch) { m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end()); }

int TorString::replace(const TorString& from, const TorString& to) {
  // An empty `from` would match at every position and never advance, so it replaces nothing.
  if (from.m_text.empty()) {
    return 0;
  }
  int count = 0;
  std::size_t position = 0;
  while ((position = m_text.find(from.m_text, position)) != std::wstring::npos) {
    m_text.replace(position, from.m_text.size(), to.m_text);
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // scanned again. "aa" with "a" to "aa" becomes "aaaa" and returns 2.
    position += to.m_text.size();
    ++count;
  }
  return count;
}

TorString& TorString::formatArgs(const wchar_t* pattern, const TorFormatArg* args, std::size_t count) {
  // Built apart from m_text, which an argument may point into.
  TorTextBuffer out;
  // Arguments are consumed strictly in order. take ignores the kind it is asked for, so a
  // directive may receive an argument of another kind. asInteger gives 0 for it, and asReal reads
  // the integer field of anything not marked real.
  std::size_t next = 0;
  const auto take = [&](TorFormatArg::Kind) -> const TorFormatArg* { return next < count ? &args[next++] : nullptr; };
  const auto asInteger = [](const TorFormatArg& arg) -> long long {
    if (arg.kind == TorFormatArg::kInteger) {
      return arg.integer;
    }
    return 0;
  };
  const auto asReal = [](const TorFormatArg& arg) -> double {
    return arg.kind == TorFormatArg::kReal ? arg.real : static_cast<double>(arg.integer);
  };
  for (const wchar_t* p = pattern != nullptr ? pattern : L""; *p != L'\0'; ++p) {
    if (*p != L'%') {
      out += *p;
      continue;
    }
    const wchar_t* directive = p;
    ++p;
    if (*p == L'%') {
      out += L'%';
      continue;
    }
    // -1 stands for no precision, which appendFixed writes with six decimals. Digits stop adding
    // once the value reaches 100000, so it stays under 1000000 and the int cannot overflow.
    int decimals = -1;
    bool precisionFromArgument = false;
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        precisionFromArgument = true;
        ++p;
      } else {
        decimals = 0;
        while (TorNumberText::isDigit(*p)) {
          if (decimals < 100000) {
            decimals = decimals * 10 + (*p - L'0');
          }
          ++p;
        }
      }
    }
    // A single 'l' is skipped, so "%ld" and "%lf" behave as "%d" and "%f".
    if (*p == L'l') {
      ++p;
    }
    switch (*p) {
      case L'd':
      case L'i': {
        if (const TorFormatArg* arg = take(TorFormatArg::kInteger)) {
          out.appendInteger(asInteger(*arg));
        }
        break;
      }
      case L'f': {
        // With ".*", the precision argument is taken before the value, as printf does. When it is
        // missing, the precision becomes -1.
        if (precisionFromArgument) {
          const TorFormatArg* width = take(TorFormatArg::kInteger);
          decimals = width != nullptr ? static_cast<int>(asInteger(*width)) : -1;
        }
        if (const TorFormatArg* arg = take(TorFormatArg::kReal)) {
          out.appendFixed(asReal(*arg), decimals);
        }
        break;
      }
      case L's': {
        if (const TorFormatArg* arg = take(TorFormatArg::kText)) {
          // An argument that is not text is still consumed, but nothing is written for it.
          if (arg->kind == TorFormatArg::kText) {
            out += arg->text;
          }
        }
        break;
      }
      default:
        // An unknown directive is written as it stands.
        out.append(directive, static_cast<std::size_t>(p - directive) + (*p != L'\0' ? 1 : 0));
        // When the pattern ends right after the directive, as in "50%", p steps back. The loop's
        // ++p then lands on the terminator instead of past it.
        if (*p == L'\0') {
          --p;
        }
        break;
    }
  }
  // A text beyond the short-string buffer gets room for the usual displays and
  // what is appended to them later (a symbol, a mark): one allocation in all.
  constexpr std::size_t kUsualLength = 32;
  // m_text is reallocated only when its capacity cannot hold the result. The reservation is at
  // least 32, so short displays that later gain a symbol or a mark need no second allocation.
  if (m_text.capacity() < out.size()) {
    m_text.clear();
    m_text.reserve(out.size() > kUsualLength ? out.size() : kUsualLength);
  }
  m_text.assign(out.data(), out.size());
  return *this;
}

const wchar_t* TorString::getStringW() const { return m_text.c_str(); }

TorString TorString::operator+(const TorString& other) const { return TorString(m_text + other.m_text); }

TorString& TorString::operator+=(const TorString& other) {
  m_text += other.m_text;
  return *this;
}

TorString& TorString::operator+=(wchar_t ch) {
  m_text.push_back(ch);
  return *this;
}

bool TorString::operator==(const TorString& other) const { return m_text == other.m_text; }

bool TorString::operator!=(const TorString& other) const { return m_text != other.m_text; }
