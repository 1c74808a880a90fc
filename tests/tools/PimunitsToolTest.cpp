// The pimunits tool run as a process on real command lines and input streams.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <locale.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

// What one run of the tool leaves behind. status keeps -1 when the temporary files or the spawn
// fail, and the range check at the end of runTool then counts that as a failure.
struct ToolRun {
  int status = -1;  // the exit status, or 128 + the signal that ended the tool
  std::string out;
  std::string err;
};

// Reads a temporary file from its first byte to its end. The rewind is needed because the child
// wrote through a duplicate of the same descriptor: the shared file offset stands at the end of
// what it wrote. The loop stops at the first read that returns no bytes, at end of file or on an
// error.
std::string contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char block[4096];
  for (std::size_t got = 0; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
    text.append(block, got);
  }
  return text;
}

// Runs the tool with `args`, `input` on standard input, and `environment`
// entries ("NAME=value") added to or replacing those of this process.
ToolRun runTool(const std::vector<std::string>& args, const std::string& input = {},
            const std::vector<std::string>& environment = {}) {
  ToolRun run;
  // Files from tmpfile are removed when closed, so a run leaves no files behind.
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (in == nullptr || out == nullptr || err == nullptr) {
    ADD_FAILURE() << "no temporary files";
    return run;
  }
  // The input is written, flushed out of the stdio buffer into the file and rewound. The child's
  // standard input shares this file's offset, so it starts reading at the first byte.
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  std::rewind(in);

  // The tool's path serves as argv[0], and the arguments follow in their order.
  std::vector<std::string> words{PIMUNITS_TOOL};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // word.data() gives a writable char* into the strings of `words`. `words` is not changed after
  // this, so the pointers stay valid through the spawn.
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  // posix_spawn needs argv and envp each ended by a null pointer.
  argv.push_back(nullptr);

  // Each entry of this process's environment is kept unless `environment` has a setting of the
  // same name. Comparing the name with its '=' keeps "LC_ALLX=..." from replacing LC_ALL. Example:
  // with {"LC_ALL=de_DE.UTF-8"}, an inherited LC_ALL=C is dropped and the new setting is appended
  // after the kept entries.
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // An entry without '=' takes its whole text as the name, since find gives npos.
    const std::string name = variable.substr(0, variable.find('='));
    bool replaced = false;
    for (const std::string& setting : environment) {
      replaced = replaced || setting.compare(0, name.size() + 1, name + "=") == 0;
    }
    if (!replaced) {
      variables.push_back(variable);
    }
  }
  variables.insert(variables.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);

  // In the child, the three temporary files take descriptors 0, 1 and 2. They stay open here so
  // that standard output and standard error can be read back after the wait.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fileno(in), 0);
  posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
  posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, takes PIMUNITS_TOOL as a path without searching PATH. It
  // returns an error number rather than setting errno, and strerror below turns that number into
  // text.
  const int spawned = posix_spawn(&pid, PIMUNITS_TOOL, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) {
    int waitStatus = 0;
    // waitpid is retried while it fails, for instance when a signal interrupts it.
    while (waitpid(pid, &waitStatus, 0) < 0) {
    }
    // A normal exit gives its exit status. A tool ended by a signal gives 128 plus the signal
    // number, as shells report it: signal 6 gives 134, which the range check below rejects.
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    // The output is read only after the wait, so the child has finished writing it.
    run.out = contents(out);
    run.err = contents(err);
  } else {
    ADD_FAILURE() << "cannot start " << PIMUNITS_TOOL << ": " << std::strerror(spawned);
  }
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  // Whatever the input, the tool ends normally and the sanitizers stay silent.
  EXPECT_TRUE(run.status >= 0 && run.status <= 2) << "status " << run.status << "\n" << run.err;
  // Sanitizer reports are found in standard error by their usual wording: "Sanitizer" in
  // AddressSanitizer and similar reports, "runtime error" in undefined-behaviour reports.
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
  return run;
}

// Builds the trace label for a case, with each argument in brackets so that empty arguments and
// spaces show: {"read", ""} gives "pimunits [read] []".
std::string commandLine(const std::vector<std::string>& args) {
  std::string line = "pimunits";
  for (const std::string& arg : args) {
    line += " [" + arg + "]";
  }
  return line;
}

// One command line and what it must give. An empty `err` means no message; a
// given `out` must match exactly.
struct Case {
  std::vector<std::string> args;
  // std::nullopt leaves standard output unchecked, for values whose text the unit alone decides.
  std::optional<std::string> out;
  int status = 0;
  std::string err = {};
  // Fed to standard input. When it is empty, a tool that reads standard input meets end of file at
  // once.
  std::string input = {};
};

// Runs each case in a process of its own, all with the same `environment`, and SCOPED_TRACE labels
// every failure with the case's command line. An empty `err` demands an empty standard error,
// warnings included; a non-empty one only has to occur somewhere in it.
void expectCases(const std::vector<Case>& cases, const std::vector<std::string>& environment = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(commandLine(c.args));
    const ToolRun run = runTool(c.args, c.input, environment);
    EXPECT_EQ(run.status, c.status);
    if (c.out) {
      EXPECT_EQ(run.out, *c.out);
    }
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
  }
}

// With --unit m the millimetres are divided by 1000 and shown with two decimals by default. So
// 1234.5 gives 1.23, and +5 and " 7 " (0.005 and 0.007 m) give 0.01 each. The non-finite and
// extreme values only need a clean end.
TEST(PimunitsTool, showsMetricValues) {
  expectCases({
      {{"show", "length", "1234.5"}, "1234.50\n"},
      {{"show", "length", "--unit", "m", "1234.5", "-0.001", "+5", " 7 "}, "1.23\n0.00\n0.01\n0.01\n"},
      {{"show", "length", "--decimals", "3", "--strip-zeros", "1.5", "2"}, "1.5\n2\n"},
      {{"show", "length", "--precision", "1000", "1.5"}, "1.500\n"},
      {{"show", "length", "--decimals=0", "12.6"}, "13\n"},
      {{"show", "length", "--symbol", "mm", "--with-units", "12.5"}, "12.50 mm\n"},
      {{"show", "area", "--unit", "m\xC2\xB2", "--with-units", "2500000"}, "2.50 m\xC2\xB2\n"},
      // A factor that is no power of ten marks an area display with " ²".
      {{"show", "area", "--factor", "645.16", "645.16"}, "1.00 \xC2\xB2\n"},
      {{"show", "volume", "--unit", "l", "1500000"}, "1.50\n"},
      {{"show", "8005:4003", "--factor", "1000", "2500"}, "2.50\n"},
      {{"show", "plain", "7.5"}, "7.50\n"},
      {{"show", "length", "nan", "inf", "1e308", "4.9e-324"}, std::nullopt},
      {{"show", "length", "--", "-2.5"}, "-2.50\n"},
  });
}

