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
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "Help.h"
#include "Options.h"
#include "Text.h"
#include "TorAssert.h"
#include "TorString.h"
#include "TorUnitCatalogue.h"
#include "TorUnitEntry.h"
#include "TorUnitInput.h"
#include "TorUnitSetup.h"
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

// Exit status 1 means at least one item failed to convert; 2 covers usage errors, unreadable input
// and unwritable output.
constexpr int kExitInvalidInput = 1;
constexpr int kExitUsage = 2;

// Reports of broken expectations that the library raised since the last look.
std::vector<std::string>& assertionReports() {
  // A function-local static collects the reports from recordAssertion until printWarnings or a
  // clear drains them.
  static std::vector<std::string> reports;
  return reports;
}

// Installed as the library's assertion handler in run. It only stores the text, so the output
// stays in order with the result lines.
void recordAssertion(const wchar_t* expression, const wchar_t* file, unsigned int line) {
  assertionReports().push_back(encodeUtf8(TorUnitSetup::describeBrokenExpectation(expression, file, line)));
}

void printWarnings(const std::string& where) {
  for (const std::string& report : assertionReports()) {
    std::fprintf(stderr, "pimunits: %swarning: %s\n", where.c_str(), report.c_str());
  }
  assertionReports().clear();
}

int usageError(const std::string& message, Command command) {
  std::fprintf(stderr, "pimunits: %s\n", message.c_str());
  // A usage error before a command was known points to the general help; otherwise it points to
  // that command's help.
  if (command == Command::kNone || command == Command::kHelp) {
    std::fputs("Try 'pimunits --help'.\n", stderr);
  } else {
    std::fprintf(stderr, "Try 'pimunits %s --help'.\n", commandName(command));
  }
  return kExitUsage;
}

// Standard output must have taken everything: a lost result is no success.
int finish(int status) {
  // Buffered output can fail only at the flush, so the flush is checked before the exit status is
  // trusted.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fputs("pimunits: cannot write to standard output\n", stderr);
    return kExitUsage;
  }
  return status;
}

void warn(const std::string& message) { std::fprintf(stderr, "pimunits: warning: %s\n", message.c_str()); }

// The unit of the options, set up by the library from the settings users give.
std::unique_ptr<TorUnitSetup> prepareUnit(const Options& options) {
  TorUnitSettings settings;
  settings.precision = options.precision;
  settings.decimals = options.decimals;
  settings.factor = options.factor;
  settings.symbol = options.symbol;
  settings.unit = options.unitName;
  // regional is passed on only when it was given, so the library keeps its own default when it was
  // not.
  if (options.regional) {
    settings.regional = *options.regional != 0;
  }
  settings.feet = options.feet;
  settings.separator = options.separator;
  auto prepared = std::make_unique<TorUnitSetup>(*options.selection, settings);
  if (!prepared->isMade()) {
    // When the set-up fails, the set-up error is what convertItems reports, so the assertion
    // reports it raised are dropped.
    assertionReports().clear();
    return prepared;
  }
  printWarnings("");
  // The display warning depends on --strip-zeros, so the option is passed through.
  if (const std::string warning = prepared->getDisplayWarning(options.stripZeros); !warning.empty()) {
    warn(warning);
  }
  return prepared;
}

// Converts one item and writes its result line; false when the item failed.
class Converter {
public:
  Converter(const Options& chosen, const TorUnitSetup& unit) : options(chosen), prepared(unit) {}

