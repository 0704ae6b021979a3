// The command line, run as a user would: a table of command lines against
// what they print, their exit codes and the files they leave.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Spawn.h"

// Runs the built program as a child process and compares its exit code, standard output, standard
// error and written files with what is expected. Environment and RunProgram prepare every such
// run: they fix the locale, take the display away and put a scratch folder's path in place of
// {dir}. Most command lines are rows of a table that one parameterised test walks through. The
// other tests read the output back with independent tools, such as Python's wave reader, Qt's XML
// and image readers, the dynamic loader's report and readelf. The tests share no state, since each
// that writes files makes its own temporary folder.
extern char** environ;

namespace {

using testing_support::ProgramRun;
using testing_support::SpawnOptions;

// The environment of this process without a display and with `locale`,
// then `extra` ("NAME=value").
std::vector<std::string> Environment(const char* locale, const std::vector<std::string>& extra = {}) {
  // The child's environment is built as a new list, so this process's own variables stay untouched
  // and tests cannot affect each other through them.
  std::vector<std::string> environment;
  // environ ends with a null pointer, which stops the loop.
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    // An entry without '=' makes find return npos, and substr then takes the whole text as the
    // name.
    const std::string name = text.substr(0, text.find('='));
    // These names are dropped because the developer's own display, Qt platform or language would
    // change what the program prints. A case that wants one of them passes it in `extra`, and it
    // is then the sole entry of that name.
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "LANG" &&
        name != "LC_NUMERIC" && name != "LC_ALL")
      environment.push_back(text);
  }
  // LC_ALL outranks LANG and the single LC_ variables, so the other LC_ settings that were copied
  // above have no effect on the child.
  environment.push_back(std::string("LC_ALL=") + locale);
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

// Runs the program with `arguments` (bytes, as a shell passes them) in the
// locale `locale`, with no display; `{dir}` in an argument stands for a
// scratch folder.
ProgramRun RunProgram(std::vector<std::string> arguments, const char* locale, const QString& dir,
                      const std::vector<std::string>& environment = {}, SpawnOptions options = {}) {
  // At most one {dir} per argument is replaced; 5 is the length of that mark. The path goes in as
  // file-name bytes, so an argument that is not UTF-8, such as "{dir}/bad\xff.csv", keeps its
  // other bytes unchanged.
  for (std::string& argument : arguments)
    if (const std::size_t at = argument.find("{dir}"); at != std::string::npos)
      argument.replace(at, 5, QFile::encodeName(dir).toStdString());
  // The program's path goes in front after the replacement, as the first element of the command,
  // and so is never searched for {dir} itself.
  arguments.insert(arguments.begin(), GRAFICI_PROGRAM);
  // This overwrites whatever environment the caller put into `options`; extra variables must come
  // through the `environment` parameter. Other settings, such as closeStdout, pass through as
  // given.
  options.environment = Environment(locale, environment);
  return testing_support::Spawn(arguments, options);
}

// The two locales differ in the decimal separator, so the same text can be good in one and refused
// in the other: "6.28" is an error under kComma, "-1,5" under kPoint.
constexpr const char* kComma = "it_IT.UTF-8";
constexpr const char* kPoint = "C";

// One row of the table, written as an aggregate: the order of the fields is the order of the
// values in each row, and the last two may be left out.
struct CliCase {
  // GoogleTest finds this function by argument-dependent lookup and prints the case's name in a
  // failure instead of a dump of the object's bytes.
  friend void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* locale;
  std::vector<std::string> arguments;
  // The rows use 0 for success, 1 for a failed computation, file or display, and 2 for a command
  // line that is refused before anything is computed.
  int exitCode;
  std::string out;                         // exactly
  // The shortened form is for messages that quote a path in the scratch folder, whose name differs
  // from run to run.
  std::string err;                         // exactly, or its beginning when it ends with "..."
  std::vector<std::string> files{};        // the files in the scratch folder afterwards
  // The test body fills in {dir} here, because RunProgram does so for arguments alone.
  std::vector<std::string> environment{};  // "NAME=value"; {dir} stands for the scratch folder
};

// The names in `dir`, as bytes, sorted.
std::vector<std::string> FilesIn(const QString& dir) {
  // The folder is read with readdir rather than through Qt so that a name that is not valid UTF-8
  // comes back byte for byte. A folder that cannot be opened gives an empty list.
  std::vector<std::string> files;
  if (DIR* folder = opendir(QFile::encodeName(dir).constData())) {
    while (const dirent* entry = readdir(folder))
      if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
        files.emplace_back(entry->d_name);
    closedir(folder);
  }
  // readdir promises no order. Expected lists in the table must be sorted the same way, as in
  // "p.svg" before "t.csv".
  std::sort(files.begin(), files.end());
  return files;
}

