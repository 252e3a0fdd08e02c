#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb as a user gets it: packs it with cpack, installs it (with dpkg as
# root on CI, where the machine is thrown away, else unpacked into a throw-away
# root), runs the installed quillometry-calc, and starts the installed
# quillometry for a few seconds in a display. Fails on any QML warning, and on
# any file the running program loads from a package that the .deb's Depends do
# not pull in (a QML module, a plug-in or a font found only at run time).
# Whatever it installed is purged at the end, also on failure.
#   deb.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
skip() { echo "SKIP: $*" >&2; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in cpack dpkg-deb dpkg-query apt-cache; do
  command -v "$tool" >/dev/null || skip "no $tool: not a Debian machine"
done
if [[ -z "${DISPLAY:-}" ]]; then
  command -v xvfb-run >/dev/null || skip "no display and no xvfb-run"
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

work=$(mktemp -d)
installed=
cleanup() {
  if [[ -n $installed ]]; then dpkg --purge quillometry >/dev/null || echo "could not purge quillometry" >&2; fi
  rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/quillometry_"$version"_*.deb)
[[ -f ${debs[0]} ]] || fail "cpack made no quillometry_${version}_*.deb"
deb=${debs[0]}
echo "built $(basename "$deb")"

# Each Depends clause by name: "a (>= 1) | b" -> "a b".
depends=$(dpkg-deb -f "$deb" Depends)
mapfile -t clauses < <(tr ',' '\n' <<<"$depends" | sed -E 's/\([^)]*\)//g; s/\|/ /g; s/^ +| +$//g')
installed_ok() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]; }

if [[ $(id -u) -eq 0 && "${CI:-}" == true ]] && ! installed_ok quillometry; then
  dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { installed=1; cat "$work/dpkg.log" >&2; fail "dpkg -i (a Depends not installed?)"; }
  installed=1
  root=
  echo "installed with dpkg"
else
  # dpkg would refuse a package whose Depends are not all installed.
  for clause in "${clauses[@]}"; do
    ok=
    for name in $clause; do installed_ok "$name" && ok=1; done
    [[ -n $ok ]] || fail "Depends names '$clause', which is not installed (a wrong package name?)"
  done
  dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
  root=$work/root
  echo "unpacked into a throw-away root"
fi

# What a desktop finds: the entry's program, the icon, the metainfo, the manual pages.
share=$root/usr/share
id=org.quillometry.Quillometry
grep -qx "Exec=quillometry %f" "$share/applications/$id.desktop" || fail "no desktop entry starting quillometry"
for f in "$share/mime/packages/$id.xml" "$share/icons/hicolor/scalable/apps/$id.svg" "$share/icons/hicolor/48x48/apps/$id.png" \
  "$share/metainfo/$id.metainfo.xml" "$share/man/man1/quillometry.1.gz" "$share/man/man1/quillometry-calc.1.gz"; do
  [[ -f $f ]] || fail "the package lacks ${f#"$root"}"
done

bin=$root/usr/bin
list=$("$bin/quillometry-calc" --list) || fail "quillometry-calc --list"
grep -qx lql <<<"$list" || fail "quillometry-calc --list does not name lql: $list"
[[ $("$bin/quillometry-calc" --version) == "quillometry-calc $version" ]] || fail "quillometry-calc --version"
[[ $(env -u DISPLAY "$bin/quillometry" --version) == "quillometry $version" ]] || fail "quillometry --version without a display"

# The program in the display, with its own settings and runtime folders.
mkdir -m 700 "$work/runtime" "$work/config"
XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config QML_IMPORT_TRACE=1 \
  QT_MESSAGE_PATTERN='%{type}: %{message}' "$bin/quillometry" >"$work/out.log" 2>"$work/err.log" &
pid=$!
sleep 5
kill -0 "$pid" 2>/dev/null || { cat "$work/err.log" >&2; fail "quillometry ended within 5 s"; }
# Plug-ins a desktop brings for itself (its platform theme, an input method) are its own business.
awk '$6 ~ /^\// { print $6 }' "/proc/$pid/maps" | grep -Ev '/plugins/(platformthemes|platforminputcontexts)/' \
  | sort -u >"$work/loaded"
kill "$pid"
wait "$pid" 2>/dev/null

if grep -Eq '^(warning|critical|fatal): ' "$work/err.log"; then
  grep -E '^(warning|critical|fatal): ' "$work/err.log" >&2
  fail "quillometry printed warnings"
fi
# The QML modules it imported (plain .qml modules load no library).
grep -Eo '/usr/lib/[^ "]*/qt5/qml/[^ "]*/qmldir' "$work/err.log" | sort -u >>"$work/loaded"
grep -q 'QtQuick/Controls/qmldir' "$work/loaded" || fail "the import trace shows no QtQuick.Controls: $(head -5 "$work/err.log")"

# The package, everything its Depends pull in, and whatever a Debian system always has.
names=(quillometry)
for clause in "${clauses[@]}"; do read -ra alts <<<"$clause"; names+=("${alts[@]}"); done
apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances "${names[@]}" 2>/dev/null | grep -v '^ ' | tr -d '<>' | sort -u >"$work/closure"
dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }' >>"$work/closure"

# Each file's owners ("pkg1, pkg2: /path"), found by path or, on a merged /usr, without
# /usr. One dpkg lookup per batch: each reads the whole file database (seconds on a busy
# machine), so one per file took minutes.
declare -A owners_of=()
owners_by_path() {
  local line
  while IFS= read -r line; do
    [[ $line == diversion* || $line != *": /"* ]] && continue
    owners_of[${line#*: }]=${line%%: /*}
  done < <(dpkg -S "$@" 2>/dev/null)
}
mapfile -t loaded <"$work/loaded"
[[ ${#loaded[@]} -gt 0 ]] && owners_by_path "${loaded[@]}"
unowned=()
for file in "${loaded[@]}"; do
  [[ -n ${owners_of[$file]:-} || $file != /usr/* ]] || unowned+=("${file#/usr}")
done
[[ ${#unowned[@]} -gt 0 ]] && owners_by_path "${unowned[@]}"

missing=0
for file in "${loaded[@]}"; do
  owners=${owners_of[$file]:-${owners_of[${file#/usr}]:-}}
  [[ -n $owners ]] || continue
  ok=
  for owner in ${owners//,/ }; do
    grep -qx "${owner%%:*}" "$work/closure" && ok=1
  done
  if [[ -z $ok ]]; then
    echo "quillometry loads $file from $owners, which the package's Depends do not pull in" >&2
    missing=1
  fi
done
[[ $missing -eq 0 ]] || fail "Depends incomplete: $depends"
echo "$(wc -l <"$work/loaded") loaded files, each from a package the Depends pull in"
echo "PASS"
