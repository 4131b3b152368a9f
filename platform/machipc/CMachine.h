/*
 * Declares the events sent to the controller; results come back through reference arguments, and
 * the return value is the status.
 */
#pragma once
// The engine's client of the machine controller "MACHINE".

#include <cstdint>

#include "machipc/UI_IASALGDETAIL.h"
#include "sysframe/CxObjIpc.h"

class CMachine : public CxObjIpc {
public:
    explicit CMachine(const char* serverName = "MACHINE") : CxObjIpc(serverName) {}

    int32_t EventPutString(const char* text, int32_t length);
    int32_t EventViewIsProcessed(int32_t view, int32_t& reply);
    int32_t EventAlgDiagDetail(const UI_IASALGDETAIL& detail);
    // The buffer's size includes the terminating zero.
    int32_t EventGetString(char* buffer, int32_t size, int32_t& reply);
};
