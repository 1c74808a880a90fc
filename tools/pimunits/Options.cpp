/*
 * Turns the words after the program name into an Options value. parseArguments reads the command
 * word first and then walks the rest. Each "--name" or "--name=value" is looked up in the kOptions
 * table and checked against the command's bit of CommandMask. Its value then goes to the entry's
 * apply function, which parses it and writes one Options field. Other words become the selection
 * and then the items. After the loop, checkCombinations refuses option sets that exclude each
 * other or lack operands. Every failure returns false with a message in `error`, often ending in a
 * near-miss hint built from the table's names.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "Text.h"

namespace pimunits {

namespace {

// The commands an option belongs to.
enum CommandMask : unsigned { kShow = 1, kRead = 2, kCheck = 4, kUnit = kShow | kRead | kCheck };

struct OptionDefinition {
  const char* name;  // without the leading "--"
  bool takesValue;
  // A bitwise OR of CommandMask bits; an option is accepted only when this has the bit of the
  // current command.
  unsigned commands;
  // Parses `value` into one Options field. It returns false with `error` set on a bad value. The
  // flag entries return the result of assigning true, so they cannot fail.
  bool (*apply)(Options& options, std::string_view value, std::string& error);
};

// Lets each failure path set the message and return false in one statement.
bool fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Writes 1 or 0 into `on` and leaves it untouched on any other word. The words are matched
// case-sensitively, so "On" is refused.
bool parseSwitch(std::string_view value, int& on) {
  if (value == "on" || value == "yes" || value == "true" || value == "1") {
    on = 1;
    return true;
  }
  if (value == "off" || value == "no" || value == "false" || value == "0") {
    on = 0;
    return true;
  }
  return false;
}

// A name of the enumeration or any 32-bit number: the library passes it through unread.
bool parseEnumeration(std::string_view value, const char* const (&names)[3], std::int32_t& result) {
  // A listed name gives its index, e.g. "stacked" in kFractionNames gives 1.
  for (std::int32_t i = 0; i < 3; ++i) {
    if (value == names[i]) {
      result = i;
      return true;
    }
  }
  // Any other text falls back to a 32-bit integer, e.g. "7" gives 7 even though no name has that
  // index.
  return parseInt(value, result);
}

// A whole number in the 64-bit range; whether the unit takes it is the unit set-up's to say.
bool parseWhole(std::string_view value, std::int64_t& result) {
  // std::from_chars takes no leading "+", so one "+" is stripped here. "+-5" stays refused,
  // because from_chars would otherwise read the "-5" left behind.
  if (!value.empty() && value.front() == '+') {
    value.remove_prefix(1);
    if (!value.empty() && value.front() == '-') {
      return false;
    }
  }
  const char* last = value.data() + value.size();
  const auto [end, error] = std::from_chars(value.data(), last, result);
  // An empty text, a value beyond the 64-bit range (result_out_of_range) or trailing characters
  // such as "12x" all fail.
  return !value.empty() && error == std::errc() && end == last;
}

// Names the option in the message so that the shared UTF-8 check reports which option carried the
// bad bytes.
bool wideText(std::string_view value, std::wstring& wide, const char* option, std::string& error) {
  if (!decodeUtf8(value, wide)) {
    return fail(error, std::string("--") + option + " is not valid UTF-8");
  }
  return true;
}

constexpr const char* kFractionNames[3] = {"slanted", "stacked", "inline"};
constexpr const char* kLineNames[3] = {"centered", "bottom", "top"};

// The option table, searched in order by findOption and optionHint. Each value-taking option here
// either reads its value from after "=" or from the next argument.
const OptionDefinition kOptions[] = {
    {"precision", true, kUnit,
     [](Options& o, std::string_view v, std::string& e) {
       std::int64_t n = 0;
       if (!parseWhole(v, n)) {
         return fail(e, "--precision takes a whole number, not " + quoted(v));
       }
       // Only the syntax is checked here. A negative or huge precision is passed on to the unit
       // set-up.
       o.precision = n;
       return true;
     }},
    {"decimals", true, kUnit,
     [](Options& o, std::string_view v, std::string& e) {
       std::int64_t n = 0;
       if (!parseWhole(v, n)) {
         return fail(e, "--decimals takes a whole number, not " + quoted(v));
       }
       o.decimals = n;
       return true;
     }},
    {"factor", true, kUnit,
     [](Options& o, std::string_view v, std::string& e) {
       double f = 0.0;
       if (!parseDouble(v, f)) {
         return fail(e, "--factor takes a number, not " + quoted(v));
       }
       o.factor = f;
       return true;
     }},
    {"symbol", true, kUnit,
     [](Options& o, std::string_view v, std::string& e) {
       std::wstring symbol;
       if (!wideText(v, symbol, "symbol", e)) {
         return false;
       }
       o.symbol = symbol;
       return true;
     }},
    {"unit", true, kUnit,
     [](Options& o, std::string_view v, std::string&) {
       // Stored as raw bytes without a UTF-8 check, unlike --symbol and --separator.
       o.unitName = std::string(v);
       return true;
     }},
    {"regional", true, kUnit,
     [](Options& o, std::string_view v, std::string& e) {
       int on = 0;
       if (!parseSwitch(v, on)) {
         return fail(e, "--regional takes on or off, not " + quoted(v));
       }
       // Stored as 0 or 1 in an optional, so "not given" stays distinct from "off".
       o.regional = on;
       return true;
     }},
    {"feet", false, kUnit, [](Options& o, std::string_view, std::string&) { return o.feet = true; }},
    {"strip-zeros", false, kShow, [](Options& o, std::string_view, std::string&) { return o.stripZeros = true; }},
    {"strip-leading-zero", false, kShow,
     [](Options& o, std::string_view, std::string&) { return o.stripLeadingZero = true; }},
    {"hide-zero-feet", false, kShow,
     [](Options& o, std::string_view, std::string&) { return o.hideZeroFeet = true; }},
    {"hide-zero-inches", false, kShow,
     [](Options& o, std::string_view, std::string&) { return o.hideZeroInches = true; }},
    {"separator", true, kShow,
     [](Options& o, std::string_view v, std::string& e) {
       std::wstring wide;
       // The literal word "space" stands for a single blank, since a bare " " is awkward to pass
       // in a shell.
       if (v == "space") {
         wide = L" ";
       } else if (!wideText(v, wide, "separator", e)) {
         return false;
       }
       o.separator = wide;  // one character: the unit set-up says so
       return true;
     }},
    {"with-units", false, kShow, [](Options& o, std::string_view, std::string&) { return o.withUnits = true; }},
    {"markup", false, kShow, [](Options& o, std::string_view, std::string&) { return o.markup = true; }},
    {"fraction", true, kShow,
     [](Options& o, std::string_view v, std::string& e) {
       // On failure, parseEnumeration leaves fractionRepresentation unchanged, and the error stops
       // parsing anyway.
       if (!parseEnumeration(v, kFractionNames, o.fractionRepresentation)) {
         return fail(e, "--fraction takes slanted, stacked, inline or a number, not " + quoted(v));
       }
       // Choosing a fraction style implies the markup display, so this also trips the --with-units
       // exclusion in checkCombinations.
       return o.markup = true;
     }},
    {"fraction-line", true, kShow,
     [](Options& o, std::string_view v, std::string& e) {
       if (!parseEnumeration(v, kLineNames, o.lineArrangement)) {
         return fail(e, "--fraction-line takes centered, bottom, top or a number, not " + quoted(v));
       }
       return o.markup = true;
     }},
    {"markup-value", true, kShow,
     [](Options& o, std::string_view v, std::string& e) {
       // parseDouble accepts "inf" and "nan", so the extra finiteness test is what refuses them
       // here.
       if (!parseDouble(v, o.markupValue) || !std::isfinite(o.markupValue)) {
         return fail(e, "--markup-value takes a finite number, not " + quoted(v));
       }
       return o.markup = true;
     }},
    {"markup-flag", false, kShow,
     [](Options& o, std::string_view, std::string&) { return o.markup = o.markupFlag = true; }},
    {"inch-mark", false, kShow, [](Options& o, std::string_view, std::string&) { return o.markup = o.inchMark = true; }},
    {"feet-inch-hyphen", false, kShow,
     [](Options& o, std::string_view, std::string&) { return o.markup = o.feetInchHyphen = true; }},
    {"exact", false, kRead, [](Options& o, std::string_view, std::string&) { return o.exact = true; }},
    {"explain", false, kCheck, [](Options& o, std::string_view, std::string&) { return o.explain = true; }},
    {"entry", false, kRead | kCheck, [](Options& o, std::string_view, std::string&) { return o.entry = true; }},
};

// A linear scan with an exact, case-sensitive match on the name without dashes, so "--Precision"
// is unknown.
const OptionDefinition* findOption(std::string_view name) {
  for (const OptionDefinition& option : kOptions) {
    if (name == option.name) {
      return &option;
    }
  }
  return nullptr;
}

// " (did you mean --precision?)" for a near miss of an option's name or, for
// a short "-p", the one option that starts with its letters.
std::string optionHint(std::string_view typed) {
  // Every option is listed as "--name", and "--help" is added, so that nearestName can match the
  // form the user typed.
  std::vector<std::string> names;
  std::string startsWith;
  int starting = 0;
  // The leading dashes are stripped so that a short form "-p" is compared as "p" against each
  // option's start.
  const std::string_view bare = typed.substr(typed.find_first_not_of('-'));
  for (const OptionDefinition& option : kOptions) {
    names.push_back(std::string("--") + option.name);
    // Counts the options whose names begin with the typed letters: "p" matches only precision,
    // while "f" matches five names and so gets no prefix hint.
    if (std::string_view(option.name).substr(0, bare.size()) == bare) {
      startsWith = names.back();
      ++starting;
    }
  }
  names.emplace_back("--help");
  std::string nearest = nearestName(typed, names);
  // A prefix hint is used only when no near miss was found and exactly one option starts with the
  // typed letters.
  if (nearest.empty() && starting == 1) {
    nearest = startsWith;
  }
  return nearest.empty() ? std::string() : " (did you mean " + nearest + "?)";
}

// "-p", "-x1": an option typed with one dash, or a word no value starts with.
// Negative numbers ("-12.5", "-inf") and texts ("-5'", "- 3/4") are values.
bool looksLikeShortOption(std::string_view argument) {
  // Needs a dash followed by an ASCII letter, and the word must not parse as a number. So "-x1" is
  // an option, while "-inf" and "-12.5" parse as doubles and stay values.
  double number = 0.0;
  return argument.size() >= 2 && argument[0] == '-' &&
         ((argument[1] >= 'a' && argument[1] <= 'z') || (argument[1] >= 'A' && argument[1] <= 'Z')) &&
         !parseDouble(argument, number);
}

// Maps the command to its CommandMask bit. list, help and none get 0, so every option is refused
// for them.
unsigned maskOf(Command command) {
  switch (command) {
    case Command::kShow:
      return kShow;
    case Command::kRead:
      return kRead;
    case Command::kCheck:
      return kCheck;
    case Command::kNone:
    case Command::kList:
    case Command::kHelp:
      break;
  }
  return 0;
}

// Joins the command names of the set bits, e.g. kUnit gives "'show' and 'read' and 'check'".
std::string commandsOf(unsigned mask) {
  std::string names;
  const std::pair<unsigned, const char*> kNames[] = {{kShow, "show"}, {kRead, "read"}, {kCheck, "check"}};
  for (const auto& [bit, name] : kNames) {
    if ((mask & bit) != 0) {
      names += names.empty() ? "'" : " and '";
      names += name;
      names += "'";
    }
  }
  return names;
}

Command parseCommand(std::string_view word) {
  if (word == "show") {
    return Command::kShow;
  }
  if (word == "read") {
    return Command::kRead;
  }
  if (word == "check") {
    return Command::kCheck;
  }
  if (word == "list") {
    return Command::kList;
  }
  // "help", "--help" and "-h" all select help, and parseArguments also uses this for the word
  // after "help".
  if (word == "help" || word == "--help" || word == "-h") {
    return Command::kHelp;
  }
  return Command::kNone;
}

// The checks run in this order, and only the first failure is reported.
bool checkCombinations(const Options& o, std::string& error) {
  // Any markup option sets `markup`, so this also catches, e.g., --fraction combined with
  // --with-units.
  if (o.withUnits && o.markup) {
    return fail(error, "--with-units and the markup display exclude each other");
  }
  // `separator` counts here whenever it was given at all, even as "space".
  if (o.withUnits && (o.separator || o.hideZeroFeet || o.hideZeroInches || o.stripLeadingZero)) {
    return fail(error,
                "--with-units fixes the separator and hides zero feet and inches itself: drop --separator, "
                "--hide-zero-feet, --hide-zero-inches and --strip-leading-zero");
  }
  // list has no selection, so all of its words land in `items`.
  if (o.command == Command::kList && !o.items.empty()) {
    return fail(error, "list takes no arguments");
  }
  // The unit commands need the QUANTITY[:REPRESENTATION] operand before anything can be converted.
  if ((o.command == Command::kShow || o.command == Command::kRead || o.command == Command::kCheck) &&
      !o.selection) {
    return fail(error, "missing QUANTITY[:REPRESENTATION]");
  }
  return true;
}

}  // namespace

const char* commandName(Command command) {
  switch (command) {
    case Command::kShow:
      return "show";
    case Command::kRead:
      return "read";
    case Command::kCheck:
      return "check";
    case Command::kList:
      return "list";
    case Command::kHelp:
      return "help";
    case Command::kNone:
      break;
  }
  return "";
}

bool parseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  // Starts from defaults, so fields from an earlier use of the same Options do not survive.
  options = Options();
  if (argc < 1) {
    return fail(error, "missing command");
  }
  const std::string_view first = argv[0];
  options.command = parseCommand(first);
  if (options.command == Command::kNone) {
    // didYouMean ends its text with "? "; the substr below drops that trailing space. So "shwo"
    // gives: unknown command "shwo" (did you mean "show"?).
    const std::string hint = didYouMean(first, {"show", "read", "check", "list", "help", "--version"});
    return fail(error, "unknown command " + quoted(first) + (hint.empty() ? "" : " (" + hint.substr(0, hint.size() - 1) + ")"));
  }
  if (options.command == Command::kHelp) {
    if (argc > 1) {
      // "help show" sets the topic. "help --help" parses as help itself, which prints the tool's
      // general help.
      options.helpTopic = parseCommand(argv[1]);
      // An unknown topic or a third word, as in "help show extra", is refused.
      if (options.helpTopic == Command::kNone || argc > 2) {
        return fail(error, "help takes one of show, read, check, list");
      }
    }
    return true;
  }

  // Computed once; a zero mask (list) makes every option fail the check below.
  const unsigned mask = maskOf(options.command);
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A word needs more than two characters to be a long option. A bare "--" is the end marker,
    // and after it every word is an operand.
    const bool isOption = !optionsEnded && argument.size() > 2 && argument.compare(0, 2, "--") == 0;
    // --help is accepted for every command before the table lookup, and it stops the combination
    // checks at the end.
    if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      options.help = true;
      continue;
    }
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // A dash word before "--" is refused, so a negative text such as "-x" must come after "--".
    if (!isOption && !optionsEnded && looksLikeShortOption(argument)) {
      return fail(error, "unknown option " + std::string(argument) + optionHint(argument) +
                             "; pimunits takes long options only, and a value that starts with \"-\" after \"--\"");
    }
    if (!isOption) {
      // The first operand is the selection. Each later one, and every word of list, is an item.
      if (options.command != Command::kList && !options.selection) {
        options.selection = std::string(argument);
      } else {
        options.items.emplace_back(argument);
      }
      continue;
    }
    const std::size_t equals = argument.find('=');
    // With "=", the name ends just before it: "--precision=3" has "=" at 11, giving the 9
    // characters "precision".
    const std::string_view name = argument.substr(2, equals == std::string_view::npos ? equals : equals - 2);
    const OptionDefinition* option = findOption(name);
    if (option == nullptr) {
      // Passes only the typed "--name" part, so a value after "=" does not disturb the near-miss
      // search.
      return fail(error, "unknown option --" + std::string(name) + optionHint(argument.substr(0, name.size() + 2)));
    }
    // E.g. "read --markup" fails here with "--markup is an option of 'show' only".
    if ((option->commands & mask) == 0) {
      return fail(error, "--" + std::string(name) + " is an option of " + commandsOf(option->commands) + " only");
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      if (!option->takesValue) {
        return fail(error, "--" + std::string(name) + " takes no value");
      }
      // A value given with "=" may be empty or start with "--"; only a separately given value is
      // checked below.
      value = argument.substr(equals + 1);
    } else if (option->takesValue) {
      // A value-taking option as the last word has nothing to consume.
      if (i + 1 >= argc) {
        return fail(error, "--" + std::string(name) + " needs a value");
      }
      value = argv[++i];
      // Catches a forgotten value such as "--symbol --feet". A bare "--" is still taken as the
      // value.
      if (value.size() > 2 && value.compare(0, 2, "--") == 0) {
        return fail(error, "--" + std::string(name) + " needs a value, not the option " + std::string(value));
      }
    }
    // apply sets `error` itself when it fails.
    if (!option->apply(options, value, error)) {
      return false;
    }
  }
  // With --help the combination checks are skipped, so "show --help" prints help even without a
  // selection.
  if (options.help) {
    return true;
  }
  return checkCombinations(options, error);
}

}  // namespace pimunits
