#include "TorNumberConversion.h"

#include <cmath>
#include <cstddef>
#include <system_error>

// The C++ runtime of the WebAssembly build lacks the floating-point from_chars
// and to_chars: fast_float reads (the same algorithm as the native runtime's),
// fmt writes the exact expansion. Both are header-only.
#define FMT_HEADER_ONLY 1
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace {

// True when the digits before any exponent hold one that is not 0.
bool hasNonZeroDigit(const char* first, const char* last) {
  for (const char* p = first; p != last && *p != 'e' && *p != 'E'; ++p) {
    if (*p >= '1' && *p <= '9') {
      return true;
    }
  }
  return false;
}

}  // namespace

std::from_chars_result TorNumberConversion::readDouble(const char* first, const char* last, double& value) {
  double parsed = 0.0;
  const auto result = fast_float::from_chars(first, last, parsed, fast_float::chars_format::general);
  if (result.ec != std::errc()) {
    return {result.ptr, result.ec};
  }
  if (std::isinf(parsed) || (parsed == 0.0 && hasNonZeroDigit(first, result.ptr))) {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = parsed;
  return {result.ptr, std::errc()};
}

std::to_chars_result TorNumberConversion::writeFixed(char* first, char* last, double value, int decimals) {
  const auto room = static_cast<std::size_t>(last - first);
  const auto result = fmt::format_to_n(first, room, "{:.{}f}", value, decimals);
  if (result.size > room) {
    return {last, std::errc::value_too_large};
  }
  return {result.out, std::errc()};
}
