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

}  // namespace toolkit
