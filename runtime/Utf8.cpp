/*
 * Reads, writes and converts UTF-8 in which ill-formed bytes may turn up anywhere. Decode judges
 * whether a sequence is well formed, and the readers go through it, directly or by NextCharacter.
 * The caller's index is the only state carried from one character to the next. Utf16FromUtf8 and
 * Utf8FromUtf16 also carry surrogates without a pair, which Decode refuses, and KeptInEditBox uses
 * the two to cut a text by UTF-16 units.
 */
#include "runtime/Utf8.h"

namespace rt {
namespace {

struct Decoded {
  char32_t character;
  std::size_t length;  // 0: `i` begins no well-formed sequence
};

// `i` must be below text.size(), as the lead byte is read unchecked. The lead gives the length and
// the top bits, each continuation byte six more: E2 82 AC goes 0x2, 0x82, 0x20AC.
Decoded Decode(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  // `least` is the smallest character that needs the chosen length; C0 80 decodes to 0, below
  // 0x80, and is refused as overlong.
  char32_t c = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {kReplacementCharacter, 0};
  }
  // Comes before the loop, which reads up to `length` bytes without a bounds check.
  if (i + length > text.size()) return {kReplacementCharacter, 0};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {kReplacementCharacter, 0};
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacementCharacter, 0};
  return {c, length};
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& i) {
  const Decoded decoded = Decode(text, i);
  // Moves by at least one byte even on ill-formed input, so the loops that call this come to an
  // end.
  i += decoded.length == 0 ? 1 : decoded.length;
  return decoded.character;
}

bool BeginsCharacter(std::string_view text, std::size_t i) { return i < text.size() && Decode(text, i).length > 0; }

// Takes a surrogate without complaint, in three bytes; Utf8FromUtf16 relies on that.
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

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) NextCharacter(text, i);
  return count;
}

char32_t VisibleCharacter(char32_t c) {
  if (c < 0x20) return U'\u2400' + c;
  if (c == 0x7F) return U'\u2421';
  if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) return kReplacementCharacter;
  return c;
}

namespace {

bool TurnsText(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

}  // namespace
namespace {

// The surrogate that a 3-byte sequence at `i` stands for (ED A0..BF 80..BF,
// as Utf8FromUtf16 writes one without its pair); 0 where there is none.
char16_t SurrogateAt(std::string_view text, std::size_t i) {
  if (i + 3 > text.size()) return 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  if (byte(0) != 0xED || byte(1) < 0xA0 || byte(1) > 0xBF || (byte(2) & 0xC0) != 0x80) return 0;
  // ED A0 BD gives 0xD000 | 0x800 | 0x3D = 0xD83D. The result is at least 0xD800, which leaves 0
  // free to mean none.
  return static_cast<char16_t>(0xD000 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string utf16;
  utf16.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Must come before NextCharacter, which would turn the three bytes into three replacement
    // characters.
    if (const char16_t surrogate = SurrogateAt(text, i)) {
      utf16 += surrogate;
      i += 3;
      continue;
    }
    const char32_t c = NextCharacter(text, i);
    if (c < 0x10000) {
      utf16 += static_cast<char16_t>(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600: the upper ten bits give D83D, the lower ten DE00.
      utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return utf16;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(utf8, unit);  // a surrogate without its pair as itself: its way back is open
    }
  }
  return utf8;
}

// namespace

std::string WithVisibleControls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded decoded = Decode(text, i);
    if (decoded.length == 0) {
      // Bytes below 0x80 always decode, so this one is 0x80 or more: 9B is replaced, a lone E9
      // stays.
      const auto byte = static_cast<unsigned char>(text[i++]);
      if (byte >= 0x80 && byte <= 0x9F)
        AppendUtf8(shown, kReplacementCharacter);
      else
        shown += static_cast<char>(byte);
      continue;
    }
    const char32_t visible = TurnsText(decoded.character) ? kReplacementCharacter : VisibleCharacter(decoded.character);
    if (visible == decoded.character)
      shown.append(text.substr(i, decoded.length));
    else
      AppendUtf8(shown, visible);
    i += decoded.length;
  }
  return shown;
}

std::string KeptInEditBox(const std::string& text) {
  std::u16string units = Utf16FromUtf8(text);
  // A text within the limit comes back byte for byte; a longer one goes through UTF-16, which
  // replaces its ill-formed bytes.
  if (units.size() <= kEditBoxUnits) return text;
  const bool parted = units[kEditBoxUnits - 1] >= 0xD800 && units[kEditBoxUnits - 1] <= 0xDBFF;
  units.resize(parted ? kEditBoxUnits - 1 : kEditBoxUnits);
  return Utf8FromUtf16(units);
}

}  // namespace rt
