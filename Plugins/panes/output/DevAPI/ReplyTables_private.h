#pragma once
// The static tag tables of the DevAPI replies, and resTable, which names them per reply root.

#include <cstddef>
#include <cstdint>

#include "XMLReply.h"

struct ResTableRow
{
    const char* rootName;
    int32_t requestItem; // -1: none
    size_t recordSize;
    const XMLToStructTable* table;
    int32_t tableCount;
};

extern const ResTableRow resTable[];
extern const int32_t resTableCount;

extern const XMLToStructTable XMLToStruct_AuthCapability[];
extern const int32_t XMLToStruct_AuthCapabilityCount;
extern const XMLToStructTable XMLToStruct_MiddleServerSetting[];
extern const int32_t XMLToStruct_MiddleServerSettingCount;
extern const XMLToStructTable XMLToStruct_PrinterEncryptionSetting[];
extern const int32_t XMLToStruct_PrinterEncryptionSettingCount;
