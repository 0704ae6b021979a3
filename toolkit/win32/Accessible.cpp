/*
 * Answers screen readers for the toolkit's controls and forms by wrapping the accessible object
 * Windows makes for a window and replacing some of its answers. A request arrives as WM_GETOBJECT:
 * DescribedControl takes it for a control, AnswerForForm for a form. Both make the wrapper on the
 * first request, cache it in the native side's Accessible field and return it through
 * LresultFromObject. A wrapper is reference counted and can outlive its window, so the cached
 * reference must be dropped through ForgetDescription or ForgetForm when the window goes. Announce
 * stands apart from this and sends one spoken notification through UI Automation.
 */
#include "toolkit/win32/Accessible.h"

#include "toolkit/win32/LateLibraries.h"

namespace toolkit {
namespace {

// The type is tested first, since lVal holds a meaningful value only when vt is VT_I4.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// An accessible object that answers as Windows' own object of a window
// does, but for what a class below answers itself.
class Forwarding : public IAccessible {
 public:
  // Takes over the caller's reference to `system` without adding one; the destructor gives it
  // back.
  explicit Forwarding(IAccessible* system) : system_(system) {}
  // A copy would release system_ a second time.
  Forwarding(const Forwarding&) = delete;
  Forwarding& operator=(const Forwarding&) = delete;

  // IUnknown: this object for what it is, and nothing else (the system
  // marshals it to the screen reader's process as what it says it is).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID wanted, void** object) override {
    // COM callers may pass a null out pointer, which must be refused before anything is written
    // through it.
    if (!object) return E_POINTER;
    if (IsEqualIID(wanted, IID_IUnknown) || IsEqualIID(wanted, IID_IDispatch) || IsEqualIID(wanted, IID_IAccessible)) {
      *object = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the caller releases.
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count left is kept in a local, because after the delete references_ can no longer be
    // read.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // As the system answers.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return system_->get_accDescription(child, description);
  }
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

 protected:
  // Protected, so that outside code cannot delete the object directly: it ends when Release brings
  // the count to zero.
  virtual ~Forwarding() { system_->Release(); }

