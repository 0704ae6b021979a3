// Windows' libraries that only some commands need, the common dialogs
// (save, print), COM (the image codecs), what screen readers are
// answered with (oleacc, BSTRs), loaded from the system's own folder on
// their first use: a program that imports them loads them, and
// what they load, at every start, the command line's too. The calls keep
// the system's names and meaning; a library or function that cannot be
// had is a failure (rt::Failure).
#pragma once

#include "toolkit/win32/Win32.h"
// These build on windows.h.
#include <objbase.h>
#include <oleacc.h>

namespace toolkit::late {

BOOL GetSaveFileNameW(OPENFILENAMEW* dialog);
BOOL PrintDlgW(PRINTDLGW* dialog);
DWORD CommDlgExtendedError();

HRESULT CoInitializeEx(void* reserved, DWORD model);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID kind, IUnknown* outer, DWORD context, REFIID wanted, void** object);
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL free, IStream** stream);
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory);

HRESULT CreateStdAccessibleObject(HWND window, LONG object, REFIID wanted, void** made);
LRESULT LresultFromObject(REFIID wanted, WPARAM wParam, IUnknown* object);
BSTR SysAllocString(const OLECHAR* text);
void SysFreeString(BSTR text);

}  // namespace toolkit::late
