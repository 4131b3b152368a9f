/*
 * Builds RPTCAD.RTF in one growing buffer: room for the header, the component items, the pin
 * items, then the package, component and optional pin name tables. A section's position is the
 * buffer size at the moment the section is begun, so the order of the appends is the file layout.
 * The header is filled in along the way and copied over the reserved front at the end.
 */
#include <algorithm>
#include <cstring>

#include "runtimefiles/ReportCadHeader.h"
#include "runtimefiles/RuntimeFiles.h"
#include "runtimefiles/TComponentItem.h"
#include "runtimefiles/TComponentItemShort.h"
#include "runtimefiles/TPinItem.h"
#include "runtimefiles/TPinItemShort.h"

namespace runtimefiles {
namespace {

int32_t position(const Bytes& out) { return static_cast<int32_t>(out.size()); }

// The offset table, then the names (a length byte and the characters); the
// base is where the names begin.
struct TablePlace {
    int32_t count = 0;
    int32_t offsetsPosition = 0;
    int32_t base = 0;
};

// Offsets count from the base, not from the start of the file: the names "AB" and "C" give offsets
// 0 and 3 and the bytes 2, A, B, 1, C. An empty list appends nothing and leaves base equal to
// offsetsPosition.
TablePlace appendNameTable(Bytes& out, const std::vector<std::string>& names) {
    TablePlace t;
    t.count = static_cast<int32_t>(names.size());
    t.offsetsPosition = position(out);
    t.base = t.offsetsPosition + 4 * t.count;
    int32_t offset = 0;
    for (const std::string& n : names) {
        // The length has to fit the single byte pushed below; a longer name throws here.
        requireFits(n, 255, "report-CAD name");
        appendBytes(out, offset);
        offset += 1 + static_cast<int32_t>(n.size());
    }
    for (const std::string& n : names) {
        out.push_back(static_cast<uint8_t>(n.size()));
        out.insert(out.end(), n.begin(), n.end());
    }
    return t;
}

}  // namespace

Bytes reportCadFile(const RuntimeBoard::ReportCad& names) {
    ReportCadHeader h{};
    h.identity1 = names.identity[0];
    h.identity2 = names.identity[1];
    h.identity3 = names.identity[2];
    h.longItems = names.longItems ? 1 : 0;
    h.pinNamesPresent = names.pinNamesPresent ? 1 : 0;
    h.componentCount = static_cast<int32_t>(names.components.size());
    h.pinCount = static_cast<int32_t>(names.pins.size());

    // Reserving the header first makes every later position an offset from the start of the file.
    Bytes out(sizeof(ReportCadHeader));
    h.componentItemsPosition = position(out);
    for (const auto& c : names.components) {
        // Items carry no size of their own, so one form serves the whole file, pins included, and
        // the header's longItems tells which.
        if (names.longItems) {
            TComponentItem item{};
            item.packageNameIndex = c.packageNameIndex;
            item.componentNameIndex = c.componentNameIndex;
            appendBytes(out, item);
        } else {
            TComponentItemShort item{};
            item.packageNameIndex = c.packageNameIndex;
            item.componentNameIndex = c.componentNameIndex;
            appendBytes(out, item);
        }
    }
    h.pinItemsPosition = position(out);
    for (int32_t index : names.pins) {
        if (names.longItems) {
            TPinItem item{};
            item.pinNameIndex = index;
            appendBytes(out, item);
        } else {
            TPinItemShort item{};
            item.pinNameIndex = index;
            appendBytes(out, item);
        }
    }
    const TablePlace packages = appendNameTable(out, names.packageNames);
    h.packageNameCount = packages.count;
    h.packageOffsetsPosition = packages.offsetsPosition;
    h.packageNamesBase = packages.base;
    const TablePlace components = appendNameTable(out, names.componentNames);
    h.componentNameCount = components.count;
    h.componentOffsetsPosition = components.offsetsPosition;
    h.componentNamesBase = components.base;
    // Without pin names the header's three pin-table fields stay as h was initialised.
    if (names.pinNamesPresent) {
        const TablePlace pins = appendNameTable(out, names.pinNames);
        h.pinNameCount = pins.count;
        h.pinOffsetsPosition = pins.offsetsPosition;
        h.pinNamesBase = pins.base;
    }
    // Copied in place, since inserting the header now would shift every position recorded in it.
    std::memcpy(out.data(), &h, sizeof h);
    return out;
}

}  // namespace runtimefiles
