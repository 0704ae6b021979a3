/*
 * Writes a recorded canvas operation as short text, such as move(3,4) or pen(255,0,0), so that a
 * failed comparison can be read.
 */
#include "RecordingCanvas.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const CanvasOp& op) {
  // The casts print each channel as a number; a byte-sized one would otherwise come out as a
  // character.
  const auto color = [&] { out << "(" << int(op.color.r) << "," << int(op.color.g) << "," << int(op.color.b) << ")"; };
  switch (op.kind) {
    case CanvasOp::PenColor:
      out << "pen";
      color();
      break;
    case CanvasOp::BrushColor:
      out << "brush";
      color();
      break;
    case CanvasOp::Rectangle: out << "rect(" << op.x1 << "," << op.y1 << "," << op.x2 << "," << op.y2 << ")"; break;
    case CanvasOp::MoveTo: out << "move(" << op.x1 << "," << op.y1 << ")"; break;
    case CanvasOp::LineTo: out << "line(" << op.x1 << "," << op.y1 << ")"; break;
    case CanvasOp::Text:
      out << "text(" << op.x1 << "," << op.y1 << "," << op.x2 << "," << op.y2 << ",'" << op.text << "')";
      break;
  }
  return out;
}

}  // namespace testing_support
