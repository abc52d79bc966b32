#!/bin/sh
# A whole tray query (the tray list dialog's printer read: every tray's status and five values,
# every custom paper's name and five values) through MacZelXPCService against a real snmpd on
# 127.0.0.1, beside the raw sequential GET rate of the device-service benchmark on the same
# agent: the time per GET of each (the median of several runs) and their ratio; the goal is a
# ratio within 1.2. Run after building with tests: bench/tray_query.sh [build directory]
set -eu

build=${1:-build}
service="$build/Plugins/service/MacZelXPCService"
raw="$build/Plugins/service/SnmpGetDriver"
query="$build/bench/TrayQueryDriver"
for program in "$service" "$raw" "$query"; do
    [ -x "$program" ] || { echo "build first: $program" >&2; exit 1; }
done

work=$(mktemp -d /tmp/qv-tray-bench-XXXXXX)
chmod 700 "$work"
cleanup() {
    [ -n "${service_pid:-}" ] && kill "$service_pid" 2>/dev/null || true
    [ -n "${snmpd_pid:-}" ] && kill "$snmpd_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# The shipped "Tray" section's identifiers: trays 1 to 5, custom papers 1 to 3.
port=$("$raw" --free-port)
{
    echo "rocommunity public 127.0.0.1"
    for tray in 1 2 3 4 5; do
        for property in 1 2 3 4 5 6; do
            echo "override .1.3.6.1.4.1.32473.1.2.1.$property.$tray integer $((property == 1 ? 0 : 1))"
        done
    done
    for paper in 1 2 3; do
        echo "override .1.3.6.1.4.1.32473.1.3.1.7.$paper octet_str \"Custom paper $paper\""
        for property in 2 3 4 5 6; do
            echo "override .1.3.6.1.4.1.32473.1.3.1.$property.$paper integer $((100 + paper))"
        done
    done
    echo "override .1.3.6.1.2.1.25.3.2.1.3.1 octet_str \"QUARVOVELSTIN V4620\""
} >"$work/snmpd.conf"
SNMP_PERSISTENT_DIR="$work/persist" MIBS= /usr/sbin/snmpd -f -C -c "$work/snmpd.conf" \
    -Lf "$work/snmpd.log" "udp:127.0.0.1:$port" &
snmpd_pid=$!
QV_SERVICE_SOCKET="$work/run/service.sock" MIBS= SNMPCONFPATH=/nonexistent \
    SNMP_PERSISTENT_DIR="$work/persist-client" "$service" 2>/dev/null &
service_pid=$!

deadline=$(( $(date +%s) + 15 ))
until MIBS= snmpget -v2c -c public -t 0.2 -r 0 "127.0.0.1:$port" .1.3.6.1.4.1.32473.1.2.1.1.1 \
        >/dev/null 2>&1 && [ -S "$work/run/service.sock" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "agent or service did not start" >&2; exit 1; }
    sleep 0.1
done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
rounds=400
raw_ms() {
    "$raw" "$work/run/service.sock" "127.0.0.1:$port" .1.3.6.1.4.1.32473.1.2.1.2.1 \
        "TRUE:uResult.integer=1" 1 "$rounds" |
        sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' | awk -v n="$rounds" '{printf "%.4f\n", $1 * 1000 / n}'
}
query_ms() {
    "$query" "$work/run/service.sock" "$port" 10 | sed -n 's/.*per_get_ms=\([0-9.]*\).*/\1/p'
}
gets=$("$query" "$work/run/service.sock" "$port" 1 | sed -n 's/.*gets=\([0-9]*\).*/\1/p')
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
