// The units a screen reader reads a box's text by (a character, a word, a
// sentence, a line, the whole text), worked out on the text alone, in
// UTF-16 code units as the accessibility interfaces count them. Every
// question is answered in one pass over the text: nothing here can loop
// on a text it does not expect.
#pragma once

#include <string_view>

namespace toolkit {

enum class TextUnit { Character, Word, Sentence, Paragraph, Line, Whole };

// A unit of the text, [Start, End); empty where there is none.
struct TextSpan {
  int Start = 0, End = 0;
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// The unit that holds `offset`: a character (a surrogate pair whole); a
// word from its first character to the next word's (the blanks after it
// with it, as a screen reader steps from word start to word start; blanks
// before the first word are a unit of their own); a box's one line, which
// is also its sentence and paragraph, is the whole text. At the end of the
// text, or outside it, none.
TextSpan UnitAt(std::u16string_view text, int offset, TextUnit unit);
// The unit before the one that holds `offset` (before the end of the
// text: the last one), and the one after it; none where there is none.
TextSpan UnitBefore(std::u16string_view text, int offset, TextUnit unit);
TextSpan UnitAfter(std::u16string_view text, int offset, TextUnit unit);

}  // namespace toolkit
