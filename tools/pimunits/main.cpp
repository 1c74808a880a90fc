// pimunits: the library's conversions from a shell, through the exported
// factory and unit interface exactly as a host application uses them.
//   pimunits show length:fractional-inch 1689.1      -> 5'-6 1/2"
//   pimunits read length --unit m 1.25               -> 1250
//   pimunits check angle:dms "12°30'" "12'30°"       -> valid, invalid
//   pimunits check length:fractional-inch --explain "5' 6 1/"  -> incomplete, with a caret at the end

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Help.h"
#include "Options.h"
#include "Text.h"
#include "TorAssert.h"
#include "TorString.h"
#include "TorUnitEntry.h"
#include "TorUnitInput.h"
#include "TorUnitTransform.h"
#include "TorUnitsTransformArray.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>
#endif

namespace pimunits {
namespace {

constexpr int kExitInvalidInput = 1;
constexpr int kExitUsage = 2;
// The largest denominator the fraction units take; a larger one is lowered to it.
constexpr std::int32_t kFractionDenominatorBound = 10000;

// Reports of broken expectations that the library raised since the last look.
std::vector<std::string>& assertionReports() {
  static std::vector<std::string> reports;
  return reports;
}

void recordAssertion(const wchar_t* expression, const wchar_t* file, unsigned int line) {
  assertionReports().push_back(encodeUtf8(expression != nullptr ? expression : L"") + " (" +
                               encodeUtf8(file != nullptr ? file : L"") + ":" + std::to_string(line) + ")");
}

void printWarnings(const std::string& where) {
  for (const std::string& report : assertionReports()) {
    std::fprintf(stderr, "pimunits: %swarning: the library reported a broken expectation: %s\n", where.c_str(),
                 report.c_str());
  }
  assertionReports().clear();
}

int usageError(const std::string& message, Command command) {
  std::fprintf(stderr, "pimunits: %s\n", message.c_str());
  if (command == Command::kNone || command == Command::kHelp) {
    std::fputs("Try 'pimunits --help'.\n", stderr);
  } else {
    std::fprintf(stderr, "Try 'pimunits %s --help'.\n", commandName(command));
  }
  return kExitUsage;
}

// Standard output must have taken everything: a lost result is no success.
int finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("pimunits: cannot write to standard output\n", stderr);
    return kExitUsage;
  }
  return status;
}

// A unit from the factory, set up from the options.
struct PreparedUnit {
  UnitPtr unit;
  UnitClass unitClass = UnitClass::kUnknown;
  Quantity quantity = Quantity::kLength;
  wchar_t separator = L' ';
};

UnitClass shortcutClass(const UnitShortcut& shortcut) {
  switch (shortcut.representation) {
    case TorUnitTransform::eReprAngleRadian:
      return UnitClass::kRadian;
    case TorUnitTransform::eReprAngleGon:
      return UnitClass::kGon;
    default:
      return UnitClass::kDegree;
  }
}

double turnOf(UnitClass unitClass) {
  switch (unitClass) {
    case UnitClass::kGon:
      return 400.0;
    case UnitClass::kRadian:
      return 6.283185307179586;  // 2 pi
    default:
      return 360.0;
  }
}

// The least resolution of angle:dms (steps per degree) that shows `decimals`
// decimals of the seconds: the unit adds one decimal for each factor of 60
// past 3600, so n decimals need 2 x 60^(n+1); 0 when it passes 32 bits.
std::int32_t secondsResolution(int decimals) {
  if (decimals == 0) {
    return 3600;
  }
  std::int64_t resolution = 2 * 60;
  for (int i = 0; i < decimals; ++i) {
    resolution *= 60;
    if (resolution > INT32_MAX) {
      return 0;
    }
  }
  return static_cast<std::int32_t>(resolution);
}

int largestSecondsDecimals() {
  int decimals = 0;
  while (secondsResolution(decimals + 1) != 0) {
    ++decimals;
  }
  return decimals;
}

void warn(const std::string& message) { std::fprintf(stderr, "pimunits: warning: %s\n", message.c_str()); }

