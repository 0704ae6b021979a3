// What screen readers are told of a control beyond what Windows knows of
// it. The window's captions are painted, so Windows cannot find the tag of
// an edit box itself: each control answers with the accessible object
// that Windows makes of it, its name and description replaced. The
// object is made when a screen reader first asks, with oleacc loaded then.
#pragma once

#include <string>

#include "toolkit/win32/Win32.h"

namespace toolkit {

// From now on the control's window answers screen readers itself (its
// class stays the system's, by which screen readers know the control).
// Its window must know the control already (GWLP_USERDATA).
void AnswerScreenReaders(TWinControl::Native& native);

// What a screen reader is told of the control, from now on.
void Describe(TWinControl::Native& native, const std::string& name, const std::string& description);
// Lets go of what was made for a screen reader (the control's window goes).
void ForgetDescription(const TWinControl::Native& native);

// A form's answer to a screen reader that asks for its client area: the
// object Windows makes of it, with the image the form describes as a child.
LRESULT AnswerForForm(TForm::Native& form, WPARAM wParam);
// Lets go of it (the form's window goes).
void ForgetForm(TForm::Native& form);

// Says `text` to screen readers at once (a UI Automation notification from
// the window); false where the system cannot (before Windows 10 1709).
bool Announce(HWND window, const std::wstring& text);

}  // namespace toolkit
