/*
 * Turns the bytes of a report file into name tables and the items that point into them, then
 * copies the names into the board's maps. Control runs one way through read: header, component
 * items, pin items, name tables, index checks, duplicate checks, maps. The order matters, since
 * names are looked up without a bounds test once checkIndexes has passed. Failures found while
 * parsing or checking go through fail, which empties the reader before it throws. The maps are
 * written last, so the names of a refused file do not reach them.
 */
#include "vexarlib/board/ReportCadFileReader.h"

#include <cstring>
#include <map>
#include <utility>

#include "runtimefiles/JointListRecord.h"
#include "runtimefiles/TComponentItem.h"
#include "runtimefiles/TComponentItemShort.h"
#include "runtimefiles/TPinItem.h"
#include "runtimefiles/TPinItemShort.h"
#include "utilkit/FileOpenException.h"
#include "utilkit/FileReadException.h"
#include "vexarlib/board/BoardFileAccess.h"
#include "vexarlib/board/ByteReader.h"
#include "vexarlib/board/CIASCAD.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/alginterface/EngineAssert.h"
#include "vexarlib/base/EnginePaths.h"

namespace {

using boardfileaccess::printed;
constexpr const char* sourceName = "src\\vexarlib\\ReportCadFileReader";

// The header fields of each part of the file, by their offsets.
const ReportCadFileReader::Table componentItems{"component", "", "Error reading component items!", "", 204, 220, 0};
const ReportCadFileReader::Table pinItems{"pin", "", "Error reading pin items!", "", 212, 224, 0};
// The three offsets of a table serve only the failure texts; the values themselves come from the
// members of header_. A change of the header's layout must therefore be made here as well, or the
// texts point to the wrong field. The two item tables have no names base and no table failure
// text, as readItems uses neither.
const ReportCadFileReader::Table packageNames{"package", "Package", "Error reading package name offsets!",
                                              "Error reading package name table!", 256, 260, 264};
const ReportCadFileReader::Table componentNames{"component", "Component", "Error reading component name offsets!",
                                                "Error reading component name table!", 268, 272, 276};
const ReportCadFileReader::Table pinNames{"pin", "Pin", "Error reading pin name offsets!",
                                          "Error reading pin name table!", 280, 284, 288};

// The name an item's index gives: entry index - 1 of its table (the indexes are checked first).
const std::string& nameAt(const std::vector<std::string>& table, int32_t index) {
    // Index 1 gives entry 0. An index of 0 would wrap to a huge unsigned position, so this may run
    // only after checkIndexes.
    return table[static_cast<std::size_t>(index - 1)];
}
}  // namespace

// While cad_ is null the file is still parsed and checked, but the joint list checks and the maps
// are left out.
void ReportCadFileReader::setCadInstance(CIASCAD* cad) {
    if (!cad) engineAssertReport("pVozCadInstance != NULL", sourceName, __LINE__);
    cad_ = cad;
}

// Puts the reader back to its state before a read; the zeroed header stands for short items and no
// pin names.
void ReportCadFileReader::clear() {
    header_ = ReportCadHeader{};
    components_.clear();
    pins_.clear();
    packageNames_.clear();
    componentNames_.clear();
    pinNames_.clear();
}

void ReportCadFileReader::fail(const char* text, const std::string& why) {
    // The reader is emptied before the throw, so a caller that catches it finds no half-read
    // header or tables. The text in why is already formatted by then, so names quoted in it
    // outlive the clearing.
    clear();
    throw FileReadException(why.empty() ? std::string(text) : std::string(text) + "\n" + why);
}

// Fills one of the two vectors, chosen by the header's longItems field, and leaves the other
// empty. That one field decides the form of component and pin items alike.
template <class Long, class Short>
void ReportCadFileReader::readItems(const std::string& bytes, const Table& t, int32_t count, int32_t position,
                                    std::vector<Long>& longItems, std::vector<Short>& shortItems) {
    const bool longForm = header_.longItems != 0;
    const int64_t itemSize = longForm ? sizeof(Long) : sizeof(Short);
    ByteReader r(bytes);
    if (count < 0)
        fail(t.failure, printed("The header's %s count (offset %d) is %d, below 0.", t.name, t.countOffset, count));
    // The product is taken in 64 bits, as a large count times the item size can pass the 32-bit
    // range. The test stands before the resize, so a count too large for the file is reported and
    // not turned into a huge allocation.
    if (!r.holds(position, int64_t{count} * itemSize) || !r.seek(position))
        fail(t.failure, printed("The header's %d %s items of %lld bytes (count at offset %d) from position %d (offset "
                                "%d) end at %lld, outside the file's %zu bytes.",
                                count, t.name, static_cast<long long>(itemSize), t.countOffset, position,
                                t.positionOffset, static_cast<long long>(position + int64_t{count} * itemSize),
                                bytes.size()));
    if (longForm)
        longItems.resize(static_cast<std::size_t>(count));
    else
        shortItems.resize(static_cast<std::size_t>(count));
    // The items are copied as raw bytes, so the item structs must match the file's layout byte for
    // byte.
    void* out = longForm ? static_cast<void*>(longItems.data()) : static_cast<void*>(shortItems.data());
    if (!r.read(out, static_cast<std::size_t>(int64_t{count} * itemSize))) fail(t.failure, "");
}