  // Makes a new BSTR for each call, since the caller owns and frees what it is given. A failed
  // allocation is reported as such and not passed off as a missing text.
  static HRESULT Text(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = late::SysAllocString(text.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  // Roles, states and child ids all travel as a VT_I4 variant, so this one helper serves the
  // three.
  static HRESULT Number(long value, VARIANT* out) {
    if (!out) return E_POINTER;
    out->vt = VT_I4;
    out->lVal = value;
    return S_OK;
  }

  // An owned reference, released once in the destructor.
  IAccessible* system_;

 private:
  // Starts at 1 for whoever made the object with new: that is the reference kept in the Accessible
  // field, and the first Release without another holder deletes the object.
  LONG references_ = 1;
};

// Windows' own accessible object of a control, but for its name and
// description.
class Described final : public Forwarding {
 public:
  // The texts are the object's own copies, so it can go on answering for a client that holds it
  // after the control has changed its texts or gone.
  Described(IAccessible* system, std::wstring name, std::wstring description)
      : Forwarding(system), name_(std::move(name)), description_(std::move(description)) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Other child ids mean parts inside the control, which the system still names.
    if (!IsSelf(child)) return system_->get_accName(child, name);
    return Text(name_, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!IsSelf(child)) return system_->get_accDescription(child, description);
    return Text(description_, description);
  }

 private:
  std::wstring name_, description_;
};

// Windows' own accessible object of a form's client area, with the image
// the form describes (the plot) as one more child: a graphic with its
// name, description and place, a simple element of the client's own.
class WithImage final : public Forwarding {
 public:
  // The form is borrowed, not copied: name, description and area are read at each request, so
  // changes show without a new object. In return Forget must be called before the form goes.
  WithImage(IAccessible* system, const TForm::Native& form) : Forwarding(system), form_(&form) {}
  // The form's window is going; a screen reader may hold this a while.
  void Forget() { form_ = nullptr; }

  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    const HRESULT result = system_->get_accChildCount(count);
    // The image is counted last. If the system reports 3 children, the caller is told 4, and 4 is
    // also what ImageId gives. The two must agree, or a client walking the children would miss the
    // image.
    if (SUCCEEDED(result) && count && Shown()) ++*count;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!IsImage(child)) return system_->get_accChild(child, object);
    if (!object) return E_POINTER;
    *object = nullptr;
    return S_FALSE;  // a simple element: the client answers for it
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // form_ can be used here without a check, because IsImage is true only while Shown is, and
    // that requires a form.
    return IsImage(child) ? Text(form_->ImageName, name) : system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsImage(child)) return Text(form_->ImageDescription, description);
    // An empty window description falls through to the system's answer.
    if (form_ && IsSelf(child) && !form_->WindowDescription.empty()) return Text(form_->WindowDescription, description);
    return system_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return IsImage(child) ? Number(ROLE_SYSTEM_GRAPHIC, role) : system_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return IsImage(child) ? Number(STATE_SYSTEM_READONLY, state) : system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!IsImage(child)) return system_->accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height) return E_POINTER;
    // Place gives edges, while the caller wants a corner and a size: edges 100 and 300 give left
    // 100 and width 200.
    const RECT place = Place();
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    const RECT place = Place();
    const POINT at{x, y};
    // The image is tried before the system's children. With the form forgotten or the image area
    // empty, the system answers alone.
    if (!Shown() || !PtInRect(&place, at)) return system_->accHitTest(x, y, child);
    return Number(ImageId(), child);
  }

 private:
  // An empty area means the form has no image to describe, and then the extra child does not exist
  // for any of the methods here.
  bool Shown() const { return form_ && !form_->ImageArea.Empty(); }
  // One past the system's own children, asked afresh each time because their number can change.
  // The count starts at 0, so a failed call that writes nothing gives 1.
  long ImageId() const {
    long count = 0;
    system_->get_accChildCount(&count);
    return count + 1;
  }
  bool IsImage(const VARIANT& child) const { return Shown() && child.vt == VT_I4 && child.lVal == ImageId(); }
  // On the screen.
  RECT Place() const {
    if (!form_) return {};
    // The image's area is first brought to client coordinates by the form, then to the screen.
    RECT place = form_->ClientRectOf(BoundsOf(form_->ImageArea));
    // A RECT is laid out as two POINTs, hence the cast and the count of 2; the null target window
    // stands for the screen.
    MapWindowPoints(form_->Window, nullptr, reinterpret_cast<POINT*>(&place), 2);
    return place;
  }

  // Null once Forget has run; from then on the object answers as the system's does.
  const TForm::Native* form_;
};

// A control's window procedure before its own: the answer to a screen
// reader, then the system's for all else (and for everything before the
// control is known from the window).
LRESULT CALLBACK DescribedControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The window's user data must hold the TWinControl before this procedure is installed, since
  // every message goes through the pointer.
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const TWinControl::Native& native = control->NativeSide();
  // Object ids are signed 32-bit values, and OBJID_CLIENT is -4. Cutting lParam to a LONG makes
  // the comparison hold in a 64-bit process even if the upper half came as zeros.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    try {
      // A control without a name gets no wrapper, even if it has a description: its request goes
      // on to the system's procedure.
      if (!native.Accessible && !native.AccessibleName.empty()) {
        IAccessible* made = nullptr;
        if (SUCCEEDED(late::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                      reinterpret_cast<void**>(&made))) &&
            made)
          native.Accessible = new Described(made, native.AccessibleName, native.AccessibleDescription);
      }
      // The field keeps its own reference, so later requests are given the same object.
      if (native.Accessible) return late::LresultFromObject(IID_IAccessible, wParam, native.Accessible);
    } catch (...) {
      // oleacc cannot be had: the control answers as Windows makes it.
    }
  }
  // The last message a window receives, so no later request can make the object again.
  if (message == WM_NCDESTROY) ForgetDescription(native);
  return CallWindowProcW(native.SystemProcedure, window, message, wParam, lParam);
}

}  // namespace

// To be called once per window: a second call would store DescribedControl itself as the system's
// procedure, and each message would then call it without end.
void AnswerScreenReaders(TWinControl::Native& native) {
  native.SystemProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(native.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DescribedControl)));
}

