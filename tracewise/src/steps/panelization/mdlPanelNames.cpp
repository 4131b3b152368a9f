/*
 * Hands the name to the shared invalid-character check with the project-name length limit, after
 * emptying the message; the local string passed as `cleaned` is dropped on return.
 */
#include "steps/panelization/mdlPanelNames.h"

#include "app/mdlFormatDataNames.h"

namespace mdlPanelNames {

bool checkPanelName(std::string_view name, std::string& message) {
    std::string cleaned;
    message.clear();
    return mdlFormatData::describeInvalidCharacters(name, mdlFormatData::invalidNameList(true), message,
                                                    mdlFormatData::kProjectNameMaxLength, cleaned,
                                                    mdlFormatData::kListDelimiter);
}

}  // namespace mdlPanelNames
