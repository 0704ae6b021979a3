#!/usr/bin/env bash
# The installer under wine. For everyone (run by an administrator, as
# every user of wine is) under Program Files, and for one user (asked with
# ALLUSERS="", as an installation by a user without administrator rights
# goes) under the user's own programs folder: each replaces an older
# version in place, puts its Start menu entry and Programs and Features
# entry (named Grafici) and icon in place, runs from there (grafici typed
# in cmd.exe is grafici.com), and is uninstalled with nothing left. A
# folder of the user's choosing is removed whole; the running program,
# asked to close as Windows asks it before its files go, closes. In a
# wine prefix of its own on an Xvfb display of its own, its wineserver
# ended when done.
#   windows_installer_test.sh INSTALLER.msi MAKE-MSI PROGRAM.exe VERSION CLOSE-APP.exe
set -uo pipefail
msi="$1" make_msi="$2" program="$3" version="$4" close_app="$5"
source "$(dirname "$0")/support/session.sh"
start_display 1024x768
start_wine_prefix
wine="$run_wine"
drive="$WINEPREFIX/drive_c"
machine_folder="$drive/Program Files/Grafici"
passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*" >&2; echo "$passed passed, 1 failed"; exit 1; }
# Programs and Features' entries named Grafici, "name version" each.
listed() {
  for hive in HKLM HKCU; do
    "$wine" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null | tr -d '\r' |
      awk '/^HKEY/ {name = ""} /DisplayName/ {name = $3} /DisplayVersion/ && name == "Grafici" {print name " " $3}'
  done
}
start_entries() { find "$drive" -iname 'Grafici.lnk' 2>/dev/null; }
# What an installation leaves anywhere: files, the Start menu entry, the
# program's registry key in either hive, the cached icon.
leftovers() {
  find "$drive" \( -iname 'grafici.exe' -o -iname 'grafici.com' -o -iname 'Grafici.lnk' \) -not -path '*/Installer/*' \
    2>/dev/null
  for hive in HKLM HKCU; do "$wine" reg query "$hive\\Software\\Grafici" >/dev/null 2>&1 && echo "$hive\\Software\\Grafici"; done
  ls "$drive"/windows/Installer/*/grafici.ico 2>/dev/null
  return 0
}

[ -z "$(listed)" ] && [ -z "$(leftovers)" ] || fail "grafici is installed before the test"
(cd "$(dirname "$program")" && bash "$make_msi" "$work/old.msi" 0.9.0 grafici.exe grafici.com LICENSE.txt grafici.ico) ||
  fail "the older installer"

# ---- for everyone ----
"$wine" msiexec /i "$work/old.msi" /qn || fail "msiexec /i of version 0.9.0"
[ "$(listed)" = "Grafici 0.9.0" ] || fail "after installing 0.9.0, Programs and Features lists: $(listed)"
pass "an older version installs"
"$wine" msiexec /i "$msi" /qn || fail "msiexec /i of version $version"
[ "$(listed)" = "Grafici $version" ] || fail "after the upgrade, Programs and Features lists: $(listed)"
pass "version $version replaces it in place: one entry in Programs and Features, named Grafici"
for file in grafici.exe grafici.com LICENSE.txt; do [ -f "$machine_folder/$file" ] || fail "no $file under Program Files"; done
cmp -s "$machine_folder/grafici.exe" "$program" || fail "the installed grafici.exe is not the one built"
grep -q "MIT" "$machine_folder/LICENSE.txt" || fail "no licence beside the installed program"
pass "grafici.exe, grafici.com and the licence under Program Files\\Grafici"
# Typed without its suffix, the installed command is grafici.com, whose
# output comes before the shell goes on.
# (cmd.exe looks in the current folder first, .com before .exe.)
typed_in() { "$wine" cmd /c "cd /d $1 && grafici --version" | head -1 | tr -d '\r'; }
typed="$(typed_in 'C:\Program Files\Grafici')"
[ "$typed" = "grafici $version" ] || fail "'grafici --version' in cmd.exe says '$typed'"
"$wine" 'C:\Program Files\Grafici\grafici.exe' --version | grep -q "^Licenza MIT: vedere LICENSE.txt accanto a grafici.exe.$" ||
  fail "the version does not point to the licence beside the program"
pass "the installed program runs: grafici typed in cmd.exe says $typed"
# The Start menu's entry: a shortcut to the installed program.
entry="$(start_entries | head -1)"
[ -n "$entry" ] || fail "no Start menu entry"
strings -el "$entry" | grep -qxF 'C:\Program Files\Grafici\' && strings -el "$entry" | grep -qxF 'grafici.exe' ||
  fail "the Start menu entry does not start the installed program: $(strings -el "$entry" | tr '\n' ' ')"
pass "the Start menu has an entry Grafici for the installed program"
icons=("$drive"/windows/Installer/*/grafici.ico)
[ -f "${icons[0]}" ] && cmp -s "${icons[0]}" "$(dirname "$program")/grafici.ico" ||
  fail "the product's icon is not in place for Programs and Features"
