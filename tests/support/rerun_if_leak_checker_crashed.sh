#!/usr/bin/env bash
# Runs one sanitizer-built test (ctest puts this in front of every unit and scenario test of the
# sanitizer build). Now and then LeakSanitizer itself crashes in its exit check of a window test:
# its tracer thread catches a signal while it stops the process's threads, after Mesa has loaded
# and unloaded its driver. That is a fault of the checker, not a leak and not a failure of the test,
# so the test then runs once more and that run's verdict stands. Any other failure, leaks found
# included, stands as it is.
set -uo pipefail

stderr_copy=$(mktemp)
trap 'rm -f "$stderr_copy"' EXIT

# Standard output goes straight through; standard error through a copy that is read afterwards.
{ "$@" 2>&1 1>&3 3>&- | tee "$stderr_copy" >&2; } 3>&1
status=${PIPESTATUS[0]}

if [[ $status -ne 0 ]] \
  && grep -q "LeakSanitizer has encountered a fatal error" "$stderr_copy" \
  && ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$stderr_copy" \
  && ! grep -q "ERROR: AddressSanitizer" "$stderr_copy" \
  && ! grep -q "runtime error:" "$stderr_copy"; then
  echo "rerun: LeakSanitizer crashed in its exit check (exit $status); running the test once more" >&2
  "$@"
  exit $?
fi
exit $status
