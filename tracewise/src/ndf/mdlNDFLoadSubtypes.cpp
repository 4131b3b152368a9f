#include "ndf/mdlNDFLoadSubtypes.h"

#include "model/clsProject.h"
#include "model/colSubtypeNameNumbers.h"
#include "model/colSubtypes.h"
#include "model/mdlBoardProcessesSubtypes.h"
#include "compat/Text.h"
#include "model/mdlModelRefs.h"
#include "ndf/NdfText.h"

namespace mdlNDFLoad {

int16_t getSubtypeNumber(std::string& family, std::string& subtypeName) {
    if (!gProject || !gProject->colSubtypeNameNumbers()) return -1;
    const colSubtypeNameNumbers& table = *gProject->colSubtypeNameNumbers();
    if (!table.Exists(family)) return -1;
    const colSubtypes& subtypes = mdlModel::objectRef(table.Item(family)->colSubtypes(), "colSubtypes");
    if (!subtypes.Exists(subtypeName)) return -1;
    return NdfText::field16(subtypes.Item(subtypeName)->intSubtypeNumber,
                            "subtype number of " + family + " " + subtypeName);
}

bool getNdfSubtypeName(const std::string& family, const std::string& number, std::string& name) {
    const auto& map = mdlBoardProcesses::glblDictSubtypeNumberMap;
    const auto* numbers = map.Find(compat::upperCase(family));
    if (!numbers) return false;
    const std::string* found = numbers->Find(number);
    if (!found) return false;
    name = *found;
    return true;
}

}  // namespace mdlNDFLoad
