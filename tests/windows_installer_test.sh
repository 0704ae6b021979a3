#!/usr/bin/env bash
# The installer under wine, in each context Windows gives a dual-purpose
# package: for one user (ALLUSERS="", what Windows does by default for a
# standard user, without asking for an administrator) under the user's own
# programs folder, and for every user (ALLUSERS=1, what an administrator
# asks for) under Program Files. Each upgrades an older version in place,
# puts its Start menu entry, its entry in Programs and Features (named
# Grafici) and its icon in place, remembers its folder in its own hive,
# puts the folder on its own PATH so that `grafici` typed in a new cmd.exe
# anywhere runs grafici.com, and is removed by its product code (as
# Programs and Features removes it) with nothing left; the two contexts
# side by side, one after the other both ways, each keep to their own; a
# package of the same version built again replaces the older entry. What
# wine cannot show (it takes every user for an administrator, and chooses a
# dual-purpose package's context from ALLUSERS alone), the package's own
# tables show: the properties and the summary's mark that make it
# dual-purpose without elevation. In a wine prefix of its own on an Xvfb
# display of its own, its wineserver ended when done.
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
user_folder="$(find "$drive/users" -maxdepth 1 -mindepth 1 -not -name Public | head -1)/AppData/Local/Programs/Grafici"
windows_name() { sed 's|.*/drive_c/|C:\\|; s|/|\\|g' <<<"$1"; }
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
product_code() { table "$1" Property | awk -F'\t' '$1 == "ProductCode" {print $2}'; }

# ---- what makes the package dual-purpose, in its tables ----
properties="$(table "$msi" Property)"
grep -qx $'ALLUSERS\t2' <<<"$properties" && grep -qx $'MSIINSTALLPERUSER\t1' <<<"$properties" ||
  fail "the package is not dual-purpose for one user by default: $(grep -E 'ALLUSERS|MSIINSTALLPERUSER' <<<"$properties")"
words="$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')"
[ $(( words & 8 )) -eq 8 ] || fail "the summary does not say that no administrator is needed (word count $words)"
pass "dual-purpose: ALLUSERS=2, MSIINSTALLPERUSER=1, and no administrator needed (word count $words)"
environment="$(table "$msi" Environment)"
grep -qx $'EveryonesPath\t=-\\*PATH\t\\[~\\];\\[INSTALLDIR\\]\tEveryonesEntries' <<<"$environment" &&
  grep -qx $'UsersPath\t=-PATH\t\\[~\\];\\[INSTALLDIR\\]\tUsersEntries' <<<"$environment" ||
  fail "the PATH entries: $environment"
components="$(table "$msi" Component | awk -F'\t' '{print $1 ":" $5}' | sort | tr '\n' ' ')"
[ "$components" = "EveryonesEntries:FOREVERYONE Program: UsersEntries:NOT FOREVERYONE " ] ||
  fail "each context's entries in that context alone: $components"
pass "each context's entries (Start menu, key, PATH: the system's or the user's) installed in that context alone"

