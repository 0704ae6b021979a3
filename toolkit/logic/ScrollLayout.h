// Which scroll bars a client area needs for its content, and the client
// size that they leave.
#pragma once

namespace toolkit {

struct ScrollLayout {
  bool Horizontal = false, Vertical = false;  // the bars shown
  int ClientWidth = 0, ClientHeight = 0;      // the client area without them
  // The content: as large as the scroll range, and at least as large as
  // the client area so that background and canvas cover all of it.
  int ContentWidth = 0, ContentHeight = 0;
};

// For a viewport of the given size without bars, a scroll range (the
// furthest right and bottom edges of the visible controls) and the
// thickness of each bar. Each bar takes room from the other direction, so
// a vertical bar can call for the horizontal one and the other way round.
ScrollLayout LayOutScrolling(int viewportWidth, int viewportHeight, int rangeX, int rangeY, int barWidth,
                             int barHeight);

// The viewport (the client area with its bars) that leaves a client area
// of exactly `clientWidth` x `clientHeight`: a bar is added in each
// direction whose range the client area does not hold.
struct ViewportSize {
  int Width = 0, Height = 0;
};
ViewportSize ViewportForClient(int clientWidth, int clientHeight, int rangeX, int rangeY, int barWidth, int barHeight);

}  // namespace toolkit
