#!/usr/bin/env bash
# The installer under wine: installed silently per machine with a Start
# menu entry, the installed program run, an older version replaced in place, and uninstalled with
# nothing left. Runs in the prefix of $WINEPREFIX.
#   windows_installer_test.sh INSTALLER.msi DESCRIPTION.wxs PROGRAM.exe VERSION
set -uo pipefail
msi="$1" wxs="$2" program="$3" version="$4"
wine="$(dirname "$0")/../scripts/wine-run"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
folder="$WINEPREFIX/drive_c/Program Files/grafici"
passed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; echo "$passed passed, 1 failed"; exit 1; }
# The products that Programs and Features lists as grafici, "name version" each.
listed() {
  "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ {name = ""} /DisplayName/ {name = $3} /DisplayVersion/ && name == "grafici" {print name " " $3}'
}

[ -z "$(listed)" ] && [ ! -e "$folder" ] || fail "grafici is installed before the test"
(cd "$(dirname "$program")" && wixl -a x64 -D Version=0.9.0 -D Program="$(basename "$program")" -D Licence=LICENSE.txt \
  -D Icon=grafici.ico -o "$work/old.msi" "$wxs") ||
  fail "the older installer"
"$wine" msiexec /i "$work/old.msi" /qn || fail "msiexec /i of version 0.9.0"
[ "$(listed)" = "grafici 0.9.0" ] || fail "after installing 0.9.0, Programs and Features lists: $(listed)"
pass "an older version installs"

"$wine" msiexec /i "$msi" /qn || fail "msiexec /i of version $version"
[ "$(listed)" = "grafici $version" ] || fail "after the upgrade, Programs and Features lists: $(listed)"
pass "version $version replaces it in place: one entry in Programs and Features"
[ -f "$folder/grafici.exe" ] || fail "no grafici.exe under Program Files"
cmp -s "$folder/grafici.exe" "$program" || fail "the installed grafici.exe is not the one built"
installed="$("$wine" 'C:\Program Files\grafici\grafici.exe' --version | head -1)"
[ "$installed" = "grafici $version" ] || fail "the installed program says '$installed'"
pass "the installed program runs: $installed"
"$wine" 'C:\Program Files\grafici\grafici.exe' --version | grep -q "^Licenza MIT: vedere LICENSE.txt accanto a grafici.exe.$" ||
  fail "the version does not point to the licence beside the program"
grep -q "MIT" "$folder/LICENSE.txt" || fail "no LICENSE.txt beside the installed program"
pass "the licence the version points to is installed beside the program"
# The Start menu's entry: a shortcut to the installed program, with its
# name in the window's language (wine puts it in the user's menu even for
# an installation per machine).
start_entries() { find "$WINEPREFIX/drive_c" -iname 'Grafici.lnk' 2>/dev/null; }
entry="$(start_entries | head -1)"
[ -n "$entry" ] || fail "no Start menu entry"
strings -el "$entry" | grep -qxF 'C:\Program Files\grafici\' && strings -el "$entry" | grep -qxF 'grafici.exe' ||
  fail "the Start menu entry does not start the installed program: $(strings -el "$entry" | tr '\n' ' ')"
pass "the Start menu has an entry Grafici for the installed program"
# Programs and Features shows the product's icon (ARPPRODUCTICON), which
# the installer keeps in its own folder for the installed product.
icons=("$WINEPREFIX"/drive_c/windows/Installer/*/grafici.ico)
[ -f "${icons[0]}" ] && cmp -s "${icons[0]}" "$(dirname "$program")/grafici.ico" ||
  fail "the product's icon is not in place for Programs and Features"
pass "the product's icon is in place for Programs and Features"

"$wine" msiexec /x "$msi" /qn || fail "msiexec /x"
[ -z "$(listed)" ] || fail "after uninstalling, Programs and Features lists: $(listed)"
[ ! -e "$folder" ] || fail "left behind: $(ls -A "$folder" 2>/dev/null)"
! ls "$WINEPREFIX"/drive_c/windows/Installer/*/grafici.ico >/dev/null 2>&1 || fail "the product's icon is left behind"
[ -z "$(start_entries)" ] || fail "the Start menu entry is left behind: $(start_entries)"
! "$wine" reg query 'HKLM\Software\grafici' >/dev/null 2>&1 || fail "the installer's registry key is left behind"
pass "uninstalled: nothing left under Program Files, nothing listed"
echo "$passed passed, 0 failed"
