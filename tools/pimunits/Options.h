#ifndef PIMUNITS_OPTIONS_H
#define PIMUNITS_OPTIONS_H

// The command line of pimunits: the command, the unit asked for, its settings,
// the display choices and the items to convert.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pimunits {

enum class Command { kNone, kShow, kRead, kCheck, kList, kHelp };

struct Options {
  Command command = Command::kNone;
  bool help = false;
  Command helpTopic = Command::kNone;  // "pimunits help show"

  std::optional<std::string> selection;  // QUANTITY[:REPRESENTATION]
  std::vector<std::string> items;        // VALUE or TEXT operands; none: standard input

  // Unit settings.
  std::optional<std::int64_t> precision;  // in the unit's own terms
  std::optional<std::int64_t> decimals;
  std::optional<double> factor;
  std::optional<std::wstring> symbol;
  std::optional<std::string> unitName;  // --unit
  std::optional<int> regional;
  bool feet = false;

  // Display choices (show).
  bool stripZeros = false;
  bool stripLeadingZero = false;
  bool hideZeroFeet = false;
  bool hideZeroInches = false;
  std::optional<std::wstring> separator;  // "space" is " "
  bool withUnits = false;
  bool markup = false;
  std::int32_t fractionRepresentation = 0;
  std::int32_t lineArrangement = 0;
  double markupValue = 0.0;
  bool markupFlag = false;
  bool inchMark = false;
  bool feetInchHyphen = false;

  // Reading (read).
  bool exact = false;

  // Checking (check): the state of each text, and where and why a refused text goes wrong.
  bool explain = false;

  // Reading and checking: texts are entries (TorUnitEntry): other units and arithmetic too.
  bool entry = false;
};

// Fills `options` from the arguments after the program name. False with a
// message on a usage error.
bool parseArguments(int argc, const char* const* argv, Options& options, std::string& error);

const char* commandName(Command command);

}  // namespace pimunits

#endif