// read prints millimetres and leaves an empty line for each refused text, so the output lines stay
// in step with the arguments: "2", "1e3", "3" gives "2\n\n3\n" and status 1. With --exact the
// double nearest 0.1234567890123456789 is printed with 17 significant digits.
TEST(PimunitsTool, readsMetricTextsAndRejectsWhatTheUnitRejects) {
  expectCases({
      {{"read", "length", "--unit", "m", "1.25"}, "1250\n"},
      {{"read", "length", "12.5", "-3", ".5", "7."}, "12.5\n-3\n0.5\n7\n"},
      {{"read", "length", "--factor", "3", "0.1"}, "0.3\n"},
      {{"read", "length", "--exact", "0.1234567890123456789"}, "0.12345678901234568\n"},
      {{"read", "length", "1/2"}, "\n", 1,
       "pimunits: argument 1: not a valid length text: 1/2: at character 2, \"/\" cannot stand here\n"},
      {{"read", "length", "2", "1e3", "3"}, "2\n\n3\n", 1, "argument 2: not a valid length text: 1e3"},
      // Never a silent infinity: a number beyond the double range is refused.
      {{"read", "length", "1" + std::string(400, '0')}, "\n", 1, "argument 1"},
  });
}

// Quantities and representations can be given by number. 20 is the imperial length in the list
// below, so 1676.4 mm (1676.4 / 25.4 = 66 inches) shows as 5 feet 6 inches. In 5:2006 a metric
// length meets a degree representation: the warning is the only message, the status stays 0, and
// 370 is shown reduced by a whole turn.
TEST(PimunitsTool, takesNumericQuantitiesAndRepresentations) {
  expectCases({
      {{"show", "20", "1676.4"}, "5'-6.00\"\n"},
      {{"show", "length:2", "1676.4"}, "5'-6.00\"\n"},  // the imperial row lists representation 2
      {{"show", "5003:4004", "12.5"}, "12 1/2\n"},
      // The factory complains but still serves a degree unit: the report goes to
      // standard error and the conversion goes on.
      {{"show", "5:2006", "370"}, "10.00\n", 0,
       "pimunits: warning: the library reported a broken expectation: false ("},
  });
}

TEST(PimunitsTool, streamsStandardInputLineByLine) {
  // 2^21 = 2097152 characters, enough to exceed the tool's line limit. The line after it must
  // still be read as 4.
  const std::string longLine(std::size_t{1} << 21, '1');
  // CRLF line ends are taken as plain ends, and a last line without a newline ("2.25") is still
  // read. Bad lines give empty output lines and status 1. The NUL case is built with an explicit
  // length of 6, so the byte is kept in the input and counts as not valid UTF-8.
  expectCases({
      {{"read", "length", "--unit", "m"},
       "1500\n\n\n2250\n",
       1,
       "pimunits: line 2: not a valid length text: abc: at character 1, a number is expected here\n",
       "1.5\nabc\n\n2.25"},
      {{"read", "length"}, "1\n2\n", 0, "", "1\r\n2\r\n"},
      {{"read", "length"}, "1\n\n2\n", 1, "pimunits: line 2: not valid UTF-8 text\n", "1\n\xFF\n2\n"},
      {{"read", "length"}, "\n3\n", 1, "line 1: not valid UTF-8 text", std::string("1\0002\n3\n", 6)},
      {{"read", "length"}, "\n4\n", 1, "line 1: longer than", longLine + "\n4\n"},
      {{"show", "length"}, "1.00\n\n", 1, "pimunits: line 2: not a number in the double range: x\n", "1\nx\n"},
      {{"check", "length"}, "valid\ninvalid\n", 1, "", "12.5\n1/2\n"},
      {{"read", "length"}, "", 0, "", ""},
  });
}

// check writes one word per text and exits with 1 when any text is invalid. "\xC3\x28" is a lead
// byte followed by a byte that cannot continue it.
TEST(PimunitsTool, checkAnswersValidOrInvalid) {
  expectCases({
      {{"check", "length", "12.5", "-3", ".5"}, "valid\nvalid\nvalid\n"},
      {{"check", "length", "12.5", "1 5", "1e3", "12a."}, "valid\ninvalid\ninvalid\ninvalid\n", 1},
      {{"check", "length", "\xC3\x28"}, "invalid\n", 1, "argument 1: not valid UTF-8 text"},
  });
}

// The caret line has one space per character before the failing one. "5' 6 1/" is 7 characters
// long, so the caret stands at position 8, where a number should follow. In the angle case the
// two-byte degree sign counts once: 9 spaces put the caret under "4". Adding --explain to read is
// a usage error, with status 2 and nothing on standard output.
TEST(PimunitsTool, explainGivesTheStateAndACaretUnderWhereTheTextGoesWrong) {
  expectCases({
      {{"check", "length:fractional-inch", "--explain", "5' 6 1/2\"", "5' 6 1/", "5' 6 1/0\""},
       "complete\n"
       "incomplete\n5' 6 1/\n       ^ a number is expected here\n"
       "invalid\n5' 6 1/0\"\n       ^ the denominator of a fraction cannot be 0\n",
       1},
      // The caret counts characters, not bytes, and copies a tab so that it lines up.
      {{"check", "angle:dms", "--explain", "12\xC2\xB0" "30'15\"4", "\t12'30\xC2\xB0"},
       "invalid\n12\xC2\xB0" "30'15\"4\n         ^ \"4\" cannot stand here\n"
       "invalid\n\t12'30\xC2\xB0\n\t     ^ this mark is out of order or given twice\n",
       1},
      // Read by standard input, line by line.
      {{"check", "weight:lb-oz", "--explain"}, "complete\nincomplete\n5 lb 3 o\n        ^ the text is not finished\n", 1,
       "", "5 lb 3 oz\n5 lb 3 o\n"},
      {{"read", "length:fractional-inch", "5' 6 1/0\""}, "\n", 1,
       "pimunits: argument 1: not a valid length:fractional-inch text: 5' 6 1/0\": at character 8, the denominator of "
       "a fraction cannot be 0\n"},
      {{"read", "length", "--", "-"}, "\n", 1,
       "pimunits: argument 1: not a valid length text: -: incomplete: at character 2, a number is expected here\n"},
      {{"read", "length", "--explain", "1"}, "", 2, "--explain is an option of 'check' only"},
  });
}