// Walks a list of 32-bit offsets and takes one name for each: a length byte, then that many
// characters. The names are appended, which is one reason why read clears the reader first.
void ReportCadFileReader::readNameTable(const std::string& bytes, const Table& t, int32_t count,
                                        int32_t offsetsPosition, int32_t base, std::vector<std::string>& names) {
    ByteReader r(bytes);
    if (count < 0)
        fail(t.failure, printed("The header's %s name count (offset %d) is %d, below 0.", t.name, t.countOffset, count));
    if (!r.holds(offsetsPosition, int64_t{count} * 4) || !r.seek(offsetsPosition))
        fail(t.failure, printed("The header's %d %s name offsets (count at offset %d) from position %d (offset %d) end "
                                "at %lld, outside the file's %zu bytes.",
                                count, t.name, t.countOffset, offsetsPosition, t.positionOffset,
                                static_cast<long long>(offsetsPosition + int64_t{count} * 4), bytes.size()));
    std::vector<int32_t> offsets(static_cast<std::size_t>(count));
    if (!r.read(offsets.data(), offsets.size() * 4)) fail(t.failure, "");
    names.reserve(offsets.size());
    // The compiler writes the names one after the other behind their offsets: a name
    // before the end of the one it follows would be read over another's bytes.
    int64_t end = offsetsPosition + int64_t{count} * 4;
    // Example with 2 names, their offsets at position 1000 and the base 1008: the offsets end at
    // 1008, so offset 0 puts the first name there. With a length of 3 it ends at 1012, and the
    // second offset must be 4 or more. A gap between names is accepted, an overlap is not.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Added in 64 bits, so that a large base and offset cannot wrap to a position inside the
        // file.
        const int64_t at = int64_t{base} + offsets[i];
        if (at < end)
            fail(t.tableFailure,
                 printed("%s name %zu: offset %d from the names base %d (offset %d) is position %lld, before the end "
                         "of %s at position %lld.",
                         t.title, i + 1, offsets[i], base, t.baseOffset, static_cast<long long>(at),
                         i == 0 ? printed("the %s name offsets", t.name).c_str()
                                : printed("%s name %zu", t.name, i).c_str(),
                         static_cast<long long>(end)));
        uint8_t length = 0;
        if (!r.seek(at) || !r.get(length))
            fail(t.tableFailure, printed("%s name %zu: offset %d from the names base %d (offset %d) is position %lld, "
                                         "outside the file's %zu bytes.",
                                         t.title, i + 1, offsets[i], base, t.baseOffset, static_cast<long long>(at),
                                         bytes.size()));
        if (length < 1 || length > maxNameLength)
            fail(t.tableFailure, printed("%s name %zu: its length at position %lld is %d, outside 1 to %d characters.",
                                         t.title, i + 1, static_cast<long long>(at), static_cast<int>(length),
                                         static_cast<int>(maxNameLength)));
        const uint8_t* chars = r.take(length);
        if (!chars)
            fail(t.tableFailure, printed("%s name %zu: its %d characters from position %lld end past the file's %zu "
                                         "bytes.",
                                         t.title, i + 1, static_cast<int>(length), static_cast<long long>(at + 1),
                                         bytes.size()));
        for (uint8_t k = 0; k < length; ++k)
            if (!isNameByte(chars[k]))
                fail(t.tableFailure, printed("%s name %zu: its character %d at position %lld is the control byte "
                                             "0x%02X; a name holds none.",
                                             t.title, i + 1, k + 1, static_cast<long long>(at + 1 + k),
                                             static_cast<unsigned>(chars[k])));
        names.emplace_back(reinterpret_cast<const char*>(chars), length);
        end = at + 1 + length;
    }
}

