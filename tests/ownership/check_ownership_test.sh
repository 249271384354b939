#!/usr/bin/env bash
# scripts/check-ownership on a made-up tree: each case is a file whose
# second line destroys or holds an object; the check must name exactly the
# refused ones, then pass on the real tree.
# Usage: check_ownership_test.sh <source root>
set -euo pipefail
source_root=$1
check="$source_root/scripts/check-ownership"

# file | first line | second line | refused?
cases=(
  "platform/controls/drop.cpp|void Drop(TWidget* w) {|  delete w;|refused"
  "platform/controls/drop_plain.cpp|void Drop(int* n) {|  delete n;|allowed"
  "platform/controls/drop_commented.cpp|void Drop(TWidget* w) {|  // delete w;|allowed"
  "orgchart/holder.cpp|#include \"orgchart/holder.h\"|void THolder::Clear() { delete FPart; }|refused"
  "platform/controls/widget.cpp|void TWidget::Close() {|  delete this;|refused"
  "platform/controls/plain.cpp|void TPlain::Close() {|  delete this;|allowed"
  "app/owned.cpp|struct TOwner {|  std::unique_ptr<TWidget> FWidget;|refused"
  "app/owned_const.cpp|struct TOwner {|  std::unique_ptr<const TWidget> FWidget;|refused"
  "app/owned_plain.cpp|struct TOwner {|  std::unique_ptr<TPlain> FPlain;|allowed"
  "app/made.cpp|void Make() {|  auto w = std::make_unique<TWidget>(nullptr);|refused"
  "app/deleter.cpp|struct TOwner {|  std::unique_ptr<TWidget, TFree> FWidget;|allowed"
  "tests/core/freed.cpp|void Drop(TWidget* w) {|  delete w;|refused"
)

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/platform/core" "$tree/platform/controls" "$tree/orgchart"
# TWidget derives from TObject through a class in another folder; TPlain does not.
printf 'class TObject {\n public:\n  void Free();\n};\n' >"$tree/platform/core/object.h"
printf 'void TObject::Free() {\n  delete this;\n}\n' >"$tree/platform/core/object.cpp"
printf 'class TComponent : public TObject {\n};\n' >"$tree/platform/core/component.h"
printf 'class TWidget final : public virtual TComponent {\n};\nclass TPlain {\n};\n' \
  >"$tree/platform/controls/widget.h"
printf 'class THolder : public TComponent {\n  TWidget* FPart;\n};\n' >"$tree/orgchart/holder.h"
for c in "${cases[@]}"; do
  IFS='|' read -r file first second _ <<<"$c"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n%s\n}\n' "$first" "$second" >"$tree/$file"
done

status=0
output=$("$check" "$tree" 2>&1) || status=$?
failed=0
if [ "$status" -ne 1 ]; then
  echo "expected the check to fail on the planted code (status $status)"
  failed=1
fi
grep -qF "platform/core/object.cpp:" <<<"$output" && {
  echo "TObject::Free's own delete this was refused"
  failed=1
}
for c in "${cases[@]}"; do
  IFS='|' read -r file _ second verdict <<<"$c"
  named=allowed
  grep -qF "$file:2: " <<<"$output" && named=refused
  if [ "$named" != "$verdict" ]; then
    echo "$file ($second): expected $verdict, was $named"
    failed=1
  fi
done
((failed)) && { echo "--- check output:"; echo "$output"; exit 1; }

"$check" "$source_root"