// Entries take unit words and sums. 5'6" + 3 1/2" is 69.5 inches, and 69.5 × 25.4 = 1765.3 mm.
// "-1m 10mm" gives -1010, so the sign covers both terms written side by side. A misspelt unit word
// gets the nearest word as a hint.
TEST(PimunitsTool, entriesTakeOtherUnitsAndArithmetic) {
  expectCases({
      {{"read", "length:fractional-inch", "--entry", "150 mm", "5'6\" + 3 1/2\"", "5' 6 1/2\""},
       "150\n1765.3\n1689.1\n"},
      {{"read", "length", "--unit", "m", "--entry", "3 + 250mm", "-1m 10mm"}, "3250\n-1010\n"},
      {{"read", "length", "--entry", "12 im"}, "\n", 1,
       "pimunits: argument 1: not a complete length entry: 12 im: at character 4, \"im\" is no unit word: did you "
       "mean \"in\"?\n"},
      {{"check", "length", "--entry", "2*3mm", "2\xC2\xB0", "(1+2"}, "valid\ninvalid\ninvalid\n", 1},
      {{"check", "length", "--entry", "--explain", "2mm * 3mm", "(1+2"},
       "invalid\n2mm * 3mm\n    ^ only a plain number can multiply a quantity or divide it\n"
       "incomplete\n(1+2\n    ^ a number is expected here\n",
       1},
      {{"show", "length", "--entry", "1"}, "", 2, "--entry is an option of 'read' and 'check' only"},
  });
  // The help of read must describe entries; its exit status and empty standard error are checked
  // inside runTool.
  const ToolRun help = runTool({"read", "--help"});
  EXPECT_NE(help.out.find("An entry (--entry) is a text of the unit"), std::string::npos) << help.out;
}

// An entry is worked out exactly and rounded once, so sums that cancel give 0;
// an angle field reduces an entry by whole turns as it reduces a number.
TEST(PimunitsTool, entriesRoundOnceAndSayWhyTheyAreRefused) {
  // 1m - 999.99mm gives 0.01 exactly, and 0.3 - 0.1 - 0.2 gives 0, where doubles would leave about
  // -2.8e-17. "10 / 0" is 6 characters long and is reported at character 7, past its end. In the
  // angle field, 400, 300 + 100 and -300 - 100 reduce to 40 and -40, while 400° keeps its value.
  // 300 + 100 gon reads as 360 degrees.
  expectCases({
      {{"read", "length:fractional-inch", "--entry", "--exact", "5'6\" + 3 1/2\""}, "1765.3\n"},
      {{"read", "length", "--entry", "--exact", "1m - 999.99mm", "0.3 - 0.1 - 0.2"}, "0.01\n0\n"},
      {{"read", "length", "--entry", "10 / 0"}, "\n", 1,
       "pimunits: argument 1: not a complete length entry: 10 / 0: incomplete: at character 7, a division by zero\n"},
      {{"read", "angle", "--entry", "400", "300 + 100", "-300 - 100", "400\xC2\xB0"}, "40\n40\n-40\n400\n"},
      {{"read", "angle:gon", "--entry", "300 + 100"}, "360\n"},
  });
}

// Concatenates `count` copies of `piece`. Reserving first makes a text of a million characters
// grow in a single allocation.
std::string repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) {
    text += piece;
  }
  return text;
}

// Entries far longer and deeper than anyone types, on standard input (a
// command-line argument cannot hold them): more than 256 open parentheses are
// refused at the 257th, while signs and terms may come in any number.
TEST(PimunitsTool, entriesOfAnyDepthAndLength) {
  // The last 256 characters of a million "(" are still valid depth, so both of these entries are
  // refused at the 257th parenthesis. The refusal shows the first 60 characters followed by "...",
  // and the explained form puts the caret after 256 spaces, under character 257.
  const std::string opened = repeated("(", 1000000);
  const std::string nested = repeated("(", 200000) + "1" + repeated(")", 200000);
  // The message shows the first 60 characters of a long text.
  const std::string refused = "pimunits: line 1: not a complete length entry: " + repeated("(", 60) +
                              "...: at character 257, the parentheses are nested too deeply\n";
  const auto explained = [](const std::string& text) {
    return "invalid\n" + text + "\n" + repeated(" ", 256) + "^ the parentheses are nested too deeply\n";
  };
  struct Long {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;
  };
  const std::vector<std::string> read = {"read", "length", "--entry"};
  const std::vector<std::string> explain = {"check", "length", "--entry", "--explain"};
  // 256 levels are the most that pass. 300 groups side by side never go deeper than one level and
  // add up to 300. 100000 minus signs cancel out to 5, and 99999 leave -5. 100000 terms of 1 with
  // a single "mm" add up to 100000.
  const Long cases[] = {
      {"a million (", read, opened + "\n", 1, "\n", refused},
      {"a million (, explained", explain, opened + "\n", 1, explained(opened), ""},
      {"200000 nested groups", read, nested + "\n", 1, "\n", refused},
      {"200000 nested groups, explained", explain, nested + "\n", 1, explained(nested), ""},
      {"256 nested groups", read, repeated("(", 256) + "1" + repeated(")", 256) + "\n", 0, "1\n", ""},
      {"300 groups side by side", read, "(1)" + repeated(" + (1)", 299) + "\n", 0, "300\n", ""},
      {"100000 and 99999 signs", read, repeated("- ", 100000) + "5\n" + repeated("- ", 99999) + "5\n", 0, "5\n-5\n",
       ""},
      {"100000 terms", read, "1" + repeated(" + 1", 99999) + " mm\n", 0, "100000\n", ""},
  };
  // The ends only, where a text of a million characters differs.
  const auto tail = [](const std::string& text) { return text.size() > 300 ? text.substr(text.size() - 300) : text; };
  for (const Long& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = runTool(c.args, c.input);
    EXPECT_EQ(run.status, c.status);
    // EXPECT_TRUE is used instead of EXPECT_EQ, so gtest does not print both texts of a million
    // characters. The message gives only the size and the last 300 characters.
    EXPECT_TRUE(run.out == c.out) << "got " << run.out.size() << " bytes ending in:\n" << tail(run.out);
    EXPECT_TRUE(run.err == c.err) << "got " << run.err.size() << " bytes ending in:\n" << tail(run.err);
  }
}

// Options a unit cannot honour are refused or reported, never silently changed.
TEST(PimunitsTool, optionsTheUnitCannotHonourAreSaidSo) {
  // The resolution for n decimals of seconds is 2 × 60^(n+1) steps per degree. For n = 2 that is
  // 432000, the figure the help gives. n = 5 would need 93312000000, beyond the 2147483647 that
  // --precision takes at most. A decimal-inch unit needs at least one decimal, and fraction
  // denominators stop at 10000.
  expectCases({
      // One decimal of the seconds for each factor of 60 in the resolution: 2 x 60^(n+1) steps per degree.
      {{"show", "angle:dms", "--decimals", "2", "12.5125"}, "12\xC2\xB0" "30'45.00\"\n"},
      {{"show", "angle:dms", "--decimals", "4", "12.5125"}, "12\xC2\xB0" "30'45.0000\"\n"},
      {{"show", "angle:dms", "--decimals", "5", "1"}, "", 2, "pimunits: decimals of angle:dms goes from 0 to 4"},
      {{"show", "length:decimal-inch", "--decimals", "0", "1"}, "", 2, "at least 1 decimal"},
      {{"show", "length:fractional-inch", "--precision", "20000", "25.4"}, "", 2,
       "pimunits: precision of fraction units is a denominator up to 10000, not 20000\n"},
      {{"show", "length:decimal-inch", "--strip-zeros", "1676.4"}, "5'-6.00\"\n", 0,
       "pimunits: warning: strip-zeros changes nothing for feet-inch units: their texts end with a mark\n"},
  });
}