pass "the product's icon is in place for Programs and Features"
# The program running: asked to close as Windows asks it before its files
# are replaced or removed, it closes.
"$wine" 'C:\Program Files\Grafici\grafici.exe' >/dev/null 2>&1 &
app=$!
window_named Grafici >/dev/null || fail "the installed program shows no window"
"$wine" "$close_app" Grafici || fail "the program did not agree to close"
app_ends || fail "asked to close, the program goes on"
[ "$app_code" -eq 0 ] || fail "asked to close, the program ended with exit code $app_code"
pass "the running program closes when Windows asks it to, before its files go"
"$wine" msiexec /x "$msi" /qn || fail "msiexec /x"
[ -z "$(listed)" ] || fail "after uninstalling, Programs and Features lists: $(listed)"
[ ! -e "$machine_folder" ] || fail "left under Program Files: $(ls -A "$machine_folder" 2>/dev/null)"
[ -z "$(leftovers)" ] || fail "left behind: $(leftovers)"
pass "uninstalled: nothing left"

# ---- a folder of the user's choosing ----
"$wine" msiexec /i "$msi" 'INSTALLDIR=C:\Altro\Grafici' /qn || fail "msiexec /i into C:\\Altro\\Grafici"
[ -f "$drive/Altro/Grafici/grafici.exe" ] && [ ! -e "$machine_folder" ] || fail "not installed into the folder chosen"
"$wine" msiexec /x "$msi" /qn || fail "msiexec /x of the installation in C:\\Altro\\Grafici"
[ ! -e "$drive/Altro/Grafici" ] || fail "left in the folder chosen: $(ls -A "$drive/Altro/Grafici")"
[ -z "$(leftovers)" ] || fail "left behind: $(leftovers)"
pass "installed into a folder of the user's choosing and removed from there whole"

# ---- for one user ----
# (wine's msiexec takes the context of an uninstallation from the
# package, not from the installation: ALLUSERS="" again for /x.)
user_folder="$(find "$drive/users" -maxdepth 1 -mindepth 1 -not -name Public | head -1)/AppData/Local/Programs/Grafici"
"$wine" msiexec /i "$work/old.msi" ALLUSERS= /qn || fail "msiexec /i of version 0.9.0 for one user"
"$wine" msiexec /i "$msi" ALLUSERS= /qn || fail "msiexec /i of version $version for one user"
[ "$(listed)" = "Grafici $version" ] || fail "for one user, after the upgrade, Programs and Features lists: $(listed)"
for file in grafici.exe grafici.com LICENSE.txt; do [ -f "$user_folder/$file" ] || fail "no $file in the user's programs folder"; done
[ ! -e "$machine_folder" ] || fail "installed for one user, but under Program Files"
"$wine" reg query 'HKCU\Software\Grafici' /v InstallDir 2>/dev/null | grep -q 'AppData\\Local\\Programs\\Grafici' ||
  fail "the user's own key does not remember the folder"
! "$wine" reg query 'HKLM\Software\Grafici' >/dev/null 2>&1 || fail "installed for one user, but the machine's key is written"
[ -n "$(start_entries)" ] || fail "no Start menu entry for the user"
typed="$(typed_in "$(sed 's|.*/drive_c/|C:\\|; s|/|\\|g' <<<"$user_folder")")"
[ "$typed" = "grafici $version" ] || fail "the user's installed command says '$typed'"
pass "for one user: upgraded in place in the user's programs folder, the user's own key and Start menu entry, the program runs"
"$wine" msiexec /x "$msi" ALLUSERS= /qn || fail "msiexec /x for one user"
[ -z "$(listed)" ] || fail "after uninstalling for one user, Programs and Features lists: $(listed)"
[ ! -e "$user_folder" ] || fail "left in the user's programs folder: $(ls -A "$user_folder")"
[ -z "$(leftovers)" ] || fail "left behind: $(leftovers)"
pass "uninstalled for one user: nothing left"
echo "$passed passed, 0 failed"