void ReportCadFileReader::read(const std::string& path) {
    // Cleared first because the steps below append, and so that a file that cannot be opened
    // leaves no names of an earlier read.
    clear();
    std::string bytes;
    if (!boardfileaccess::readWholeFile(path, bytes)) throw FileOpenException("Cannot open " + enginepaths::shownPath(path));

    ByteReader r(bytes);
    if (!r.get(header_))
        fail("Error reading header!",
             printed("The file holds %zu bytes, the header %zu.", bytes.size(), sizeof header_));
    if (cad_) cad_->setHasPinNames(header_.pinNamesPresent != 0);
    DelayForMessage();

    std::vector<TComponentItem> longComponents;
    std::vector<TComponentItemShort> shortComponents;
    readItems(bytes, componentItems, header_.componentCount, header_.componentItemsPosition, longComponents,
              shortComponents);
    components_.reserve(longComponents.size() + shortComponents.size());
    // One of the two vectors is empty, so running both loops keeps the file's order, and the
    // position in components_ is the component number.
    for (const auto& c : longComponents) components_.push_back({c.packageNameIndex, c.componentNameIndex});
    for (const auto& c : shortComponents) components_.push_back({c.packageNameIndex, c.componentNameIndex});

    std::vector<TPinItem> longPins;
    std::vector<TPinItemShort> shortPins;
    readItems(bytes, pinItems, header_.pinCount, header_.pinItemsPosition, longPins, shortPins);
    pins_.reserve(longPins.size() + shortPins.size());
    // By value: the packed short items leave the index unaligned.
    for (const auto& p : longPins) pins_.push_back(int32_t{p.pinNameIndex});
    for (const auto& p : shortPins) pins_.push_back(int32_t{p.pinNameIndex});
    DelayForMessage();
    DelayForMessage();

    readNameTable(bytes, packageNames, header_.packageNameCount, header_.packageOffsetsPosition,
                  header_.packageNamesBase, packageNames_);
    readNameTable(bytes, componentNames, header_.componentNameCount, header_.componentOffsetsPosition,
                  header_.componentNamesBase, componentNames_);
    // Without pin names the index field of a pin item holds the pin number itself, so there is no
    // table to read and pinNames_ stays empty.
    if (header_.pinNamesPresent)
        readNameTable(bytes, pinNames, header_.pinNameCount, header_.pinOffsetsPosition, header_.pinNamesBase,
                      pinNames_);
    // The order is fixed: the duplicate check and the maps look names up by index, and the
    // duplicate check also uses the joint list's numbers as positions in components_ and pins_.
    // checkIndexes has to prove them all in range first.
    checkIndexes();
    checkDuplicates();
    fillMaps();
}

void ReportCadFileReader::checkIndexes() {
    // An index names entry index - 1 of its table.
    // Items count from 1 in the texts, as the names do; `offset` is the field's within its item.
    const auto check = [&](const Table& items, std::size_t i, const Table& names, int32_t offset, int32_t index,
                           std::size_t size) {
        // The lower bound is tested first, so a negative index never reaches the unsigned cast.
        // With 3 names, 1 to 3 pass and 0 and 4 fail.
        if (index >= 1 && static_cast<std::size_t>(index) <= size) return;
        fail(items.failure, printed("%s item %zu: its %s name index (item offset %d) is %d, outside the %s name "
                                    "table's 1 to %zu.",
                                    &names == &pinNames ? "Pin" : "Component", i + 1, names.name, offset,
                                    static_cast<int>(index), names.name, size));
    };
    for (std::size_t i = 0; i < components_.size(); ++i) {
        check(componentItems, i, packageNames, 2, components_[i].packageNameIndex, packageNames_.size());
        check(componentItems, i, componentNames, 6, components_[i].componentNameIndex, componentNames_.size());
    }
    for (std::size_t j = 0; j < pins_.size(); ++j) {
        // A pin number has no table to limit it, so without pin names only the lower bound
        // applies.
        if (header_.pinNamesPresent)
            check(pinItems, j, pinNames, 2, pins_[j], pinNames_.size());
        else if (pins_[j] < 1)
            fail(pinItems.failure, printed("Pin item %zu: its pin number (item offset 2) is %d, below 1.", j + 1,
                                           static_cast<int>(pins_[j])));
    }
    if (!cad_) return;
    // Every component and sorted joint of the board's joint list has its item.
    const CIASCAD::Table& joints = cad_->joints();
    // A null joint list is skipped, and the division drops an incomplete record at the end. The
    // numbers in a record count from 0: with 5 component items, components 0 to 4 pass.
    for (std::size_t r = 0; joints.data && r < joints.size / sizeof(JointListRecord); ++r) {
        JointListRecord joint{};
        // Copied out, as a record inside a byte table need not be aligned for its type.
        std::memcpy(&joint, joints.data + r * sizeof joint, sizeof joint);
        if (joint.componentNumber < 0 || static_cast<std::size_t>(joint.componentNumber) >= components_.size())
            fail(componentItems.failure,
                 printed("The header's %zu component items (count at offset %d) hold no item for component %d, which "
                         "record %zu of JOINTLST.RTF names.",
                         components_.size(), componentItems.countOffset, static_cast<int>(joint.componentNumber), r));
        if (joint.sortedJointNumber < 0 || static_cast<std::size_t>(joint.sortedJointNumber) >= pins_.size())
            fail(pinItems.failure,
                 printed("The header's %zu pin items (count at offset %d) hold no item for sorted joint %d, which "
                         "record %zu of JOINTLST.RTF names.",
                         pins_.size(), pinItems.countOffset, static_cast<int>(joint.sortedJointNumber), r));
    }
}

