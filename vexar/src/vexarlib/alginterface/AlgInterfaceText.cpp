/*
 * Builds bounded error and warning messages, answers questions about diagnostic flags, and passes
 * plain text to and from the SYS_ calls. A message goes from an exported entry to send, which
 * allocates a buffer, lets compose fill it through MessageText and hands it to SYS_CriticalError
 * or SYS_WarningError. The primitive variants first join the caller's text with the status text.
 * The flag queries all go through anyOf with a fixed mask. Nothing is kept between calls.
 */
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/BoundedFormat.h"

namespace {

// Longest composed messages, without their terminator.
constexpr std::size_t errorLimit = 255;
constexpr std::size_t warningLimit = 319;
// Longest caller text plus status text of the primitive messages.
constexpr std::size_t primTextLimit = 127;

// A bounded text being composed in a caller's buffer of limit + 1 bytes.
class MessageText {
public:
    // The buffer must have limit + 1 bytes, since the terminator may land at index limit.
    MessageText(char* buffer, std::size_t limit) : text_(buffer), limit_(limit) { text_[0] = '\0'; }
    // A null s adds nothing, and text past the limit is dropped silently. The text is terminated
    // after every append.
    void append(const char* s) {
        while (s && *s && n_ < limit_) text_[n_++] = *s++;
        text_[n_] = '\0';
    }
    // The message ends in exactly the line end it had, or one added within the limit.
    void endLine() {
        if (n_ > 0 && text_[n_ - 1] == '\n') return;
        // A full text gives up its last character for the line end: at limit 255, n_ drops to 254,
        // the newline goes there and the terminator to index 255.
        if (n_ == limit_) --n_;
        text_[n_++] = '\n';
        text_[n_] = '\0';
    }

private:
    char* text_;
    std::size_t limit_;
    std::size_t n_ = 0;
};

// "** Message from algorithm <family>_<algorithm> in View: v, Joint: j \n" and
// the caller's text, or the text alone without a context.
void compose(MessageText& m, const JointContext* c, const char* text) {
    if (c) {
        m.append("** Message from algorithm ");
        m.append(GetAlgFamilyName(c->family));
        m.append("_");
        m.append(GetAlgorithmName(c->family, c->algorithm));
        // Within a subview, cadIndex counts from that view's first joint: index 3 with
        // viewRelFirstJoint 10 is reported as joint 13.
        const int joint = c->cadIndex + (c->subview ? c->subview->viewRelFirstJoint : 0);
        char where[64];
        // Two numbers of 11 characters each make at most 43 characters, so 64 bytes hold the line
        // uncut.
        std::snprintf(where, sizeof where, " in View: %d, Joint: %d \n", static_cast<int>(c->viewNumber), joint);
        m.append(where);
    }
    m.append(text);
    // With a context and a null or empty text, the header's own newline already ends the message
    // and no second one is added.
    m.endLine();
}

void send(const JointContext* c, const char* text, std::size_t limit, bool critical, const char* noMemory) {
    char* buffer = static_cast<char*>(SYS_malloc(static_cast<uint32_t>(limit + 1)));
    // Without a buffer the fixed noMemory text goes out instead, as a critical error even when the
    // message was a warning.
    if (!buffer) {
        SYS_CriticalError(noMemory);
        return;
    }
    MessageText m(buffer, limit);
    compose(m, c, text);
    if (critical)
        SYS_CriticalError(buffer);
    else
        SYS_WarningError(buffer);
    // The buffer has to outlive the SYS_ call above, which reads the message from it.
    SYS_free(buffer);
}

constexpr const char* noTemporaryMemory = "Unable to allocate temporary error message\n";

// The caller's text comes first, so a long one crowds out the status: 120 characters leave 7 for
// it. Warnings sent this way use errorLimit too, not the larger warningLimit.
void sendPrimitive(const JointContext* c, const char* text, int32_t status, bool critical) {
    char joined[primTextLimit + 1];
    MessageText j(joined, primTextLimit);
    j.append(text);
    j.append(GetPrimErrorString(status));
    send(c, joined, errorLimit, critical, noTemporaryMemory);
}

struct DiagName {
    const char* name;
    uint32_t bits;
};

// Names for single bits and for combinations: 0xE is 0x2, 0x4 and 0x8 together, and 0x700 joins
// the three pause bits. The masks in the query functions below repeat these values as literals, so
// a change must be made in both places.
constexpr DiagName diagNames[] = {
    {"DIAG_FILE_MODE", 0x1},
    {"DRAW_REJECT_CURSORS", 0x2},
    {"DRAW_MARGINAL_CURSORS", 0x4},
    {"DRAW_ACCEPT_CURSORS", 0x8},
    {"DRAW_MISC_REGION_CURSORS", 0x10},
    {"DRAW_PLOTS", 0x20},
    {"DRAW_DYNAMIC_PLOTS", 0x40},
    {"WRITE_TEXT", 0x80},
    {"PAUSE_ON_REJECT", 0x100},
    {"PAUSE_ON_MARGINAL", 0x200},
    {"PAUSE_ON_ACCEPT", 0x400},
    {"DIAG_SETUP_MODE", 0x800},
    {"DRAW_DECISION_CURSORS", 0xE},
    {"DRAW_ALL_CURSORS", 0x1E},
    {"PAUSE_ON_JOINTS", 0x700},
    {"ALL_DIAGS_ON", 0xFFFF},
    {"ALG_TURNED_OFF", 0x10000},
    {"WRITING_LEARNED_JOINT_DATA", 0x20000},
    {"WRITING_LEARNED_SUBTYPE_DATA", 0x40000},
};

// One shared bit is enough: flags 0x4 against mask 0xE gives 1. A null descriptor gives 0.
int32_t anyOf(const t_AlgDescriptor* d, uint32_t bits) { return d && (d->flags & bits) ? 1 : 0; }

}  // namespace