bool applyPrecision(const Options& options, PreparedUnit& prepared, std::string& error) {
  if (options.precision) {
    if (isFractionClass(prepared.unitClass) && *options.precision > kFractionDenominatorBound) {
      warn("--precision " + std::to_string(*options.precision) + " is above the largest denominator of fraction " +
           "units; " + std::to_string(kFractionDenominatorBound) + " is used");
    }
    prepared.unit->setPrecision(*options.precision);
  }
  if (!options.decimals) {
    return true;
  }
  const int decimals = *options.decimals;
  std::int32_t resolution = 1;
  for (int i = 0; i < decimals; ++i) {
    resolution *= 10;
  }
  if (isFractionClass(prepared.unitClass)) {
    error = "--decimals does not apply to fraction units: give the denominator with --precision";
    return false;
  }
  if (prepared.unitClass == UnitClass::kInch && decimals == 0) {
    error = "--decimals 0 does not apply to decimal-inch units: their inches show at least 1 decimal";
    return false;
  }
  if (prepared.unitClass == UnitClass::kGradMinSec) {
    resolution = secondsResolution(decimals);
    if (resolution == 0) {
      error = "--decimals of angle:dms goes from 0 to " + std::to_string(largestSecondsDecimals()) +
              ": more decimals of the seconds need a resolution beyond 32 bits";
      return false;
    }
  }
  prepared.unit->setPrecision(resolution);
  return true;
}

bool prepareUnit(const Options& options, Selection& selection, PreparedUnit& prepared, std::string& error) {
  const UnitShortcut* shortcut = nullptr;
  if (options.unitName) {
    shortcut = findShortcut(selection.quantity, *options.unitName);
    if (shortcut == nullptr) {
      error = "--unit " + quoted(*options.unitName) + " is no " + quantityName(selection.quantity) + " unit" +
              shortcutHint(selection.quantity, *options.unitName);
      return false;
    }
    if (shortcut->representation != 0 && !selection.representationGiven) {
      selection.representation = shortcut->representation;
    }
  }

  auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(selection.representation);
  prepared.unit.reset(
      TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(selection.units), representation));
  if (!prepared.unit) {
    assertionReports().clear();
    error = "the factory has no unit for " + selection.label + " (eSystemUnits " + std::to_string(selection.units) +
            ", eSystemRepresentation " + std::to_string(selection.representation) + ")";
    return false;
  }
  printWarnings("");
  prepared.quantity = selection.quantity;
  prepared.unitClass = classOf(*prepared.unit);
  TorUnitTransform& unit = *prepared.unit;

  if (shortcut != nullptr) {
    if (isFeetInchClass(prepared.unitClass)) {
      error = "--unit does not apply to feet-inch units: they always show feet and inches";
      return false;
    }
    const UnitClass wanted = shortcutClass(*shortcut);
    if (isAngleClass(prepared.unitClass) && prepared.unitClass != wanted &&
        !(wanted == UnitClass::kDegree && prepared.unitClass == UnitClass::kGradMinSec)) {
      error = "--unit " + *options.unitName + " does not fit " + selection.label + " (use angle:" +
              (wanted == UnitClass::kGon ? "gon" : wanted == UnitClass::kRadian ? "radian" : "degree") + ")";
      return false;
    }
  }
  // An angle unit comes with a turn of 1 display unit; a host sets the turn of
  // its representation.
  if (isAngleClass(prepared.unitClass)) {
    unit.setFactor(turnOf(prepared.unitClass));
  }
  if (shortcut != nullptr) {
    unit.setFactor(shortcut->factor);
    unit.setSymbol(shortcut->symbol);
  }
  if (options.factor) {
    unit.setFactor(*options.factor);
  }
  if (options.symbol) {
    unit.setSymbol(TorString(*options.symbol));
  } else if (shortcut == nullptr && !options.factor) {
    if (const wchar_t* symbol = defaultSymbol(prepared.quantity, prepared.unitClass)) {
      unit.setSymbol(symbol);
    }
  }
  if (options.regional) {
    unit.setUseRegionalSettings(*options.regional);
  }
  if (options.feet) {
    unit.setUnitKey(1);
  }
  if (!applyPrecision(options, prepared, error)) {
    return false;
  }
  prepared.separator = options.separator ? *options.separator : isFeetInchClass(prepared.unitClass) ? L'-' : L' ';
  if (options.stripZeros && isFeetInchClass(prepared.unitClass)) {
    warn("--strip-zeros changes nothing for feet-inch units: their texts end with a mark");
  }
  return true;
}

// Converts one item and writes its result line; false when the item failed.
class Converter {
public:
  Converter(const Options& chosen, PreparedUnit& unit, std::string itemLabel)
      : options(chosen), prepared(unit), label(std::move(itemLabel)) {}

