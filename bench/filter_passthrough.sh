#!/bin/sh
# The psToQVZelPS filter on jobs it passes through, against its peers on the same generated
# documents, each program's output drained from a pipe (as cupsd reads a filter), in
# alternating rounds, with the shipped PPD and FilterCustomize.plist in place: 2000 pages
# (50 MB) against cat and the CUPS filter pstops, a one-page job (start-up) against pstops, and
# the peak memory at 50 MB and 500 MB. Not run by the tests; only ratios from one run on one
# machine mean something.
#
#   bench/filter_passthrough.sh [build-dir]      (RUNS=5 rounds by default; medians reported)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
. "$here/bench/lib/filter_bench.sh"
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
require_tools "$filter" "$drain" "$pstops"

generate_document 2000 700 bench header "$work/doc50.ps"
generate_document 1 700 bench header "$work/doc1.ps"
size=$(wc -c <"$work/doc50.ps")
echo "document: 2000 pages, $size bytes; one-page job: $(wc -c <"$work/doc1.ps") bytes"

time_programs "$runs" -- cat "$work/doc50.ps" \
    -- "$filter" 1 bench bench 1 "" "$work/doc50.ps" \
    -- "$pstops" 1 bench bench 1 "" "$work/doc50.ps" >"$work/big"
# The start-up is short: more rounds for a steady median.
time_programs $((runs * 8)) -- "$filter" 1 bench bench 1 "" "$work/doc1.ps" \
    -- "$pstops" 1 bench bench 1 "" "$work/doc1.ps" >"$work/small"

generate_document 20000 700 bench header "$work/doc500.ps"
rm -f "$work/doc50.ps"
time_programs 1 -- "$filter" 1 bench bench 1 "" "$work/doc500.ps" >"$work/huge"

awk -v s="$size" \
    -v c="$(field "$work/big" 1 1)" -v o="$(field "$work/big" 2 1)" \
    -v p="$(field "$work/big" 3 1)" -v o1="$(field "$work/small" 1 1)" \
    -v p1="$(field "$work/small" 2 1)" -v m50="$(field "$work/big" 2 2)" \
    -v m500="$(field "$work/huge" 1 2)" -v mp="$(field "$work/big" 3 2)" 'BEGIN {
    mb = s / 1048576
    printf "%-34s %10s %12s\n", "run", "median", "throughput"
    printf "%-34s %8.1f ms %7.1f MB/s\n", "cat, 2000 pages", c * 1000, mb / c
    printf "%-34s %8.1f ms %7.1f MB/s\n", "psToQVZelPS, 2000 pages", o * 1000, mb / o
    printf "%-34s %8.1f ms %7.1f MB/s\n", "pstops, 2000 pages", p * 1000, mb / p
    printf "%-34s %8.2f ms\n", "psToQVZelPS, one page", o1 * 1000
    printf "%-34s %8.2f ms\n", "pstops, one page", p1 * 1000
    print ""
    printf "pass-through, ours / cat            = %.2f (goal: at most 2)\n", o / c
    printf "pass-through, ours / pstops         = %.2f (goal: at most 0.5)\n", o / p
    printf "one-page job, ours / pstops         = %.2f (goal: at most 1.5)\n", o1 / p1
    printf "peak memory: %.1f MB at 50 MB, %.1f MB at 500 MB; pstops %.1f MB", m50 / 1024,
           m500 / 1024, mp / 1024
    print " (goal: at most 8 MB, flat)"
}'
