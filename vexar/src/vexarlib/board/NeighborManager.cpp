/*
 * Reads a panel's neighbours file into memory and finds the neighbour record of a pin. After
 * setPanel has fixed the path, load takes in the whole file and readFile splits it into pin
 * records and component entries. A lookup goes in two steps: board and component give the package
 * name, which together with the pin number gives the record. A file with any mistake is dropped as
 * a whole, so that lookups find nothing instead of half the data.
 */
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/board/NeighborManager.h"

#include <cstdio>

#include "vexarlib/board/BoardFileAccess.h"
#include "vexarlib/board/ByteReader.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "sysframe/CxObj.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineLog.h"
#include "vexarlib/base/EngineServices.h"

namespace {

// A name is stored as a 32-bit length, its characters and one more byte: a name of 3 characters
// takes 4 + 4 = 8 bytes. The length is checked before it is used, and the name changes only on
// success.
bool readName(ByteReader& r, std::string& name) {
    int32_t length = 0;
    if (!r.get(length) || length < 0 || length > NeighborManager::maxNameLength) return false;
    const uint8_t* chars = r.take(static_cast<std::size_t>(length) + 1);
    if (!chars) return false;
    name = textUpToNul(chars, static_cast<std::size_t>(length));
    return true;
}

std::shared_ptr<PinNeighborRecord> readRecord(ByteReader& r) {
    uint8_t sufficient = 0;
    std::string package, pin;
    int32_t number = 0;
    double x = 0.0, y = 0.0;
    // The order of these reads is the layout of the file. The first one that fails stops the rest,
    // and null tells readFile that the record is broken.
    if (!r.get(sufficient) || !readName(r, package) || !readName(r, pin) || !r.get(number) || !r.get(x) ||
        !r.get(y))
        return nullptr;
    std::vector<int32_t> neighbors;
    for (;;) {
        int32_t n = 0;
        if (!r.get(n)) return nullptr;
        // The list has no count and ends with the terminator, which is tested before the sign.
        // Other numbers of 0 or below are read but not kept.
        if (n == PinNeighborRecord::NEIGHBOR_VECTOR_TERMINATOR) break;
        if (n > 0) neighbors.push_back(n);
    }
    auto record = std::make_shared<PinNeighborRecord>();
    record->setSufficientNeighbors(sufficient != 0);
    record->setPackageName(package);
    record->setPinName(pin);
    record->setPinNumber(number);
    record->setPinXLocation(x);
    record->setPinYLocation(y);
    record->setNeighborVector(neighbors);
    return record;
}

CIASCAD* loadedCad() {
    EngineServices* e = engineServices();
    return e ? e->getCAD() : nullptr;
}

}  // namespace

void NeighborManager::setPanel(const std::string& panel) {
    panel_ = panel;
    // Only sets the path; the records of the previous panel stay until load is called.
    path_ = EngineDirectories().neighborsFile(panel);
}

void NeighborManager::load() {
    // The old state goes before anything else, so a disabled manager or a missing file leaves no
    // records of an earlier panel behind.
    loaded_ = false;
    clear();
    if (!enabled_ || path_.empty()) return;
    std::string bytes;
    // A missing file is no news here: checkNeighborsFile tells its users.
    if (!boardfileaccess::readWholeFile(path_, bytes)) return;
    const std::string problem = readFile(bytes);
    if (!problem.empty()) {
        // readFile adds records as it goes, so those read before the mistake have to be removed
        // again.
        clear();
        engineCxObj()->ReportError(2, 1, "Warning: the neighbours file %s is not used: %s.\n", enginepaths::shownPath(path_).c_str(),
                                   problem.c_str());
        return;
    }
    loaded_ = true;
}

std::string NeighborManager::readFile(const std::string& bytes) {
    ByteReader r(bytes);
    float version = 0.0f;
    int32_t end = 0;
    if (!r.get(version) || !r.get(end))
        return "it holds " + std::to_string(bytes.size()) + " bytes, fewer than its 8-byte header";
    // Compared with the float constant, since the file holds a 4-byte float and the double 1.1
    // would not equal it. Nine digits in the message tell neighbouring floats apart; 1.1f itself
    // would print as 1.10000002.
    if (version != 1.1f) {
        char text[64];
        std::snprintf(text, sizeof text, "its version is %.9g, not 1.1", static_cast<double>(version));
        return text;
    }
    // The end is counted from the start of the file, header included, so 8 means no pin records.
    // Negative values fail the first test, which makes the unsigned cast in the second one valid.
    if (end < static_cast<int64_t>(r.position()) || static_cast<uint64_t>(end) > bytes.size())
        return "its record section ends at " + std::to_string(end) + ", outside 8 to its " +
               std::to_string(bytes.size()) + " bytes";
    const auto broken = [&](const char* what, std::size_t number, std::size_t at) {
        return std::string(what) + " " + std::to_string(number) + " at byte " + std::to_string(at) +
               " is cut short or has a name length outside 0 to " + std::to_string(maxNameLength);
    };
    while (static_cast<int64_t>(r.position()) < end) {
        // Noted before the read, so that the message gives the start of the broken record and not
        // the place where reading stopped.
        const std::size_t at = r.position();
        std::shared_ptr<PinNeighborRecord> record = readRecord(r);
        if (!record) return broken("record", records_.size() + 1, at);
        addPinNeighborRecord(std::move(record));
    }
    // The component section has no count either: it fills the rest of the file, and left-over
    // bytes count as a broken entry.
    for (std::size_t entry = 1; r.remaining() > 0; ++entry) {
        const std::size_t at = r.position();
        int32_t board = 0, component = 0;
        std::string componentName, packageName;
        if (!r.get(board) || !r.get(component) || !readName(r, componentName) || !readName(r, packageName))
            return broken("component entry", entry, at);
        addComponentEntry(board, component, componentName, packageName);
    }
    return {};
}

void NeighborManager::addPinNeighborRecord(std::shared_ptr<PinNeighborRecord> record) {
    if (!record) {
        engineAssertReport("pPinNeighborRecord", "src\\NeighborManager", __LINE__);
        return;
    }
    // If package and pin number repeat, the first record stays the one that lookups find. The map
    // holds a plain pointer and records_ owns the record, so the pointer must be taken before the
    // move below.
    byPackagePin_.emplace(std::make_pair(record->getPackageName(), record->getPinNumber()), record.get());
    records_.push_back(std::move(record));
}

void NeighborManager::addComponentEntry(int32_t board, int32_t component, const std::string& componentName,
                                        const std::string& packageName) {
    // Here the later entry for the same board and component replaces the earlier one.
    components_[{board, component}] = {componentName, packageName};
}

void NeighborManager::clear() {
    // The map goes first because it points to records that records_ keeps alive.
    byPackagePin_.clear();
    records_.clear();
    components_.clear();
}

const PinNeighborRecord* NeighborManager::findPinNeighborRecord(int32_t board, int32_t component, int32_t pin) const {
    const auto c = components_.find({board, component});
    if (c == components_.end()) return nullptr;
    // Pin records belong to the package, so all components with the same package name share them.
    const auto r = byPackagePin_.find({c->second.second, pin});
    return r == byPackagePin_.end() ? nullptr : r->second;
}

bool checkNeighborsFile() {
    CIASCAD* cad = loadedCad();
    return cad ? cad->checkNeighbors() : false;
}

const PinNeighborRecord* getPinNeighborRecord(int32_t component, int32_t pin) {
    CIASCAD* cad = loadedCad();
    return cad ? cad->pinNeighborRecord(component, pin) : nullptr;
}
