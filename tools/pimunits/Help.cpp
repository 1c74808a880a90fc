/*
 * Prints the usage text of each command of the tool to a given stream. The fixed paragraphs are
 * string constants. The parts that depend on the library are built when printed: the quantity and
 * representation names and the display-unit shortcuts come from TorUnitCatalogue, and the common
 * entry words come from TorUnitEntry. Those generated lists are wrapped to fixed widths so they
 * match the hand-broken constants around them. printHelp chooses a command's text; kNone and kHelp
 * get the general overview, assembled from kOverview, the generated names paragraph and
 * kOverviewRest in that order.
 */
#include "Help.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Text.h"
#include "TorUnitCatalogue.h"
#include "TorUnitEntry.h"

namespace pimunits {

namespace {

// Ends with a blank line so that the generated paragraph of names printed next stands as its own
// paragraph.
constexpr const char* kOverview =
    "Usage: pimunits COMMAND [ARGUMENTS]\n"
    "\n"
    "Converts between the texts that users type or read and the values that a host\n"
    "stores: millimetres (raised to the power for areas, volumes and fourth powers),\n"
    "degrees, grams, kilonewtons, kilonewton-metres and newtons per square millimetre.\n"
    "\n"
    "Commands:\n"
    "  show QUANTITY[:REPRESENTATION] [OPTIONS] [VALUE...]  stored values to display texts\n"
    "  read QUANTITY[:REPRESENTATION] [OPTIONS] [TEXT...]   typed texts to stored values\n"
    "  check QUANTITY[:REPRESENTATION] [OPTIONS] [TEXT...]  whether texts are valid input\n"
    "  list                                                 quantities, representations, classes\n"
    "  help [COMMAND]                                       this text, or a command's\n"
    "  --version                                            the version of pimunits\n"
    "\n";

// After the names of the quantities and representations.
constexpr const char* kOverviewNamesClose =
    " Numeric eSystemUnits and eSystemRepresentation values are accepted for both ('pimunits list' shows them).";

// Opens with a newline because printOverviewNames ends its paragraph with a single one; together
// they leave the blank line before this text.
constexpr const char* kOverviewRest =
    "\n"
    "With no VALUE or TEXT a command reads standard input, one item per line, and\n"
    "writes one result per line; an item that fails leaves an empty line and is\n"
    "reported on standard error with its line number. A blank item of show and\n"
    "read is a missing value: an empty line, and no error. Texts are UTF-8; a\n"
    "byte-order mark before an item (files saved as \"CSV UTF-8\") is read as nothing.\n"
    "\n"
    "Exit status: 0 every item converted (or valid), 1 some item invalid, 2 usage error.\n"
    "\n"
    "Examples:\n"
    "  pimunits show length:fractional-inch 1689.1\n"
    "  pimunits read length --unit m 1.25\n"
    "  cut -f3 dims.tsv | pimunits read length:fractional-inch\n"
    "\n"
    "Run 'pimunits COMMAND --help' for the options of a command.\n";

// What --entry takes, for read and check: the common unit words of the
// library come between the head and the rest.
constexpr const char* kEntryRulesHead =
    "\n"
    "An entry (--entry) is a text of the unit, or what a user may type into a\n"
    "field of its quantity: numbers with unit words (\"150 mm\", \"2 ft 3 in\",\n"
    "\"12 3/4\\\"\", \"5 lb 3 oz\", \"130\xC2\xB0" "10'20.1\\\"\"; ";
// Closes the parenthesis that kEntryRulesHead opens, after the generated words; its columns are
// reserved on every wrapped line so the last line plus this close still fits in kEntryRulesWidth.
constexpr const char* kEntryWordsClose = ", ...),";
// The leading newline ends the line that kEntryWordsClose finishes.
constexpr const char* kEntryRulesRest =
    "\n"
    "terms side by side that add under one leading sign (\"-1m 10mm\" is -1010 mm),\n"
    "+ - * / \xC3\x97 \xC3\xB7 and parentheses (\"(1in + 500mil) * 2\"), and bare numbers in the\n"
    "unit's display unit (\"3 + 250mm\" in a field of metres is 3250 mm). A product\n"
    "takes a plain number on one side; a quotient a plain number on its right.\n"
    "\n";

// Shared by show, read and check.
constexpr const char* kUnitOptions =
    "Unit options:\n"
    "  --precision N      precision in the unit's own terms: the resolution of decimal\n"
    "                     units (100 = two decimals, 1 = none), the denominator of\n"
    "                     fraction units (16 = sixteenths, at most 10000), the\n"
    "                     steps per degree of angle:dms (0 whole degrees, 60\n"
    "                     minutes, 3600 seconds, 7200 tenths of seconds;\n"
    "                     each further factor of 60 adds one decimal:\n"
    "                     432000 hundredths, 25920000 thousandths; or give\n"
    "                     --decimals)\n"
    "  --decimals N       the number of decimals (0 to 9) of a decimal unit (1 to 9\n"
    "                     for decimal-inch units); for angle:dms the decimals of\n"
    "                     the seconds (0 to 4)\n"
    "  --unit NAME        display unit: sets factor and symbol (names below)\n"
    "  --factor X         stored units per display unit (1000 shows millimetres as\n"
    "                     metres); for angles the display units in a full turn\n"
    "                     (default 360, 400 for gon, 2 pi for radians)\n"
    "  --symbol TEXT      the unit symbol that --with-units shows\n"
    "  --regional on|off  numbers in the user's regional format, taken from LC_ALL,\n"
    "                     LC_NUMERIC or LANG (default off)\n"
    "  --feet             a bare number typed for a feet-inch unit means feet\n";

// Printed only for show.
constexpr const char* kDisplayOptions =
    "Display options:\n"
    "  --strip-zeros         drop trailing zeros of decimals; feet-inch units end\n"
    "                        with a mark and keep theirs\n"
    "  --strip-leading-zero  drop the leading zero (\".5\") where the unit does so\n"
    "  --hide-zero-feet      leave out a zero feet part\n"
    "  --hide-zero-inches    leave out a zero inch part\n"
    "  --separator C         between feet and inches, or whole number and fraction:\n"
    "                        \"space\" or any character, which shows as \"-\"\n"
    "                        (default \"-\" for feet-inch units, a space otherwise)\n"
    "  --with-units          append the symbol; this display hides zero feet and\n"
    "                        inches and separates with a space by itself\n"
    "  --markup              the fraction markup display #fraction(...), with:\n"
    "    --fraction slanted|stacked|inline|N   field 1 (default slanted = 0)\n"
    "    --fraction-line centered|bottom|top|N field 2 (default centered = 0)\n"
    "    --markup-flag                         field 3 is 1\n"
    "    --markup-value X                      field 4 (default 0)\n"
    "    --inch-mark                           append the inch mark\n"
    "    --feet-inch-hyphen                    \"-\" between feet and inches\n"
    "  Each of these six turns the markup display on.\n";

// Lines of the overview, and of the entry rules with the closing of their words.
constexpr std::size_t kOverviewWidth = 81;
// Counts the closing ", ...)," as well; printEntryRules subtracts it before wrapping the words.
constexpr std::size_t kEntryRulesWidth = 79;

// The columns a UTF-8 text takes: one per character.
std::size_t columnsOf(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each code point is one
  // column: "mm²" is the bytes m, m, 0xC2, 0xB2 and gives 3.
  std::size_t columns = 0;
  for (const char ch : text) {
    // Wide or combining characters are not told apart; each still counts as exactly one.
    columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
  }
  return columns;
}

// `text` broken at its blanks into lines of at most `width` columns, the first
// starting at `column`; a word longer than a line stands alone on one.
std::string wrapped(std::string_view text, std::size_t column, std::size_t width) {
  // Only blanks break lines; a newline inside `text` is copied into a word and is not seen as a
  // line end.
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further blank, find returns npos and the min clamps it, so the last word runs to
    // the end; `at` then passes the size and the loop stops. Two blanks in a row give an empty
    // word, which still adds one blank.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    // Nothing is put before the first word of the output or of a new line. The first word
    // therefore starts at the given `column` even when it is already too wide.
    const bool lineStart = out.empty() || out.back() == '\n';
    // The 1 is the blank before the word. Example with column 10 and width 20 on "abc defgh
    // ijklmnop": "abc" reaches 13; "defgh" needs 13+1+5 = 19 and stays on the line; "ijklmnop"
    // would need 28 and starts a new line at column 8.
    if (!lineStart && column + 1 + columnsOf(word) > width) {
      out += '\n';
      column = 0;
    } else if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += columnsOf(word);
    at = end + 1;
  }
  return out;
}

// "a, b, c or d"
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Nothing before the first name, " or " before the last, ", " between the others. One name
    // gives just the name; two give "a or b".
    text += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

// The quantities of the catalogue, and its representations by one name for
// each class of unit, in its order.
void printOverviewNames(std::FILE* out) {
  std::vector<std::string> quantities;
  for (std::size_t i = 0; i < TorUnitCatalogue::getQuantityCount(); ++i) {
    quantities.emplace_back(TorUnitCatalogue::getQuantity(i).name);
  }
  std::vector<std::string> representations;
  std::set<std::uint8_t> classes;
  std::set<std::string> names;
  for (std::size_t i = 0; i < TorUnitCatalogue::getRowCount(); ++i) {
    const TorUnitCatalogue::Row& row = TorUnitCatalogue::getRow(i);
    // A row adds its representation name only when its class has not been seen yet. The && stops
    // the name from being recorded for a repeated class. A new class whose name was already listed
    // adds nothing, so a class can go unnamed.
    if (classes.insert(row.unitClass).second && names.insert(row.representation).second) {
      representations.emplace_back(row.representation);
    }
  }
  // kOverviewNamesClose opens with a blank, so it wraps as part of the same paragraph.
  const std::string text = "QUANTITY is " + listed(quantities) + "; REPRESENTATION is for example " +
                           listed(representations) + "." + kOverviewNamesClose;
  std::fprintf(out, "%s\n", wrapped(text, 0, kOverviewWidth).c_str());
}

// The common unit words of entries, a quantity's words together:
// "mm cm m km ..., \u00B0 deg ...".
void printEntryRules(std::FILE* out) {
  // Only rows marked common are used. The words of one quantity are joined with a blank, and ", "
  // comes between quantities.
  std::string words;
  const char* quantity = nullptr;
  for (std::size_t i = 0; i < TorUnitEntry::getWordCount(); ++i) {
    const TorUnitEntry::Word word = TorUnitEntry::getWord(i);
    if (!word.common) {
      continue;
    }
    if (quantity != nullptr) {
      // Compares the quantity names by content; comparing the pointers alone could split a
      // quantity in two.
      words += std::string_view(quantity) == word.quantity ? " " : ", ";
    }
    // Kept as UTF-8 so that columnsOf counts the columns of the words correctly.
    words += encodeUtf8(word.text);
    quantity = word.quantity;
  }
  std::fputs(kEntryRulesHead, out);
  const std::string_view head(kEntryRulesHead);
  // The words start where the head's last line ends, so the columns after its final newline become
  // the starting column.
  const std::size_t column = columnsOf(head.substr(head.rfind('\n') + 1));
  // The width is narrowed on every line because wrapped cannot tell which line will be last, and
  // the close follows the last one.
  const std::size_t width = kEntryRulesWidth - columnsOf(kEntryWordsClose);
  std::fputs(wrapped(words, column, width).c_str(), out);
  std::fputs(kEntryWordsClose, out);
  std::fputs(kEntryRulesRest, out);
}

// Quantities that have no shortcut names are left out. %-8s pads each quantity name to eight
// columns so that the lists line up.
void printUnitNames(std::FILE* out) {
  std::fputs("Display units for --unit:\n", out);
  for (std::size_t i = 0; i < TorUnitCatalogue::getQuantityCount(); ++i) {
    const char* quantity = TorUnitCatalogue::getQuantity(i).name;
    const std::string names = TorUnitCatalogue::getShortcutNames(quantity);
    if (!names.empty()) {
      std::fprintf(out, "  %-8s %s\n", quantity, names.c_str());
    }
  }
  std::fputs("  (for angles gon and rad also choose angle:gon and angle:radian when no\n"
             "  representation is given)\n",
             out);
}

struct Example {
  const char* commandLine;
  // The example's command line is printed alone, without a result comment.
  const char* output;  // null: not shown
};

void printExamples(std::FILE* out, std::initializer_list<Example> examples) {
  std::fputs("\nExamples:\n", out);
  for (const Example& example : examples) {
    if (example.output != nullptr) {
      // The command lines are padded to 52 columns so the "#" results line up; a longer command
      // line pushes its "#" further right.
      std::fprintf(out, "  %-52s # %s\n", example.commandLine, example.output);
    } else {
      std::fprintf(out, "  %s\n", example.commandLine);
    }
  }
}

}  // namespace

