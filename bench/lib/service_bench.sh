# Shared by the device-service benchmark scripts, which source it after setting $build (the
# build directory): the service and the raw GET driver, a private scratch directory removed
# on exit, the median of a column of numbers, and start_peers, which starts a real snmpd on a
# free port of 127.0.0.1 and the service, and waits for both.

service="$build/Plugins/service/MacZelXPCService"
driver="$build/Plugins/service/SnmpGetDriver"

# Stops the benchmark when a program it runs is not there.
require_tools() {
    for tool in "$@"; do
        [ -x "$tool" ] || { echo "build first: $tool" >&2; exit 1; }
    done
}
require_tools "$service" "$driver"

work=$(mktemp -d /tmp/qv-service-bench-XXXXXX)
chmod 700 "$work"
cleanup() {
    [ -n "${service_pid:-}" ] && kill "$service_pid" 2>/dev/null || true
    [ -n "${snmpd_pid:-}" ] && kill "$snmpd_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# start_peers PROBE_OID: snmpd with "rocommunity public 127.0.0.1" and the override lines the
# script wrote into $agent_lines, answering PROBE_OID, at $port; the service at $socket.
agent_lines="$work/agent-lines"
start_peers() {
    port=$("$driver" --free-port)
    socket="$work/run/service.sock"
    { echo "rocommunity public 127.0.0.1"; cat "$agent_lines"; } >"$work/snmpd.conf"
    SNMP_PERSISTENT_DIR="$work/persist" MIBS= /usr/sbin/snmpd -f -C -c "$work/snmpd.conf" \
        -Lf "$work/snmpd.log" "udp:127.0.0.1:$port" &
    snmpd_pid=$!
    QV_SERVICE_SOCKET="$socket" MIBS= SNMPCONFPATH=/nonexistent \
        SNMP_PERSISTENT_DIR="$work/persist-client" "$service" 2>/dev/null &
    service_pid=$!
    # Both with a deadline: the agent answers and the service listens.
    deadline=$(( $(date +%s) + 15 ))
    until MIBS= snmpget -v2c -c public -t 0.2 -r 0 "127.0.0.1:$port" "$1" >/dev/null 2>&1 &&
          [ -S "$socket" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || { echo "agent or service did not start" >&2; exit 1; }
        sleep 0.1
    done
}
