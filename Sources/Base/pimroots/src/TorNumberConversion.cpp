/*
 * Native forwarding of both number conversions straight to the standard library's floating-point
 * from_chars and to_chars, with no extra checks.
 */
#include "TorNumberConversion.h"

#include <system_error>

std::from_chars_result TorNumberConversion::readDouble(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result TorNumberConversion::writeFixed(char* first, char* last, double value, int decimals) {
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
