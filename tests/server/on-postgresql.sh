#!/usr/bin/env bash
# Runs the storage cases of the server tests (given as $1) on a throwaway
# PostgreSQL cluster made by pg_virtualenv, in a temporary folder of its own
# (-t) so that runs beside each other, or as root, touch no real cluster.
set -euo pipefail
tests=$1

if ! command -v pg_virtualenv >/dev/null || ! ls /usr/lib/postgresql/*/bin/pg_ctl >/dev/null 2>&1; then
  echo "SKIPPED: PostgreSQL is not installed (pg_virtualenv or the server is missing);" \
       "scripts/test installs postgresql and postgresql-common" >&2
  exit 77
fi

# pg_virtualenv exports PGHOST, PGPORT, PGUSER, PGPASSWORD and PGDATABASE,
# which an empty connection string takes up.
output=$(pg_virtualenv -t env BRIKKON_TEST_POSTGRESQL=postgresql:// \
  "$tests" --gtest_filter='Databases/*/PostgreSQL' 2>&1) || { echo "$output"; exit 1; }
echo "$output"
# A filter that matches nothing, or cases that skip, would pass unseen.
grep -q '^\[  PASSED  \] [1-9]' <<<"$output" && ! grep -q '^\[  SKIPPED \]' <<<"$output"
