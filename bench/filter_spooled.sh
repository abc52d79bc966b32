#!/bin/sh
# The spooled conversions of psToQVZelPS on generated documents: covers with printed
# interleave, 4-up, against the filter's own pass-through of the same document (time per page,
# peak memory at 2000 and 20000 pages); a 1000-page booklet against the psutils pipeline
# psbook | psnup -2; a 100-page 2x2 poster. Not run by the tests; only ratios from one run on
# one machine mean something.
#
#   bench/filter_spooled.sh [build-dir]      (RUNS=5 by default; median reported)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
. "$here/bench/lib/filter_bench.sh"
psbook=${PSBOOK:-/usr/bin/psbook}
psnup=${PSNUP:-/usr/bin/psnup}
require_tools "$filter" "$psbook" "$psnup" /usr/bin/time

# A DSC document of N pages, each about 2 KB of path drawing.
generate() {
    generate_document "$1" 60 pictwpstops trailer "$2"
}

spooled_options() {
    echo "FrontCoverPage=True FrontCoverOption=PrintedSingle FrontCoverTray=Tray2" \
         "BackCoverPage=True BackCoverOption=PrintedSingle BackCoverTray=Tray3" \
         "OHPInterleave=True OHPInterOption=PrintedSingle OHPOpTray=Tray5" \
         "com.apple.print.PrintSettings.PMLayoutRows..n.=2" \
         "com.apple.print.PrintSettings.PMLayoutColumns..n.=2" \
         "com.apple.print.PrintSettings.PMTotalBeginPages..n.=$1"
}

export PPD="$ppd" TMPDIR="$work"
pages=2000
generate $pages "$work/doc.ps"
size=$(wc -c <"$work/doc.ps")
echo "document: $pages pages, $size bytes; 4-up, printed covers and printed interleave"

t_pass=$(median_seconds "$filter" 1 bench bench 1 "" "$work/doc.ps")
t_spool=$(median_seconds "$filter" 1 bench bench 1 "$(spooled_options $pages)" "$work/doc.ps")
m_pass=$(peak_kb "$filter" 1 bench bench 1 "" "$work/doc.ps")
m_spool=$(peak_kb "$filter" 1 bench bench 1 "$(spooled_options $pages)" "$work/doc.ps")

awk -v n="$pages" -v p="$t_pass" -v s="$t_spool" -v mp="$m_pass" -v ms="$m_spool" 'BEGIN {
    printf "%-14s %8s %14s %12s\n", "run", "median", "per page", "peak memory"
    printf "%-14s %8.3f s %11.1f us %9d KB\n", "pass-through", p, p / n * 1e6, mp
    printf "%-14s %8.3f s %11.1f us %9d KB\n", "spooled", s, s / n * 1e6, ms
    if (p > 0) printf "spooled / pass-through = %.2f\n", s / p
}'

big=20000
generate $big "$work/doc.ps"
m_big=$(peak_kb "$filter" 1 bench bench 1 "$(spooled_options $big)" "$work/doc.ps")
echo "spooled peak memory: ${m_spool} KB at $pages pages, ${m_big} KB at $big pages (goal: flat" \
     "but for the page table, 8 bytes a page)"

# Booklet: ours against psbook | psnup -2 on the same 1000 pages.
generate 1000 "$work/doc.ps"
t_booklet=$(median_seconds "$filter" 1 bench bench 1 "QVDuplex=BookletL" "$work/doc.ps")
t_psutils=$(median_seconds sh -c '"$1" -q "$3" | "$2" -q -2 -pa4' sh "$psbook" "$psnup" "$work/doc.ps")
m_booklet=$(peak_kb "$filter" 1 bench bench 1 "QVDuplex=BookletL" "$work/doc.ps")
awk -v o="$t_booklet" -v p="$t_psutils" -v m="$m_booklet" 'BEGIN {
    printf "booklet 1000 pages: %.3f s, psbook | psnup -2: %.3f s", o, p
    if (o > 0) printf ", ratio psutils / ours = %.2f (goal: above 1)", p / o
    printf "; peak memory %d KB\n", m
}'
generate 10000 "$work/doc.ps"
m_booklet_big=$(peak_kb "$filter" 1 bench bench 1 "QVDuplex=BookletL" "$work/doc.ps")
echo "booklet peak memory: ${m_booklet} KB at 1000 pages, ${m_booklet_big} KB at 10000 pages"

# Poster: 100 pages, 2x2, 400 tile sheets.
generate 100 "$work/doc.ps"
t_poster=$(median_seconds "$filter" 1 bench bench 1 "Combination=2x2" "$work/doc.ps")
m_poster=$(peak_kb "$filter" 1 bench bench 1 "Combination=2x2" "$work/doc.ps")
echo "poster 100 pages 2x2: $t_poster s, peak memory ${m_poster} KB"