# Programs and Features' entries named Grafici, "name version" each.
listed() {
  for hive in HKLM HKCU; do
    "$wine" reg query "$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null | tr -d '\r' |
      awk '/^HKEY/ {name = ""} /DisplayName/ {name = $3} /DisplayVersion/ && name == "Grafici" {print name " " $3}'
  done
}
start_entries() { find "$drive" -iname 'Grafici.lnk' 2>/dev/null; }
path_of() {  # user|system: that PATH, as the registry holds it
  local key='HKCU\Environment'
  [ "$1" = system ] && key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
  "$wine" reg query "$key" /v PATH 2>/dev/null | tr -d '\r' | sed -n 's/^ *PATH *REG_[A-Z_]* *//p'
}
folder_of() { "$wine" reg query "$1\\Software\\Grafici" /v InstallDir 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
# What an installation leaves anywhere: files, the Start menu entry, the
# program's key in either hive, the folder on either PATH, the cached icon.
leftovers() {
  find "$drive" \( -iname 'grafici.exe' -o -iname 'grafici.com' -o -iname 'Grafici.lnk' \) -not -path '*/Installer/*' \
    2>/dev/null
  for hive in HKLM HKCU; do "$wine" reg query "$hive\\Software\\Grafici" >/dev/null 2>&1 && echo "$hive\\Software\\Grafici"; done
  for path in user system; do path_of "$path" | grep -i 'Grafici' | sed "s/^/the $path PATH: /"; done
  ls "$drive"/windows/Installer/*/grafici.ico "$drive"/users/*/AppData/Roaming/Microsoft/Installer/*/grafici.ico 2>/dev/null
  return 0
}
# `grafici` typed in a new cmd.exe in C:\, where it is found on the PATH
# alone.
typed_anywhere() { "$wine" cmd /c "cd /d C:\\ && grafici --version" 2>&1 | head -1 | tr -d '\r'; }

[ -z "$(listed)" ] && [ -z "$(leftovers)" ] || fail "grafici is installed before the test: $(listed) $(leftovers)"
(cd "$(dirname "$program")" && bash "$make_msi" "$work/old.msi" 0.9.0 grafici.exe grafici.com LICENSE.txt grafici.ico) ||
  fail "the older installer"
code="$(product_code "$msi")"

# One context's whole life: an older version, then this one over it, in
# its folder, its key and PATH; run from there; removed by product code.
#   context folder hive path-kind ALLUSERS
installed_in() {
  local what="$1" folder="$2" hive="$3" path="$4" allusers="$5"
  "$wine" msiexec /i "$work/old.msi" ALLUSERS="$allusers" /qn || fail "$what: msiexec /i of version 0.9.0"
  [ "$(listed)" = "Grafici 0.9.0" ] || fail "$what: after installing 0.9.0, Programs and Features lists: $(listed)"
  "$wine" msiexec /i "$msi" ALLUSERS="$allusers" /qn || fail "$what: msiexec /i of version $version"
  [ "$(listed)" = "Grafici $version" ] || fail "$what: after the upgrade, Programs and Features lists: $(listed)"
  for file in grafici.exe grafici.com LICENSE.txt; do [ -f "$folder/$file" ] || fail "$what: no $file in $folder"; done
  cmp -s "$folder/grafici.exe" "$program" || fail "$what: the installed grafici.exe is not the one built"
  [ "$(folder_of "$hive")" = "$(windows_name "$folder")\\" ] || fail "$what: $hive remembers '$(folder_of "$hive")'"
  local other=HKCU
  [ "$hive" = HKCU ] && other=HKLM
  [ -z "$(folder_of "$other")" ] || fail "$what: the other context's key $other is written"
  path_of "$path" | tr ';' '\n' | grep -qxF "$(windows_name "$folder")\\" ||
    fail "$what: the folder is not on the $path PATH: $(path_of "$path")"
  [ "$(typed_anywhere)" = "grafici $version" ] || fail "$what: 'grafici --version' typed in C:\\ says '$(typed_anywhere)'"
  [ -n "$(start_entries)" ] || fail "$what: no Start menu entry"
  pass "$what: upgraded in place in $(windows_name "$folder"), remembered in $hive, on the $path PATH: grafici typed in a new cmd.exe runs"
}
removed_by_code() {  # what [ALLUSERS]: msiexec /x {product code}
  local what="$1"
  shift
  "$wine" msiexec /x "$code" "$@" /qn || fail "$what: msiexec /x $code"
  [ -z "$(listed)" ] || fail "$what: after uninstalling, Programs and Features lists: $(listed)"
  [ -z "$(leftovers)" ] || fail "$what: left behind: $(leftovers)"
  pass "$what: removed by its product code, nothing left"
}

# ---- for one user ----
# (wine, given a dual-purpose package's product code alone, removes it
# for every user: ALLUSERS="" says the context as Windows knows it.)
installed_in "for one user" "$user_folder" HKCU user ""
[ ! -e "$machine_folder" ] || fail "installed for one user, but under Program Files"
removed_by_code "for one user" ALLUSERS=

# ---- for every user ----
installed_in "for every user" "$machine_folder" HKLM system 1
entry="$(start_entries | head -1)"
strings -el "$entry" | grep -qxF 'C:\Program Files\Grafici\' && strings -el "$entry" | grep -qxF 'grafici.exe' ||
  fail "the Start menu entry does not start the installed program: $(strings -el "$entry" | tr '\n' ' ')"
pass "the Start menu has an entry Grafici for the installed program"
icons=("$drive"/windows/Installer/*/grafici.ico)
[ -f "${icons[0]}" ] && cmp -s "${icons[0]}" "$(dirname "$program")/grafici.ico" ||
  fail "the product's icon is not in place for Programs and Features"
pass "the product's icon is in place for Programs and Features"
"$wine" 'C:\Program Files\Grafici\grafici.exe' --version | grep -q "^Licenza MIT: vedere LICENSE.txt accanto a grafici.exe.$" ||
  fail "the version does not point to the licence beside the program"
# The program running: asked to close as Windows asks it before its files
# are replaced or removed, it closes.
"$wine" 'C:\Program Files\Grafici\grafici.exe' >/dev/null 2>&1 &
app=$!
window_named Grafici >/dev/null || fail "the installed program shows no window"
"$wine" "$close_app" Grafici || fail "the program did not agree to close"
app_ends || fail "asked to close, the program goes on"
[ "$app_code" -eq 0 ] || fail "asked to close, the program ended with exit code $app_code"
pass "the running program closes when Windows asks it to, before its files go"
removed_by_code "for every user"

# ---- a folder of the user's choosing ----
"$wine" msiexec /i "$msi" 'INSTALLDIR=C:\Altro\Grafici' ALLUSERS=1 /qn || fail "msiexec /i into C:\\Altro\\Grafici"
[ -f "$drive/Altro/Grafici/grafici.exe" ] && [ ! -e "$machine_folder" ] || fail "not installed into the folder chosen"
"$wine" msiexec /i "$msi" ALLUSERS=1 REINSTALL=ALL REINSTALLMODE=vomus /qn || fail "reinstalled"
[ -f "$drive/Altro/Grafici/grafici.exe" ] && [ ! -e "$machine_folder" ] || fail "reinstalled elsewhere than the folder chosen"
removed_by_code "in a folder of the user's choosing"
[ ! -e "$drive/Altro/Grafici" ] || fail "left in the folder chosen: $(ls -A "$drive/Altro/Grafici")"

# ---- both contexts, one after the other both ways ----
# Each keeps to its own folder, key and PATH, and removing the second
# leaves the first. (wine keeps one registration of a product, whatever
# its contexts: the first is installed once more in its own before it is
# removed, as Programs and Features would remove it.)
allusers_of() { [ "$1" = user ] && echo "" || echo 1; }
for order in "user machine" "machine user"; do
  read -r first second <<<"$order"
  for context in $first $second; do
    "$wine" msiexec /i "$msi" ALLUSERS="$(allusers_of "$context")" /qn || fail "both contexts ($order): msiexec /i for $context"
  done
  [ -f "$user_folder/grafici.exe" ] && [ -f "$machine_folder/grafici.exe" ] ||
    fail "both contexts ($order): not one installation in each folder"
  [ "$(folder_of HKCU)" = "$(windows_name "$user_folder")\\" ] && [ "$(folder_of HKLM)" = "C:\\Program Files\\Grafici\\" ] ||
    fail "both contexts ($order): HKCU remembers '$(folder_of HKCU)', HKLM '$(folder_of HKLM)'"
  "$wine" msiexec /x "$msi" ALLUSERS="$(allusers_of "$second")" /qn || fail "both contexts ($order): msiexec /x for $second"
  [ "$second" = machine ] && kept="$user_folder" gone="$machine_folder" kept_hive=HKCU gone_hive=HKLM ||
    { kept="$machine_folder" gone="$user_folder" kept_hive=HKLM gone_hive=HKCU; }
  [ ! -e "$gone" ] && [ -z "$(folder_of "$gone_hive")" ] && [ -f "$kept/grafici.exe" ] && [ -n "$(folder_of "$kept_hive")" ] ||
    fail "both contexts ($order): removing the one for $second took the other's too, or left its own"
  "$wine" msiexec /i "$msi" ALLUSERS="$(allusers_of "$first")" /qn && "$wine" msiexec /x "$msi" ALLUSERS="$(allusers_of "$first")" /qn ||
    fail "both contexts ($order): the one for $first removed"
  [ -z "$(leftovers)" ] || fail "both contexts ($order): left behind: $(leftovers)"
  pass "both contexts, $first first: each in its own folder, key and PATH; the second removed, the first stays"
done

# ---- the same version built again ----
cp "$msi" "$work/rebuilt.msi"
msibuild "$work/rebuilt.msi" -q \
  "UPDATE \`Property\` SET \`Value\` = '{9E3C0D54-7A21-4B6F-8C3E-1F2A3B4C5D6E}' WHERE \`Property\` = 'ProductCode'"
"$wine" msiexec /i "$msi" ALLUSERS= /qn || fail "msiexec /i before the rebuilt package"
"$wine" msiexec /i "$work/rebuilt.msi" ALLUSERS= /qn || fail "msiexec /i of the same version built again"
[ "$(listed)" = "Grafici $version" ] || fail "the same version built again: Programs and Features lists: $(listed)"
[ "$("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
      grep -ci "$code")" -eq 0 ] || fail "the same version built again: the older entry is still there"
"$wine" msiexec /x "$work/rebuilt.msi" ALLUSERS= /qn || fail "msiexec /x of the rebuilt package"
[ -z "$(leftovers)" ] || fail "left behind after the rebuilt package: $(leftovers)"
pass "the same version built again replaces the older entry"
echo "$passed passed, 0 failed"
