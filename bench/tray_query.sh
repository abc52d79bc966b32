#!/bin/sh
# A whole tray query (the tray list dialog's printer read: every tray's status and five values,
# every custom paper's name and five values) through MacZelXPCService against a real snmpd on
# 127.0.0.1, beside the raw sequential GET rate of the device-service benchmark on the same
# agent: the time per GET of each (the median of runs that take turns) and their ratio; the
# goal is a ratio within 1.2. Run after building with tests: bench/tray_query.sh [build directory]
set -eu

build=${1:-build}
. "$(dirname "$0")/lib/service_bench.sh"
query="$build/bench/TrayQueryDriver"
require_tools "$query"

# The shipped "Tray" section's identifiers: trays 1 to 6, custom papers 1 to 3.
tray_oid=.1.3.6.1.4.1.32473.1.2.1
{
    for tray in 1 2 3 4 5 6; do
        for property in 1 2 3 4 5 6; do
            echo "override $tray_oid.$property.$tray integer $((property == 1 ? 0 : 1))"
        done
    done
    for paper in 1 2 3; do
        echo "override .1.3.6.1.4.1.32473.1.3.1.7.$paper octet_str \"Custom paper $paper\""
        for property in 2 3 4 5 6; do
            echo "override .1.3.6.1.4.1.32473.1.3.1.$property.$paper integer $((100 + paper))"
        done
    done
    echo "override .1.3.6.1.2.1.25.3.2.1.3.1 octet_str \"QUARVOVELSTIN V4620\""
} >"$agent_lines"
start_peers "$tray_oid.1.1"

rounds=400
raw_ms() {
    "$driver" "$socket" "127.0.0.1:$port" "$tray_oid.2.1" "TRUE:uResult.integer=1" 1 "$rounds" |
        sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' |
        awk -v n="$rounds" '{printf "%.4f\n", $1 * 1000 / n}'
}
query_ms() {
    "$query" "$socket" "$port" 10 | sed -n 's/.*per_get_ms=\([0-9.]*\).*/\1/p'
}
gets=$("$query" "$socket" "$port" 1 | sed -n 's/.*gets=\([0-9]*\).*/\1/p')
# Runs take turns, so that both see the same load on a shared machine.
: >"$work/raw"
: >"$work/query"
for r in 1 2 3 4 5 6 7; do
    raw_ms >>"$work/raw"
    query_ms >>"$work/query"
done
peer=$(median <"$work/raw")
ours=$(median <"$work/query")
echo "raw GET through the service: ${peer} ms; tray query ($gets GETs): ${ours} ms per GET;" \
     "ratio query/raw $(awk -v a="$ours" -v b="$peer" 'BEGIN {printf "%.3f", a / b}')"
