// The commands of a window beyond its controls: menu entries with
// shortcuts, and the client area's context menu that lists some of them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/SidePart.h"

namespace toolkit {

class TForm;

class TCommands {
 public:
  struct TCommand {
    std::string Caption;              // as a menu shows it
    std::string Shortcut;             // "Ctrl+Shift+C", ...; empty for none
    std::string Description;          // what it does, for screen readers
    std::function<void()> OnExecute;  // run as an event handler (see Dispatch)
    bool Checkable = false;           // an entry that is on or off, with a check mark
  };

  // The commands of `form`, whose window owns their entries.
  explicit TCommands(TForm& form);
  ~TCommands();
  TCommands(const TCommands&) = delete;
  TCommands& operator=(const TCommands&) = delete;

  // Adds a command and returns its number. Its shortcut works anywhere in
  // the window but for the keys an edit box with the focus takes for
  // itself (copy, paste, undo, ...).
  int Add(TCommand command);
  // A disabled command is greyed in menus and its shortcut does nothing.
  void SetEnabled(int command, bool enabled);
  bool Enabled(int command) const;
  // A checkable command's state, shown by its check mark.
  void SetChecked(int command, bool checked);
  bool Checked(int command) const;
  // Runs a command as its menu entry or shortcut would; nothing if disabled.
  void Execute(int command);
  const TCommand& Command(int command) const { return entries_.at(command).Command; }
  int Count() const { return static_cast<int>(entries_.size()); }
  TForm& Form() const { return form_; }

  // The client area's context menu: a right-click where `covers(x, y)`
  // holds (client coordinates at the scroll position of the moment) opens
  // the commands listed, -1 standing for a separator line. `opening(x, y)`
  // runs just before it opens, to set the commands up for that point.
  void SetContextMenu(std::function<bool(int x, int y)> covers, std::vector<int> commands,
                      std::function<void(int x, int y)> opening = {});
  // Opens the context menu for the client point (x, y) at the screen point
  // (screenX, screenY); false where the menu does not cover.
  bool OpenContextMenu(int x, int y, int screenX, int screenY);
  // Where a context menu opened from the keyboard (the menu key,
  // Shift+F10) opens, wherever the pointer is: `anchor()` gives the client
  // point. Without one, the keyboard opens it where the pointer is.
  void SetContextMenuAnchor(std::function<std::pair<int, int>()> anchor) { menuAnchor_ = std::move(anchor); }
  std::optional<std::pair<int, int>> KeyboardMenuPoint() const {
    if (!menuAnchor_) return std::nullopt;
    return menuAnchor_();
  }
  // A command is running as the context menu's chosen entry (not by its
  // shortcut).
  bool RunningFromMenu() const { return fromMenu_; }
  // Where the context menu was last opened, in client coordinates.
  int MenuX() const { return menuX_; }
  int MenuY() const { return menuY_; }

  // ---- the event from the window system's side (Side.h), for it alone ----
  // The user pressed the command's shortcut, or chose its entry in the
  // window's menus: it runs as Execute runs it; chosen in the context menu,
  // with RunningFromMenu() true meanwhile.
  void Chosen(int command) { Execute(command); }
  void ChosenFromMenu(int command);

  // The menu entries, as the window system's side holds them.
  struct Native;
  const Native& NativeSide() const { return *native_; }
  Native& NativeSide() { return *native_; }

 private:
  struct Entry {
    TCommand Command;
    bool Enabled = true;
    bool Checked = false;
  };

  TForm& form_;
  std::vector<Entry> entries_;
  SidePart<Native> native_;
  std::function<bool(int, int)> menuCovers_;
  std::function<void(int, int)> menuOpening_;
  std::function<std::pair<int, int>()> menuAnchor_;
  std::vector<int> menuCommands_;
  int menuX_ = 0, menuY_ = 0;
  bool fromMenu_ = false;
};

}  // namespace toolkit