// Every usage error exits with 2, writes nothing to standard output and names the nearest known
// word when one is close: "lenght" gives "length", "kn" gives "km". "-p" is refused as an unknown
// option, not taken as a value. The last case has a valid quantity and representation pair for
// which the factory has no unit.
TEST(PimunitsTool, usageErrorsExitWithTwo) {
  std::vector<Case> cases = {
      {{}, "", 2, "Usage: pimunits"},
      {{"frobnicate"}, "", 2, "unknown command \"frobnicate\""},
      {{"show"}, "", 2, "missing QUANTITY"},
      {{"show", "lenght", "1"}, "", 2, "unknown quantity \"lenght\" (did you mean \"length\"?"},
      {{"show", "length:fractonal-inch", "1"}, "", 2, "(did you mean \"fractional-inch\"? it has metric,"},
      {{"shwo", "length", "1"}, "", 2, "unknown command \"shwo\" (did you mean \"show\"?)"},
      {{"show", "length", "--unit", "kn", "1"}, "", 2, "(did you mean \"km\"? use one of: mm cm dm m km)"},
      {{"show", "length", "--precison", "3", "1"}, "", 2, "unknown option --precison (did you mean --precision?)"},
      // A value that looks like an option is no value: "-p" is a short option this tool lacks.
      {{"show", "length", "-p", "3", "1"}, "", 2, "unknown option -p (did you mean --precision?)"},
      {{"read", "length", "-x"}, "", 2, "unknown option -x"},
      {{"show", "length", "--symbol", "--feet", "1"}, "", 2, "--symbol needs a value, not the option --feet"},
      {{"show", "length:imperial", "1"}, "", 2, "length has no representation \"imperial\""},
      {{"show", "length", "--precision", "abc", "1"}, "", 2, "--precision takes"},
      {{"show", "length", "--precision", "-1", "1"}, "", 2, "precision takes a whole number from 0 to 2147483647, not -1"},
      {{"show", "length", "--precision", "99999999999999999999", "1"}, "", 2, "--precision takes"},
      {{"show", "length", "--precision"}, "", 2, "--precision needs a value"},
      {{"show", "length", "--decimals", "10", "1"}, "", 2, "decimals takes a whole number from 0 to 9, not 10"},
      {{"show", "length", "--factor", "0", "1"}, "", 2, "factor takes a finite number other than 0"},
      {{"show", "length", "--factor", "nan", "1"}, "", 2, "factor takes a finite number other than 0"},
      {{"show", "length", "--unit", "kg", "1"}, "", 2, "pimunits: unit \"kg\" is no length unit"},
      {{"show", "plain", "--unit", "m", "1"}, "", 2, "this quantity has none"},
      {{"show", "length", "--regional", "maybe", "1"}, "", 2, "--regional takes on or off"},
      {{"show", "length", "--separator", "ab", "1"}, "", 2, "pimunits: separator takes one character, not 2 characters"},
      {{"show", "length", "--symbol", "\xFF", "1"}, "", 2, "--symbol is not valid UTF-8"},
      {{"read", "length", "--strip-zeros", "1"}, "", 2, "--strip-zeros is an option of 'show' only"},
      {{"show", "length", "--exact", "1"}, "", 2, "--exact is an option of 'read' only"},
      {{"list", "--unit", "m"}, "", 2, "--unit is an option of"},
      {{"show", "length", "--bogus", "1"}, "", 2, "unknown option --bogus"},
      {{"show", "length", "--feet=yes", "1"}, "", 2, "--feet takes no value"},
      {{"show", "length", "--precision", "100", "--decimals", "2", "1"}, "", 2, "not both"},
      {{"show", "length", "--with-units", "--markup", "1"}, "", 2, "exclude each other"},
      {{"show", "length", "--with-units", "--separator", "space", "1"}, "", 2, "--with-units"},
      {{"list", "extra"}, "", 2, "list takes no arguments"},
      {{"help", "bogus"}, "", 2, "help takes one of"},
      // The factory has no metric volume in this representation.
      {{"show", "5003:3", "1"}, "", 2, "the factory has no unit for 5003:3"},
  };
  expectCases(cases);
}

// What a newcomer tries first: the version, names as they come to mind, and
// negative values beside the short options this tool refuses.
TEST(PimunitsTool, takesNamesInAnyCaseAndNegativeValuesAsValues) {
  // Names match in any case, so "mn" can only mean "MN": 1e6 kN shows as 1000.00. Values such as
  // -12.5 and -5' are taken as values, not as options. "--" ends the options and is not counted
  // itself, so "-abc" is refused as argument 3.
  expectCases({
      {{"--version"}, "pimunits " PIMUNITS_VERSION "\n"},
      {{"show", "Length:Fractional-Inch", "--precision", "16", "1689.1"}, "5'-6 1/2\"\n"},
      {{"read", "WEIGHT", "--unit", "KG", "2.5"}, "2500\n"},
      {{"show", "force", "--unit", "mn", "1e6"}, "1000.00\n"},  // only "MN" fits
      {{"show", "angle:DMS", "--precision", "60", "-12.5", "-inf"}, "-12\xC2\xB0" "30'\n-inf\n"},
      {{"read", "length:fractional-inch", "-5'", "- 3/4", "--", "-abc"}, std::nullopt, 1, "argument 3"},
  });
}

