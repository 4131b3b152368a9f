#include "lifecycle/mdlSaveLoadNameBox.h"

#include <string>

#include "app/mdlFormatDataNames.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "ui/Text.h"

namespace mdlSaveLoad {

void cleanNameBox(ui::Text& box) {
    const int start = box.selStart();
    const int length = box.selLength();
    std::string message, cleaned;
    if (mdlFormatData::describeInvalidCharacters(box.text(), nameKeyFilterList(), message,
                                                 mdlFormatData::kProjectNameMaxLength, cleaned,
                                                 mdlFormatData::kListDelimiter))
        return;
    // A name refused only for its length has nothing to take out (the box cuts it).
    if (cleaned.empty() && message.find("invalid characters") == std::string::npos) return;
    box.setText(cleaned);
    box.setSelStart(start);
    box.setSelLength(length);
}

}  // namespace mdlSaveLoad
