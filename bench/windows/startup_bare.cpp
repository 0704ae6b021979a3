// The reference: a bare Win32 window of the same size, with the same
// controls and texts as the program's (13 edit boxes each with its name
// as a hidden static text before it, 3 buttons, its 18 captions painted in
// their fonts, a horizontal scroll bar), all of it at the screen's scale,
// ended after its first paint.
#include <windows.h>
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include "FirstPaint.h"

namespace {

// The box holds edges, not a size, in layout pixels at 96 dpi; Procedure scales it on each paint.
struct Caption {
  const wchar_t* text;
  RECT box;  // left, top, right, bottom
};

constexpr Caption kCaptions[] = {
    {L"Kelvandrupino", {536, 8, 657, 32}},
    {L"GRAFICO di  FUNZIONI nel dominio  [a,b]", {360, 32, 752, 56}},
    {L"a=", {16, 184, 40, 208}},
    {L"b=", {16, 216, 41, 240}},
    {L"Ymin=", {24, 352, 84, 376}},
    {L"Ymax=", {24, 480, 89, 504}},
    {L"1..4", {32, 105, 67, 129}},
    {L"1: Exp(px).[L.Sen(qx)+M.Cos(rx)+W];  2: (px^2+qx+r)/(Wx^2+Lx+M); 3: Sen(x)/x; 4: Cos^3(x)+Sen^3(x).",
     {16, 56, 976, 80}},
    {L"Scegli", {8, 80, 67, 104}},
    {L"per X=", {16, 424, 81, 448}},
    {L"per X=", {16, 296, 81, 320}},
    {L"p=", {80, 96, 105, 120}},
    {L"q=", {288, 96, 313, 120}},
    {L"r=", {512, 96, 537, 120}},
    {L"w=", {624, 96, 652, 120}},
    {L"L?", {576, 88, 588, 101}},
    {L"L=", {192, 96, 216, 120}},
    {L"M=", {392, 96, 425, 120}},
};

// A position and size in layout pixels, in the order CreateWindowExW takes them; main scales them.
struct Box {
  int left, top, width, height;
};
constexpr Box kEdits[] = {{40, 176, 81, 32}, {40, 208, 81, 32}, {16, 376, 81, 32}, {16, 504, 81, 32}, {32, 128, 33, 32},
                          {16, 448, 81, 32}, {16, 320, 81, 32}, {104, 88, 81, 32}, {312, 88, 73, 32}, {536, 88, 81, 32},
                          {648, 88, 65, 32}, {216, 88, 65, 32}, {424, 88, 73, 32}};
constexpr Box kButtons[] = {{24, 248, 97, 33}, {24, 576, 57, 25}, {16, 544, 73, 25}};
// Matched to kButtons by index, so the two arrays must keep the same order and length, and so must
// the count in main's loop.
constexpr const wchar_t* kButtonCaptions[] = {L"DISEGNA", L"Esci", L"Svuota"};

HFONT font = nullptr;
int dpi = 96;
// Turns layout pixels into screen pixels, rounded to the nearest: at 120 dpi S(19) is 23.75, hence
// 24. It gives unscaled values until main has read the screen's dpi.
int S(int v) { return MulDiv(v, dpi, 96); }

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it Windows would keep asking for the same
    // paint.
    HDC dc = BeginPaint(window, &paint);
    HBRUSH olive = CreateSolidBrush(RGB(128, 128, 0)), silver = CreateSolidBrush(RGB(192, 192, 192));
    // The window class has no background brush, so this fill is the background. It covers just the
    // part that needs painting.
    FillRect(dc, &paint.rcPaint, olive);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    for (const Caption& caption : kCaptions) {
      RECT box{S(caption.box.left), S(caption.box.top), S(caption.box.right), S(caption.box.bottom)};
      FillRect(dc, &box, silver);
      DrawTextW(dc, caption.text, -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The brushes were passed to FillRect and never selected into the device context, so they can
    // be deleted before EndPaint.
    DeleteObject(olive);
    DeleteObject(silver);
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main() {
  // Set before the window exists so that its first paint can't be missed. The name must equal the
  // class registered below; paints of the edit boxes and buttons don't match it.
  first_paint::EndAfterFirstPaint(L"BareForm");
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  HDC screen = GetDC(nullptr);
  // Must come before the font and the windows are made, as their sizes go through S.
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A negative height asks for the height of the characters, without the internal leading a
  // positive one would include.
  font = CreateFontW(-S(19), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.lpfnWndProc = Procedure;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  kind.lpszClassName = L"BareForm";
  RegisterClassExW(&kind);
  HWND window =
      CreateWindowExW(WS_EX_CONTROLPARENT, L"BareForm", L"Grafici", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_CLIPCHILDREN,
                      S(6), S(86), S(835), S(672), nullptr, nullptr, kind.hInstance, nullptr);
  for (const Box& edit : kEdits) {
    CreateWindowExW(0, L"STATIC", L"x di Ymin", WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, window, nullptr,
                    kind.hInstance, nullptr);
    HWND child = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                 S(edit.left), S(edit.top), S(edit.width), S(edit.height), window, nullptr,
                                 kind.hInstance, nullptr);
    // The control uses the font without owning it, so the handle has to outlive the controls.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  for (int i = 0; i < 3; ++i) {
    const Box& button = kButtons[i];
    HWND child =
        CreateWindowExW(0, L"BUTTON", kButtonCaptions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP, S(button.left),
                        S(button.top), S(button.width), S(button.height), window, nullptr, kind.hInstance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  // Positions 0 to 975 make the layout 976 wide, where the widest caption ends; with a page of 827
  // the thumb goes up to 975 - 827 + 1 = 149.
  SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE, 0, 975, 827, 0, 0};  // (in layout pixels, as the program's)
  SetScrollInfo(window, SB_HORZ, &scroll, TRUE);
  ShowWindow(window, SW_SHOWNORMAL);
  // Sends WM_PAINT straight to Procedure instead of leaving it to the message loop; the hook
  // watches sent messages, not those dispatched from the queue.
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and the like between the controls; a message it has taken must not be dispatched
    // again.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
