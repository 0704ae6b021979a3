// UTF-8 as the program reads it: characters out of bytes that may not be
// well formed, counted and shown.
#include "runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bits.h"

namespace {

struct DecodeCase {
  // GoogleTest finds this friend through argument-dependent lookup and prints the row's name on a
  // failure, rather than raw bytes that may not be valid UTF-8.
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  // A plain literal converts only up to its first NUL, so a row with a NUL inside must pass its
  // length, as "nul_kept" does with 3.
  std::string bytes;
  std::u32string characters;  // as NextCharacter reads them, one by one
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, ReadsEachCharacterOrReplacesOneByte) {
  std::u32string read;
  // The loop has no increment of its own: NextCharacter moves i past what it read. It must advance
  // even on malformed input, or the loop would not end. For E2 28 it replaces E2 alone, then reads
  // "(" as itself.
  for (std::size_t i = 0; i < GetParam().bytes.size();) read += rt::NextCharacter(GetParam().bytes, i);
  EXPECT_EQ(read, GetParam().characters);
  // The count includes replacements, so the three bytes ED A0 80 count as three characters.
  EXPECT_EQ(rt::CharacterCount(GetParam().bytes), GetParam().characters.size());
  std::string written;
  for (char32_t c : read) rt::AppendUtf8(written, c);
  // Writing back restores the bytes only if nothing was replaced: FF FE reads as two U+FFFD, which
  // would be written as six bytes.
  if (read.find(rt::kReplacementCharacter) == std::u32string::npos) {
    EXPECT_EQ(written, GetParam().bytes) << "written back as read";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(
        DecodeCase{"ascii", "a,1", U"a,1"},
        DecodeCase{"two_bytes", "\xc3\xa8", U"\u00e8"},
        DecodeCase{"three_bytes", "\xe2\x80\xaf", U"\u202f"},
        DecodeCase{"four_bytes", "\xf0\x9f\x98\x80", U"\U0001F600"},
        DecodeCase{"nul_kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        DecodeCase{"stray_continuation", "\x80" "a", U"\ufffd" "a"},
        DecodeCase{"cut_short", "\xe2\x82", U"\ufffd\ufffd"},
        DecodeCase{"cut_by_ascii", "\xe2(", U"\ufffd("},
        DecodeCase{"overlong", "\xc0\xaf", U"\ufffd\ufffd"},
        DecodeCase{"surrogate", "\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},
        DecodeCase{"beyond_unicode", "\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},
        DecodeCase{"invalid_lead", "\xff\xfe", U"\ufffd\ufffd"}),
    testing_bits::RowName());
// clang-format on

struct ShownCase {
  friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::string text;
  // C0 controls become the picture at U+2400 plus their code, so 1B gives U+241B, bytes E2 90 9B;
  // delete gives U+2421. C1 controls, the line separator and the direction controls listed become
  // U+FFFD, while a stray E8 stays as it is.
  std::string shown;
};

class TerminalText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(TerminalText, KeepsTheBytesButShowsControlCharacters) {
  EXPECT_EQ(rt::WithVisibleControls(GetParam().text), GetParam().shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalText,
    ::testing::Values(
        ShownCase{"plain", "caff\xc3\xa8 1,5", "caff\xc3\xa8 1,5"},
        ShownCase{"escape_sequence", "\x1b[31m", "\xe2\x90\x9b[31m"},
        ShownCase{"tab_newline_nul", std::string("\t\n\0", 3), "\xe2\x90\x89\xe2\x90\x8a\xe2\x90\x80"},
        ShownCase{"delete", "\x7f", "\xe2\x90\xa1"},
        ShownCase{"c1_as_utf8", "\xc2\x9b", "\xef\xbf\xbd"},
        ShownCase{"c1_as_a_byte", "\x9b", "\xef\xbf\xbd"},
        ShownCase{"latin1_kept", "caff\xe8", "caff\xe8"},
        ShownCase{"line_separator", "\xe2\x80\xa8", "\xef\xbf\xbd"},
        // What would turn the line around: embeddings, overrides, isolates.
        ShownCase{"right_to_left_override", "a\xe2\x80\xaex", "a\xef\xbf\xbdx"},
        ShownCase{"left_to_right_embedding", "\xe2\x80\xaa", "\xef\xbf\xbd"},
        ShownCase{"first_strong_isolate_and_pop", "\xe2\x81\xa8x\xe2\x81\xa9", "\xef\xbf\xbdx\xef\xbf\xbd"},
        ShownCase{"right_to_left_mark_kept", "\xe2\x80\x8f", "\xe2\x80\x8f"}),
    testing_bits::RowName());
// clang-format on

}  // namespace

// Texts for Windows' wide calls: every character there and back, astral
// ones as surrogate pairs; bytes that are not well formed as U+FFFD; a
// surrogate without its pair there and back as itself.
TEST(Utf16, CarriesEveryCharacterAndReplacesWhatIsNotOne) {
  const std::string text = "a\xc3\xa8\xe2\x82\xac\xf0\x9f\x98\x80";  // a, è, €, U+1F600
  const std::u16string utf16 = rt::Utf16FromUtf8(text);
  EXPECT_EQ(utf16, (std::u16string{u'a', u'\u00e8', u'\u20ac', 0xD83D, 0xDE00}));
  EXPECT_EQ(rt::Utf8FromUtf16(utf16), text);
  EXPECT_EQ(rt::Utf16FromUtf8("x\xff"), (std::u16string{u'x', 0xFFFD}));
  // The cases are a high and a low kept apart, a high at the end, two highs, and a pair in reverse
  // order.
  for (const std::u16string& unpaired : {std::u16string{0xD83D, u'a', 0xDE00}, std::u16string{u'a', 0xD800},
                                         std::u16string{0xDBFF, 0xDBFF}, std::u16string{0xDC00, 0xD800}}) {
    const std::string utf8 = rt::Utf8FromUtf16(unpaired);
    // Unlike NextCharacter, which replaces each byte of an encoded surrogate, this conversion must
    // accept the three-byte form.
    EXPECT_EQ(rt::Utf16FromUtf8(utf8), unpaired) << utf8;
  }
  EXPECT_EQ(rt::Utf8FromUtf16(std::u16string{u'b', 0xD800, u'.'}), "b\xed\xa0\x80.");
  // Replacing both with U+FFFD would make two different texts equal.
  EXPECT_NE(rt::Utf8FromUtf16(std::u16string{0xD800}), rt::Utf8FromUtf16(std::u16string{0xD801}));
}