  bool convert(const std::string& given, const std::string& where) {
    // Each item loses its own byte-order mark, so the first line of a "CSV UTF-8" file reads like
    // the others.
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
    // Every item writes exactly one result line, even an empty or failed one, so output line N
    // matches input line N.
    result += '\n';
    std::fwrite(result.data(), 1, result.size(), stdout);
    if (!problem.empty()) {
      std::fprintf(stderr, "pimunits: %s: %s\n", where.c_str(), problem.c_str());
    }
    // Warnings that the library raised for this item are printed right after its result, with the
    // item's place.
    printWarnings(where + ": ");
    return ok;
  }

private:
  bool show(const std::string& item, std::string& result, std::string& problem) {
    double value = 0.0;
    // A blank item is a gap: success with an empty result line, not an error.
    if (trimAscii(item).empty()) {
      return true;  // a missing value: an empty line
    }
    if (!parseDouble(trimAscii(item), value)) {
      problem = "not a number in the double range: " + printable(item);
      return false;
    }
    TorUnitTransform& unit = prepared.getUnit();
    // The library's display calls take int switches, so each bool is turned into 1 or 0.
    const int strip = options.stripZeros ? 1 : 0;
    TorString text;
    // The three displays are exclusive; checkCombinations has already refused --with-units
    // together with markup.
    if (options.withUnits) {
      text = unit.getDisplayStringWithUnits(value, strip);
    } else if (options.markup) {
      text = unit.getDisplayStringArch(
          value, strip, static_cast<TorUnitTransform::eFractionRepresentation>(options.fractionRepresentation),
          static_cast<TorUnitTransform::eFractionLineArrangement>(options.lineArrangement), options.markupValue,
          options.inchMark, options.markupFlag, options.feetInchHyphen, false, options.stripLeadingZero ? 1 : 0,
          options.hideZeroFeet ? 1 : 0, options.hideZeroInches ? 1 : 0, prepared.getSeparator());
    } else {
      text = unit.getDisplayString(value, strip, options.stripLeadingZero ? 1 : 0, options.hideZeroFeet ? 1 : 0,
                                   options.hideZeroInches ? 1 : 0, prepared.getSeparator());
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
    if (TorUnitSetup::isBlank(wide)) {
      return true;  // a missing value, as in a column with gaps: an empty line
    }
    const TorString text(std::move(wide));
    if (options.entry) {
      // Entry mode also takes other units and arithmetic, and only a complete entry is read.
      const TorUnitEntry entry(prepared.getUnit(), text);
      if (entry.getState() != TorUnitInput::eInputComplete) {
        problem = prepared.describeRefusal(text, true).message;
        return false;
      }
      result = formatNumber(entry.getValue(), options.exact);
      return true;
    }
    // Checked and read in one scan; the set-up examines a refused text again to say why.
    double value = 0.0;
    // A text the unit accepts can still read as infinity or NaN, and that is refused like an
    // unreadable text.
    if (!prepared.readAccepted(text, value) || !std::isfinite(value)) {
      problem = prepared.describeRefusal(text, false).message;
      return false;
    }
    result = formatNumber(value, options.exact);
    return true;
  }

  bool check(const std::string& item, std::string& result, std::string& problem) {
    std::wstring wide;
    if (!decode(item, wide, problem)) {
      // A text that is not UTF-8 still produces the line "invalid", so the output keeps one line
      // per item.
      result = "invalid";
      return false;
    }
    const TorString text(std::move(wide));
    if (options.entry) {
      const TorUnitEntry entry(prepared.getUnit(), text);
      const bool complete = entry.getState() == TorUnitInput::eInputComplete;
      if (!options.explain) {
        result = complete ? "valid" : "invalid";
        return complete;
      }
      result = stateName(entry.getState());
      // With --explain, an incomplete or invalid text adds three lines: the text, a caret under
      // the position where it goes wrong, and the library's description.
      if (!complete) {
        result += '\n' + encodeUtf8(text.str()) + '\n' + caretIndent(text.str(), entry.getPosition()) + "^ " +
                  encodeUtf8(entry.describe(text).str());
      }
      return complete;
    }
    if (!options.explain) {
      // Without --explain, only the unit's own validity test is used, with no scan position or
      // description.
      const bool valid = prepared.getUnit().isValidInput(text) != 0;
      result = valid ? "valid" : "invalid";
      return valid;
    }
    const TorUnitInput input(prepared.getUnit(), text);
    result = stateName(input.getState());
    if (input.getState() != TorUnitInput::eInputComplete) {
      result += '\n' + encodeUtf8(text.str()) + '\n' + caretIndent(text.str(), input.getPosition()) + "^ " +
                encodeUtf8(input.describe(text).str());
    }
    return input.getState() == TorUnitInput::eInputComplete;
  }

  // An unknown state value falls through to "invalid".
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
  const TorUnitSetup& prepared;
};

int convertItems(const Options& options) {
  const std::unique_ptr<TorUnitSetup> prepared = prepareUnit(options);
  // A failed set-up is a usage error, exit 2, since no item can be converted.
  if (!prepared->isMade()) {
    return usageError(prepared->getError(), options.command);
  }
  Converter converter(options, *prepared);
  bool allConverted = true;
  if (!options.items.empty()) {
    for (std::size_t i = 0; i < options.items.size(); ++i) {
      // convert runs before the && test, so every item is converted and reported even after an
      // earlier failure.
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
      // A too-long line still gets its empty output line, so later results stay aligned with their
      // input lines.
      std::fputs("\n", stdout);
      std::fprintf(stderr, "pimunits: %s: longer than %zu bytes\n", where.c_str(), LineReader::kMaxLine);
      allConverted = false;
      continue;
    }
    allConverted = converter.convert(line, where) && allConverted;
  }
  // Output is flushed first; a read failure of the input then overrides the status with 2.
  const int status = finish(allConverted ? 0 : kExitInvalidInput);
  if (reader.failed()) {
    std::fputs("pimunits: cannot read standard input\n", stderr);
    return kExitUsage;
  }
  return status;
}

struct UnitDeleter {
  // Units from TorUnitsTransformArray::getNewUnit are given back through removeUnit rather than
  // delete.
  void operator()(TorUnitTransform* unit) const { TorUnitsTransformArray::removeUnit(unit); }
};

int listCatalogue() {
  std::printf("%-36s %6s  %-6s %s\n", "QUANTITY:REPRESENTATION", "UNITS", "REPR", "CLASS");
  for (std::size_t i = 0; i < TorUnitCatalogue::getRowCount(); ++i) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(i);
    auto representation = static_cast<TorUnitTransform::eSystemRepresentation>(row.representationValue);
    const std::unique_ptr<TorUnitTransform, UnitDeleter> unit(
        TorUnitsTransformArray::getNewUnit(static_cast<TorUnitTransform::eSystemUnits>(row.units), representation));
    assertionReports().clear();  // the factory's answer is the listing
    const std::string expected = TorUnitCatalogue::getClassName(row);
    std::string shown = unit ? TorUnitCatalogue::getClassName(*unit) : "none: the factory gives no unit";
    if (shown != expected) {
      shown += " (expected " + expected + ")";
    }
    // A representation value of 0 is shown as "any".
    const std::string numeric = row.representationValue == 0 ? "any" : std::to_string(row.representationValue);
    std::printf("%-36s %6d  %-6s %s\n", TorUnitCatalogue::getName(row).c_str(), static_cast<int>(row.units),
                numeric.c_str(), shown.c_str());
  }
  std::printf("\nOther eSystemUnits values: %s.\nAsk for them as NUMBER[:REPRESENTATION], e.g. 8005:4003.\n",
              TorUnitCatalogue::getOtherUnitsNote().c_str());
  return finish(0);
}

