#include <cstdint>

#include "toolkit/Failure.h"

namespace toolkit {
namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kFirstStrongIsolate = U'\u2068';
constexpr char32_t kPopDirectionalIsolate = U'\u2069';

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of UTF-8 `text` at `i`, moving past it; a byte that
// does not begin a well-formed sequence is U+FFFD and moves by one.
char32_t NextCharacter(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t c = 0, least = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + length > text.size()) {
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return c;
}

// How a character is shown: C0 controls as their pictures (U+2400 +
// code), DEL as U+2421, C1 controls and the line and paragraph
// separators (which would break the line) as U+FFFD.
char32_t Visible(char32_t c) {
  if (c < 0x20) return U'\u2400' + c;
  if (c == 0x7F) return U'\u2421';
  if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) return kReplacement;
  return c;
}

bool OpensIsolate(char32_t c) { return c >= 0x2066 && c <= 0x2068; }

// Appends [begin, end) of `text` as shown. Inside the user's text, an
// isolate closer without its opener would close the isolate around the
// text; it is shown as U+FFFD, and isolates the text leaves open are
// closed before it ends.
void AppendShown(std::string& out, const std::string& text, std::size_t begin, std::size_t end, bool quoted) {
  int open = 0;
  for (std::size_t i = begin; i < end;) {
    char32_t c = Visible(NextCharacter(text, i));
    if (quoted && OpensIsolate(c)) ++open;
    if (quoted && c == kPopDirectionalIsolate) c = open > 0 ? (--open, c) : kReplacement;
    AppendUtf8(out, c);
  }
  for (; open > 0; --open) AppendUtf8(out, kPopDirectionalIsolate);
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
  AppendUtf8(shown, kFirstStrongIsolate);
  AppendShown(shown, text, report.QuotedBegin, quotedEnd, true);
  AppendUtf8(shown, kPopDirectionalIsolate);
  AppendShown(shown, text, quotedEnd, text.size(), false);
  return shown;
}

}  // namespace toolkit
