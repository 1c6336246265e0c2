#!/usr/bin/env bash
# Brings the English catalogue in step with the sources: new texts arrive
# unfinished for Qt Linguist, texts gone from the sources leave.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/lib/qt6/bin/lupdate -source-language ja_JP -target-language en_US -no-obsolete -locations none -extensions cpp,h \
  runtime analysis results engine/window workbench/window calculator -ts translations/pairwisetukey_en.ts
