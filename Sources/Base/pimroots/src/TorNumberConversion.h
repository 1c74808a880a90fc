#ifndef TORNUMBERCONVERSION_H
#define TORNUMBERCONVERSION_H

#include <charconv>

// The two floating-point conversions under the number layer, with the contracts
// of std::from_chars (general format) and std::to_chars (fixed format with a
// precision). Native builds use the standard library's; a runtime without them
// (WebAssembly) supplies its own that give the same texts and values.
class TorNumberConversion {
public:
  // std::from_chars(first, last, value, std::chars_format::general): the value
  // correctly rounded; result_out_of_range, `value` untouched, when it is
  // infinite or a non-zero number rounds to zero.
  static std::from_chars_result readDouble(const char* first, const char* last, double& value);

  // std::to_chars(first, last, value, std::chars_format::fixed, decimals): the
  // exact decimal expansion, correctly rounded, a tie to even.
  static std::to_chars_result writeFixed(char* first, char* last, double value, int decimals);

  TorNumberConversion() = delete;
};

#endif
