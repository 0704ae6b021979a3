/*
 * Writes the sample tables as delimited text. The three public formats differ only in the field
 * and decimal separators they hand to Table, which formats each number through ExactNumberText. It
 * walks all kSampleCount entries, however far the curve was drawn.
 */
#include "model/reading/ValueTable.h"

#include "runtime/RealMath.h"

namespace model {
namespace {

// 21 significant digits tell every ExtReal apart: 64 bits of significand
// need ceil(64 log10 2) + 1 = 21.
constexpr int kDecimals = 20;

std::string Table(const curves::SampleTables<rt::ExtReal>& samples, char between, std::string_view separator) {
  std::string table;
  // A guess at 60 bytes a line, to avoid regrowing; a longer table still fits.
  table.reserve(static_cast<std::size_t>(curves::kSampleCount) * 60);
  table += 'x';
  table += between;
  table += "y\n";
  for (int i = 0; i < curves::kSampleCount; ++i) {
    table += ExactNumberText(samples.XSample[i].value(), separator);
    table += between;
    table += ExactNumberText(samples.YSample[i].value(), separator);
    table += '\n';
  }
  return table;
}

}  // namespace

std::string WithSeparator(std::string_view number, std::string_view separator) {
  std::string text(number);
  if (separator == ".") return text;
  // The search resumes after the inserted separator, so its own characters are not scanned again.
  for (std::size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + separator.size()))
    text.replace(dot, 1, separator);
  return text;
}

// One digit before the point and kDecimals after it make the 21.
std::string ExactNumberText(rt::Raw value, std::string_view separator) {
  return WithSeparator(rt::ScientificText(value, kDecimals), separator);
}

std::string ValuesCsv(const curves::SampleTables<rt::ExtReal>& samples) { return Table(samples, ',', "."); }

std::string ValuesCsvFor(const curves::SampleTables<rt::ExtReal>& samples, std::string_view separator) {
  // A decimal comma would otherwise split each number into two fields.
  return Table(samples, separator == "," ? ';' : ',', separator);
}

std::string ValuesTsv(const curves::SampleTables<rt::ExtReal>& samples, std::string_view separator) {
  return Table(samples, '\t', separator);
}

}  // namespace model
