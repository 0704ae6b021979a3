/*
 * Finds text units by scanning outwards from an offset to the nearest boundaries; the units before
 * and after are found by calling UnitAt again just past an edge.
 */
#include "toolkit/logic/TextUnits.h"

namespace toolkit {
namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0'; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int Length(std::u16string_view text) { return static_cast<int>(text.size()); }

// Where a unit begins: a boundary at `i` (0 < i < length).
bool StartsUnit(std::u16string_view text, int i, TextUnit unit) {
  switch (unit) {
    case TextUnit::Character: return !LowSurrogate(text[i]);
    // Only a blank followed by a non-blank is a boundary, so trailing blanks stay with their word:
    // in "ab  cd", offset 3 gives [0, 4).
    case TextUnit::Word: return Blank(text[i - 1]) && !Blank(text[i]);
    default: return false;  // one line: the whole text
  }
}

}  // namespace

TextSpan UnitAt(std::u16string_view text, int offset, TextUnit unit) {
  const int length = Length(text);
  if (offset < 0 || offset >= length) return {length, length};
  int start = offset;
  while (start > 0 && !StartsUnit(text, start, unit)) --start;
  int end = offset + 1;
  while (end < length && !StartsUnit(text, end, unit)) ++end;
  return {start, end};
}

TextSpan UnitBefore(std::u16string_view text, int offset, TextUnit unit) {
  const int length = Length(text);
  if (offset < 0 || offset > length) return {0, 0};
  // The end of the text holds no unit but still has one before it, so it serves as the start
  // itself.
  const int start = offset == length ? length : UnitAt(text, offset, unit).Start;
  if (start == 0) return {0, 0};
  return UnitAt(text, start - 1, unit);
}

TextSpan UnitAfter(std::u16string_view text, int offset, TextUnit unit) {
  const int length = Length(text);
  if (offset < 0 || offset >= length) return {length, length};
  // When the unit is the last, its End equals the length and the outer call returns the empty
  // span.
  return UnitAt(text, UnitAt(text, offset, unit).End, unit);
}

}  // namespace toolkit
