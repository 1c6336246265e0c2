#!/usr/bin/env bash
# Installs a build tree into a scratch root as the package does (prefix /usr)
# and checks what lands there: exactly the expected files and nothing beside
# them, desktop entries and AppStream metadata their validators accept, each
# entry's program and icon present, a manual page that man renders without a
# warning, and a tukey that runs, tells its version and draws a plot with
# the module installed beside it.
#   check_install.sh BUILD WINDOWS(ON|OFF) VERSION DESKTOP_ID_PREFIX PACKAGE LIBDIR
set -euo pipefail
build=$1 windows=$2 version=$3 prefix=$4 package=$5 libdir=$6

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expected=(
  usr/bin/tukey
  usr/$libdir/$package/tukey-plot.so
  usr/share/doc/$package/README.md
  usr/share/doc/$package/docs/apa-table-writer.png
  usr/share/doc/$package/docs/calculator.png
  usr/share/doc/$package/docs/calculator-en.png
  usr/share/doc/$package/docs/import-dialog.png
  usr/share/doc/$package/docs/results-dunn.png
  usr/share/doc/$package/docs/results-dunnett.png
  usr/share/doc/$package/docs/results-effect-sizes.png
  usr/share/doc/$package/docs/results-games-howell.png
  usr/share/doc/$package/docs/results-tukey-kramer.png
  usr/share/doc/$package/docs/results-tukey-kramer-en.png
  usr/share/doc/$package/docs/tukey-dunnett.png
  usr/share/doc/$package/docs/tukey-plot.png
  usr/share/doc/$package/docs/workbench-language-en.png
  usr/share/doc/$package/docs/workbench-long-xlsx.png
  usr/share/doc/$package/docs/workbench-r-csv.png
  usr/share/doc/$package/docs/workbench-raw.png
  usr/share/doc/$package/docs/workbench-raw-en.png
  usr/share/doc/$package/docs/workbench-summary.png
  usr/share/doc/$package/docs/workbench-summary-en.png
  usr/share/man/man1/tukey.1.gz
)
programs=()
if [ "$windows" = ON ]; then
  programs=(PPairlo PQcrital)
  for program in "${programs[@]}"; do
    expected+=(
      usr/bin/$program
      usr/share/applications/$prefix.$program.desktop
      usr/share/icons/hicolor/scalable/apps/$prefix.$program.svg
      usr/share/metainfo/$prefix.$program.metainfo.xml
    )
  done
  # The windows' English translation, where the programs look for it from
  # usr/bin.
  expected+=(usr/share/$package/translations/pairwisetukey_en.qm)
fi
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[ "$installed" = "$wanted" ] ||
  fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$wanted") <(echo "$installed"))"

for program in tukey "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done
[ "$("$root/usr/bin/tukey" --version)" = "tukey $version" ] || fail "tukey --version is not 'tukey $version'"
printf 'L,A,B\r\n1,1,3\r\n2,2,4\r\n' >"$root/groups.csv"
"$root/usr/bin/tukey" raw "$root/groups.csv" --alpha 5 --format csv --plot "$root/pairs.svg" >/dev/null ||
  fail "the installed tukey draws no plot"
grep -q '<svg' "$root/pairs.svg" || fail "the installed tukey's plot is no SVG"
rm "$root/groups.csv" "$root/pairs.svg"

for program in "${programs[@]}"; do
  entry=$root/usr/share/applications/$prefix.$program.desktop
  # The validator's hints (the menu lists a program under each of its main
  # categories) are no fault; its errors and warnings are.
  report=$(desktop-file-validate "$entry") || fail "desktop-file-validate: $report"
  ! grep -E 'error|warning' <<<"$report" || fail "desktop-file-validate: $report"
  grep -qx "Icon=$prefix.$program" "$entry" || fail "$program's entry names another icon"
  grep -Eqx "Exec=$program( %f)?" "$entry" || fail "$program's entry starts another program"
  grep -qx 'Categories=Education;Science;Math;' "$entry" || fail "$program's entry is not filed under Math"
  grep -Eqx 'Name\[ja\]=.+' "$entry" && grep -Eqx 'Comment\[ja\]=.+' "$entry" ||
    fail "$program's entry has no Japanese name or comment"
  grep -Eqx 'Name=.+' "$entry" && grep -Eqx 'Comment=.+' "$entry" ||
    fail "$program's entry has no English name or comment"
  metainfo=$root/usr/share/metainfo/$prefix.$program.metainfo.xml
  grep -Eq '<summary>.+</summary>' "$metainfo" && grep -q '<summary xml:lang="ja">' "$metainfo" ||
    fail "$program's metainfo lacks its English or its Japanese summary"
  appstreamcli validate --no-net "$root/usr/share/metainfo/$prefix.$program.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$root/usr/share/metainfo/$prefix.$program.metainfo.xml")"
  grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$prefix.$program.metainfo.xml" ||
    fail "$program's metainfo does not name the release $version"
done
if [ ${#programs[@]} -gt 0 ]; then
  catalogue=$root/usr/share/$package/translations/pairwisetukey_en.qm
  # A compiled catalogue starts with Qt's magic number.
  [ "$(head -c 16 "$catalogue" | od -An -tx1 | tr -d ' \n')" = 3cb86418caef9c95cd211cbf60a1bddd ] ||
    fail "the installed English translation is no compiled catalogue"
  # The tree as a whole: each component's launchable entry is installed.
  appstreamcli validate-tree --no-net "$root" >/dev/null ||
    fail "appstreamcli validate-tree: $(appstreamcli validate-tree --no-net "$root")"
  grep -qx 'Exec=PPairlo %f' "$root/usr/share/applications/$prefix.PPairlo.desktop" &&
    grep -qx 'MimeType=text/csv;' "$root/usr/share/applications/$prefix.PPairlo.desktop" ||
    fail "the workbench's entry does not open a CSV file it is given"
fi

page=$root/usr/share/man/man1/tukey.1.gz
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man -l $page: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")
grep -q "tukey --version" <<<"$text" || fail "the manual page does not render its synopsis"
grep -q "PairwiseTukey $version" <<<"$text" || fail "the manual page does not name version $version"
echo "installation of $(wc -l <<<"$installed") files checked in $root"