  bool convert(const std::string& given, const std::string& where) {
    const std::string item(withoutByteOrderMark(given));
    std::string result;
    std::string problem;
    bool ok = false;
    switch (options.command) {
      case Command::kShow:
        ok = show(item, result, problem);
        break;
      case Command::kRead:
        ok = read(item, result, problem);
        break;
      default:
        ok = check(item, result, problem);
        break;
    }
    result += '\n';
    std::fwrite(result.data(), 1, result.size(), stdout);
    if (!problem.empty()) {
      std::fprintf(stderr, "pimunits: %s: %s\n", where.c_str(), problem.c_str());
    }
    printWarnings(where + ": ");
    return ok;
  }

private:
  bool show(const std::string& item, std::string& result, std::string& problem) {
    double value = 0.0;
    if (trimAscii(item).empty()) {
      return true;  // a missing value: an empty line
    }
    if (!parseDouble(trimAscii(item), value)) {
      problem = "not a number in the double range: " + printable(item);
      return false;
    }
    TorUnitTransform& unit = *prepared.unit;
    const int strip = options.stripZeros ? 1 : 0;
    TorString text;
    if (options.withUnits) {
      text = unit.getDisplayStringWithUnits(value, strip);
    } else if (options.markup) {
      text = unit.getDisplayStringArch(
          value, strip, static_cast<TorUnitTransform::eFractionRepresentation>(options.fractionRepresentation),
          static_cast<TorUnitTransform::eFractionLineArrangement>(options.lineArrangement), options.markupValue,
          options.inchMark, options.markupFlag, options.feetInchHyphen, false, options.stripLeadingZero ? 1 : 0,
          options.hideZeroFeet ? 1 : 0, options.hideZeroInches ? 1 : 0, prepared.separator);
    } else {
      text = unit.getDisplayString(value, strip, options.stripLeadingZero ? 1 : 0, options.hideZeroFeet ? 1 : 0,
                                   options.hideZeroInches ? 1 : 0, prepared.separator);
    }
    result = encodeUtf8(text.str());
    return true;
  }

  bool decode(const std::string& item, std::wstring& wide, std::string& problem) {
    if (!decodeUtf8(item, wide)) {
      problem = "not valid UTF-8 text";
      return false;
    }
    return true;
  }

  bool read(const std::string& item, std::string& result, std::string& problem) {
    std::wstring wide;
    if (!decode(item, wide, problem)) {
      return false;
    }
    if (isBlank(wide)) {
      return true;  // a missing value, as in a column with gaps: an empty line
    }
    const TorString text(std::move(wide));
    if (options.entry) {
      const TorUnitEntry entry(*prepared.unit, text);
      if (entry.getState() != TorUnitInput::eInputComplete) {
        problem = "not a complete " + label + " entry: " + printable(item) + ": " +
                  whereAndWhy(text.str(), entry);
        return false;
      }
      result = formatNumber(entry.getValue(), options.exact);
      return true;
    }
    const TorUnitInput input(*prepared.unit, text);
    if (input.getState() != TorUnitInput::eInputComplete) {
      problem = "not a valid " + label + " text: " + printable(item) + ": " + whereAndWhy(text.str(), input);
      return false;
    }
    const double value = readStoredValue(*prepared.unit, prepared.quantity, text);
    if (!std::isfinite(value)) {
      problem = "reads as a number beyond the double range: " + printable(item);
      return false;
    }
    result = formatNumber(value, options.exact);
    return true;
  }

  bool check(const std::string& item, std::string& result, std::string& problem) {
    std::wstring wide;
    if (!decode(item, wide, problem)) {
      result = "invalid";
      return false;
    }
    const TorString text(std::move(wide));
    if (options.entry) {
      const TorUnitEntry entry(*prepared.unit, text);
      const bool complete = entry.getState() == TorUnitInput::eInputComplete;
      if (!options.explain) {
        result = complete ? "valid" : "invalid";
        return complete;
      }
      result = stateName(entry.getState());
      if (!complete) {
        result += '\n' + encodeUtf8(text.str()) + '\n' + caretIndent(text.str(), entry.getPosition()) + "^ " +
                  encodeUtf8(entry.describe(text).str());
      }
      return complete;
    }
    if (!options.explain) {
      const bool valid = prepared.unit->isValidInput(text) != 0;
      result = valid ? "valid" : "invalid";
      return valid;
    }
    const TorUnitInput input(*prepared.unit, text);
    result = stateName(input.getState());
    if (input.getState() != TorUnitInput::eInputComplete) {
      result += '\n' + encodeUtf8(text.str()) + '\n' + caretIndent(text.str(), input.getPosition()) + "^ " +
                encodeUtf8(input.describe(text).str());
    }
    return input.getState() == TorUnitInput::eInputComplete;
  }

  static const char* stateName(TorUnitInput::eState state) {
    switch (state) {
      case TorUnitInput::eInputComplete:
        return "complete";
      case TorUnitInput::eInputIncomplete:
        return "incomplete";
      case TorUnitInput::eInputInvalid:
        break;
    }
    return "invalid";
  }

