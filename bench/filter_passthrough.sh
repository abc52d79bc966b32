#!/bin/sh
# Pass-through throughput of the psToQVZelPS filter against cat and the CUPS pstops filter on
# the same generated document, and the filter's peak memory at about 50 MB and 500 MB.
# Not run by the tests; only ratios from one run on one machine mean something.
#
#   bench/filter_passthrough.sh [build-dir]      (RUNS=5 by default; median reported)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
. "$here/bench/lib/filter_bench.sh"
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
require_tools "$filter" "$pstops" /usr/bin/time

# A DSC document of N pages, each about 25 KB of path drawing.
generate() {
    generate_document "$1" 700 bench header "$2"
}

export PPD="$ppd" TMPDIR="$work"
generate 2000 "$work/doc50.ps"
size=$(wc -c <"$work/doc50.ps")
echo "document: 2000 pages, $size bytes"

t_cat=$(median_seconds cat "$work/doc50.ps")
t_ours=$(median_seconds "$filter" 1 bench bench 1 "" "$work/doc50.ps")
t_pstops=$(median_seconds "$pstops" 1 bench bench 1 "" "$work/doc50.ps")

awk -v s="$size" -v c="$t_cat" -v o="$t_ours" -v p="$t_pstops" 'BEGIN {
    mb = s / 1048576
    printf "%-12s %8s s %10s MB/s\n", "tool", "median", "throughput"
    printf "%-12s %8.3f s %10.1f MB/s\n", "cat", c, (c > 0 ? mb / c : 0)
    printf "%-12s %8.3f s %10.1f MB/s\n", "psToQVZelPS", o, (o > 0 ? mb / o : 0)
    printf "%-12s %8.3f s %10.1f MB/s\n", "pstops", p, (p > 0 ? mb / p : 0)
    if (c > 0) printf "psToQVZelPS / cat    = %.2f (goal: at most 2)\n", o / c
    if (o > 0) printf "pstops / psToQVZelPS = %.2f (goal: above 1)\n", p / o
}'

m50=$(peak_kb "$filter" 1 bench bench 1 "" "$work/doc50.ps")
rm -f "$work/doc50.ps"
generate 20000 "$work/doc500.ps"
m500=$(peak_kb "$filter" 1 bench bench 1 "" "$work/doc500.ps")
echo "psToQVZelPS peak memory: ${m50} KB at 50 MB, ${m500} KB at 500 MB (goal: flat)"
