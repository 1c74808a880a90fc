/*
 * Converts between the tool's byte strings and the library's wide text. Numbers are parsed and
 * printed with std::from_chars and std::to_chars, so the process locale has no say. Standard input
 * is read in 64 KiB chunks and split into lines. decodeUtf8 builds wide strings itself, while
 * encoding, quoting, name matching and case-insensitive comparison are handed to TorUnitSetup and
 * TorUnitCatalogue. LineReader keeps its chunk buffer, read position and end between calls, so one
 * reader serves one stream from start to end.
 */
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <system_error>

#include "TorUnitCatalogue.h"
#include "TorUnitSetup.h"

namespace pimunits {

namespace {

bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// With a 2-byte wchar_t, a code point above U+FFFF becomes a UTF-16 pair. E.g. U+1F600 minus
// 0x10000 is 0xF600, giving 0xD800+0x3D = D83D and 0xDC00+0x200 = DE00.
void appendWide(std::wstring& wide, char32_t code) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (code > 0xFFFF) {
      code -= 0x10000;
      wide += static_cast<wchar_t>(0xD800 + (code >> 10));
      wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
      return;
    }
  }
  wide += static_cast<wchar_t>(code);
}

bool isAsciiSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r'; }

}  // namespace

bool decodeUtf8(std::string_view bytes, std::wstring& wide) {
  wide.clear();
  wide.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // A NUL byte is refused, so the decoded text holds no embedded terminator.
    if (lead == 0) {
      return false;
    }
    if (lead < 0x80) {
      wide += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;  // below it the sequence is overlong
    // C0 and C1 are left out because any 2-byte sequence they start is overlong. Lead bytes F5 to
    // FF are left out because they would start a sequence above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
      smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
      smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
      smallest = 0x10000;
    } else {
      return false;
    }
    // Refuses a sequence cut short by the end of the text, e.g. a lone E2 at the end.
    if (bytes.size() - i < length) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Catches overlong forms, e.g. E0 80 80 decodes to 0, which is below 0x800. It also catches F4
    // 90 80 80, above U+10FFFF, and ED A0 80, a surrogate.
    if (code < smallest || code > 0x10FFFF || isSurrogate(code)) {
      return false;
    }
    appendWide(wide, code);
    i += length;
  }
  return true;
}

std::string encodeUtf8(std::wstring_view wide) { return TorUnitSetup::toUtf8(wide); }

std::string_view trimAscii(std::string_view text) {
  while (!text.empty() && isAsciiSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isAsciiSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool parseDouble(std::string_view text, double& value) {
  // from_chars takes no "+"; a second sign after it stays an error.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
      return false;
    }
  }
  if (text.empty()) {
    return false;
  }
  double parsed = 0.0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, parsed, std::chars_format::general);
  if (error != std::errc() || end != last) {
    return false;
  }
  value = parsed;
  return true;
}

bool parseInt(std::string_view text, std::int32_t& value) {
  // std::from_chars takes no leading "+", so it is stripped, and "+-3" stays refused.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
      return false;
    }
  }
  if (text.empty()) {
    return false;
  }
  std::int32_t parsed = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, parsed);
  if (error != std::errc() || end != last) {
    return false;
  }
  value = parsed;
  return true;
}

std::string formatNumber(double value, bool exact) {
  if (value == 0.0) {
    return "0";  // also for -0.0, which reads back as the same stored value
  }
  char text[64];
  const auto result = exact ? std::to_chars(text, text + sizeof text, value)
                            : std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  if (result.ec != std::errc()) {
    return "nan";  // unreachable: 64 characters hold every double
  }
  return std::string(text, result.ptr);
}

std::string printable(std::string_view text) {
  const std::string inQuotes = TorUnitCatalogue::quoted(text);
  // Drops the first and last character of the quoted form, which are the quotes.
  return inQuotes.substr(1, inQuotes.size() - 2);
}

std::string quoted(std::string_view text) { return TorUnitCatalogue::quoted(text); }

LineReader::LineReader(std::FILE* input) : stream(input), buffer(1 << 16) {}

// Once the stream has given 0 bytes, `atEnd` stops any further fread, so a terminal's end-of-input
// is not asked for again.
bool LineReader::fill() {
  if (atEnd) {
    return false;
  }
  position = 0;
  end = std::fread(buffer.data(), 1, buffer.size(), stream);
  if (end == 0) {
    atEnd = true;
    readFailed = std::ferror(stream) != 0;
    return false;
  }
  return true;
}

bool LineReader::next(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Tells a real empty line ("\n" alone) apart from reaching the end: a stream ending in "\n"
  // yields no extra empty line.
  bool any = false;
  for (;;) {
    if (position == end && !fill()) {
      break;
    }
    any = true;
    const char* begin = buffer.data() + position;
    const std::size_t available = end - position;
    const void* newline = std::memchr(begin, '\n', available);
    const std::size_t taken =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : available;
    // Once the line is too long it is cleared and its remaining bytes are skipped. `position`
    // still advances, so the next call starts after its "\n".
    if (!tooLong) {
      if (line.size() + taken > kMaxLine) {
        tooLong = true;
        line.clear();
      } else {
        line.append(begin, taken);
      }
    }
    position += taken;
    if (newline != nullptr) {
      ++position;
      break;
    }
  }
  if (!any) {
    return false;
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return true;
}

namespace {

// The second half of a UTF-16 pair: no character of its own.
bool continuesCharacter(wchar_t ch) {
  const auto unit = static_cast<std::uint32_t>(ch);
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string caretIndent(const std::wstring& text, std::size_t position) {
  std::string line;
  // One column per character before `position`, tabs kept: L"\t5' 6" with position 3 gives a tab
  // and two blanks.
  for (std::size_t i = 0; i < position && i < text.size(); ++i) {
    if (!continuesCharacter(text[i])) {
      line += text[i] == L'\t' ? '\t' : ' ';
    }
  }
  return line;
}

}  // namespace pimunits

namespace pimunits {

std::string_view withoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // Only one mark, at the very start, is removed.
  return bytes.substr(0, kMark.size()) == kMark ? bytes.substr(kMark.size()) : bytes;
}

std::string nearestName(std::string_view typed, const std::vector<std::string>& names) {
  return TorUnitCatalogue::nearestName(typed, names);
}

std::string didYouMean(std::string_view typed, const std::vector<std::string>& names) {
  const std::string nearest = nearestName(typed, names);
  return nearest.empty() ? std::string() : "did you mean " + quoted(nearest) + "? ";
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return TorUnitCatalogue::equalsIgnoringCase(a, b); }

}  // namespace pimunits
