// A window's commands on Windows: shortcuts taken from the message loop
// before a control sees the key, and a popup menu.
#include <cctype>

#include "toolkit/Failure.h"
#include "toolkit/TCommands.h"
#include "toolkit/TEdit.h"
#include "toolkit/win32/Win32.h"

namespace toolkit {
namespace {

// "Ctrl+Shift+C", "Ctrl++", "Alt+Left", "Ctrl+Shift+PgUp" as keys.
ShortcutKeys KeysOf(const std::string& shortcut) {
  ShortcutKeys keys;
  std::string rest = shortcut;
  for (;;) {
    const std::size_t plus = rest.find('+', 1);  // "+" itself is a key
    if (plus == std::string::npos) break;
    const std::string modifier = rest.substr(0, plus);
    rest.erase(0, plus + 1);
    if (modifier == "Ctrl")
      keys.Ctrl = true;
    else if (modifier == "Shift")
      keys.Shift = true;
    else if (modifier == "Alt")
      keys.Alt = true;
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
    keys.Key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(rest[0])));
  else if (rest == "+") {
    keys.Key = VK_OEM_PLUS;
    keys.OtherKey = VK_ADD;
    keys.AnyShift = true;
  } else if (rest == "-") {
    keys.Key = VK_OEM_MINUS;
    keys.OtherKey = VK_SUBTRACT;
  } else if (rest == "Left") {
    keys.Key = VK_LEFT;
  } else if (rest == "Right") {
    keys.Key = VK_RIGHT;
  } else if (rest == "PgUp") {
    keys.Key = VK_PRIOR;
  } else if (rest == "PgDown") {
    keys.Key = VK_NEXT;
  }
  return keys;
}

// The shortcut as a menu shows it, in the window's language, in the form
// the other side's menus show it too ("Ctrl+Shift+Pag\u2191").
std::wstring ShortcutText(const std::string& shortcut) {
  std::string text = shortcut;
  for (const auto& [english, italian] : {std::pair<std::string, std::string>{"Left", "Sinistra"},
                                         {"Right", "Destra"},
                                         {"PgUp", "Pag\u2191"},
                                         {"PgDown", "Pag\u2193"}}) {
    const std::size_t at = text.find(english);
    if (at != std::string::npos) text.replace(at, english.size(), italian);
  }
  return Wide(text);
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The keys an edit box with the focus takes for itself.
bool EditKey(UINT key, bool ctrl, bool shift, bool alt) {
  if (alt) return false;
  if (ctrl && !shift)
    return key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Y' || key == 'Z' || key == VK_INSERT ||
           key == VK_LEFT || key == VK_RIGHT;
  return shift && !ctrl && (key == VK_INSERT || key == VK_DELETE || key == VK_LEFT || key == VK_RIGHT);
}

}  // namespace

struct TCommands::Native {
  struct Entry {
    TCommand Command;
    bool Enabled = true;
    bool Checked = false;
  };
  std::vector<Entry> Entries;
};

TCommands::TCommands(TForm& form) : form_(form), native_(std::make_unique<Native>()) {}

TCommands::~TCommands() = default;

int TCommands::Add(TCommand command) {
  const int number = static_cast<int>(native_->Entries.size());
  if (!command.Shortcut.empty()) NativeOf(form_).Shortcuts.emplace_back(KeysOf(command.Shortcut), number);
  native_->Entries.push_back({std::move(command), true, false});
  return number;
}

void TCommands::SetEnabled(int command, bool enabled) { native_->Entries.at(command).Enabled = enabled; }
bool TCommands::Enabled(int command) const { return native_->Entries.at(command).Enabled; }

void TCommands::SetChecked(int command, bool checked) { native_->Entries.at(command).Checked = checked; }
bool TCommands::Checked(int command) const { return native_->Entries.at(command).Checked; }

void TCommands::Execute(int command) {
  const Native::Entry& entry = native_->Entries.at(command);
  if (entry.Enabled && entry.Command.OnExecute) Dispatch(entry.Command.OnExecute);
}

void TCommands::ShowMenu(const std::vector<int>& commands, int screenX, int screenY) {
  HMENU menu = CreatePopupMenu();
  for (int command : commands) {
    if (command < 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const Native::Entry& entry = native_->Entries.at(command);
    std::wstring caption = Wide(entry.Command.Caption);
    if (!entry.Command.Shortcut.empty()) caption += L"\t" + ShortcutText(entry.Command.Shortcut);
    AppendMenuW(menu,
                MF_STRING | (entry.Enabled ? MF_ENABLED : MF_GRAYED) |
                    (entry.Command.Checkable && entry.Checked ? MF_CHECKED : MF_UNCHECKED),
                static_cast<UINT_PTR>(kFirstCommandId + command), caption.c_str());
  }
  const int chosen = static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, screenX,
                                                       screenY, WindowOf(form_), nullptr));
  DestroyMenu(menu);
  if (chosen >= kFirstCommandId) Execute(chosen - kFirstCommandId);
}

bool RunShortcut(TForm& form, const MSG& message) {
  const auto key = static_cast<UINT>(message.wParam);
  const bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT), alt = Held(VK_MENU);
  if (dynamic_cast<TEdit*>(ControlOf(form, GetFocus())) && EditKey(key, ctrl, shift, alt)) return false;
  for (const auto& [keys, command] : NativeOf(form).Shortcuts) {
    if (key != keys.Key && (keys.OtherKey == 0 || key != keys.OtherKey)) continue;
    if (ctrl != keys.Ctrl || alt != keys.Alt || (!keys.AnyShift && shift != keys.Shift)) continue;
    form.Commands().Execute(command);
    return true;
  }
  return false;
}

}  // namespace toolkit
