#include "toolkit/win32/Accessible.h"

#include "toolkit/win32/LateLibraries.h"

namespace toolkit {
namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Windows' own accessible object of a control, but for its name and
// description.
class Described final : public IAccessible {
 public:
  Described(IAccessible* system, std::wstring name, std::wstring description)
      : system_(system), name_(std::move(name)), description_(std::move(description)) {}
  Described(const Described&) = delete;
  Described& operator=(const Described&) = delete;

  // IUnknown: this object for what it is, and nothing else (the system
  // marshals it to the screen reader's process as what it says it is).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID wanted, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualIID(wanted, IID_IUnknown) || IsEqualIID(wanted, IID_IDispatch) || IsEqualIID(wanted, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // What is replaced.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!IsSelf(child)) return system_->get_accName(child, name);
    return Text(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return system_->get_accDescription(child, description);
    return Text(description_, description);
  }

  // The rest, as the system answers it.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT which, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(which, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID kind, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return system_->GetIDsOfNames(kind, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID kind, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrong) override {
    return system_->Invoke(id, kind, locale, flags, parameters, result, exception, wrong);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return system_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return system_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return system_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return system_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override { return system_->accSelect(how, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return system_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return system_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return system_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~Described() { system_->Release(); }

  static HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = late::SysAllocString(text.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  LONG references_ = 1;
  IAccessible* system_;
  std::wstring name_, description_;
};

// A control's window procedure before its own: the answer to a screen
// reader, then the system's for all else (and for everything before the
// control is known from the window).
LRESULT CALLBACK DescribedControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const TWinControl::Native& native = control->NativeSide();
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    try {
      if (!native.Accessible && !native.AccessibleName.empty()) {
        IAccessible* made = nullptr;
        if (SUCCEEDED(late::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                      reinterpret_cast<void**>(&made))) &&
            made)
          native.Accessible = new Described(made, native.AccessibleName, native.AccessibleDescription);
      }
      if (native.Accessible) return late::LresultFromObject(IID_IAccessible, wParam, native.Accessible);
    } catch (...) {
      // oleacc cannot be had: the control answers as Windows makes it.
    }
  }
  if (message == WM_NCDESTROY) ForgetDescription(native);
  return CallWindowProcW(native.SystemProcedure, window, message, wParam, lParam);
}

}  // namespace

void AnswerScreenReaders(TWinControl::Native& native) {
  native.SystemProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(native.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DescribedControl)));
}

void Describe(TWinControl::Native& native, const std::string& name, const std::string& description) {
  ForgetDescription(native);  // a screen reader that asks again is given the new texts
  native.AccessibleName = Wide(name);
  native.AccessibleDescription = Wide(description);
}

void ForgetDescription(const TWinControl::Native& native) {
  if (native.Accessible) native.Accessible->Release();
  native.Accessible = nullptr;
}

}  // namespace toolkit
