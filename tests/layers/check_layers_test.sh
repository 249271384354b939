#!/usr/bin/env bash
# scripts/check-layers on a made-up tree: each case is a file with one
# include; the check must name exactly the refused ones, then pass on the
# real tree. Usage: check_layers_test.sh <source root>
set -euo pipefail
source_root=$1
check="$source_root/scripts/check-layers"

# including file | include | refused?
cases=(
  "bars/toolbar.cpp|inspector/inspector.h|refused"
  "sidebar/side_bar.cpp|editors/editor.h|refused"
  "editors/editor.cpp|inspector/inspector.h|refused"
  "inspector/inspector.cpp|editors/editor.h|allowed"
  "orgchart/chart.cpp|platform/data/table.h|allowed"
  "app/main_form.cpp|bars/toolbar.h|allowed"
  "platform/gfx/canvas.cpp|platform/win/window.h|refused"
  "platform/win/window.cpp|platform/os/thread.h|refused"
  "platform/controls/form.cpp|app/main_form.h|refused"
  "platform/controls/application.cpp|platform/win/x11/x11_backend.h|refused"
  "platform/win/x11/default_backend.cpp|platform/win/headless/headless_backend.h|allowed"
  "platform/core/list.cpp|../gfx/dc.h|refused"
  "platform/data/table.cpp|tests/support/temp_folder.h|refused"
  "platform/os/ini_file.cpp|ini_lines.h|allowed"
  "platform/gfx/font.cpp|quoted_library_header.h|allowed"
  "platform/controls/control.cpp|platform/services/services.h|refused"
  "orgchart/chart_paint.cpp|platform/services/services.h|refused"
  "app/program/main.cpp|platform/services/services.h|allowed"
)

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/gfx" "$tree/platform/os" "$tree/tests/support"
touch "$tree/platform/gfx/dc.h" "$tree/platform/os/ini_lines.h" "$tree/tests/support/temp_folder.h"
for c in "${cases[@]}"; do
  IFS='|' read -r file include _ <<<"$c"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$include" >"$tree/$file"
done

source "$(dirname "$0")/../support/planted_cases.sh"
expect_verdicts "$check" "$tree" 1 "${cases[@]}"

"$check" "$source_root"