void Describe(TWinControl::Native& native, const std::string& name, const std::string& description) {
  ForgetDescription(native);  // a screen reader that asks again is given the new texts
  native.AccessibleName = Wide(name);
  native.AccessibleDescription = Wide(description);
}

// Does nothing when there is no object, so it can be called repeatedly. Accessible is cleared even
// through a const reference, which is why the message procedure can use it too.
void ForgetDescription(const TWinControl::Native& native) {
  if (native.Accessible) native.Accessible->Release();
  native.Accessible = nullptr;
}

void ForgetForm(TForm::Native& form) {
  if (!form.Accessible) return;
  // Forget comes before Release: the Release may delete the object, and if a client still holds
  // it, it must no longer reach the form. The cast relies on the field holding what AnswerForForm
  // stores there.
  static_cast<WithImage*>(form.Accessible)->Forget();
  form.Accessible->Release();
  form.Accessible = nullptr;
}

// For requests about the client area only: the fallback passes OBJID_CLIENT on whatever was asked.
// If making the object fails, the field stays null and the next request tries again.
LRESULT AnswerForForm(TForm::Native& form, WPARAM wParam) {
  try {
    if (!form.Accessible) {
      IAccessible* made = nullptr;
      if (SUCCEEDED(late::CreateStdAccessibleObject(form.Window, OBJID_CLIENT, IID_IAccessible,
                                                    reinterpret_cast<void**>(&made))) &&
          made)
        form.Accessible = new WithImage(made, form);
    }
    if (form.Accessible) return late::LresultFromObject(IID_IAccessible, wParam, form.Accessible);
  } catch (...) {
    // oleacc cannot be had: the window answers as Windows makes it.
  }
  return DefWindowProcW(form.Window, WM_GETOBJECT, wParam, static_cast<LPARAM>(OBJID_CLIENT));
}

namespace {

// UI Automation's notification (Windows 10 1709 on), as its header has it.
enum class NotificationKind { ActionCompleted = 2 };
enum class NotificationProcessing { ImportantMostRecent = 1 };
using HostProviderFromHwnd = HRESULT WINAPI(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT WINAPI(IUnknown*, NotificationKind, NotificationProcessing, BSTR, BSTR);
using ClientsAreListening = BOOL WINAPI();

}  // namespace

// Returns true when the notification was raised or nobody listens, and false when it could not be
// raised, so the caller can tell the two apart.
bool Announce(HWND window, const std::wstring& text) {
  // UI Automation is loaded once a screen reader may hear: its client
  // library is the system's, from the system's folder.
  static HMODULE automation = [] {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the length leaves out the closing null and is below MAX_PATH; 0 means failure,
    // and a larger value means the folder did not fit. The library is never freed, since the
    // function pointers below are kept for the life of the process.
    return length > 0 && length < MAX_PATH
               ? LoadLibraryExW((std::wstring(folder) + L"\\uiautomationcore.dll").c_str(), nullptr, 0)
               : nullptr;
  }();
  if (!automation) return false;
  const auto find = [](const char* name) { return reinterpret_cast<void*>(GetProcAddress(automation, name)); };
  static auto* const listening = reinterpret_cast<ClientsAreListening*>(find("UiaClientsAreListening"));
  static auto* const host = reinterpret_cast<HostProviderFromHwnd*>(find("UiaHostProviderFromHwnd"));
  static auto* const raise = reinterpret_cast<RaiseNotificationEvent*>(find("UiaRaiseNotificationEvent"));
  // Windows versions without the notification call have no such export, and end here.
  if (!listening || !host || !raise) return false;
  if (!listening()) return true;  // no one to tell
  IUnknown* provider = nullptr;
  if (FAILED(host(window, &provider)) || !provider) return false;
  BSTR said = late::SysAllocString(text.c_str()), activity = late::SysAllocString(L"grafici.outcome");
  const HRESULT result =
      raise(provider, NotificationKind::ActionCompleted, NotificationProcessing::ImportantMostRecent, said, activity);
  // The strings are only lent to the call and remain ours to free, whether it succeeded or not.
  late::SysFreeString(said);
  late::SysFreeString(activity);
  provider->Release();
  return SUCCEEDED(result);
}

}  // namespace toolkit
