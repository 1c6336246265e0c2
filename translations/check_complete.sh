#!/usr/bin/env bash
# Checks that the English catalogue is complete: lupdate, run over the window
# sources into a copy of it, finds no text that the catalogue lacks or leaves
# untranslated, and lrelease reports no unfinished entry.
#   check_complete.sh SOURCE CATALOGUE.ts LUPDATE LRELEASE
set -euo pipefail
source=$1 catalogue=$2 lupdate=$3 lrelease=$4

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$catalogue" "$scratch/catalogue.ts"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The folders whose texts the windows show; the same call keeps the catalogue
# in step (translations/update.sh).
(cd "$source" && "$lupdate" -silent -source-language ja_JP -target-language en_US -no-obsolete -locations none -extensions cpp,h \
  runtime analysis results engine/window workbench/window calculator -ts "$scratch/catalogue.ts") ||
  fail "lupdate failed"

untranslated=$(grep -B2 -E 'type="unfinished"|<translation></translation>' "$scratch/catalogue.ts" |
  grep -o '<source>.*</source>' || true)
[ -z "$untranslated" ] || fail "texts without an English translation:"$'\n'"$untranslated"

entries=$(grep -c '<source>' "$scratch/catalogue.ts")
[ "$entries" -gt 0 ] || fail "lupdate found no texts"

report=$("$lrelease" "$catalogue" -qm "$scratch/catalogue.qm" 2>&1) || fail "lrelease failed: $report"
grep -Eq 'Generated [0-9]+ translation\(s\) \([0-9]+ finished and 0 unfinished\)' <<<"$report" ||
  fail "lrelease: $report"
! grep -q 'Ignored' <<<"$report" || fail "lrelease ignored entries: $report"
echo "$entries texts, all translated"
