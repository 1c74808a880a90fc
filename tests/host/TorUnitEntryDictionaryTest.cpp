// The fuzz dictionary ends with the unit words of entries and the display
// units of the catalogue, as the library lists them: a word added to the
// library reaches the fuzzers. When they differ, the test writes the file as
// it should be beside itself in the build folder.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TorUnitCatalogue.h"
#include "TorUnitEntry.h"

namespace {

// The line after which the dictionary is written from the library.
constexpr const char* kGeneratedFrom =
    "\n"
    "# unit words of entries (TorUnitEntry::getWord) and display units of the catalogue\n"
    "# (TorUnitCatalogue::getShortcutNames), written by the host test\n"
    "# TorUnitEntry.fuzzDictionaryEndsWithTheLibrarysWords: do not edit below\n";

// A token as the dictionary writes it for Latin-1 widening: ASCII as itself
// ("\"" and "\\" escaped), U+0080 to U+00FF as one byte, a character beyond as
// "\xFF" and its code unit in four little-endian bytes.
std::string dictionaryToken(const std::wstring& word) {
  std::string out = "\"";
  char hex[8];
  const auto byte = [&](unsigned value) {
    std::snprintf(hex, sizeof hex, "\\x%02X", value & 0xFFu);
    out += hex;
  };
  for (const wchar_t ch : word) {
    const auto code = static_cast<std::uint32_t>(ch);
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 0x20 && code < 0x7F) {
      out += static_cast<char>(code);
    } else if (code <= 0xFF && code != 0xFF) {
      byte(code);
    } else {
      byte(0xFF);
      for (int shift = 0; shift < 32; shift += 8) {
        byte(code >> shift);
      }
    }
  }
  return out + "\"";
}

std::string generatedPart() {
  std::string out = kGeneratedFrom;
  std::set<std::wstring> written;
  const auto add = [&](const std::wstring& word) {
    if (written.insert(word).second) {
      out += dictionaryToken(word) + "\n";
    }
  };
  for (std::size_t i = 0; i < TorUnitEntry::getWordCount(); ++i) {
    add(TorUnitEntry::getWord(i).text);
  }
  for (std::size_t q = 0; q < TorUnitCatalogue::getQuantityCount(); ++q) {
    std::istringstream names(TorUnitCatalogue::getShortcutNames(TorUnitCatalogue::getQuantity(q).name));
    for (std::string name; names >> name;) {
      add(std::wstring(name.begin(), name.end()));
    }
  }
  return out;
}

}  // namespace

TEST(TorUnitEntry, fuzzDictionaryEndsWithTheLibrarysWords) {
  std::ifstream file(PIMUNITSTRANSFORM_FUZZ_DICTIONARY, std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << PIMUNITSTRANSFORM_FUZZ_DICTIONARY;
  std::ostringstream read;
  read << file.rdbuf();
  const std::string committed = read.str();
  const std::size_t from = committed.find(kGeneratedFrom);
  const std::string expected = committed.substr(0, from) + generatedPart();
  if (committed != expected) {
    std::ofstream(PIMUNITSTRANSFORM_FUZZ_DICTIONARY_EXPECTED, std::ios::binary) << expected;
    ADD_FAILURE() << PIMUNITSTRANSFORM_FUZZ_DICTIONARY << " differs from the library's words; as it should be: "
                  << PIMUNITSTRANSFORM_FUZZ_DICTIONARY_EXPECTED;
  }
}
