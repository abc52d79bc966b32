#!/bin/sh
# SNMP GET round trips through MacZelXPCService against a real snmpd on 127.0.0.1, side by
# side with Net-SNMP's snmpget for the same OID (as a ratio of the median of several runs),
# then 64 concurrent clients doing 200 GETs each: throughput, and that no request was lost or
# answered twice. Run after building: bench/snmp_get.sh [build directory]
set -eu

build=${1:-build}
service="$build/Plugins/service/MacZelXPCService"
driver="$build/Plugins/service/SnmpGetDriver"
[ -x "$service" ] && [ -x "$driver" ] || { echo "build first: $service, $driver" >&2; exit 1; }

work=$(mktemp -d /tmp/qv-snmp-bench-XXXXXX)
chmod 700 "$work"
cleanup() {
    [ -n "${service_pid:-}" ] && kill "$service_pid" 2>/dev/null || true
    [ -n "${snmpd_pid:-}" ] && kill "$snmpd_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

port=$("$driver" --free-port)
oid=1.3.6.1.4.1.99999.1.0
cat >"$work/snmpd.conf" <<CONF
rocommunity public 127.0.0.1
override .$oid integer 42
CONF
SNMP_PERSISTENT_DIR="$work/persist" MIBS= /usr/sbin/snmpd -f -C -c "$work/snmpd.conf" \
    -Lf "$work/snmpd.log" "udp:127.0.0.1:$port" &
snmpd_pid=$!
QV_SERVICE_SOCKET="$work/run/service.sock" MIBS= SNMPCONFPATH=/nonexistent \
    SNMP_PERSISTENT_DIR="$work/persist-client" "$service" 2>/dev/null &
service_pid=$!

# Wait for both with a deadline: the agent answers and the service answers.
deadline=$(( $(date +%s) + 15 ))
until MIBS= snmpget -v2c -c public -t 0.2 -r 0 "127.0.0.1:$port" "$oid" >/dev/null 2>&1 &&
      [ -S "$work/run/service.sock" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "agent or service did not start" >&2; exit 1; }
    sleep 0.1
done

rounds=200
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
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
    "$driver" "$work/run/service.sock" "127.0.0.1:$port" "$oid" "TRUE:uResult.integer=42" 1 \
        "$rounds" | sed -n 's/.*seconds=\([0-9.]*\).*/\1/p'
}

peer=$(for r in 1 2 3 4 5; do time_snmpget; done | median)
ours=$(for r in 1 2 3 4 5; do time_service; done | median)
echo "sequential $rounds GETs: snmpget ${peer}s, service ${ours}s," \
     "ratio service/snmpget $(awk -v a="$ours" -v b="$peer" 'BEGIN {printf "%.3f", a / b}')"

echo "concurrent: $("$driver" "$work/run/service.sock" "127.0.0.1:$port" "$oid" \
    "TRUE:uResult.integer=42" 64 200)"
