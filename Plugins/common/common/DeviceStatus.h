#pragma once
// The status codes of device reads, in one place: what the device service's SNMP GET answers,
// what panekit's device functions hand on, and the Tray pane's own codes for its readers.

// The SNMP GET's statuses (the device service, panekit's device functions).
enum : int {
    kSnmpStatusOK = 0,
    kSnmpStatusBadArguments = -50,   // bad command line or a value of another type than asked
    kSnmpStatusNoAnswer = -9780,     // the session did not open, or time-out
    kSnmpStatusSendReceive = -30870, // send or receive error, also a cancelled request
    kSnmpStatusAgentError = -30887,  // an identifier that does not parse, or an agent error
    kSnmpStatusNoSuchName = -30896,  // the agent answered noSuchName
};

// The Tray pane's readers besides the statuses above.
enum : int {
    kTrStatusIndexOutOfRange = -30882, // a tray or custom-paper index not below the count
    kTrStatusTrayFlagged = -30887,     // the tray's status integer has bit 20 set
    kTrStatusNoDeviceValue = -30889,   // no usable device value
};
