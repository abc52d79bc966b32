#!/bin/sh
# Pass-through throughput of the psToQVZelPS filter against cat and the CUPS pstops filter on
# the same generated document, and the filter's peak memory at about 50 MB and 500 MB.
# Not run by the tests; only ratios from one run on one machine mean something.
#
#   bench/filter_passthrough.sh [build-dir]      (RUNS=5 by default; median reported)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
filter=$build/Plugins/filter/psToQVZelPS/psToQVZelPS
pstops=${PSTOPS:-/usr/lib/cups/filter/pstops}
ppd=$here/Resources/V4620/V4620.ppd
runs=${RUNS:-5}
for tool in "$filter" "$pstops" /usr/bin/time; do
    [ -x "$tool" ] || { echo "filter_passthrough: missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A DSC document of N pages, each about 25 KB of path drawing.
generate() {
    awk -v pages="$1" 'BEGIN {
        print "%!PS-Adobe-3.0"; print "%%Creator: bench"; print "%%Pages: " pages
        print "%%BoundingBox: 0 0 595 842"; print "%%EndComments"
        print "%%BeginProlog"; print "/l { lineto } bind def /m { moveto } bind def"; print "%%EndProlog"
        print "%%BeginSetup"; print "%%EndSetup"
        for (p = 1; p <= pages; p++) {
            print "%%Page: " p " " p
            print "%%BeginPageSetup"; print "%%EndPageSetup"
            for (i = 0; i < 700; i++)
                printf "%d %d m %d %d l %d %d l stroke\n", i % 595, (i * 7) % 842, (i * 3) % 595, (i * 5) % 842, (i * 11) % 595, (i * 13) % 842
            print "showpage"
        }
        print "%%Trailer"; print "%%EOF"
    }' >"$2"
}

# Median wall-clock seconds of a command over $runs runs, output to /dev/null.
median_seconds() {
    i=0
    : >"$work/times"
    while [ $i -lt "$runs" ]; do
        /usr/bin/time -f %e -o "$work/t" "$@" >/dev/null 2>"$work/stderr" || {
            echo "filter_passthrough: failed: $*" >&2; cat "$work/stderr" >&2; exit 1; }
        cat "$work/t" >>"$work/times"
        i=$((i + 1))
    done
    sort -n "$work/times" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

peak_kb() {
    /usr/bin/time -f %M -o "$work/m" "$@" >/dev/null 2>"$work/stderr"
    cat "$work/m"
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
