# Shared by the filter benchmark scripts, which source it after setting $here (the source
# tree) and $build (the build directory): the filter's paths, the scratch directory with the
# shipped customisation file in place, the document generator, and the timer.

bench_name=$(basename "$0" .sh)
filter=$build/Plugins/filter/psToQVZelPS/psToQVZelPS
drain=$build/bench/DrainTimer
ppd=$here/Resources/V4620/V4620.ppd
runs=${RUNS:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The filter reads the shipped FilterCustomize.plist, as an installed driver does.
mkdir -p "$work/printers/QUARVOVELSTIN/V4620/Plist"
cp "$here/Resources/V4620/FilterCustomize.plist" "$work/printers/QUARVOVELSTIN/V4620/Plist/"
export PPD="$ppd" TMPDIR="$work" QV_PRINTERS_ROOT="$work/printers"

# Stops the benchmark when a program it times is not there.
require_tools() {
    for tool in "$@"; do
        [ -x "$tool" ] || { echo "$bench_name: missing $tool (build first)" >&2; exit 1; }
    done
}

# generate_document PAGES LINES CREATOR COUNT_AT FILE: a DSC document of PAGES pages, each of
# LINES lines of path drawing (about 36 bytes a line). COUNT_AT "header" puts "%%Pages: N"
# and a bounding box in the header; "trailer" puts "%%Pages: (atend)" there and the count in
# the trailer, as upstream filters that stream their pages do.
generate_document() {
    atend=0
    [ "$4" = trailer ] && atend=1
    awk -v pages="$1" -v lines="$2" -v creator="$3" -v atend="$atend" 'BEGIN {
        print "%!PS-Adobe-3.0"; print "%%Creator: " creator
        if (atend) print "%%Pages: (atend)"
        else { print "%%Pages: " pages; print "%%BoundingBox: 0 0 595 842" }
        print "%%EndComments"
        print "%%BeginProlog"; print "/l { lineto } bind def /m { moveto } bind def"; print "%%EndProlog"
        print "%%BeginSetup"; print "%%EndSetup"
        for (p = 1; p <= pages; p++) {
            print "%%Page: " p " " p
            print "%%BeginPageSetup"; print "%%EndPageSetup"
            for (i = 0; i < lines; i++)
                printf "%d %d m %d %d l %d %d l stroke\n", i % 595, (i * 7) % 842, (i * 3) % 595, (i * 5) % 842, (i * 11) % 595, (i * 13) % 842
            print "showpage"
        }
        print "%%Trailer"; if (atend) print "%%Pages: " pages; print "%%EOF"
    }' >"$5"
}

# time_programs ROUNDS -- PROGRAM ARGS... [-- PROGRAM ARGS...]...: every program in alternating
# rounds, its output drained from a pipe as cupsd drains a filter; one line per program in
# order: "MEDIAN_SECONDS PEAK_KB".
time_programs() {
    "$drain" "$@" >"$work/times" || { echo "$bench_name: a timed program failed: $*" >&2; exit 1; }
    sed 's/^median=\([^ ]*\) min=[^ ]* peak_kb=\([^ ]*\) .*/\1 \2/' "$work/times"
}

# The Nth line's field F of time_programs' output (F 1: seconds, 2: KB).
field() {
    sed -n "$2p" "$1" | cut -d' ' -f"$3"
}
