// Unsharing: a land pattern placed by several boards gets a copy for every
// board after the first, with copies of the pad stacks its pins use. The
// working tables of the pass are held in order, with hashed look-ups for the
// board and land-pattern pairs and for the pad-stack copies of a board.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compat/KeyedHash.h"
#include "project/mdlCADViewerCodes.h"
#include "project/mdlCADViewerDescriptions.h"
#include "project/mdlCadImport.h"
#include "project/mdlSaveLoadCadPasses.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

struct InsertRow {  // a component insert of a board
    int16_t board;
    int32_t position;
    int16_t landPattern;
};

struct LandPatternRow {  // a distinct pair of board and land pattern
    int16_t board;
    int16_t landPattern;
    bool shared;
    int16_t copy = 0;  // 0 until the copy exists
};

struct RepointRow {  // a pin of a copied land pattern
    int16_t landPattern;  // the copy that holds the pin
    int32_t position;
    int16_t padStack;  // the pad stack it gets
};

uint32_t pairKey(int16_t a, int16_t b) {
    return (static_cast<uint32_t>(static_cast<uint16_t>(a)) << 16) | static_cast<uint16_t>(b);
}

void phase(const char* label, float value) {
    mdlCadImport::setProgressLabel(label);
    mdlCadImport::setProgressBar(0, 5, value);
}

// A copy of the geometry named after it, "_" and the copy's number; 0 when the viewer refuses.
int16_t namedCopy(int16_t geometry) {
    vxeditor::VxControl& vx = vxeditor::instance();
    int16_t copy = 0;
    if (vx.copyGeometry(geometry, copy) != 0) return 0;  // 208
    mdlCADViewer::CadGeometry description;
    mdlCADViewer::describeGeometry(copy, description);  // 80
    vx.renameGeometry(copy, description.strName + "_" + std::to_string(copy));  // 232
    return copy;
}

}  // namespace

void copySharedLandPatterns(const std::vector<int16_t>& boardList) {
    vxeditor::VxControl& vx = vxeditor::instance();
    phase("Looking for shared Land Patterns", 1);
    std::vector<InsertRow> inserts;
    for (std::size_t b = 1; b < boardList.size(); ++b) {
        std::vector<int32_t> positions;
        if (vx.listInsertsOfType(boardList[b], mdlCADViewer::kInsertComponent, positions) < 0) continue;  // 56
        for (const int32_t position : positions) {
            mdlCADViewer::CadInsert insert;
            mdlCADViewer::describeInsert(boardList[b], position, insert);  // 59
            inserts.push_back({boardList[b], position, insert.intPlacedGeometry});
        }
    }
    if (inserts.empty()) return;

    // The first board to place a land pattern keeps it; every later pair shares it.
    std::vector<LandPatternRow> landPatterns;
    std::unordered_map<uint32_t, std::vector<std::size_t>, compat::KeyedHash> insertsOfPair;
    std::unordered_set<int16_t> placed;
    bool anyShared = false;
    for (std::size_t i = 0; i < inserts.size(); ++i) {
        const InsertRow& row = inserts[i];
        auto& rows = insertsOfPair[pairKey(row.board, row.landPattern)];
        if (rows.empty()) {
            const bool shared = !placed.insert(row.landPattern).second;
            landPatterns.push_back({row.board, row.landPattern, shared});
            anyShared = anyShared || shared;
        }
        rows.push_back(i);
    }
    if (!anyShared) return;

    phase("Making copies of shared Land Patterns", 2);
    for (LandPatternRow& row : landPatterns)
        if (row.shared) row.copy = namedCopy(row.landPattern);

    phase("Making copies of shared Pad Stacks", 3);
    std::vector<RepointRow> repoints;
    // (board, pad stack) -> its copy for that board; the numbers come from the CAD file.
    std::unordered_map<uint32_t, int16_t, compat::KeyedHash> padStackCopies;
    for (const LandPatternRow& row : landPatterns) {
        if (!row.shared || row.copy == 0) continue;
        std::vector<int32_t> pins;
        if (vx.listInsertsOfType(row.copy, mdlCADViewer::kInsertPin, pins) < 0) continue;  // 56
        for (const int32_t pin : pins) {
            mdlCADViewer::CadInsert insert;
            mdlCADViewer::describeInsert(row.copy, pin, insert);  // 59
            const uint32_t key = pairKey(row.board, insert.intPlacedGeometry);
            const auto found = padStackCopies.find(key);
            int16_t copy = found != padStackCopies.end() ? found->second : 0;
            if (copy == 0) {
                copy = namedCopy(insert.intPlacedGeometry);
                if (copy == 0) continue;  // the pin keeps its pad stack
                padStackCopies.emplace(key, copy);
            }
            repoints.push_back({row.copy, pin, copy});
        }
    }

    phase("Update Lane Patterns to use new Pad Stacks", 4);
    for (const RepointRow& row : repoints) vx.repointInsert(row.landPattern, row.position, row.padStack);  // 233

    phase("Update Inserts to use new Land Patterns", 5);
    for (const LandPatternRow& row : landPatterns) {
        if (!row.shared || row.copy == 0) continue;
        for (const std::size_t i : insertsOfPair[pairKey(row.board, row.landPattern)])
            vx.repointInsert(row.board, inserts[i].position, row.copy);  // 233
    }
}

}  // namespace mdlSaveLoad
