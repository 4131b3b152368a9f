/*
 * Turns numeric codes into fixed texts, one function by table and the other by switch. Both return
 * string literals, which stay valid for the whole run and must not be freed, and both answer an
 * unknown code with a text instead of null.
 */
#include "vexarlib/base/EngineErrorTexts.h"

const char* vozErrorName(int32_t code) {
    // The position is the code less one, so a name put in the middle would shift all codes after
    // it; new names belong at the end.
    static const char* const names[] = {
        "IASERR_NO_CAD",
        "IASERR_NO_VIEWLIST",
        "IASERR_INIT_FAILED",
        "IASERR_VIEWOBJ_NOT_READY",
        "IASERR_UIOBJ_NOT_READY",
        "IASERR_IMGMGR_NOT_READY",
        "IASERR_NOT_READY",
        "IASERR_ALREADY_INSPECTING",
        "IASERR_NOT_INSPECTING",
        "IASERR_ABORT_FAILED",
        "IASERR_NO_PREV_LRN_ST_DATA",
        "IASERR_NO_PREV_LRN_JT_DATA",
        "IASERR_CORRUPT_LRN_ST_DATA",
        "IASERR_CORRUPT_LRN_JT_DATA",
        "IASERR_CORRUPT_THRESHOLD_FILE",
        "IASERR_INVALID_THRESHOLD_LINE",
        "IASERR_INVALID_FAMILY",
        "IASERR_INVALID_ALGORITHM",
        "IASERR_THRESHOLD_TAG_TOO_LONG",
    };
    // The upper bound follows the table's size. Code 19 reads names[18], the last entry, while 0,
    // 20 and negative codes are turned away before the index is formed.
    if (code < 1 || code > static_cast<int32_t>(sizeof names / sizeof names[0])) return "IASERR Not found";
    return names[code - 1];
}

const char* algDispatcherResultText(int32_t code) {
    // Codes 1 to 4 concern thresholds and -1 to -5 are failures of the dispatcher itself.
    switch (code) {
        case 0: return "Alg Dispatcher completed command successfully";
        case 1: return "Alg Dispatcher reports an invalid threshold";
        case 2:
            return "Alg Dispatcher detected a threshold subtype higher than\n the maximum subtype running this algorithm";
        case 3:
            return "Alg Dispatcher failed to find this threshold tag in the\n currently linked algorithm family DLL";
        case 4:
            return "Alg Dispatcher failed to find the corresponding algorithm for a threshold\n in the inspection file "
                   "for this board";
        case -1: return "Alg Dispatcher failed with an Prim Error";
        case -2: return "Alg Dispatcher failed with an Alg Error";
        case -3: return "Invalid message to algorithm dispatcher";
        case -4: return "AD algorithm missing in VEXAR";
        case -5: return "Alg Dispatcher failed memory allocation";
        default: return "Alg Dipatcher message not found";
    }
}
