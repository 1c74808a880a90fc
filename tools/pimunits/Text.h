#ifndef PIMUNITS_TEXT_H
#define PIMUNITS_TEXT_H

// Bytes in and out of the tool: UTF-8 to the library's wide texts and back,
// numbers in the "C" syntax whatever the process locale, and lines of a stream.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace pimunits {

// Strict UTF-8 to wide characters. False for a malformed, overlong or truncated
// sequence, a surrogate, a code point beyond U+10FFFF, or a NUL byte.
bool decodeUtf8(std::string_view bytes, std::wstring& wide);

// Wide characters to UTF-8, as the library writes its messages
// (TorUnitSetup::toUtf8): an unpaired surrogate or an invalid code point
// becomes U+FFFD.
std::string encodeUtf8(std::wstring_view wide);

// The text without ASCII white space at both ends.
std::string_view trimAscii(std::string_view text);

// A whole number text such as "12.5", "-1e3", ".5", "+2", "inf" or "nan":
// false when anything else is in it or it lies beyond the double range.
bool parseDouble(std::string_view text, double& value);

// A whole decimal integer text within the 32-bit range.
bool parseInt(std::string_view text, std::int32_t& value);

// 15 significant digits ("1689.1", "2353.01016", "1e+20"), or with `exact` the
// shortest text that reads back as the same double. Zero is always "0".
std::string formatNumber(double value, bool exact);

// A text for a message: at most 60 characters, control characters as "?".
std::string printable(std::string_view text);
// The same in double quotes.
std::string quoted(std::string_view text);

// The bytes without a leading byte-order mark (U+FEFF, in UTF-8 EF BB BF):
// files saved as "CSV UTF-8" start with one, and it is no part of any value.
std::string_view withoutByteOrderMark(std::string_view bytes);

// ASCII letters compared without regard to case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The name among `names` nearest to `typed` without regard to case, when it is
// a near miss (one edit, two in a name of 6 letters or more; a swap of two
// neighbours is one); empty otherwise.
//   nearestName("lenght", {"length", "angle"}) -> "length"
std::string nearestName(std::string_view typed, const std::vector<std::string>& names);
// "did you mean \"length\"? " for a near miss, else empty: the start of a hint.
std::string didYouMean(std::string_view typed, const std::vector<std::string>& names);

// The blanks that put a caret under the character at `position` of `text`
// written on the line above: tabs are copied so that they expand alike, and
// the second half of a UTF-16 pair takes no column.
std::string caretIndent(const std::wstring& text, std::size_t position);

// Reads a stream line by line: "\n" ends a line and one "\r" before it is
// dropped; a last line without "\n" counts. A line longer than kMaxLine bytes
// is skipped up to its end and reported through `tooLong`.
class LineReader {
public:
  static constexpr std::size_t kMaxLine = 1 << 20;

  explicit LineReader(std::FILE* stream);

  // False at the end of the stream or on a read error (see failed()).
  bool next(std::string& line, bool& tooLong);
  bool failed() const { return readFailed; }

private:
  bool fill();

  std::FILE* stream;
  std::vector<char> buffer;
  std::size_t position = 0;
  std::size_t end = 0;
  bool atEnd = false;
  bool readFailed = false;
};

}  // namespace pimunits

#endif
