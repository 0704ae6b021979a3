// A window's commands on Windows: shortcuts taken from the message loop
// before a control sees the key, and a popup menu.
#include <cctype>

#include "toolkit/Side.h"
#include "toolkit/SidePartMade.h"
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
    // Each turn cuts one modifier off the front, and the search starts at index 1 so that a
    // leading plus is never taken as a separator. "Ctrl++" splits at index 4 into "Ctrl" and "+";
    // the next search finds nothing and leaves "+" as the key.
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
  // The virtual-key codes of letters and digits equal their uppercase ASCII codes, so 'c' becomes
  // 'C' (0x43).
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
    keys.Key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(rest[0])));
  else if (rest == "+") {
    // Some keyboard layouts type a plus only with Shift, so Shift is left out of the match; the
    // numeric pad's plus counts as well.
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

// The high bit says that the key is down; the low bit is only its toggle state. GetKeyState
// answers as of the message being handled, not the moment of the call.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The keys an edit box with the focus takes for itself.
bool EditKey(UINT key, bool ctrl, bool shift, bool alt) {
  if (alt) return false;
  // Ctrl+C stays with the box, while Ctrl+Shift+C fails both tests and remains free for a command.
  if (ctrl && !shift)
    return key == 'A' || key == 'C' || key == 'V' || key == 'X' || key == 'Y' || key == 'Z' || key == VK_INSERT ||
           key == VK_LEFT || key == VK_RIGHT;
  return shift && !ctrl && (key == VK_INSERT || key == VK_DELETE || key == VK_LEFT || key == VK_RIGHT);
}

}  // namespace

struct TCommands::Native {};
template struct SidePartEnd<TCommands::Native>;
template SidePart<TCommands::Native> NewSidePart<TCommands::Native>();

// The keys are parsed once and kept with the form, in the order added. RunShortcut stops at the
// first match, so of two commands with the same shortcut the earlier one runs.
void CommandSide::Add(TCommands& commands, int command) {
  const std::string& shortcut = commands.Command(command).Shortcut;
  if (!shortcut.empty()) NativeOf(commands.Form()).Shortcuts.emplace_back(KeysOf(shortcut), command);
}

// (the menu is made as it opens, from the commands' state)
void CommandSide::Enable(TCommands&, int, bool) {}
void CommandSide::Check(TCommands&, int, bool) {}

void CommandSide::ShowMenu(TCommands& commands, const std::vector<int>& entries, int x, int y) {
  HMENU menu = CreatePopupMenu();
  for (int command : entries) {
    if (command < 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const TCommands::TCommand& entry = commands.Command(command);
    std::wstring caption = Wide(entry.Caption);
    // The tab sets the shortcut in the menu's right-hand column.
    if (!entry.Shortcut.empty()) caption += L"\t" + ShortcutText(entry.Shortcut);
    AppendMenuW(menu,
                MF_STRING | (commands.Enabled(command) ? MF_ENABLED : MF_GRAYED) |
                    (entry.Checkable && commands.Checked(command) ? MF_CHECKED : MF_UNCHECKED),
                static_cast<UINT_PTR>(kFirstCommandId + command), caption.c_str());
  }
  // TPM_RETURNCMD hands back the chosen id instead of sending WM_COMMAND, and 0 if the menu is
  // dismissed. The ids therefore start at kFirstCommandId, which must stay above 0 to keep command
  // 0 apart from no choice.
  const int chosen = static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y,
                                                       WindowOf(commands.Form()), nullptr));
  DestroyMenu(menu);
  if (chosen >= kFirstCommandId) commands.ChosenFromMenu(chosen - kFirstCommandId);
}

bool RunShortcut(TForm& form, const MSG& message) {
  const auto key = static_cast<UINT>(message.wParam);
  const bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT), alt = Held(VK_MENU);
  if (dynamic_cast<TEdit*>(ControlOf(form, GetFocus())) && EditKey(key, ctrl, shift, alt)) return false;
  for (const auto& [keys, command] : NativeOf(form).Shortcuts) {
    if (key != keys.Key && (keys.OtherKey == 0 || key != keys.OtherKey)) continue;
    // Modifiers must match exactly: Ctrl+C does not fire while Shift or Alt is held too.
    if (ctrl != keys.Ctrl || alt != keys.Alt || (!keys.AnyShift && shift != keys.Shift)) continue;
    // Nothing in the list is touched after this call, so a handler may change the shortcuts.
    form.Commands().Chosen(command);
    return true;
  }
  return false;
}

}  // namespace toolkit
