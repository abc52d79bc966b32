#!/bin/sh
# The spooled conversions of psToQVZelPS on generated documents, each program's output drained
# from a pipe (as cupsd reads a filter), in alternating rounds, with the shipped PPD and
# FilterCustomize.plist in place: a 1000-page booklet (25 MB) against the psutils pipeline
# psbook | psnup -2; 4-up with printed covers and interleave against the filter's own
# pass-through of the same document, with peak memory at 2000 and 20000 pages; a 100-page 2x2
# poster. Not run by the tests; only ratios from one run on one machine mean something.
#
#   bench/filter_spooled.sh [build-dir]      (RUNS=5 rounds by default; medians reported)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
. "$here/bench/lib/filter_bench.sh"
psbook=${PSBOOK:-/usr/bin/psbook}
psnup=${PSNUP:-/usr/bin/psnup}
require_tools "$filter" "$drain" "$psbook" "$psnup"

spooled_options() {
    echo "FrontCoverPage=True FrontCoverOption=PrintedSingle FrontCoverTray=Tray2" \
         "BackCoverPage=True BackCoverOption=PrintedSingle BackCoverTray=Tray3" \
         "OHPInterleave=True OHPInterOption=PrintedSingle OHPOpTray=Tray5" \
         "com.apple.print.PrintSettings.PMLayoutRows..n.=2" \
         "com.apple.print.PrintSettings.PMLayoutColumns..n.=2" \
         "com.apple.print.PrintSettings.PMTotalBeginPages..n.=$1"
}

# Booklet: ours against psbook | psnup -2 on the same 1000 pages of about 25 KB.
generate_document 1000 700 pictwpstops trailer "$work/book.ps"
echo "booklet document: 1000 pages, $(wc -c <"$work/book.ps") bytes"
time_programs "$runs" -- "$filter" 1 bench bench 1 "QVDuplex=BookletL" "$work/book.ps" \
    -- sh -c '"$1" -q "$3" | "$2" -q -2 -pa4' sh "$psbook" "$psnup" "$work/book.ps" \
    >"$work/book"
generate_document 10000 700 pictwpstops trailer "$work/book.ps"
time_programs 1 -- "$filter" 1 bench bench 1 "QVDuplex=BookletL" "$work/book.ps" >"$work/bigbook"
awk -v o="$(field "$work/book" 1 1)" -v p="$(field "$work/book" 2 1)" \
    -v m="$(field "$work/book" 1 2)" -v mb="$(field "$work/bigbook" 1 2)" 'BEGIN {
    printf "booklet, 1000 pages: ours %.1f ms, psbook | psnup -2 %.1f ms\n", o * 1000, p * 1000
    printf "booklet, ours / psutils             = %.2f (goal: below 1)\n", o / p
    printf "booklet peak memory: %.1f MB at 1000 pages, %.1f MB at 10000 pages\n",
           m / 1024, mb / 1024
}'
rm -f "$work/book.ps"

# 4-up with printed covers and interleave, against the pass-through of the same document.
pages=2000
generate_document $pages 60 pictwpstops trailer "$work/doc.ps"
echo "document: $pages pages, $(wc -c <"$work/doc.ps") bytes; 4-up, printed covers and interleave"
time_programs "$runs" -- "$filter" 1 bench bench 1 "" "$work/doc.ps" \
    -- "$filter" 1 bench bench 1 "$(spooled_options $pages)" "$work/doc.ps" >"$work/nup"
big=20000
generate_document $big 60 pictwpstops trailer "$work/doc.ps"
time_programs 1 -- "$filter" 1 bench bench 1 "$(spooled_options $big)" "$work/doc.ps" \
    >"$work/bignup"
awk -v n="$pages" -v p="$(field "$work/nup" 1 1)" -v s="$(field "$work/nup" 2 1)" \
    -v mp="$(field "$work/nup" 1 2)" -v ms="$(field "$work/nup" 2 2)" \
    -v mb="$(field "$work/bignup" 1 2)" -v big="$big" 'BEGIN {
    printf "%-14s %9s %12s %12s\n", "run", "median", "per page", "peak memory"
    printf "%-14s %6.1f ms %9.1f us %9d KB\n", "pass-through", p * 1000, p / n * 1e6, mp
    printf "%-14s %6.1f ms %9.1f us %9d KB\n", "spooled", s * 1000, s / n * 1e6, ms
    printf "spooled / pass-through              = %.2f\n", s / p
    printf "spooled peak memory: %d KB at %d pages, %d KB at %d pages (goal: flat but for the" \
           " page table, 8 bytes a page)\n", ms, n, mb, big
}'

# Poster: 100 pages, 2x2, 400 tile sheets.
generate_document 100 60 pictwpstops trailer "$work/doc.ps"
time_programs "$runs" -- "$filter" 1 bench bench 1 "Combination=2x2" "$work/doc.ps" >"$work/poster"
awk -v t="$(field "$work/poster" 1 1)" -v m="$(field "$work/poster" 1 2)" 'BEGIN {
    printf "poster, 100 pages 2x2: %.1f ms, peak memory %d KB\n", t * 1000, m
}'
