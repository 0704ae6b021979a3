// UTF-8: reading characters out of bytes that may not be well formed,
// writing them back, and how a character is shown to the user.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The character of `text` that begins at byte `i`, moving `i` past it. A
// byte that begins no well-formed sequence (a stray continuation byte, a
// sequence cut short, overlong, a surrogate, or beyond U+10FFFF) yields
// kReplacementCharacter and moves `i` by one byte.
char32_t NextCharacter(std::string_view text, std::size_t& i);

// True when `i` begins a well-formed sequence (so NextCharacter would not
// have to replace it).
bool BeginsCharacter(std::string_view text, std::size_t i);

// Appends `c` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// `text` as UTF-16, as Windows takes texts: each ill-formed byte as
// kReplacementCharacter (as NextCharacter reads it), but for the 3-byte
// form of a surrogate that Utf8FromUtf16 writes, which is that surrogate.
std::u16string Utf16FromUtf8(std::string_view text);
// UTF-16 as UTF-8; a surrogate without its pair (which Windows allows in
// a file name) in the 3-byte form of its code, so that it goes back to
// the system as it came (the form known as WTF-8).
std::string Utf8FromUtf16(std::u16string_view text);

// What an edit box keeps of a text, the window's and the window model's
// alike: at most kEditBoxUnits UTF-16 units, never half a character (a
// pair of surrogates the limit would part goes whole).
inline constexpr std::size_t kEditBoxUnits = 32767;
std::string KeptInEditBox(const std::string& text);

// How many characters `text` holds, each ill-formed byte counting as one.
std::size_t CharacterCount(std::string_view text);

// How a character is shown to the user: C0 controls as their pictures
// (U+2400 + code), DEL as U+2421, C1 controls and the line and paragraph
// separators (which would break the line) as U+FFFD; any other character
// as itself.
char32_t VisibleCharacter(char32_t c);

// `text` fit for a terminal: its bytes as they are, but every control
// character shown as VisibleCharacter shows it, so that no escape sequence
// reaches the terminal, and the embeddings, overrides and isolates that
// would turn the line's text around (U+202A to U+202E, U+2066 to U+2069;
// a terminal has no isolate to keep them in) as U+FFFD. A byte from 0x80 to 0x9F that begins no character
// is a C1 control in the 8-bit character sets and is replaced too; other
// bytes that are not UTF-8 (a file name in another encoding) stay.
std::string WithVisibleControls(std::string_view text);

}  // namespace rt