extern "C" {

void AlgError(const JointContext* c, const char* text) { send(c, text, errorLimit, true, noTemporaryMemory); }

void AlgWarning(const JointContext* c, const char* text) {
    send(c, text, warningLimit, false, "Unable to allocate error message\n");
}

void AlgPrimError(const JointContext* c, const char* text, int32_t status) { sendPrimitive(c, text, status, true); }

void AlgPrimWarning(const JointContext* c, const char* text, int32_t status) { sendPrimitive(c, text, status, false); }

int32_t algorithmAbort() { return SYS_Abort(); }

// The match is exact and case-sensitive. Null and unknown names both give 0, a value no table
// entry has.
uint32_t GetDiagBitmaskFromName(const char* name) {
    if (!name) return 0;
    for (const DiagName& d : diagNames)
        if (std::strcmp(d.name, name) == 0) return d.bits;
    return 0;
}

// The mask leaves out bit 0x1 and everything from 0x10000 up, so flags 0x1 or 0x10000 alone give
// 0, while 0x801 gives 1.
int32_t AnyDiag(const t_AlgDescriptor* d) { return anyOf(d, 0xFFFE); }
int32_t DiagFileMode(const t_AlgDescriptor* d) { return anyOf(d, 0x1); }
int32_t DiagSetupMode(const t_AlgDescriptor* d) { return anyOf(d, 0x800); }
int32_t DrawRejectCursors(const t_AlgDescriptor* d) { return anyOf(d, 0x2); }
int32_t DrawDecisionCursors(const t_AlgDescriptor* d) { return anyOf(d, 0xE); }
int32_t DrawAllCursors(const t_AlgDescriptor* d) { return anyOf(d, 0x1E); }
int32_t DrawPlots(const t_AlgDescriptor* d) { return anyOf(d, 0x20); }
int32_t WriteText(const t_AlgDescriptor* d) { return anyOf(d, 0x80); }
int32_t PauseOnReject(const t_AlgDescriptor* d) { return anyOf(d, 0x100); }
int32_t PauseOnJoints(const t_AlgDescriptor* d) { return anyOf(d, 0x700); }
int32_t WritingLearnedJointData(const t_AlgDescriptor* d) { return anyOf(d, 0x20000); }
int32_t WritingLearnedSubtypeData(const t_AlgDescriptor* d) { return anyOf(d, 0x40000); }

// Returns 1 without sending anything while an abort is in progress, otherwise 0.
int32_t AlgWriteText(const char* text) {
    if (SYS_AbortInProgress()) return 1;
    SYS_SendString(0, text);
    return 0;
}

void AlgPrintf(const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    // Text beyond 4095 characters is cut, and a null format yields an empty string, which is still
    // passed on.
    formatBounded(text, sizeof text, format, args);
    va_end(args);
    AlgWriteText(text);
}

// Waits by requesting input with no buffer to store it. An abort in progress skips the request,
// and the result is 0 either way.
int32_t AlgPause() {
    if (SYS_AbortInProgress()) return 0;
    SYS_GetString(0, nullptr, 0);
    return 0;
}

void AlgReadStr(char* buffer) { SYS_GetString(0, buffer, 81); }

}  // extern "C"