int run(int argc, char** argv) {
  Options options;
  std::string error;
  // With no word after the program name there is no command to parse.
  if (argc < 2) {
    std::fputs("Usage: pimunits show|read|check|list|help ...\n", stderr);
    std::fputs("Try 'pimunits --help'.\n", stderr);
    return kExitUsage;
  }
  // --version is recognized only as the first word, before parseArguments, which does not know it.
  if (std::string(argv[1]) == "--version") {
    std::puts("pimunits " PIMUNITS_VERSION);
    return finish(0);
  }
  if (!parseArguments(argc - 1, argv + 1, options, error)) {
    return usageError(error, options.command);
  }
  // Help is printed before the assertion handler is installed, since it makes no library call.
  if (options.command == Command::kHelp) {
    printHelp(options.helpTopic, stdout);
    return finish(0);
  }
  if (options.help) {
    printHelp(options.command, stdout);
    return finish(0);
  }
  // Installed before the first library call, so that broken expectations become warnings instead
  // of going to the library's default handler.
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
    // `arguments` owns the UTF-8 texts and must outlive run, because `pointers` points into them;
    // the closing null matches argv's layout.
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
      // argc and argv are replaced only when CommandLineToArgvW succeeds; otherwise the ANSI
      // arguments are kept.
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
  // Reached only after a caught exception, and reported as exit status 2.
  return 2;
}
