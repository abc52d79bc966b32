// SNMP GET with cancellation on Net-SNMP's single-session calls.
#include "SnmpGet.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/large_fd_set.h>
// clang-format on

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

std::atomic<long> gSnmpTimeout{250};
std::atomic<int> gSnmpRetries{3};
std::atomic<unsigned char> gtype{0};

namespace MacZelSnmp {

// The library keeps global state (the MIB tree, option parsing, the default store, error
// texts), so every call into it holds this lock.
std::mutex& snmpLock()
{
    static std::mutex lock;
    return lock;
}

// The wait record of one synchronous request. Only touched with snmpLock held.
struct SynchState
{
    int waiting = 0;
    int status = STAT_ERROR;
    int reqid = 0;
    netsnmp_pdu* pdu = nullptr;
};

// The synchronous input callback: the answer with our request id ends the wait with a copy
// of the answer; the library's time-out report ends it with STAT_TIMEOUT.
int synchInput(int op, netsnmp_session* session, int reqid, netsnmp_pdu* pdu, void* magic)
{
    SynchState* state = static_cast<SynchState*>(magic);
    if (!state || (reqid != state->reqid && pdu && pdu->command != SNMP_MSG_REPORT))
        return 0;
    state->waiting = 0;
    state->pdu = nullptr;
    state->status = STAT_ERROR;
    if (op == NETSNMP_CALLBACK_OP_RECEIVED_MESSAGE && pdu) {
        if (pdu->command == SNMP_MSG_RESPONSE) {
            state->pdu = snmp_clone_pdu(pdu);
            state->status = STAT_SUCCESS;
            session->s_snmp_errno = SNMPERR_SUCCESS;
        } else if (pdu->command == SNMP_MSG_REPORT) {
            session->s_snmp_errno = snmpv3_get_report_type(pdu);
        } else {
            session->s_snmp_errno = SNMPERR_PROTOCOL;
        }
    } else if (op == NETSNMP_CALLBACK_OP_TIMED_OUT) {
        state->status = STAT_TIMEOUT;
        session->s_snmp_errno = SNMPERR_TIMEOUT;
    } else if (op == NETSNMP_CALLBACK_OP_DISCONNECT) {
        session->s_snmp_errno = SNMPERR_ABORT;
    }
    return 1;
}

// Sends the request and waits for its answer, the time-out or a cancel: STAT_SUCCESS with
// *response (+1, free with snmp_free_pdu), STAT_ERROR or STAT_TIMEOUT. The request is
// consumed. The cancel flag is looked at before every wait, so a cancel takes effect at the
// latest when the current wait (one retransmission interval) ends.
int snmp_synch_response_cb(void* sessp, netsnmp_pdu* pdu, netsnmp_pdu** response,
                           snmp_callback callback, const std::atomic<int>* cancelFlag)
{
    std::unique_lock<std::mutex> hold(snmpLock());
    SynchState state;
    netsnmp_session* session = snmp_sess_session(sessp);
    snmp_callback savedCallback = session->callback;
    void* savedMagic = session->callback_magic;
    session->callback = callback;
    session->callback_magic = &state;
    *response = nullptr;

    state.reqid = snmp_sess_send(sessp, pdu);
    if (state.reqid == 0)
        snmp_free_pdu(pdu);
    else
        state.waiting = 1;

    netsnmp_large_fd_set fdset;
    netsnmp_large_fd_set_init(&fdset, FD_SETSIZE);
    while (state.waiting) {
        int numfds = 0;
        int block = 1;
        timeval timeout{0, 0};
        NETSNMP_LARGE_FD_ZERO(&fdset);
        snmp_sess_select_info2(sessp, &numfds, &fdset, &timeout, &block);
        if (cancelFlag && cancelFlag->load() == 1) {
            state.status = STAT_ERROR;
            state.waiting = 0;
            session->s_snmp_errno = SNMPERR_ABORT;
            snmp_set_detail("cancelled");
            break;
        }
        hold.unlock();
        int count = netsnmp_large_fd_set_select(numfds, &fdset, nullptr, nullptr,
                                                block == 1 ? nullptr : &timeout);
        int error = errno;
        hold.lock();
        if (count > 0) {
            snmp_sess_read2(sessp, &fdset);
        } else if (count == 0) {
            snmp_sess_timeout(sessp);
        } else if (error != EINTR) {
            snmp_set_detail(strerror(error));
            state.status = STAT_ERROR;
            state.waiting = 0;
        }
    }
    netsnmp_large_fd_set_cleanup(&fdset);
    *response = state.pdu;
    session->callback = savedCallback;
    session->callback_magic = savedMagic;
    return state.status;
}

int snmp_synch_response(void* sessp, netsnmp_pdu* pdu, netsnmp_pdu** response,
                        const std::atomic<int>* cancelFlag)
{
    return snmp_synch_response_cb(sessp, pdu, response, synchInput, cancelFlag);
}

}  // namespace MacZelSnmp