void ReportCadFileReader::checkDuplicates() {
    // Compares the texts, not the indexes, so two table entries with the same characters also
    // clash. The map keeps the first item of a name, and the message gives both: a clash of
    // positions 1 and 4 is reported as item 5 against item 2.
    std::map<std::string, std::size_t> components;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const std::string& text = nameAt(componentNames_, components_[i].componentNameIndex);
        const auto [first, added] = components.emplace(text, i);
        if (!added)
            fail(componentNames.tableFailure,
                 printed("Component item %zu: its component name \"%s\" (index %d) is also that of component item %zu.",
                         i + 1, text.c_str(), static_cast<int>(components_[i].componentNameIndex), first->second + 1));
    }
    if (!cad_) return;
    // A pin name is the component's own: the joint list gives each sorted joint its component.
    std::map<std::pair<int32_t, std::string>, int32_t> pins;
    const CIASCAD::Table& joints = cad_->joints();
    for (std::size_t r = 0; joints.data && r < joints.size / sizeof(JointListRecord); ++r) {
        JointListRecord joint{};
        std::memcpy(&joint, joints.data + r * sizeof joint, sizeof joint);
        const int32_t item = pins_[static_cast<std::size_t>(joint.sortedJointNumber)];
        const std::string text = header_.pinNamesPresent ? nameAt(pinNames_, item) : std::to_string(item);
        const auto [first, added] = pins.emplace(std::make_pair(int32_t{joint.componentNumber}, text), joint.sortedJointNumber);
        // Several records may name the same joint, which is no clash. Only another sorted joint
        // with the same component and text is one, so a pin name may recur in different
        // components.
        if (!added && first->second != joint.sortedJointNumber)
            fail(pinNames.tableFailure,
                 printed("Pin item %d: its pin name \"%s\" is also that of pin item %d, a joint of the same component "
                         "(component item %d, %s), which record %zu of JOINTLST.RTF names.",
                         static_cast<int>(joint.sortedJointNumber) + 1, text.c_str(), static_cast<int>(first->second) + 1,
                         static_cast<int>(joint.componentNumber) + 1,
                         nameAt(componentNames_, components_[static_cast<std::size_t>(joint.componentNumber)].componentNameIndex)
                             .c_str(),
                         r));
    }
}

// The keys are positions counted from 0, unlike the item numbers in the failure texts, which count
// from 1. Each map is cleared before it is filled, so no entry of an earlier board stays behind.
void ReportCadFileReader::fillMaps() {
    if (!cad_) return;
    auto& componentMap = cad_->getComponentNameMap();
    auto& packageMap = cad_->getPackageNameMap();
    auto& pinMap = cad_->getPinNameMap();
    componentMap.clear();
    for (std::size_t i = 0; i < components_.size(); ++i)
        componentMap.emplace(static_cast<int32_t>(i), nameAt(componentNames_, components_[i].componentNameIndex));
    packageMap.clear();
    for (std::size_t i = 0; i < components_.size(); ++i)
        packageMap.emplace(static_cast<int32_t>(i), nameAt(packageNames_, components_[i].packageNameIndex));
    pinMap.clear();
    const bool pinNames = header_.pinNamesPresent != 0;
    // The keys rise, so the end is the right hint for each insertion. Without pin names, pin
    // number 7 gets the name "7", the same text that checkDuplicates compared.
    for (std::size_t j = 0; j < pins_.size(); ++j)
        pinMap.emplace_hint(pinMap.end(), static_cast<int32_t>(j),
                            pinNames ? nameAt(pinNames_, pins_[j]) : std::to_string(pins_[j]));
}
