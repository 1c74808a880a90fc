#ifndef PIMUNITS_WASM_PRINTABLETEXT_H
#define PIMUNITS_WASM_PRINTABLETEXT_H

#include <cstdio>
#include <string>

// A wide text as ASCII for a line of output: every other character as \uXXXX,
// so that two builds' outputs compare byte for byte whatever the console.
inline std::string printableText(const std::wstring& text) {
  std::string out;
  for (const wchar_t ch : text) {
    const auto code = static_cast<unsigned long>(ch);
    if (code >= 0x20 && code < 0x7F && ch != L'\\') {
      out += static_cast<char>(code);
    } else {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u%04lX", code);
      out += escape;
    }
  }
  return out;
}

#endif