// The help's resolutions for the decimals of the seconds are the ones the unit takes.
TEST(PimunitsTool, dmsPrecisionHelpGivesTheResolutionOfEachDecimal) {
  // The help's dms figures match the resolutions used below. 7200 (2 × 60^2) gives one decimal of
  // seconds, 432000 gives two, and 25920000 (2 × 60^4) gives three. --decimals 2 gives the same
  // text as --precision 432000.
  const ToolRun help = runTool({"help", "show"});
  EXPECT_NE(help.out.find("each further factor of 60"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("432000 hundredths"), std::string::npos) << help.out;
  expectCases({
      {{"show", "angle:dms", "--precision", "7200", "12.51234567"}, "12\xC2\xB0" "30'44.4\"\n"},
      {{"show", "angle:dms", "--precision", "432000", "12.51234567"}, "12\xC2\xB0" "30'44.44\"\n"},
      {{"show", "angle:dms", "--decimals", "2", "12.51234567"}, "12\xC2\xB0" "30'44.44\"\n"},
      {{"show", "angle:dms", "--precision", "25920000", "12.51234567"}, "12\xC2\xB0" "30'44.444\"\n"},
  });
}

// A column exported as "CSV UTF-8": a byte-order mark, CRLF line ends and gaps.
// A gap is a missing value, an empty line out and no error; a feet-inch unit's
// own check still takes the empty text.
TEST(PimunitsTool, readsAFileWithAByteOrderMarkAndGaps) {
  // The byte-order mark is skipped, and CRLF ends are taken as plain ends. Blank, space-only and
  // tab-only lines give empty output lines with status 0. 5' 6 1/2" is 66.5 inches, 1689.1 mm; 6
  // 1/4" is 158.75 mm. Empty and blank arguments also give empty lines, but check of "" on a
  // fractional-inch unit answers valid.
  const std::string file = "\xEF\xBB\xBF" "5' 6 1/2\"\r\n\r\n  \r\n6 1/4\r\n";
  expectCases({
      {{"read", "length:fractional-inch"}, "1689.1\n\n\n158.75\n", 0, "", file},
      {{"read", "length"}, "12.5\n\n3\n", 0, "", "\xEF\xBB\xBF" "12.5\n\t\n3\n"},
      {{"show", "length"}, "1.00\n\n2.00\n", 0, "", "\xEF\xBB\xBF" "1\n\n2\n"},
      {{"read", "length", "", " "}, "\n\n", 0},
      {{"check", "length:fractional-inch", ""}, "valid\n"},
      {{"check", "length", "\xEF\xBB\xBF" "12.5"}, "valid\n"},
  });
}

// With units and no symbol, unit or factor given, a display shows the internal
// unit; feet-inch and degrees-minutes-seconds texts carry their own marks.
TEST(PimunitsTool, withUnitsShowsTheInternalUnitWhenNoneIsGiven) {
  // The ounces come from a pound of 453.59232 g: 5 lb is 2267.9616 g, and the remaining 90.7384 g
  // is 3.20 oz of 28.34952 g. 90 degrees is 1.57 rad and 100 gon. The weight in brackets follows
  // --unit when one is given.
  expectCases({
      {{"show", "length", "--with-units", "1689.1"}, "1689.10 mm\n"},
      {{"show", "area", "--with-units", "2.5"}, "2.50 mm\xC2\xB2\n"},
      {{"show", "volume", "--with-units", "2.5"}, "2.50 mm\xC2\xB3\n"},
      {{"show", "fourth", "--with-units", "2.5"}, "2.50 mm\xE2\x81\xB4\n"},
      {{"show", "length:metric-fraction", "--with-units", "12.75"}, "12 3/4 mm\n"},
      {{"show", "angle", "--with-units", "12.5"}, "12.50 \xC2\xB0\n"},
      {{"show", "angle:radian", "--with-units", "90"}, "1.57 rad\n"},
      {{"show", "angle:gon", "--with-units", "90"}, "100.00 gon\n"},
      {{"show", "weight", "--with-units", "2.5"}, "2.50 g\n"},
      {{"show", "weight:lb-oz", "--with-units", "2358.7"}, "5 lb 3.20 oz (2358.70 g)\n"},
      {{"show", "force", "--with-units", "2.5"}, "2.50 kN\n"},
      {{"show", "moment", "--with-units", "2.5"}, "2.50 kNm\n"},
      {{"show", "stress", "--with-units", "2.5"}, "2.50 N/mm\xC2\xB2\n"},
      {{"show", "plain", "--with-units", "2.5"}, "2.50\n"},
      {{"show", "length:fractional-inch", "--with-units", "1689.1"}, "5' 6 1/2\"\n"},
      {{"show", "angle:dms", "--precision", "60", "--with-units", "12.5"}, "12\xC2\xB0" "30'\n"},
      // A factor without a symbol names no unit; a unit or a symbol given wins.
      {{"show", "length", "--factor", "1000", "--with-units", "1500"}, "1.50\n"},
      {{"show", "length", "--unit", "m", "--with-units", "1500"}, "1.50 m\n"},
      {{"show", "weight:lb-oz", "--unit", "kg", "--with-units", "2358.7"}, "5 lb 3.20 oz (2.36 kg)\n"},
  });
}

// Every help form exits with 0 and starts its output with the usage line: rfind(…, 0) == 0 holds
// only when out begins with it.
TEST(PimunitsTool, helpOnEveryCommand) {
  const std::vector<std::vector<std::string>> commandLines = {
      {"--help"}, {"-h"}, {"help"}, {"help", "read"}, {"show", "--help"}, {"read", "length", "--help"},
      {"check", "-h"}, {"list", "--help"},
  };
  for (const auto& args : commandLines) {
    SCOPED_TRACE(commandLine(args));
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: pimunits", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// The help takes the names of the quantities and representations from the
// catalogue and the common unit words from the entries' table, laid out in
// its lines.
TEST(PimunitsTool, helpNamesTheLibrarysQuantitiesAndWords) {
  // Both texts are matched with their line breaks, so a change in the layout of the help fails
  // this test as well as a change in its words.
  const ToolRun overview = runTool({"help"});
  EXPECT_NE(overview.out.find(
                "\n\nQUANTITY is length, area, volume, fourth, angle, weight, force, moment, stress or\n"
                "plain; REPRESENTATION is for example metric, metric-fraction, decimal-inch,\n"
                "fractional-inch, degree, radian, gon, dms or lb-oz. Numeric eSystemUnits and\n"
                "eSystemRepresentation values are accepted for both ('pimunits list' shows them).\n\n"),
            std::string::npos)
      << overview.out;
  const ToolRun entry = runTool({"help", "check"});
  EXPECT_NE(entry.out.find("\"12 3/4\\\"\", \"5 lb 3 oz\", \"130\xC2\xB0" "10'20.1\\\"\"; mm cm m km in ft yd mi mil, \xC2\xB0\n"
                           "deg rad gon turn, g kg t oz lb st, N kN lbf kip, N\xC2\xB7m kNm, Pa MPa psi ksi, ...),\n"
                           "terms side by side"),
            std::string::npos)
      << entry.out;
}

// Each row gives the name, the eSystemUnits number, the eSystemRepresentation number or "any", and
// the class the factory yields. The widths of the padding are matched exactly.
TEST(PimunitsTool, listShowsEveryQuantityWithItsNumbers) {
  const ToolRun run = runTool({"list"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The class column is what the factory yields, told through the unit interface.
  const char* const kRows[] = {
      "length:metric                             5  3      TorUnitDecimal\n",
      "length:metric-fraction                    5  4      TorUnitFractalDecimal\n",
      "length:decimal-inch                      20  2      TorUnitInch\n",
      "length:fractional-inch                   20  1      TorUnitFractalInch\n",
      "length:metric-in-imperial                20  5      TorUnitDecimal\n",
      "length:metric-fraction-in-imperial       20  5006   TorUnitFractalDecimal\n",
      "area:metric                            3005  3003   TorUnitDecimal\n",
      "area:metric-fraction                   3005  3004   TorUnitFractalDecimal\n",
      "area:decimal-inch                      3020  3002   TorUnitInch\n",
      "area:fractional-inch                   3020  3001   TorUnitFractalInch\n",
      "area:metric-in-imperial                3020  3005   TorUnitDecimal\n",
      "volume:metric                          5003  4003   TorUnitDecimal\n",
      "volume:metric-fraction                 5003  4004   TorUnitFractalDecimal\n",
      "volume:decimal-inch                    5004  4002   TorUnitInch\n",
      "volume:fractional-inch                 5004  4001   TorUnitFractalInch\n",
      "volume:metric-in-imperial              5004  4005   TorUnitDecimal\n",
      "fourth:metric                          5103  5003   TorUnitDecimal\n",
      "fourth:metric-fraction                 5103  5004   TorUnitFractalDecimal\n",
      "fourth:decimal-inch                    5104  5002   TorUnitInch\n",
      "fourth:fractional-inch                 5104  5001   TorUnitFractalInch\n",
      "fourth:metric-in-imperial              5104  5005   TorUnitDecimal\n",
      "angle:degree                           2000  2006   TorUnitDegree\n",
      "angle:radian                           2000  2005   TorUnitRadian\n",
      "angle:gon                              2000  2007   TorUnitGon\n",
      "angle:dms                              2000  2008   TorUnitGradMinSec\n",
      "weight:metric                          1009  any    TorUnitGram\n",
      "weight:lb-oz                           1010  any    TorUnitLbsOunces\n",
      "force:metric                           3101  any    TorUnitKiloNewton\n",
      "moment:metric                          3201  any    TorUnitKiloNewtonMeter\n",
      "stress:metric                          3300  any    TorUnitNewtonPerSquareMm\n",
      "plain:metric                           7001  7001   TorUnitDecimal\n",
  };
  for (const char* row : kRows) {
    EXPECT_NE(run.out.find(row), std::string::npos) << row;
  }
  EXPECT_EQ(run.out.find("expected"), std::string::npos) << run.out;
}

TEST(PimunitsTool, regionalSettingsFollowTheUserLocale) {
  // The test is skipped when de_DE.UTF-8 cannot be loaded here. The tool gets LC_ALL=de_DE.UTF-8
  // in place of any inherited value. German groups with '.' and writes ',' for decimals, so 1234.5
  // shows as 1.234,50, and 1.234,5 and 0,5 read back as 1234.5 and 0.5.
  const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
  if (german == static_cast<locale_t>(0)) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
  }
  freelocale(german);
  expectCases(
      {
          {{"show", "length", "--regional", "on", "1234.5"}, "1.234,50\n"},
          {{"show", "length", "--regional", "on", "--strip-zeros", "1234.5"}, "1.234,5\n"},
          {{"show", "length", "--regional", "off", "1234.5"}, "1234.50\n"},
          {{"read", "length", "--regional", "on", "1.234,5"}, "1234.5\n"},
          {{"read", "length", "--regional", "on"}, "1234.5\n0.5\n", 0, "", "1.234,5\n0,5\n"},
      },
      {"LC_ALL=de_DE.UTF-8"});
}

// A text passes the check only when the reading takes every character of it.
TEST(PimunitsTool, checkAndReadTakeOnlyWhatTheTextSays) {
  // A text is refused when the reading would stop before its end. A hyphen may join whole and
  // fraction: "12-3/4" gives 12.75, and 1'3-5/8" is 15.625 inches, 396.875 mm. With factor 645.16,
  // 1234 reads as 796127.44. "12°60'" carries over to 13. "2.36 t" is refused for lb-oz without
  // --unit t and gives 2360000 g with it.
  expectCases({
      {{"check", "length:fractional-inch", "3 1/0", "1/0\"", "1.5/2", "-", "- 3/4", "12 -3/4", "5' 6.5/2\""},
       "invalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\n", 1},
      {{"check", "length:decimal-inch", "5' 6.5/2\"", "2,5'", "1'3foo"}, "invalid\ninvalid\ninvalid\n", 1},
      {{"check", "length:metric-fraction", "3/", "3/0"}, "invalid\ninvalid\n", 1},
      {{"read", "length:metric-fraction", "12-3/4"}, "12.75\n"},
      {{"read", "length:fractional-inch", "6-1/2\"", "1'3-5/8\"", "-1'6-1/2\""}, "165.1\n396.875\n-469.9\n"},
      {{"check", "length", "1,5", ",5", "1.234,5"}, "invalid\ninvalid\ninvalid\n", 1},
      {{"check", "area", "--factor", "645.16", "12ab", "6zz", "1234"}, "invalid\ninvalid\nvalid\n", 1},
      {{"read", "area", "--factor", "645.16", "1234"}, "796127.44\n"},
      {{"check", "area:decimal-inch", "12ab", "6zz", "1234"}, "invalid\ninvalid\nvalid\n", 1},
      {{"check", "angle:gon", "12\xC2\xB0" "30'"}, "invalid\n", 1},
      {{"check", "angle:dms", "12\xC2\xB0" "30@15\"", "15^30'", "12 32 99", "-7.56W", "12\xC2\xB0" "30'15\"N"},
       "invalid\ninvalid\ninvalid\ninvalid\ninvalid\n", 1},
      {{"read", "angle:dms", "12\xC2\xB0" "60'", "12.5 deg", "12d30'"}, "13\n12.5\n12.5\n"},
      {{"read", "weight:lb-oz", "-5 lb 3.20 oz", "5 lbs 3 oz", "5lb3oz", "5 lb 3oz"},
       "-2358.680064\n2353.01016\n2353.01016\n2353.01016\n"},
      {{"check", "weight:lb-oz", "2.36 t"}, "invalid\n", 1},
      {{"read", "weight:lb-oz", "--unit", "t", "2.36 t"}, "2360000\n"},
  });
}

// The regional texts that the units write read back in their locale.
TEST(PimunitsTool, regionalTextsReadBackInTheirLocale) {
  // Under de_DE, the plain-looking "12.3" and "0.5" are invalid texts. Under fr_FR, both the plain
  // space and the narrow no-break space (E2 80 AF) group the digits. Under de_CH, both the right
  // single quotation mark (E2 80 99) and the apostrophe group them.
  struct LocaleCases {
    const char* locale;
    std::vector<Case> cases;
  };
  const LocaleCases all[] = {
      {"de_DE.UTF-8",
       {{{"check", "length", "--regional", "on", "12.3", "0.5"}, "invalid\ninvalid\n", 1},
        {{"read", "weight", "--regional", "on", "1.234.567,80"}, "1234567.8\n"},
        {{"read", "force", "--regional", "on", "1.234.567,80"}, "1234567.8\n"},
        {{"read", "angle", "--regional", "on", "127,80"}, "127.8\n"}}},
      {"fr_FR.UTF-8", {{{"read", "length", "--regional", "on", "1 234,57", "1\xE2\x80\xAF" "234,57"},
                        "1234.57\n1234.57\n"}}},
      {"de_CH.UTF-8", {{{"read", "length", "--regional", "on", "1\xE2\x80\x99" "234.57", "1'234.57"},
                        "1234.57\n1234.57\n"}}},
  };
  for (const LocaleCases& l : all) {
    // A locale whose data cannot be loaded here is skipped without a failure.
    const locale_t probe = newlocale(LC_ALL_MASK, l.locale, static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0)) {
      continue;  // not installed here
    }
    freelocale(probe);
    SCOPED_TRACE(l.locale);
    expectCases(l.cases, {std::string("LC_ALL=") + l.locale});
  }
}

// The factor 1e-320 is subnormal, so 1e308 divided by it leaves the double range. The symbol E2 80
// AE is a bidirectional control character. --fraction takes the lowest int. Only the precision
// case fixes its text: with 2147483647 the text still stops at nine decimals.
TEST(PimunitsTool, survivesExtremeSettings) {
  // Only a clean end matters here (checked by runTool); the texts are the units' own.
  expectCases({
      {{"show", "length", "--factor", "1e-320", "1e308", "-1e308"}, std::nullopt},
      {{"show", "length", "--precision", "2147483647", "1"}, "1.000000000\n"},
      {{"show", "area", "--factor", "1e300", "--with-units", "--symbol", "\xE2\x80\xAE", "1"}, std::nullopt},
      {{"read", "length", "--factor", "1e300", "1" + std::string(300, '0')}, "\n", 1, "argument 1: not a valid"},
      {{"show", "length", "--markup", "--fraction", "-2147483648", "--markup-value", "-1e308", "1"}, std::nullopt},
  });
}

// The other families, from the worked examples of each unit.

TEST(PimunitsToolFamilies, decimalInch) {
  // 1676.4 mm is 66 inches, 5'-6.00"; 1524 is 60 inches, an even 5'; 152.4 is 6 inches. 232257.6
  // mm² is 360 square inches (÷ 645.16), and with 144 per square foot that is 2'-72.00". With
  // --feet, 12 reads as 12 feet, 3657.6 mm.
  expectCases({
      {{"show", "length:decimal-inch", "1676.4", "1524", "152.4", "0"}, "5'-6.00\"\n5'\n6.00\"\n0.0'-0.0\"\n"},
      {{"show", "length:decimal-inch", "--separator", "space", "1676.4"}, "5' 6.00\"\n"},
      {{"show", "length:decimal-inch", "--precision", "1000", "1676.4"}, "5'-6.000\"\n"},
      {{"show", "area:decimal-inch", "232257.6"}, "2'-72.00\" \xC2\xB2\n"},
      {{"read", "length:decimal-inch", "5'6", "5'-6\"", "-5'6\""}, "1676.4\n1676.4\n-1676.4\n"},
      {{"read", "length:decimal-inch", "--feet", "12"}, "3657.6\n"},
      {{"check", "length:decimal-inch", "5'-6.50\"", "abc", "5'abc\""}, "valid\ninvalid\ninvalid\n", 1},
      {{"show", "length:decimal-inch", "--unit", "m", "1"}, "", 2, "pimunits: unit does not apply to feet-inch units"},
  });
}

// 1536.7 mm is 60.5 inches, 5'-0 1/2". 7.62 mm is 0.3 inch, and among sixteenths 5/16 (0.3125)
// lies nearer than 4/16 (0.25).
TEST(PimunitsToolFamilies, fractionalInch) {
  expectCases({
      {{"show", "length:fractional-inch", "1689.1", "1676.4", "1536.7", "1524", "-1689.1"},
       "5'-6 1/2\"\n5'-6\"\n5'-0 1/2\"\n5'-0\"\n-5'-6 1/2\"\n"},
      {{"show", "length:fractional-inch", "--hide-zero-feet", "--hide-zero-inches", "165.1", "12.7", "0"},
       "6 1/2\"\n1/2\"\n0\"\n"},
      {{"show", "length:fractional-inch", "--precision", "16", "--hide-zero-feet", "--hide-zero-inches", "7.62"},
       "5/16\"\n"},
      {{"show", "length:fractional-inch", "--separator", "space", "1689.1"}, "5' 6 1/2\"\n"},
      {{"read", "length:fractional-inch", "5' 6 1/2\"", "6 1/2"}, "1689.1\n165.1\n"},
      {{"read", "length:fractional-inch", "--feet", "5"}, "1524\n"},
      {{"check", "length:fractional-inch", "5'-6 1/2\"", "6\"5'"}, "valid\ninvalid\n", 1},
      {{"show", "length:fractional-inch", "--decimals", "2", "1"}, "", 2, "pimunits: decimals does not apply"},
  });
}

// 1035.05 mm is 40.75 inches, so the stacked fraction carries numerator 3 and denominator 4 after
// 3'-4. 19.05 mm is 3/4 inch. 914.4 mm is an even 3 feet.
TEST(PimunitsToolFamilies, fractionalInchMarkup) {
  expectCases({
      {{"show", "length:fractional-inch", "--markup", "--fraction", "stacked", "--markup-value", "0.7",
        "--feet-inch-hyphen", "--inch-mark", "1035.05", "-1035.05", "914.4"},
       "3'-4#fraction(1,0,0,0.700000,3,4)\"\n-3'-4#fraction(1,0,0,0.700000,3,4)\"\n3'-0\"\n"},
      {{"show", "length:fractional-inch", "--markup", "--fraction", "stacked", "--markup-value", "0.7",
        "--hide-zero-feet", "--inch-mark", "19.05", "0"},
       "#fraction(1,0,0,0.700000,3,4)\"\n0\"\n"},
      {{"show", "length:fractional-inch", "--markup", "--hide-zero-inches", "914.4"}, "3'\n"},
  });
}

TEST(PimunitsToolFamilies, metricFraction) {
  expectCases({
      {{"show", "length:metric-fraction", "2.3", "2.375", "-2.375", "12.75", "0.75", "12.99", "0.1", "0"},
       "2 1/4\n2 1/2\n-2 1/2\n12 3/4\n3/4\n13\n0\n0\n"},
      {{"show", "length:metric-fraction", "--separator", "x", "12.75"}, "12-3/4\n"},
      {{"show", "length:metric-fraction", "--precision", "8", "2.375", "0.1"}, "2 3/8\n1/8\n"},
      {{"show", "length:metric-fraction", "--markup", "--fraction", "stacked", "--markup-value", "0.7", "12.75"},
       "12 #fraction(1,0,0,0.700000,3,4)\n"},
      {{"show", "length:metric-fraction", "--symbol", "mm", "--with-units", "12.75"}, "12 3/4 mm\n"},
      {{"read", "length:metric-fraction", "12 3/4", "-12 3/4", "3/4"}, "12.75\n-12.75\n0.75\n"},
      {{"check", "length:metric-fraction", "12 3/4", "12 3"}, "valid\ninvalid\n", 1},
      {{"show", "length:metric-fraction", "--decimals", "2", "1"}, "", 2, "pimunits: decimals does not apply"},
  });
}

// 370 and -370 reduce by a whole turn to 10 and -10, and -0.001 shows without its sign. 12°30'36"
// is 12 + 30/60 + 36/3600 = 12.51. "1r" reads one radian in degrees.
TEST(PimunitsToolFamilies, degrees) {
  expectCases({
      {{"show", "angle", "370", "-370", "-0.001"}, "10.00\n-10.00\n0.00\n"},
      {{"show", "angle", "--strip-zeros", "10"}, "10\n"},
      {{"read", "angle", "45", "370", "12\xC2\xB0" "30'", "12\xC2\xB0" "30'36\"", "1r"},
       "45\n10\n12.5\n12.51\n57.2957795130823\n"},
      {{"check", "angle", "7", "abc"}, "valid\ninvalid\n", 1},
      {{"show", "angle:degree", "--unit", "gon", "1"}, "", 2, "use angle:gon"},
  });
}

// 90° is 100 gon, and 450 reduces to 90 before conversion. The radian display does not reduce:
// 540° gives 9.42, three times π. 1.5 rad reads as 85.94… degrees.
TEST(PimunitsToolFamilies, gonAndRadians) {
  expectCases({
      {{"show", "angle:gon", "90", "450", "-90"}, "100.00\n100.00\n-100.00\n"},
      {{"show", "angle", "--unit", "gon", "--with-units", "90"}, "100.00 gon\n"},
      {{"read", "angle:gon", "100", "-50"}, "90\n-45\n"},
      {{"show", "angle:radian", "180", "540"}, "3.14\n9.42\n"},
      {{"read", "angle:radian", "3.141592653589793", "1.5", "90\xC2\xB0"}, "180\n85.9436692696235\n90\n"},
  });
}

// Without a precision only whole degrees show: 12.4 gives 12°, 12.6 gives 13°. 12.5125 is 12° plus
// 0.5125 × 60 = 30.75 minutes, that is 30'45".
TEST(PimunitsToolFamilies, degreesMinutesSeconds) {
  expectCases({
      {{"show", "angle:dms", "12.4", "12.6", "-12.6"}, "12\xC2\xB0\n13\xC2\xB0\n-13\xC2\xB0\n"},
      {{"show", "angle:dms", "--precision", "60", "12.5"}, "12\xC2\xB0" "30'\n"},
      {{"show", "angle:dms", "--precision", "3600", "12.5125", "-12.5125", "0"},
       "12\xC2\xB0" "30'45\"\n-12\xC2\xB0" "30'45\"\n0\xC2\xB0" "0'0\"\n"},
      {{"show", "angle:dms", "--decimals", "1", "12.5125"}, "12\xC2\xB0" "30'45.0\"\n"},
      {{"read", "angle:dms", "12\xC2\xB0" "30'45\"", "-0\xC2\xB0" "30'"}, "12.5125\n-0.5\n"},
      {{"check", "angle:dms", "12\xC2\xB0" "30'15\"", "12'30\xC2\xB0"}, "valid\ninvalid\n", 1},
  });
}

TEST(PimunitsToolFamilies, grams) {
  expectCases({
      {{"show", "weight", "1234.567"}, "1234.57\n"},
      {{"show", "weight", "--unit", "kg", "--with-units", "2500"}, "2.50 kg\n"},
      {{"read", "weight", "--unit", "kg", "12.5"}, "12500\n"},
      {{"check", "weight", "12.5", "abc"}, "valid\ninvalid\n", 1},
  });
}

// A pound is 453.59232 g here: 2.5 lb reads as 1133.9808, and 2267.9616 shows as an even 5 lb.
// 453.4 g is 15.99 of the 28.34952 g ounces, and 1000 g is 2 lb 3.27 oz.
TEST(PimunitsToolFamilies, poundsAndOunces) {
  expectCases({
      {{"show", "weight:lb-oz", "2358.7", "1000", "2267.9616", "453.4", "100"},
       "5 lb 3.20 oz\n2 lb 3.27 oz\n5 lb\n15.99oz\n3.53oz\n"},
      {{"show", "weight:lb-oz", "--unit", "kg", "--with-units", "2358.7"}, "5 lb 3.20 oz (2.36 kg)\n"},
      {{"read", "weight:lb-oz", "5 lb 3 oz", "2.5 lb"}, "2353.01016\n1133.9808\n"},
      {{"check", "weight:lb-oz", "5 lb 3 oz", "3 oz 5 lb"}, "valid\ninvalid\n", 1},
  });
}

// Each value lies just short of a carry: the text is the nearest one the unit
// can write, with no field at its radix.
TEST(PimunitsToolFamilies, nearestTextsNeverShowAFieldAtItsRadix) {
  // 304.7 mm is 11.996 inches, which rounds to 12.00" and carries into 1'. 607.314 mm is 23.91
  // inches, 1'-11.9". 453.5 g is 15.997 oz, which rounds to 16 and gives 1 lb. With precision 60,
  // 1.113355° is 1°6.8', which gives 1°7'.
  expectCases({
      {{"show", "length:decimal-inch", "304.7", "-304.7", "304.7999"}, "1'\n-1'\n1'\n"},
      {{"show", "area:decimal-inch", "92903.0"}, "1' \xC2\xB2\n"},
      {{"show", "length:decimal-inch", "--decimals", "1", "607.314", "1526.286"}, "1'-11.9\"\n5'-0.1\"\n"},
      {{"show", "angle:dms", "--precision", "60", "12.9999", "1.113355"}, "13\xC2\xB0" "0'\n1\xC2\xB0" "7'\n"},
      {{"show", "weight:lb-oz", "--", "-453.5", "453.5"}, "-1 lb\n1 lb\n"},
  });
}

// 2.5 kN is 2500 N, and 1500 Nm is 1.5 kNm. 355 kPa is 0.355 N/mm², since 1 N/mm² is 1 MPa. "1e3"
// is a valid force text, though a length refuses it.
TEST(PimunitsToolFamilies, forcesMomentsAndStresses) {
  expectCases({
      {{"show", "force", "--unit", "N", "2.5"}, "2500.00\n"},
      {{"read", "force", "--unit", "N", "2500"}, "2.5\n"},
      {{"check", "force", "1e3", "abc"}, "valid\ninvalid\n", 1},
      {{"show", "moment", "1234.567"}, "1234.57\n"},
      {{"read", "moment", "--unit", "Nm", "1500"}, "1.5\n"},
      {{"show", "stress", "--unit", "MPa", "--with-units", "250"}, "250.00 MPa\n"},
      {{"read", "stress", "--unit", "kPa", "355"}, "0.355\n"},
  });
}

}  // namespace
