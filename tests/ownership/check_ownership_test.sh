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
  "platform/core/object.cpp|void TObject::Free() {|  delete this;|allowed"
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
printf 'class TComponent : public TObject {\n};\n' >"$tree/platform/core/component.h"
printf 'class TWidget final : public virtual TComponent {\n};\nclass TPlain {\n};\n' \
  >"$tree/platform/controls/widget.h"
printf 'class THolder : public TComponent {\n  TWidget* FPart;\n};\n' >"$tree/orgchart/holder.h"
for c in "${cases[@]}"; do
  IFS='|' read -r file first second _ <<<"$c"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n%s\n}\n' "$first" "$second" >"$tree/$file"
done

source "$(dirname "$0")/../support/planted_cases.sh"
expect_verdicts "$check" "$tree" 2 "${cases[@]}"

"$check" "$source_root"
