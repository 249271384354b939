# Shared by the tests of the source checks (sourced, not run): runs a check
# on a planted tree and compares what it names with each case's verdict.
# A case is "file|...|refused" or "file|...|allowed"; a refused file must be
# named at `line`, an allowed one must not be. Prints the differences and
# the check's output, and fails, unless the check failed on the tree and
# named exactly the refused files.
# Usage: expect_verdicts <check> <tree> <line> <case>...
expect_verdicts() {
  local check=$1 tree=$2 line=$3 status=0 output failed=0 c file verdict named
  shift 3
  output=$("$check" "$tree" 2>&1) || status=$?
  if [ "$status" -ne 1 ]; then
    echo "expected the check to fail on the planted tree (status $status)"
    failed=1
  fi
  for c in "$@"; do
    file=${c%%|*}
    verdict=${c##*|}
    named=allowed
    grep -qF "$file:$line: " <<<"$output" && named=refused
    if [ "$named" != "$verdict" ]; then
      echo "$c: was $named"
      failed=1
    fi
  done
  ((failed)) && { echo "--- check output:"; echo "$output"; return 1; }
  return 0
}
