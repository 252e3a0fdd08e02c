#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed desktop files as a desktop would read them: the menu entry and
# the AppStream metainfo pass their validators, the case files' type loads into
# a shared-mime-info database, the metainfo lists a release of
# this version, and the manual pages render without a warning.
#   files.sh SOURCE_PACKAGING_DIR BUILD_PACKAGING_DIR VERSION
set -uo pipefail
src=$1 build=$2 version=$3
id=org.quillometry.Quillometry
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for tool in desktop-file-validate appstreamcli man update-mime-database; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)" >&2; exit 1; }
done

# The menu entry and the metainfo are made from templates in the build folder.
out=$(desktop-file-validate "$build/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z "$out" ]] || fail "desktop-file-validate: $out"

out=$(appstreamcli validate --no-net --explain "$build/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
grep -q "<release version=\"$version\"" "$build/$id.metainfo.xml" || fail "the metainfo has no release $version"
# Every text that names the calculators names each of them (from one list).
for text in "$build/$id.desktop" "$build/$id.metainfo.xml" "$build/quillometry.1"; do
  grep -qi "DVH" "$text" || fail "$text does not name the DVH evaluation"
  grep -qi "nomogram" "$text" || fail "$text does not name the nomograms"
done

# The case files' type: the shared-mime-info database takes it, finds *.qmcase
# by it, and the menu entry opens it with the file named.
data=$(mktemp -d)
mime=$data/mime
mkdir -p "$mime/packages"
cp "$src/$id.xml" "$mime/packages/"
out=$(XDG_DATA_HOME=$data update-mime-database "$mime" 2>&1) || fail "update-mime-database: $out"
[[ -z "$out" ]] || fail "update-mime-database: $out"
[[ -f "$mime/application/x-quillometry-case.xml" ]] || fail "the database has no application/x-quillometry-case"
grep -q '^application/x-quillometry-case:\*\.qmcase$' "$mime/globs" || fail "no glob *.qmcase in the database"
rm -rf "$data"
grep -qx "MimeType=application/x-quillometry-case;" "$build/$id.desktop" || fail "the entry does not open cases"
grep -qx "Exec=quillometry %f" "$build/$id.desktop" || fail "the entry does not pass the file it opens"

# The icon the entry names is in the theme.
grep -qx "Icon=$id" "$build/$id.desktop" || fail "the entry's Icon is not $id"
[[ -f "$src/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no scalable icon"

for page in quillometry.1 quillometry-calc.1; do
  [[ -f "$build/$page.gz" ]] || { fail "$page.gz was not built"; continue; }
  err=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$build/$page.gz" 2>&1 >/dev/null)
  [[ -z "$err" ]] || fail "man $page: $err"
  zcat "$build/$page.gz" | grep -q "\"Quillometry $version\"" || fail "$page does not name version $version"
done

# Every source of the project names its licence (COPYING: GPL-3.0-or-later).
root=$(cd "$src/.." && pwd)
if command -v git >/dev/null && git -C "$root" rev-parse >/dev/null 2>&1; then
  while IFS= read -r file; do
    head -n 3 "$root/$file" | grep -q "SPDX-License-Identifier: GPL-3.0-or-later" ||
      fail "$file does not name its licence (SPDX-License-Identifier)"
  done < <(git -C "$root" ls-files -- '*.cpp' '*.h' '*.qml' '*.js' '*.py' '*.sh' 'CMakeLists.txt' '*.cmake' \
             ':!tests/fuzz/dvh/*' ':!tests/fuzz/regressions/*' ':!tests/fuzz/slowest/*' ':!data/*' ':!qml/img/*')
fi

if [[ $failed -eq 0 ]]; then echo "desktop entry, metainfo and manual pages are valid"; fi
exit $failed