  const Options& options;
  PreparedUnit& prepared;
  std::string label;
};

int convertItems(const Options& options) {
  Selection selection;
  std::string error;
  if (!parseSelection(*options.selection, selection, error)) {
    return usageError(error, options.command);
  }
  PreparedUnit prepared;
  if (!prepareUnit(options, selection, prepared, error)) {
    return usageError(error, options.command);
  }
  Converter converter(options, prepared, selection.label);
  bool allConverted = true;
  if (!options.items.empty()) {
    for (std::size_t i = 0; i < options.items.size(); ++i) {
      allConverted = converter.convert(options.items[i], "argument " + std::to_string(i + 1)) && allConverted;
    }
    return finish(allConverted ? 0 : kExitInvalidInput);
  }
  LineReader reader(stdin);
  std::string line;
  bool tooLong = false;
  for (unsigned long number = 1; reader.next(line, tooLong); ++number) {
    const std::string where = "line " + std::to_string(number);
    if (tooLong) {
      std::fputs("\n", stdout);
      std::fprintf(stderr, "pimunits: %s: longer than %zu bytes\n", where.c_str(), LineReader::kMaxLine);
      allConverted = false;
      continue;
    }
    allConverted = converter.convert(line, where) && allConverted;
  }
  const int status = finish(allConverted ? 0 : kExitInvalidInput);
  if (reader.failed()) {
    std::fputs("pimunits: cannot read standard input\n", stderr);
    return kExitUsage;
  }
  return status;
}

int listCatalogue() {
  std::printf("%-36s %6s  %-6s %s\n", "QUANTITY:REPRESENTATION", "UNITS", "REPR", "CLASS");
  std::size_t count = 0;
  const Representation* rows = representations(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Representation& row = rows[i];
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(row.representation);
    const UnitPtr unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(row.units), representation));
    assertionReports().clear();  // the factory's answer is the listing
    const UnitClass served = unit ? classOf(*unit) : UnitClass::kNone;
    std::string shown = served == UnitClass::kNone ? "none: the factory gives no unit" : className(served);
    if (served != row.documented) {
      shown += std::string(" (expected ") + className(row.documented) + ")";
    }
    const std::string numeric = row.representationIgnored ? "any" : std::to_string(row.representation);
    std::printf("%-36s %6d  %-6s %s\n", readableName(row).c_str(), static_cast<int>(row.units), numeric.c_str(),
                shown.c_str());
  }
  std::fputs("\nOther eSystemUnits values: 3102 as force, 3202 as moment, 3301 as stress, 7002 and 7003 as\n"
             "plain, 8005 as 5003 (metric volume), 8016 as 5004 (imperial volume), any other as 5\n"
             "(metric length). Ask for them as NUMBER[:REPRESENTATION], e.g. 8005:4003.\n",
             stdout);
  return finish(0);
}

int run(int argc, char** argv) {
  Options options;
  std::string error;
  if (argc < 2) {
    std::fputs("Usage: pimunits show|read|check|list|help ...\n", stderr);
    std::fputs("Try 'pimunits --help'.\n", stderr);
    return kExitUsage;
  }
  if (std::string(argv[1]) == "--version") {
    std::puts("pimunits " PIMUNITS_VERSION);
    return finish(0);
  }
  if (!parseArguments(argc - 1, argv + 1, options, error)) {
    return usageError(error, options.command);
  }
  if (options.command == Command::kHelp) {
    printHelp(options.helpTopic, stdout);
    return finish(0);
  }
  if (options.help) {
    printHelp(options.command, stdout);
    return finish(0);
  }
  TorAssert::setHandler(&recordAssertion);
  if (options.command == Command::kList) {
    return listCatalogue();
  }
  return convertItems(options);
}

}  // namespace
}  // namespace pimunits

int main(int argc, char** argv) {
  try {
#if defined(_WIN32)
    // Windows passes main its arguments in the ANSI code page, in which "°"
    // is no UTF-8: the tool takes them from the wide command line instead.
    std::vector<std::string> arguments;
    std::vector<char*> pointers;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
      for (int i = 0; i < count; ++i) {
        arguments.push_back(pimunits::encodeUtf8(wide[i]));
      }
      LocalFree(wide);
      for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
      }
      pointers.push_back(nullptr);
      argc = count;
      argv = pointers.data();
    }
#endif
    return pimunits::run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("pimunits: out of memory\n", stderr);
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "pimunits: %s\n", exception.what());
  }
  return 2;
}
