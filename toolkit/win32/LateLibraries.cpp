/*
 * Each wrapper looks its function up through Find on its first call, keeps the pointer in a local
 * static and hands its arguments on unchanged. The language guards the setting of that static, so
 * threads that arrive together wait for one lookup. When Find throws, the static stays unset and
 * the next call looks again.
 */
#include "toolkit/win32/LateLibraries.h"

#include <string>

#include "runtime/Failure.h"

namespace toolkit::late {
namespace {

// `name` of `library`, loaded once; throws when either is missing.
template <class Function>
Function* Find(const wchar_t* library, const char* name) {
  // No FreeLibrary matches this load: the pointers the wrappers keep are good only while the
  // module stays loaded.
  HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  FARPROC found = module ? GetProcAddress(module, name) : nullptr;
  if (!found) throw rt::Failure(std::string("Cannot use Windows' ") + name + ". It is missing from " + Utf8(library));
  // (Through a function type of no arguments, which any function pointer
  // converts to and from.)
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

BOOL GetSaveFileNameW(OPENFILENAMEW* dialog) {
  // The :: picks the system's declaration, whose type carries the system's calling convention; the
  // bare name would mean this wrapper. Inside decltype nothing is called, so no import arises.
  static auto* call = Find<decltype(::GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
  return call(dialog);
}

BOOL PrintDlgW(PRINTDLGW* dialog) {
  static auto* call = Find<decltype(::PrintDlgW)>(L"comdlg32.dll", "PrintDlgW");
  return call(dialog);
}

// Tells a cancelled dialog from a failed one after a dialog call returned FALSE: zero means the
// user closed it.
DWORD CommDlgExtendedError() {
  static auto* call = Find<decltype(::CommDlgExtendedError)>(L"comdlg32.dll", "CommDlgExtendedError");
  return call();
}

HRESULT CoInitializeEx(void* reserved, DWORD model) {
  static auto* call = Find<decltype(::CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  return call(reserved, model);
}

void CoUninitialize() {
  static auto* call = Find<decltype(::CoUninitialize)>(L"ole32.dll", "CoUninitialize");
  call();
}

HRESULT CoCreateInstance(REFCLSID kind, IUnknown* outer, DWORD context, REFIID wanted, void** object) {
  static auto* call = Find<decltype(::CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
  return call(kind, outer, context, wanted, object);
}

// With `free` TRUE the stream owns the memory and frees it on its last release.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL free, IStream** stream) {
  static auto* call = Find<decltype(::CreateStreamOnHGlobal)>(L"ole32.dll", "CreateStreamOnHGlobal");
  return call(memory, free, stream);
}

HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* memory) {
  static auto* call = Find<decltype(::GetHGlobalFromStream)>(L"ole32.dll", "GetHGlobalFromStream");
  return call(stream, memory);
}

HRESULT CreateStdAccessibleObject(HWND window, LONG object, REFIID wanted, void** made) {
  static auto* call = Find<decltype(::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
  return call(window, object, wanted, made);
}

LRESULT LresultFromObject(REFIID wanted, WPARAM wParam, IUnknown* object) {
  static auto* call = Find<decltype(::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  return call(wanted, wParam, object);
}

// The result is a new string, to be given back through SysFreeString.
BSTR SysAllocString(const OLECHAR* text) {
  static auto* call = Find<decltype(::SysAllocString)>(L"oleaut32.dll", "SysAllocString");
  return call(text);
}

void SysFreeString(BSTR text) {
  static auto* call = Find<decltype(::SysFreeString)>(L"oleaut32.dll", "SysFreeString");
  call(text);
}

}  // namespace toolkit::late
