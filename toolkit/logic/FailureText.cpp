#include "toolkit/logic/FailureText.h"

#include "runtime/Utf8.h"

namespace toolkit {
namespace {

constexpr char32_t kFirstStrongIsolate = U'\u2068';
constexpr char32_t kPopDirectionalIsolate = U'\u2069';

bool OpensIsolate(char32_t c) { return c >= 0x2066 && c <= 0x2068; }

// The marks, embeddings, overrides and isolates that set directions.
bool SetsDirection(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Appends [begin, end) of `text` as shown. Inside the user's text, an
// isolate closer without its opener would close the isolate around the
// text; it is shown as U+FFFD, and isolates the text leaves open are
// closed before it ends.
void AppendShown(std::string& out, const std::string& text, std::size_t begin, std::size_t end, bool quoted) {
  int open = 0;
  for (std::size_t i = begin; i < end;) {
    char32_t c = rt::VisibleCharacter(rt::NextCharacter(text, i));
    if (quoted && OpensIsolate(c)) ++open;
    if (quoted && c == kPopDirectionalIsolate) c = open > 0 ? (--open, c) : rt::kReplacementCharacter;
    rt::AppendUtf8(out, c);
  }
  for (; open > 0; --open) rt::AppendUtf8(out, kPopDirectionalIsolate);
}

}  // namespace

std::string DisplayedFailureText(const FailureReport& report) {
  const std::string& text = report.Text;
  std::string shown;
  shown.reserve(text.size() + 8);
  if (report.QuotedBegin > text.size()) {
    AppendShown(shown, text, 0, text.size(), false);
    return shown;
  }
  const std::size_t quotedEnd = std::min(text.size(), report.QuotedBegin + report.QuotedLength);
  AppendShown(shown, text, 0, report.QuotedBegin, false);
  rt::AppendUtf8(shown, kFirstStrongIsolate);
  AppendShown(shown, text, report.QuotedBegin, quotedEnd, true);
  rt::AppendUtf8(shown, kPopDirectionalIsolate);
  AppendShown(shown, text, quotedEnd, text.size(), false);
  return shown;
}

std::string SpokenFailureText(const FailureReport& report) {
  const std::string shown = DisplayedFailureText(report);
  std::string spoken;
  spoken.reserve(shown.size());
  for (std::size_t i = 0; i < shown.size();) {
    const char32_t c = rt::NextCharacter(shown, i);
    if (!SetsDirection(c)) rt::AppendUtf8(spoken, c);
  }
  return spoken;
}

}  // namespace toolkit
