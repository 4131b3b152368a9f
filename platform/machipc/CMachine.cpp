/*
 * Passes events to the machine controller, finding the server again on each call so that no
 * pointer outlives it here.
 */
#include "machipc/CMachine.h"

#include "machipc/MachineServer.h"

int32_t CMachine::EventPutString(const char* text, int32_t length) {
    int32_t status = 0;
    auto s = readyServerAs<MachineServer>(status);
    return s ? s->putString(text, length) : status;
}

int32_t CMachine::EventViewIsProcessed(int32_t view, int32_t& reply) {
    // A reply of 0 stands when the server is not ready.
    reply = 0;
    int32_t status = 0;
    auto s = readyServerAs<MachineServer>(status);
    return s ? s->viewIsProcessed(view, reply) : status;
}

int32_t CMachine::EventAlgDiagDetail(const UI_IASALGDETAIL& detail) {
    int32_t status = 0;
    auto s = readyServerAs<MachineServer>(status);
    return s ? s->algDiagDetail(detail) : status;
}

int32_t CMachine::EventGetString(char* buffer, int32_t size, int32_t& reply) {
    reply = 0;
    // Leaves an empty text if the call goes no further; a null or zero-sized buffer is not
    // touched.
    if (buffer && size > 0) buffer[0] = '\0';
    int32_t status = 0;
    auto s = readyServerAs<MachineServer>(status);
    return s ? s->getString(buffer, size, reply) : status;
}
