// What screen readers are told of a control beyond what Windows knows of
// it. The window's captions are painted, so Windows cannot find the tag of
// an edit box itself: each control answers with the accessible object
// that Windows makes of it, its name and description replaced. It is made
// when a screen reader first asks (oleacc is loaded then, not at start).
#pragma once

#include <string>

#include "toolkit/win32/Win32.h"

namespace toolkit {

// From now on, until the control's window goes.
void DescribeControl(HWND control, const std::string& name, const std::string& description);

}  // namespace toolkit