namespace {

using MacZelSnmp::snmpLock;

// Stores the first variable of an answer without error; a status code.
int storeValueLocked(const netsnmp_variable_list* vars, void* result, int type, int textFlag,
                     unsigned char* readType)
{
    if (!vars || vars->type != type ||
        (type != ASN_INTEGER && type != ASN_OCTET_STR && type != ASN_OBJECT_ID))
        return kSnmpStatusBadArguments;
    char* text = static_cast<char*>(result);
    if (type == ASN_INTEGER) {
        int32_t value = static_cast<int32_t>(static_cast<uint32_t>(*vars->val.integer));
        std::memcpy(result, &value, sizeof value);
    } else if (type == ASN_OCTET_STR) {
        const unsigned char* bytes = vars->val.string;
        if (textFlag != 0) {
            if (vars->val_len < 6)
                return kSnmpStatusBadArguments;
            snprintf(text, kSnmpResultBytes, "%02x:%02x:%02x:%02x:%02x:%02x", bytes[0], bytes[1],
                     bytes[2], bytes[3], bytes[4], bytes[5]);
        } else {
            // The field's last byte stays zero: it ends the text.
            if (vars->val_len >= kSnmpResultBytes)
                return kSnmpStatusBadArguments;
            std::memcpy(text, bytes, vars->val_len);
        }
    } else {
        std::string joined;
        size_t count = vars->val_len / sizeof(oid);
        for (size_t i = 0; i < count; ++i) {
            joined += std::to_string(static_cast<unsigned long>(vars->val.objid[i]));
            if (i + 1 < count)
                joined += '.';
        }
        if (joined.size() >= kSnmpResultBytes)
            return kSnmpStatusBadArguments;
        std::memcpy(text, joined.data(), joined.size());
    }
    gtype.store(static_cast<unsigned char>(type));
    if (readType)
        *readType = static_cast<unsigned char>(type);
    return kSnmpStatusOK;
}

// Sends the GET and reads its answer, sending again without a failing variable unless the
// do-not-fix setting is on. Consumes pdu.
int exchange(void* sessp, netsnmp_pdu* pdu, void* result, int type,
             const std::atomic<int>* cancelFlag, int textFlag, unsigned char* readType)
{
    int status = kSnmpStatusOK;
    bool failed = false;  // the first agent error decides the status
    for (;;) {
        netsnmp_pdu* response = nullptr;
        int rc = MacZelSnmp::snmp_synch_response(sessp, pdu, &response, cancelFlag);
        std::lock_guard<std::mutex> hold(snmpLock());
        if (rc == STAT_TIMEOUT) {
            snmp_free_pdu(response);
            return failed ? status : kSnmpStatusNoAnswer;
        }
        if (rc != STAT_SUCCESS || !response) {
            snmp_sess_perror("snmpget", snmp_sess_session(sessp));
            snmp_free_pdu(response);
            return failed ? status : kSnmpStatusSendReceive;
        }
        if (response->errstat == SNMP_ERR_NOERROR) {
            int stored = storeValueLocked(response->variables, result, type, textFlag, readType);
            snmp_free_pdu(response);
            return failed ? status : stored;
        }
        if (!failed) {
            status = response->errstat == SNMP_ERR_NOSUCHNAME ? kSnmpStatusNoSuchName
                                                               : kSnmpStatusAgentError;
            failed = true;
        }
        bool dontFix = netsnmp_ds_get_boolean(NETSNMP_DS_APPLICATION_ID, 0);
        pdu = dontFix ? nullptr : snmp_fix_pdu(response, SNMP_MSG_GET);
        snmp_free_pdu(response);
        if (!pdu)
            return status;
    }
}

}  // namespace

void optProc(int, char* const*, int opt)
{
    if (opt != 'C' || !optarg)
        return;
    for (const char* p = optarg; *p; ++p) {
        if (*p == 'f')
            netsnmp_ds_toggle_boolean(NETSNMP_DS_APPLICATION_ID, 0);
    }
}

int PdeSnmpGet(int argc, char** argv, void* result, int type, const std::atomic<int>* cancelFlag,
               int textFlag, unsigned char* readType)
{
    if (readType)
        *readType = 0;
    if (argc < 1 || !argv || !result)
        return kSnmpStatusBadArguments;
    int failures = 0;
    std::unique_lock<std::mutex> hold(snmpLock());

    // The parser keeps its place in getopt's globals; start every command line afresh.
    optind = 0;
    netsnmp_session session;
    int arg = snmp_parse_args(argc, argv, &session, "C:", optProc);
    if (arg == NETSNMP_PARSE_ARGS_SUCCESS_EXIT)
        return kSnmpStatusOK;
    if (arg < 0)
        return kSnmpStatusBadArguments;
    if (arg >= argc || argc - arg > kSnmpMaxObjectIdentifiers) {
        free(session.community);
        return kSnmpStatusBadArguments;
    }
    if (session.retries == SNMP_DEFAULT_RETRIES)
        session.retries = gSnmpRetries.load();
    if (session.timeout == SNMP_DEFAULT_TIMEOUT)
        session.timeout = gSnmpTimeout.load();

    void* sessp = snmp_sess_open(&session);
    // The parser hands over a copy of the community that the opened session copies again;
    // a long-running service must not keep one per request.
    free(session.community);
    session.community = nullptr;
    if (!sessp) {
        snmp_sess_perror("snmpget", &session);
        return kSnmpStatusNoAnswer;
    }
    netsnmp_pdu* pdu = snmp_pdu_create(SNMP_MSG_GET);
    for (; arg < argc; ++arg) {
        oid name[MAX_OID_LEN];
        size_t nameLength = MAX_OID_LEN;
        if (!snmp_parse_oid(argv[arg], name, &nameLength)) {
            snmp_perror(argv[arg]);
            ++failures;
        } else {
            snmp_add_null_var(pdu, name, nameLength);
        }
    }
    int status = kSnmpStatusAgentError;
    if (failures == 0) {
        hold.unlock();
        status = exchange(sessp, pdu, result, type, cancelFlag, textFlag, readType);
        hold.lock();
    } else {
        snmp_free_pdu(pdu);
    }
    snmp_sess_close(sessp);
    return status;
}
