/*
 * Keeps the runtime tables as owned bytes and points the matching Table at them, so that readers
 * use the bytes in place.
 */
#include "vexarlib/CIASCAD.h"

#include "compat/Error.h"
#include "compat/Text.h"
#include "vexarlib/AlgDispatcher.h"

CIASCAD::CIASCAD(CVexar* engine) : engine_(engine) {}

CIASCAD::~CIASCAD() {
    // The destructor body runs before the members are destroyed, so the table bytes still exist
    // during both calls.
    ProcessADMsg(13, nullptr);
    ProcessADMsg(12, nullptr);
}

int32_t CIASCAD::loadBoard(const LOAD_BRDCAD_INFO&) {
    throw compat::Error(compat::err::Internal, "CIASCAD::loadBoard",
                        "Loading the board runtime files is not built yet");
}

bool CIASCAD::setTable(const std::string& fileName, std::vector<uint8_t> bytes) {
    const std::string name = compat::upperCase(fileName);
    Table* t = name == "VIEWLIST.RTF"   ? &viewList_
               : name == "VIEW_DZ.RTF"  ? &viewDz_
               : name == "SUBVIEWS.RTF" ? &subviews_
               : name == "JOINTLST.RTF" ? &joints_
               : name == "SLICE_ZS.RTF" ? &sliceHeights_
               : name == "SLICEALG.RTF" ? &sliceAlgs_
               : name == "ALGOLIST.RTF" ? &algoList_
               : name == "ALGO_VER.RTF" ? &familyVersions_
                                        : nullptr;
    if (!t) return false;
    // Map entries do not move when others are added, so tables already set stay valid. Setting the
    // same name again invalidates pointers taken into its old bytes.
    auto& stored = owned_[name];
    stored = std::move(bytes);
    t->data = stored.data();
    t->size = stored.size();
    return true;
}
