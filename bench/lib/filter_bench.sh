# Shared by the filter benchmark scripts, which source it after setting $here (the source
# tree) and $build (the build directory): the filter's paths, the scratch directory, the
# document generator, median wall-clock time and peak memory.

bench_name=$(basename "$0" .sh)
filter=$build/Plugins/filter/psToQVZelPS/psToQVZelPS
ppd=$here/Resources/V4620/V4620.ppd
runs=${RUNS:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stops the benchmark when a program it times is not there.
require_tools() {
    for tool in "$@"; do
        [ -x "$tool" ] || { echo "$bench_name: missing $tool" >&2; exit 1; }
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

# Median wall-clock seconds of a command over $runs runs, output to /dev/null.
median_seconds() {
    i=0
    : >"$work/times"
    while [ $i -lt "$runs" ]; do
        /usr/bin/time -f %e -o "$work/t" "$@" >/dev/null 2>"$work/stderr" || {
            echo "$bench_name: failed: $*" >&2; cat "$work/stderr" >&2; exit 1; }
        cat "$work/t" >>"$work/times"
        i=$((i + 1))
    done
    sort -n "$work/times" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Peak resident memory of a command, in KB.
peak_kb() {
    /usr/bin/time -f %M -o "$work/m" "$@" >/dev/null 2>"$work/stderr"
    cat "$work/m"
}