// The fixture holds nothing; the scratch folder belongs to the test body, so every row starts with
// an empty one.
class CommandLine : public ::testing::TestWithParam<CliCase> {};

// Runs one row and checks all its results. The checks are of the EXPECT kind, so a wrong exit code
// still lets the messages and files be compared, which helps to find the cause.
TEST_P(CommandLine, PrintsExitsAndWritesAsExpected) {
  const CliCase& c = GetParam();
  QTemporaryDir dir;
  // A copy, because the parameter is constant and its {dir} marks have to be replaced, as in
  // "QT_QPA_PLATFORM=linuxfb:fb={dir}/no-framebuffer".
  std::vector<std::string> environment = c.environment;
  for (std::string& variable : environment)
    if (const std::size_t at = variable.find("{dir}"); at != std::string::npos)
      variable.replace(at, 5, QFile::encodeName(dir.path()).toStdString());
  const ProgramRun run = RunProgram(c.arguments, c.locale, dir.path(), environment);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.out, c.out);
  // The last three characters are the dots and are cut off before comparing. If the program
  // printed less than the expected beginning, substr returns what there is and the comparison
  // fails without an exception.
  if (c.err.ends_with("..."))
    EXPECT_EQ(run.err.substr(0, c.err.size() - 3), c.err.substr(0, c.err.size() - 3)) << run.err;
  else
    EXPECT_EQ(run.err, c.err);
  // The files are checked for failing rows too, which is what proves that an output is not left
  // behind when another one fails.
  EXPECT_EQ(FilesIn(dir.path()), c.files);
}

// Rows about the choice of curve reuse these two texts: 0, -3 and " 2" must print the same as
// curve 1, while 7, abc and 10 must print the same as curve 4.
const std::string kCurve1 = "Ymin=-2,29 per X=-1,00\nYmax=0,32 per X=0,80\n";
const std::string kCurve4 = "Ymin=-1,00 per X=3,15\nYmax=1,00 per X=1,57\n";
// As GNU programs give it: name and version, copyright, licence, warranty.
const std::string kVersion = "grafici " GRAFICI_VERSION
                             "\n"
                             "Copyright (C) 2026 The grafici developers\n"
                             "Licenza MIT: vedere /usr/share/doc/grafici/copyright.\n"
                             "Questo \u00e8 software libero: lo si pu\u00f2 modificare e ridistribuire.\n"
                             "Non c'\u00e8 ALCUNA GARANZIA, nei limiti consentiti dalla legge.\n";
