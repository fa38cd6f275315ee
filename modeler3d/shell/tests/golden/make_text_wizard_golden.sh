#!/bin/sh
# Writes text_wizard_3d.png, the Text Wizard's whole road saved as a
# 320 x 240 picture, from the program's own run of that road in
# modeler3d_app_tests. Look at the picture before keeping it.
# Usage: make_text_wizard_golden.sh [build folder]  (default build/test)
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../../build/test}
QND_DISPLAY=headless QND_UPDATE_GOLDEN=1 "$build/bin/modeler3d_app_tests" \
  --gtest_filter='TorvexTextWizard.TheWholeRoadSavedAsAnImageLooksAsReviewed'
echo "written: $here/text_wizard_3d.png"
