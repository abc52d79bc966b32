// The PPD key table of the Output plug-in.

#include "OutputKeyTable.h"

// Binds PPD keywords to the controls of the plug-in's dialogs, one row per keyword and control ID.
// A keyword recurs with another ID wherever a further dialog offers the same setting: "SecureKey"
// stands on 4004, 5002 and 16004. Dialog variants that share IDs repeat the row, as 12003 does in
// three administrator groups. The last field holds a count and that many further control IDs, so
// "OutputMethod" on 1002 carries one, 1001, the pane's label for the method.
// OutputMain1MP::CMPPDKeyTable hands out the table together with its length, and an empty keyword
// with ID 0 closes it.
const _KEYTABLE_UICST_PPD kOutputPPDKeyTable[] = {
    // main pane
    {"OutputMethod", 1002, {1, {1001}}},
    {"SendEMail", 1003, {0, {}}},
    {"QVAuthentication", 1004, {0, {}}},
    {"QVSection", 1005, {0, {}}},
    {"Offset", 1006, {0, {}}},
    {"QVCollate", 1007, {0, {}}},
    // secure print 1M
    {"SecureSaveConfig", 4005, {0, {}}},
    {"SecureDoNotShowDialog", 4006, {0, {}}},
    {"SecureKey", 4004, {0, {}}},
    // secure print 1P
    {"SecureKey", 5002, {1, {5006}}},
    {"SecureHidePass", 5003, {0, {}}},
    {"SecureSaveConfig", 5004, {0, {}}},
    {"SecureDoNotShowDialog", 5007, {0, {}}},
    // secure print 2M
    {"SecureSaveConfig", 16005, {0, {}}},
    {"SecureKey", 16004, {0, {}}},
    // account track 1M
    {"SectionName", 10002, {0, {}}},
    {"SectionKey", 10004, {0, {}}},
    {"SectionSaveConfig", 10005, {0, {}}},
    {"SectionDoNotShowDialog", 10007, {0, {}}},
    // account track 1P
    {"SectionNumber", 11002, {0, {}}},
    {"SectionSaveConfig", 11004, {0, {}}},
    {"SectionDoNotShowDialog", 11006, {0, {}}},
    // authentication 1M
    {"UserType", 9001, {0, {}}},
    {"UserName", 9003, {1, {9002}}},
    {"UserKey", 9005, {1, {9004}}},
    {"UserSaveConfig", 9006, {0, {}}},
    {"UserDoNotShowDialog", 9008, {0, {}}},
    // name server 1M
    {"NameServerName", 9701, {1, {9700}}},
    {"NameServerPublic", 9702, {0, {}}},
    {"NameServerUserName", 9704, {1, {9703}}},
    {"NameServerPassword", 9706, {1, {9705}}},
    {"NameServerProjectCode", 9708, {1, {9707}}},
    {"NameServerProjectPassword", 9721, {1, {9720}}},
    // name server 3M
    {"NameCertServerType", 18002, {1, {18001}}},
    {"NameServerName", 18004, {1, {18003}}},
    {"NameServerPublic", 18005, {0, {}}},
    {"NameServerUserName", 18007, {1, {18006}}},
    {"NameServerPassword", 18009, {1, {18008}}},
    {"NameServerProjectCode", 18011, {1, {18010}}},
    {"NameServerProjectPassword", 18013, {1, {18012}}},
    // job name 1P
    {"JobName", 8003, {0, {}}},
    {"JobNameType", 8002, {0, {}}},
    {"JobNameSaveConfig", 8004, {0, {}}},
    // e-mail 1MP
    {"EmailAddress", 6002, {0, {}}},
    {"EmailSaveConfig", 6003, {0, {}}},
    {"EmailDoNotShowDialog", 6005, {0, {}}},
    // box 1M
    {"BoxName", 7002, {0, {}}},
    {"BoxNumber", 7004, {0, {}}},
    {"BoxSaveConfig", 7005, {0, {}}},
    {"BoxDoNotShowDialog", 7006, {0, {}}},
    // administrator 1M
    {"PopupAuthentication", 12003, {0, {}}},
    {"PopupAccountTrack", 12004, {0, {}}},
    {"PopupSecurePrint", 12005, {0, {}}},
    {"CertSimpleAuthReq", 12007, {0, {}}},
    // administrator 2M
    {"PopupAuthentication", 12003, {0, {}}},
    {"PopupAccountTrack", 12004, {0, {}}},
    {"CustomAESEnable", 12012, {0, {}}},
    {"CustomAESKeyInfo", 12013, {0, {}}},
    {"NameServerEnable", 12017, {0, {}}},
    {"PopupSecurePrint", 12005, {0, {}}},
    {"CertSimpleAuthReq", 12007, {0, {}}},
    // administrator 3M
    {"PopupAuthentication", 12003, {0, {}}},
    {"PopupAccountTrack", 12004, {0, {}}},
    {"CustomAESEnable", 12012, {0, {}}},
    {"CustomAESKeyInfo", 12013, {0, {}}},
    {"PopupSecurePrint", 12005, {0, {}}},
    {"CertSimpleAuthReq", 12007, {0, {}}},
    // administrator 4M
    {"PopupAuthentication", 17003, {0, {}}},
    {"PopupAccountTrack", 17004, {0, {}}},
    {"NameServerEnable", 17006, {1, {17005}}},
    {"PopupSecurePrint", 17012, {0, {}}},
    {"PopupSecureMode", 17014, {1, {17013}}},
    {"CustomAESEnable", 17022, {0, {}}},
    {"CustomAESKeyInfo", 17023, {0, {}}},
    {"CertSimpleAuthReq", 17007, {0, {}}},
    // print-time pop-up
    {"UserType", 13003, {0, {}}},
    {"UserName", 13005, {1, {13004}}},
    {"UserKey", 13007, {1, {13006}}},
    {"SectionName", 13014, {0, {}}},
    {"SectionKey", 13016, {0, {}}},
    // server set 1M
    {"CertServerType", 14002, {1, {14001}}},
    {"CertServerNum", 14012, {1, {14011}}},
    // server list (no dialog of this plug-in registers these IDs)
    {"CertServerType", 15002, {1, {15001}}},
    {"CertServerNum", 15012, {7, {15011, 15013, 15014, 15015, 15016, 15017, 15018}}},
    {"CertServerNames", 15030, {6, {15013, 15014, 15015, 15016, 15017, 15018}}},
    // end of table
    {"", 0, {0, {}}},
};

// The header declares the array without a bound, so other files cannot take its size and rely on
// kOutputPPDKeyTableCount instead. This check ties that number to the rows above: 85 bindings and
// the terminator make 86, and a repeated row counts each time it appears. Adding or removing a row
// stops the build until the constant in the header is changed with it. The check covers the number
// of rows only; the count inside a row must be kept equal to its listed IDs by hand, as in the
// "CertServerNum" row on 15012, where 7 goes with seven IDs.
static_assert(sizeof kOutputPPDKeyTable / sizeof kOutputPPDKeyTable[0] == kOutputPPDKeyTableCount,
              "85 rows and the terminator");