const std::string kSeeHelp = " (see 'grafici --help')\n";
// Starts with "; " because it continues a message, and ends the line itself; the text put before
// it must carry no newline.
const std::string kNoWindow = "; 'grafici --help' shows how to compute without a window\n";
// Ends with an opening quote. A row adds the refused text and the closing quote, so kSizes +
// "800'" gives "... not '800'".
const std::string kSizes = "--size takes WIDTHxHEIGHT, from 166x141 to 10000x10000, not '";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(
        // Defaults per curve, as in a fresh window.
        CliCase{"defaults_curve_1", kComma, {"--results"}, 0, kCurve1, ""},
        CliCase{"defaults_curve_2", kComma, {"--results", "--curve", "2"}, 0, "Ymin=-5,28 per X=6,28\nYmax=2,00 per X=-1,00\n", ""},
        CliCase{"defaults_curve_3", kComma, {"--results", "--curve=3"}, 0, "Ymin=-0,22 per X=4,48\nYmax=1,00 per X=-0,01\n", ""},
        CliCase{"defaults_curve_4", kComma, {"--curve", "4", "--results"}, 0, kCurve4, ""},
        CliCase{"point_locale", kPoint, {"--results"}, 0, "Ymin=-2.29 per X=-1.00\nYmax=0.32 per X=0.80\n", ""},
        CliCase{"values_starting_with_minus", kComma, {"--results", "--a", "-2", "--b=-1", "--curve", "4"}, 0, "Ymin=-1,00 per X=-1,57\nYmax=-0,44 per X=-1,00\n", ""},
        // The choice, normalised and clamped as in the window.
        CliCase{"choice_zero", kComma, {"--results", "--curve", "0"}, 0, kCurve1, ""},
        CliCase{"choice_negative", kComma, {"--results", "--curve", "-3"}, 0, kCurve1, ""},
        CliCase{"choice_leading_blank", kComma, {"--results", "--curve", " 2"}, 0, kCurve1, ""},
        CliCase{"choice_seven", kComma, {"--results", "--curve", "7"}, 0, kCurve4, ""},
        CliCase{"choice_letters", kComma, {"--results", "--curve", "abc"}, 0, kCurve4, ""},
        CliCase{"choice_ten_clamped", kComma, {"--results", "--curve", "10"}, 0, kCurve4, ""},
        // Every ordinate above 1E10: the extremes are still the curve's own.
        CliCase{"extremes_above_1e10", kPoint, {"--results", "--curve", "2", "--p", "1", "--q", "0", "--r", "0", "--w", "0", "--L", "0", "--M", "1", "--a", "1e6", "--b", "2e6"}, 0, "Ymin=1E12 per X=1000000.00\nYmax=4E12 per X=2000000.00\n", ""},
        // Each failure of the draw command: the window's message, no file.
        CliCase{"not_an_integer", kComma, {"--results", "--table", "{dir}/t.csv", "--curve", "3.5"}, 1, "", "grafici: '3.5' is not a valid integer value.\n"},
        CliCase{"not_a_real", kComma, {"--results", "--export", "{dir}/p.png", "--a", "x"}, 1, "", "grafici: 'x' is not a valid floating point value.\n"},
        CliCase{"point_in_comma_locale", kComma, {"--results", "--b", "6.28"}, 1, "", "grafici: '6.28' is not a valid floating point value.\n"},
        CliCase{"comma_in_point_locale", kPoint, {"--results", "--a", "-1,5"}, 1, "", "grafici: '-1,5' is not a valid floating point value.\n"},
        CliCase{"invalid_operation", kComma, {"--results", "--table", "{dir}/t.csv", "--a", "0", "--curve", "3"}, 1, "", "grafici: Invalid floating point operation.\n"},
        CliCase{"empty_interval", kComma, {"--results", "--a", "1", "--b", "1", "--curve", "4"}, 1, "", "grafici: Invalid floating point operation.\n"},
        CliCase{"division_by_zero", kComma, {"--results", "--a", "-149", "--b", "151", "--curve", "2", "--p", "1", "--q", "0", "--M", "-1"}, 1, "", "grafici: Floating point division by zero.\n"},
        CliCase{"overflow", kComma, {"--results", "--p", "1E4000"}, 1, "", "grafici: Floating point overflow.\n"},
        CliCase{"message_too_long", kComma, {"--results", "--a", std::string(5000, 'x')}, 1, "", "grafici: Format result longer than 4096 characters.\n"},
        CliCase{"unwritable_file", kComma, {"--export", "/sys/grafico.png"}, 1, "", "grafici: Cannot create file \"/sys/grafico.png\". Permission denied.\n"},
        // All or nothing: one output fails, and the others are not left.
        CliCase{"one_output_fails", kComma, {"--table", "{dir}/t.csv", "--export", "/sys/grafico.png"}, 1, "", "grafici: Cannot create file \"/sys/grafico.png\". Permission denied.\n", {}},
        CliCase{"draw_fails_with_outputs", kComma, {"--table", "{dir}/t.csv", "--export", "{dir}/p.png", "--a", "0", "--curve", "3"}, 1, "", "grafici: Invalid floating point operation.\n", {}},
        // Texts as bytes: control characters shown as the window shows them.
        CliCase{"escape_sequence_in_a_text", kComma, {"--results", "--a", "\x1b[31mx\x7f\xc2\x9b\x9b"}, 1, "", "grafici: '\u241b[31mx\u2421\ufffd\ufffd' is not a valid floating point value.\n"},
        CliCase{"control_characters_in_an_option", kComma, {"--\x07\x1b]0;x"}, 2, "", "grafici: unknown option '--\u2407\u241b]0;x'" + kSeeHelp},
        CliCase{"bytes_of_another_encoding_kept", kComma, {"--results", "--a", "caff\xe8"}, 1, "", "grafici: 'caff\xe8' is not a valid floating point value.\n"},
        CliCase{"file_name_not_utf8", kComma, {"--table", "{dir}/bad\xff.csv"}, 0, "", "", {"bad\xff.csv"}},
        // Files.
        CliCase{"table_and_image", kComma, {"--table", "{dir}/t.csv", "--export", "{dir}/p.svg"}, 0, "", "", {"p.svg", "t.csv"}},
        // Usage errors: one line, exit 2, nothing computed.
        CliCase{"unknown_option", kComma, {"--results", "--bogus"}, 2, "", "grafici: unknown option '--bogus'" + kSeeHelp},
        CliCase{"unknown_option_with_a_value", kComma, {"--results", "--bogus=1"}, 2, "", "grafici: unknown option '--bogus=1'" + kSeeHelp},
        CliCase{"option_without_a_name", kComma, {"--results", "--="}, 2, "", "grafici: unknown option '--='" + kSeeHelp},
        CliCase{"option_names_keep_their_case", kComma, {"--results", "--l", "1"}, 2, "", "grafici: unknown option '--l'" + kSeeHelp},
        CliCase{"missing_value", kComma, {"--results", "--a"}, 2, "", "grafici: missing value after '--a'" + kSeeHelp},
        CliCase{"unexpected_value", kComma, {"--results=1"}, 2, "", "grafici: unexpected value after '--results'" + kSeeHelp},
        CliCase{"unexpected_argument", kComma, {"--results", "plot"}, 2, "", "grafici: unexpected argument 'plot'" + kSeeHelp},
        CliCase{"argument_after_the_end_of_options", kComma, {"--results", "--", "--a"}, 2, "", "grafici: unexpected argument '--a'" + kSeeHelp},
        // Where an option was expected, a number or a word is named whole;
        // the options with a value have no form of one letter.
        CliCase{"negative_number_for_an_option", kComma, {"--results", "-10"}, 2, "", "grafici: unexpected argument '-10'" + kSeeHelp},
        CliCase{"minus_infinity_for_an_option", kComma, {"--results", "-inf"}, 2, "", "grafici: unexpected argument '-inf'" + kSeeHelp},
        CliCase{"long_option_with_one_dash", kComma, {"-results"}, 2, "", "grafici: unexpected argument '-results'" + kSeeHelp},
        CliCase{"value_option_by_one_letter", kComma, {"--results", "-a", "-1"}, 2, "", "grafici: unknown option '-a'" + kSeeHelp},
        CliCase{"unknown_letter", kComma, {"--results", "-x"}, 2, "", "grafici: unknown option '-x'" + kSeeHelp},
        CliCase{"flags_run_together", kComma, {"-hv"}, 2, "", "grafici: unexpected argument '-hv'" + kSeeHelp},
        // Text that would turn the terminal's line around is shown, not obeyed.
        CliCase{"right_to_left_override_in_an_argument", kComma, {"--results", "\u202egnp.x"}, 2, "", "grafici: unexpected argument '\ufffdgnp.x'" + kSeeHelp},
        CliCase{"size_without_height", kComma, {"--results", "--size", "800"}, 2, "", "grafici: " + kSizes + "800'" + kSeeHelp},
        CliCase{"size_zero", kComma, {"--results", "--size", "0x600"}, 2, "", "grafici: " + kSizes + "0x600'" + kSeeHelp},
        CliCase{"size_too_large", kComma, {"--results", "--size", "20000x600"}, 2, "", "grafici: " + kSizes + "20000x600'" + kSeeHelp},
        CliCase{"size_with_sign", kComma, {"--results", "--size", "+800x600"}, 2, "", "grafici: " + kSizes + "+800x600'" + kSeeHelp},
        // A client area without room for the plot box (Right > Left, Bottom > Top).
        CliCase{"size_one_pixel", kComma, {"--results", "--size", "1x1"}, 2, "", "grafici: " + kSizes + "1x1'" + kSeeHelp},
        CliCase{"size_box_without_width", kComma, {"--results", "--size", "165x600"}, 2, "", "grafici: " + kSizes + "165x600'" + kSeeHelp},
        CliCase{"size_box_without_height", kComma, {"--results", "--size", "800x140"}, 2, "", "grafici: " + kSizes + "800x140'" + kSeeHelp},
        CliCase{"size_smallest", kComma, {"--results", "--size", "166x141"}, 0, kCurve1, ""},
        // An option without its value, followed by another option.
        CliCase{"value_missing_before_option", kComma, {"--a", "--results"}, 2, "", "grafici: missing value after '--a'" + kSeeHelp},
        CliCase{"value_missing_before_short_flag", kComma, {"--results", "--a", "-v"}, 2, "", "grafici: missing value after '--a'" + kSeeHelp},
        CliCase{"value_that_looks_like_an_option", kComma, {"--results", "--a=--results"}, 1, "", "grafici: '--results' is not a valid floating point value.\n"},
        CliCase{"negative_value_is_no_option", kComma, {"--results", "--a", "-1"}, 0, kCurve1, ""},
        CliCase{"last_of_an_option_given_twice", kComma, {"--results", "--curve", "1", "--curve=4"}, 0, kCurve4, ""},
        // One file for two outputs.
        CliCase{"same_file_twice", kComma, {"--table", "{dir}/p.png", "--export", "{dir}/p.png"}, 2, "", "grafici: --table and --export name the same file '...", {}},
        CliCase{"same_file_by_another_name", kComma, {"--table", "{dir}/p.png", "--export", "{dir}/./p.png"}, 2, "", "grafici: --table and --export name the same file '...", {}},
        CliCase{"sound_and_table_in_one_file", kComma, {"--table", "{dir}/s.wav", "--sound", "{dir}/s.wav"}, 2, "", "grafici: --table and --sound name the same file '...", {}},
        CliCase{"sound_and_table_both_to_the_standard_output", kComma, {"--table", "-", "--sound", "-"}, 2, "", "grafici: --table and --sound both write to the standard output (see 'grafici --help')\n", {}},
        CliCase{"sound_and_results_both_to_the_standard_output", kComma, {"--results", "--sound", "-"}, 2, "", "grafici: --results and --sound - both write to the standard output (see 'grafici --help')\n", {}},
        CliCase{"sound_seconds_out_of_range", kComma, {"--sound", "-", "--sound-seconds", "20"}, 2, "", "grafici: --sound-seconds takes a number of seconds from 1.5 to 12, not '20'" + kSeeHelp},
        CliCase{"sound_of_a_failed_draw_is_not_written", kComma, {"--curve", "3", "--a", "0", "--sound", "{dir}/s.wav"}, 1, "", "grafici: Invalid floating point operation.\n", {}},
        CliCase{"unknown_suffix", kComma, {"--export", "{dir}/p.gif"}, 2, "", "grafici: --export writes .png, .svg or .pdf files, not '...", {}},
        CliCase{"scale_out_of_range", kComma, {"--export", "{dir}/p.png", "--scale", "5"}, 2, "", "grafici: --scale takes a number from 1 to 4, not '5'" + kSeeHelp},
        CliCase{"scale_not_a_number", kComma, {"--export", "{dir}/p.png", "--scale", "2x"}, 2, "", "grafici: --scale takes a number from 1 to 4, not '2x'" + kSeeHelp},
        CliCase{"empty_table_name", kComma, {"--table="}, 2, "", "grafici: --table takes a file name, or - for the standard output" + kSeeHelp},
        // Help and version need no display.
        CliCase{"version", kComma, {"--version"}, 0, kVersion, ""},
        CliCase{"version_short", kComma, {"-v"}, 0, kVersion, ""},
        // Without a display the window cannot open: one line, exit 1.
        CliCase{"no_display", kComma, {}, 1, "", "grafici: cannot open the display: DISPLAY and WAYLAND_DISPLAY are not set" + kNoWindow},
        CliCase{"no_display_with_options", kComma, {"--curve", "3"}, 1, "", "grafici: cannot open the display: DISPLAY and WAYLAND_DISPLAY are not set" + kNoWindow},
        // A platform that cannot be used: one line naming the cause.
        CliCase{"unknown_platform", kComma, {}, 1, "", "grafici: cannot open the window: no Qt plugin for the platform 'unknown' is installed" + kNoWindow, {}, {"QT_QPA_PLATFORM=unknown"}},
        CliCase{"platform_without_screen", kComma, {}, 1, "", "grafici: cannot open the window on the platform 'linuxfb': it has no screen" + kNoWindow, {}, {"QT_QPA_PLATFORM=linuxfb:fb={dir}/no-framebuffer"}}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(CommandLineHelp, ListsEveryOptionTheFamiliesTheExitCodesAndAnExample) {
  QTemporaryDir dir;
  for (const char* option : {"--help", "-h"}) {
    const ProgramRun run = RunProgram({option}, kComma, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Uso: grafici [OPZIONE]...\n"));
    // The space after the one-letter options keeps a longer option that begins with the same
    // letter from matching: "--p " must be there as an option of its own.
    for (const char* text :
         {"--help", "--version", "--curve", "--a ", "--b ", "--p ", "--q ", "--r ", "--w ", "--L ", "--M ", "--size",
          "--results", "--table", "--export", "1: Exp(px)", "4: Cos^3(x)", "Codici di uscita", "Esempio"})
      EXPECT_NE(run.out.find(text), std::string::npos) << text;
    // Within 80 columns, counted in characters.
    std::size_t line = 0, begin = 0;
    // Each pass takes the text between `begin` and the next newline, then starts after that
    // newline. Line numbers in a failure count from 0.
    for (std::size_t end; (end = run.out.find('\n', begin)) != std::string::npos; begin = end + 1, ++line) {
      const std::string text = run.out.substr(begin, end - begin);
      // Counts the bytes that begin a UTF-8 character by skipping continuation bytes, which have
      // the form 10xxxxxx. An "è" is the bytes C3 A8: C3 & C0 is C0 and counts, A8 & C0 is 80 and
      // does not, so the letter takes one column.
      const auto columns = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
      EXPECT_LE(columns, 80) << "line " << line << ": " << text;
    }
  }
}

TEST(CommandLineTable, WritesTheCsvToTheStandardOutput) {
  QTemporaryDir dir;
  const ProgramRun run = RunProgram({"--table", "-"}, kComma, dir.path());
  EXPECT_EQ(run.exitCode, 0);
  // Although the locale has a decimal comma, the numbers carry a point and the fields are split by
  // a comma: this output does not follow the locale.
  EXPECT_TRUE(run.out.starts_with("x,y\n-9.99999999999999999946e-01,-2.28735528717884239102e+00\n"))
      << run.out.substr(0, 80);
  // One newline for the header and 301 for the rows of values.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 302);
}

// The sound, as WAV, read back by Python's own reader: 16-bit stereo at
// 44100 frames a second, three seconds; to a file or the standard output.
TEST(CommandLineSound, WritesAWavThatAWavReaderReads) {
  QTemporaryDir dir;
  const ProgramRun run = RunProgram({"--sound", "{dir}/curve.wav"}, kComma, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The script prints channels, bytes per sample, frame rate, frame count and the loudest sample,
  // in this order. The 'h' array reads the frames as signed 16-bit numbers.
  const std::string read =
      "import array, sys, wave\nw = wave.open(sys.argv[1])\n"
      "frames = array.array('h', w.readframes(w.getnframes()))\n"
      "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), "
      "max(abs(v) for v in frames))\n";
  const ProgramRun python =
      testing_support::Spawn({"/usr/bin/python3", "-c", read, (dir.path() + "/curve.wav").toStdString()}, {});
  EXPECT_EQ(python.exitCode, 0) << python.err;
  // Everything before the last space is fixed by the format and compared exactly; 132300 frames
  // are 3 seconds at 44100 a second. The loudest sample after it gets just a lower bound.
  EXPECT_EQ(python.out.substr(0, python.out.rfind(' ')), "2 2 44100 132300");
  // The piece begins with the space and ends with a newline; stoi skips the first and stops at the
  // second.
  EXPECT_GT(std::stoi(python.out.substr(python.out.rfind(' '))), 5000) << "a sound, not silence";
  const ProgramRun out = RunProgram({"--sound", "-"}, kComma, dir.path());
  QFile file(dir.path() + "/curve.wav");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // EXPECT_TRUE on a comparison keeps a mismatch from printing both sounds, over half a megabyte
  // of binary data each.
  EXPECT_TRUE(out.out == file.readAll().toStdString()) << "the same bytes to the standard output";
  // Twice the seconds must give twice the frames: 6 × 44100 = 264600.
  const ProgramRun longer = RunProgram({"--sound", "{dir}/slow.wav", "--sound-seconds", "6"}, kComma, dir.path());
  ASSERT_EQ(longer.exitCode, 0) << longer.err;
  const ProgramRun slow =
      testing_support::Spawn({"/usr/bin/python3", "-c", read, (dir.path() + "/slow.wav").toStdString()}, {});
  EXPECT_EQ(slow.out.substr(0, slow.out.rfind(' ')), "2 2 44100 264600") << "six seconds, as asked";
}

// The grid's numbers as `--export --grid` writes them, over a table of
// plots, read back by real parsers: in the SVG every number is text on a
// white backing of its own, dark, 14 pixels high, in the form a person
// writes (no C notation); in the PNG every pixel of each backing is white
// or the numbers' colour, so that no grid line, axis, frame or curve
// crosses a digit.
struct GridCase {
  // Prints the case's name in failures, as for CliCase.
  friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* curve;
  const char* a;
  const char* b;
};

class GridExport : public ::testing::TestWithParam<GridCase> {};

// The SVG tells where each number and its white backing lie, and the PNG of the same plot shows
// what was really painted there. The first half collects the rectangles, the second looks at their
// pixels.
TEST_P(GridExport, NumbersAreWrittenPlainlyAndNothingCrossesThem) {
  const GridCase& c = GetParam();
  QTemporaryDir dir;
  // Both files are written with the same curve and interval; the rectangles read from one would
  // otherwise not fit the other.
  for (const char* file : {"{dir}/p.svg", "{dir}/p.png"}) {
    const ProgramRun run =
        RunProgram({"--export", file, "--grid", "--curve", c.curve, "--a", c.a, "--b", c.b}, kComma, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  QFile svgFile(dir.path() + "/p.svg");
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&svgFile);
  QRect view;
  // The two lists run in parallel: backings[i] is taken as the backing of numbers[i], each in
  // document order.
  std::vector<QRect> backings;
  std::vector<QString> numbers;
  // Accepts forms such as "-250", "0,5" and "1E-6". It refuses "1e+06", because of the small e and
  // the plus sign, and also a decimal point.
  const QRegularExpression plain(QStringLiteral("^-?[0-9]+(,[0-9]+)?(E-?[0-9]+)?$"));
  while (!svg.atEnd()) {
    if (svg.readNext() != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes at = svg.attributes();
    // toInt gives 0 for an attribute that is missing or not a whole number.
    const auto number = [&](const char* name) { return at.value(QLatin1String(name)).toInt(); };
    if (svg.name() == QLatin1String("svg")) {
      const QStringList box = at.value(QLatin1String("viewBox")).toString().split(' ');
      ASSERT_EQ(box.size(), 4);
      view = QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    } else if (svg.name() == QLatin1String("rect") && at.value(QLatin1String("stroke")) == QLatin1String("#ffffff")) {
      // Stroked and filled in white: from (x, y) to (x + width, y + height).
      backings.emplace_back(number("x"), number("y"), number("width") + 1, number("height") + 1);
    } else if (svg.name() == QLatin1String("text")) {
      EXPECT_EQ(at.value(QLatin1String("fill")), QLatin1String("#333333"));
      EXPECT_GE(at.value(QLatin1String("font-size")).toInt(), 14);
      // readElementText moves the reader on to the closing tag, so the attributes of the element
      // are checked before it.
      numbers.push_back(svg.readElementText());
      EXPECT_TRUE(plain.match(numbers.back()).hasMatch()) << numbers.back().toStdString();
    }
  }
  // The loop also ends at a syntax error, since atEnd is true then; without this check a broken
  // SVG could pass for a short one.
  ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  ASSERT_GE(numbers.size(), 2u) << "both axes numbered";
  // Indexing both lists with the same `i` below depends on this.
  ASSERT_EQ(backings.size(), numbers.size()) << "one backing for each number";
  const QImage png = QImage(dir.path() + "/p.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(png.size(), view.size()) << "the PNG is the SVG's view, pixel for pixel";
  for (std::size_t i = 0; i < backings.size(); ++i) {
    // SVG coordinates start at the view's corner, pixels at (0, 0). With a view that begins at
    // (10, 20), a backing at (15, 30) lies at pixel (5, 10).
    const QRect box = backings[i].translated(-view.topLeft());
    // Must come before the pixels are read, since QImage::pixel needs coordinates inside the
    // image.
    ASSERT_TRUE(png.rect().contains(box)) << numbers[i].toStdString();
    int digits = 0;
    // bottom() and right() are the last pixels inside a QRect, hence the <=. With the 1 added on
    // reading, a rect at x = 100 of width 20 is checked from 100 to 120, its stroke included.
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        // Drops the alpha byte, leaving the colour as RRGGBB.
        const QRgb pixel = png.pixel(x, y) & 0xFFFFFF;
        // The match is exact, so a half-tone from smoothed glyph edges fails here just as a
        // crossing line does.
        ASSERT_TRUE(pixel == 0xFFFFFF || pixel == 0x333333)
            << numbers[i].toStdString() << ": #" << std::hex << pixel << " at " << std::dec << x << "," << y;
        digits += pixel == 0x333333;
      }
    // An empty white backing would pass the colour check above; some dark pixels must prove that
    // the number is there.
    EXPECT_GT(digits, 10) << numbers[i].toStdString() << " is drawn";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plots, GridExport,
    ::testing::Values(
        GridCase{"damped_sine", "1", "-1", "6,28"}, GridCase{"sinc_over_twenty", "3", "-10", "10"},
        GridCase{"cubes_over_five_hundred", "4", "0", "500"}, GridCase{"sinc_from_minus_250", "3", "-250", "150"},
        GridCase{"rational_with_a_pole", "2", "-3", "2,5"}, GridCase{"tiny_interval", "4", "1", "1,000001"},
        GridCase{"huge_interval", "2", "-500000000", "500000000"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

// The standard output closed: every output to it ends with the same line.
TEST(CommandLineStandardOutput, ClosedIsOneLineAndExitCodeOne) {
  QTemporaryDir dir;
  for (const char* option : {"-h", "--version", "--results"}) {
    SpawnOptions closed;
    // RunProgram replaces just the environment in these options, so this setting reaches the
    // child.
    closed.closeStdout = true;
    const ProgramRun run = RunProgram({option}, kComma, dir.path(), {}, closed);
    EXPECT_EQ(run.exitCode, 1) << option;
    EXPECT_EQ(run.err, "grafici: Cannot write to the standard output. Bad file descriptor.\n") << option;
  }
}

// A display named but out of reach: one line, exit 1, no abort.
TEST(CommandLineDisplay, ADisplayThatCannotBeOpenedGivesOneLine) {
  QTemporaryDir dir;
  // Environment has removed any inherited values of both variables, so the child sees these and no
  // others.
  const ProgramRun run = RunProgram({}, kComma, dir.path(), {"DISPLAY=:9999", "QT_QPA_PLATFORM=xcb"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "grafici: cannot open the display ':9999'; 'grafici --help' shows how to compute without a window\n");
}

// --results, --table and --version load no Qt library at all: the program
// file needs only the C and C++ run-time, and nothing is loaded later.
TEST(CommandLineWeight, ResultsAndTableLoadNoQt) {
  QTemporaryDir dir;
  for (std::vector<std::string> arguments :
       std::vector<std::vector<std::string>>{{"--results"}, {"--table", "-"}, {"--version"}}) {
    // LD_DEBUG=libs makes the dynamic loader report its library searches on standard error,
    // including those for libraries loaded while the program runs. That is why standard error is
    // searched here and not compared with an empty text.
    const ProgramRun run = RunProgram(arguments, kComma, dir.path(), {"LD_DEBUG=libs"});
    EXPECT_EQ(run.exitCode, 0);
    // Without this check the next one would pass for no reason if the loader had printed nothing.
    EXPECT_NE(run.err.find("libc.so.6"), std::string::npos) << "the loader's report is there";
    EXPECT_EQ(run.err.find("libQt6"), std::string::npos) << arguments.front();
  }
}

// Reads the dependencies recorded in the program file itself, which shows what the loader must
// find before the program can start, whatever options are given.
TEST(CommandLineWeight, TheProgramFileNeedsOnlyTheRunTime) {
  std::string needed;
  {
    // The single quotes keep a path with spaces in one piece when the shell reads the command.
    const std::string command = "readelf -d '" GRAFICI_PROGRAM "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512];
    while (std::fgets(line, sizeof line, pipe))
      if (std::string_view(line).find("(NEEDED)") != std::string_view::npos) needed += line;
    // pclose returns the command's exit status, so a missing or failing readelf ends the test
    // here.
    ASSERT_EQ(pclose(pipe), 0);
  }
  std::vector<std::string> libraries;
  // Takes the name between each pair of brackets: a line ending in "[libm.so.6]" gives
  // "libm.so.6". The step past the '[' makes the next search find the following one.
  for (std::size_t at = 0; (at = needed.find('[', at)) != std::string::npos; ++at)
    libraries.push_back(needed.substr(at + 1, needed.find(']', at) - at - 1));
  std::sort(libraries.begin(), libraries.end());
  // This is a list of what is allowed, not of what is required: a library on it may be absent, but
  // one that is not on it fails, apart from the sanitizers' own in a sanitized build.
  const std::vector<std::string> runTime{"ld-linux-x86-64.so.2", "libc.so.6", "libdl.so.2",
                                         "libgcc_s.so.1",        "libm.so.6", "libstdc++.so.6"};
  for (const std::string& library : libraries)
    EXPECT_TRUE(std::find(runTime.begin(), runTime.end(), library) != runTime.end() ||
                (GRAFICI_SANITIZED && (library.starts_with("libasan.") || library.starts_with("libubsan."))))
        << library;
  // The loop above checks nothing when the list is empty, so an output without any recognised
  // entry has to fail here.
  EXPECT_FALSE(libraries.empty());
}

}  // namespace
