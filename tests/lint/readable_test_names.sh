#!/bin/sh
# Every parameterised case has a readable name from its INSTANTIATE_TEST_SUITE_P name generator:
# no bare index ("/3") and no parameter bytes in a test's name.
# Usage: readable_test_names.sh <build folder>
set -eu
bad=$(ctest --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E '/[0-9]+$|GetParam' || true)
if [ -n "$bad" ]; then
  echo "Parameterised tests without a readable name (give INSTANTIATE_TEST_SUITE_P a name generator):"
  echo "$bad"
  exit 1
fi
echo "every parameterised test has a readable name"
