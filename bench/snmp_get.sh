#!/bin/sh
# SNMP GET round trips through MacZelXPCService against a real snmpd on 127.0.0.1, side by
# side with Net-SNMP's snmpget for the same OID (as a ratio of the median of several runs),
# then 64 concurrent clients doing 200 GETs each: throughput, and that no request was lost or
# answered twice. Run after building: bench/snmp_get.sh [build directory]
set -eu

build=${1:-build}
. "$(dirname "$0")/lib/service_bench.sh"

oid=1.3.6.1.4.1.99999.1.0
echo "override .$oid integer 42" >"$agent_lines"
start_peers "$oid"

rounds=200
time_snmpget() {
    start=$(date +%s.%N)
    i=0
    while [ $i -lt $rounds ]; do
        MIBS= snmpget -v2c -c public -t 2 "127.0.0.1:$port" "$oid" >/dev/null
        i=$((i + 1))
    done
    awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {printf "%.3f\n", b - a}'
}
time_service() {
    "$driver" "$socket" "127.0.0.1:$port" "$oid" "TRUE:uResult.integer=42" 1 \
        "$rounds" | sed -n 's/.*seconds=\([0-9.]*\).*/\1/p'
}

peer=$(for r in 1 2 3 4 5; do time_snmpget; done | median)
ours=$(for r in 1 2 3 4 5; do time_service; done | median)
echo "sequential $rounds GETs: snmpget ${peer}s, service ${ours}s," \
     "ratio service/snmpget $(awk -v a="$ours" -v b="$peer" 'BEGIN {printf "%.3f", a / b}')"

echo "concurrent: $("$driver" "$socket" "127.0.0.1:$port" "$oid" \
    "TRUE:uResult.integer=42" 64 200)"