// The four command topics print their own text and return. kNone and kHelp leave the switch and
// fall through to the general overview below it.
void printHelp(Command topic, std::FILE* out) {
  switch (topic) {
    case Command::kShow:
      std::fputs("Usage: pimunits show QUANTITY[:REPRESENTATION] [OPTIONS] [VALUE...]\n"
                 "\n"
                 "Shows stored values as display texts, one per line. A VALUE is a number\n"
                 "with \".\" as decimal point (\"1689.1\", \"-2.5e3\", \"inf\", \"nan\").\n"
                 "\n",
                 out);
      std::fputs(kUnitOptions, out);
      std::fputs(kDisplayOptions, out);
      // The --unit names are listed only after the unit options, here and for read.
      printUnitNames(out);
      printExamples(out, {{"pimunits show length --unit m 1234.5", "1.23"},
                          {"pimunits show length:fractional-inch 1689.1", "5'-6 1/2\""},
                          {"pimunits show angle:dms --precision 3600 12.5125", "12\xC2\xB0" "30'45\""}});
      return;
    case Command::kRead:
      std::fputs("Usage: pimunits read QUANTITY[:REPRESENTATION] [OPTIONS] [TEXT...]\n"
                 "\n"
                 "Reads typed texts into stored values, one per line, with 15 significant\n"
                 "digits and \".\" as decimal point. A text that the unit does not accept as\n"
                 "input is an error, never 0.\n"
                 "\n",
                 out);
      std::fputs(kUnitOptions, out);
      std::fputs("Output option:\n"
                 "  --exact            the shortest number that reads back as the same double\n"
                 "  --entry            read entries, as users type them into a field\n",
                 out);
      // read and check both print the entry rules, because only these two commands take --entry.
      printEntryRules(out);
      printUnitNames(out);
      printExamples(out, {{"pimunits read length --unit m 1.25", "1250"},
                          {"pimunits read length:fractional-inch \"5' 6 1/2\\\"\"", "1689.1"},
                          {"cut -f3 dims.tsv | pimunits read length:fractional-inch", nullptr}});
      return;
    case Command::kCheck:
      std::fputs("Usage: pimunits check QUANTITY[:REPRESENTATION] [OPTIONS] [TEXT...]\n"
                 "\n"
                 "Answers \"valid\" or \"invalid\" for each text, as the unit's input check\n"
                 "does. The exit status is 1 when any text is invalid.\n"
                 "\n",
                 out);
      std::fputs(kUnitOptions, out);
      std::fputs("Output option:\n"
                 "  --explain          answer \"complete\", \"incomplete\" (not valid yet, but\n"
                 "                     it can still be completed) or \"invalid\"; for a refused\n"
                 "                     text, the text and a caret under the first character\n"
                 "                     that cannot belong to a valid text, with the reason\n"
                 "  --entry            check entries, as users type them into a field\n",
                 out);
      printEntryRules(out);
      // The ° in these texts is written as the escaped UTF-8 bytes. The literal is split after the
      // escape so the characters that follow are not read as more hex digits.
      printExamples(out, {{"pimunits check angle:dms \"12\xC2\xB0" "30'\" \"12'30\xC2\xB0\"", "valid, invalid"},
                          {"pimunits check length:fractional-inch --explain \"5' 6 1/\"", "incomplete"}});
      return;
    case Command::kList:
      std::fputs("Usage: pimunits list\n"
                 "\n"
                 "Lists every quantity and representation by name, with the eSystemUnits and\n"
                 "eSystemRepresentation values that the tool asks the factory for and the unit\n"
                 "class that the factory yields for them. A class that differs from the\n"
                 "documented catalogue is marked with the expected one.\n",
                 out);
      return;
    case Command::kNone:
    case Command::kHelp:
      break;
  }
  // The order matters: each piece leans on the line ends of the one before to get its spacing
  // right.
  std::fputs(kOverview, out);
  printOverviewNames(out);
  std::fputs(kOverviewRest, out);
}

}  // namespace pimunits
