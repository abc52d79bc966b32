#pragma once
// SNMP GET of one MIB value on Net-SNMP, driven like the snmpget command line, with a wait
// that a cancel flag can end. All Net-SNMP calls of the process go through one lock; the
// network wait itself runs without it, so GETs of different connections overlap.

#include <atomic>
#include <cstddef>

#include "common/DeviceStatus.h"

constexpr size_t kSnmpResultBytes = 256;
constexpr int kSnmpMaxObjectIdentifiers = 128;

// Process-wide defaults for sessions whose command line sets no -t/-r: the time-out in
// microseconds (250 at start) and the retry count (3 at start). Values above 0 replace them
// and stay for later requests. gtype: the ASN.1 type of the last successful read (0 before).
extern std::atomic<long> gSnmpTimeout;
extern std::atomic<int> gSnmpRetries;
extern std::atomic<unsigned char> gtype;

// Reads the first object identifier's value of an snmpget command line (argv[0] the program
// name, options, the agent, identifiers) into result (kSnmpResultBytes, zeroed by the
// caller): INTEGER as int32 at its start, OCTET STRING and OBJECT IDENTIFIER as text ending
// in a zero byte. The value must have ASN.1 type `type` (2, 4 or 6). textFlag not 0: an
// OCTET STRING is written as "xx:xx:xx:xx:xx:xx" from its first six bytes. cancelFlag (may
// be NULL): the request ends with kSnmpStatusSendReceive when it is 1 before a wait.
// readType (may be NULL) gets the type actually stored, 0 when nothing was. Returns a status
// code above; a command line that only asks for help gives 0 with nothing read. Values that
// do not fit the result field, OCTET STRINGs shorter than six bytes in the six-byte form and
// more than kSnmpMaxObjectIdentifiers identifiers give kSnmpStatusBadArguments.
// Any thread. argv's strings may be reordered by the option parser.
int PdeSnmpGet(int argc, char** argv, void* result, int type, const std::atomic<int>* cancelFlag,
               int textFlag, unsigned char* readType = nullptr);

// Option callback of the argument parser for the extra options "C:": every 'f' in the
// argument of -C flips the process-wide do-not-fix setting (a failed GET is then not sent
// again without its failing variable).
void optProc(int argc, char* const* argv, int opt);
