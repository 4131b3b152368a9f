#include "vexarlib/board/ReportCadFileReader.h"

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

namespace {

using boardfileaccess::printed;
constexpr const char* sourceName = "src\\vexarlib\\ReportCadFileReader";

// The header fields of each part of the file, by their offsets.
const ReportCadFileReader::Table componentItems{"component", "", "Error reading component items!", "", 204, 220, 0};
const ReportCadFileReader::Table pinItems{"pin", "", "Error reading pin items!", "", 212, 224, 0};
const ReportCadFileReader::Table packageNames{"package", "Package", "Error reading package name offsets!",
                                              "Error reading package name table!", 256, 260, 264};
const ReportCadFileReader::Table componentNames{"component", "Component", "Error reading component name offsets!",
                                                "Error reading component name table!", 268, 272, 276};
const ReportCadFileReader::Table pinNames{"pin", "Pin", "Error reading pin name offsets!",
                                          "Error reading pin name table!", 280, 284, 288};
}  // namespace

void ReportCadFileReader::setCadInstance(CIASCAD* cad) {
    if (!cad) engineAssertReport("pVozCadInstance != NULL", sourceName, __LINE__);
    cad_ = cad;
}

void ReportCadFileReader::clear() {
    header_ = ReportCadHeader{};
    components_.clear();
    pins_.clear();
    packageNames_.clear();
    componentNames_.clear();
    pinNames_.clear();
}

void ReportCadFileReader::fail(const char* text, const std::string& why) {
    clear();
    throw FileReadException(why.empty() ? std::string(text) : std::string(text) + "\n" + why);
}

template <class Long, class Short>
void ReportCadFileReader::readItems(const std::string& bytes, const Table& t, int32_t count, int32_t position,
                                    std::vector<Long>& longItems, std::vector<Short>& shortItems) {
    const bool longForm = header_.longItems != 0;
    const int64_t itemSize = longForm ? sizeof(Long) : sizeof(Short);
    ByteReader r(bytes);
    if (count < 0)
        fail(t.failure, printed("The header's %s count (offset %d) is %d, below 0.", t.name, t.countOffset, count));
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
    void* out = longForm ? static_cast<void*>(longItems.data()) : static_cast<void*>(shortItems.data());
    if (!r.read(out, static_cast<std::size_t>(int64_t{count} * itemSize))) fail(t.failure, "");
}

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
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const int64_t at = int64_t{base} + offsets[i];
        uint8_t length = 0;
        if (!r.seek(at) || !r.get(length))
            fail(t.tableFailure, printed("%s name %zu: offset %d from the names base %d (offset %d) is position %lld, "
                                         "outside the file's %zu bytes.",
                                         t.title, i + 1, offsets[i], base, t.baseOffset, static_cast<long long>(at),
                                         bytes.size()));
        const uint8_t* chars = r.take(length);
        if (!chars)
            fail(t.tableFailure, printed("%s name %zu: its %d characters from position %lld end past the file's %zu "
                                         "bytes.",
                                         t.title, i + 1, static_cast<int>(length), static_cast<long long>(at + 1),
                                         bytes.size()));
        names.push_back(textUpToNul(chars, length));
    }
}

void ReportCadFileReader::read(const std::string& path) {
    clear();
    std::string bytes;
    if (!boardfileaccess::readWholeFile(path, bytes)) throw FileOpenException("Cannot open " + path);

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
    if (header_.pinNamesPresent)
        readNameTable(bytes, pinNames, header_.pinNameCount, header_.pinOffsetsPosition, header_.pinNamesBase,
                      pinNames_);
    fillMaps();
}

void ReportCadFileReader::fillMaps() {
    if (!cad_) return;
    // An index names entry index - 1 of its table; one outside the table leaves the entry out.
    auto name = [](const std::vector<std::string>& table, int32_t index) -> const std::string* {
        return index >= 1 && static_cast<std::size_t>(index) <= table.size() ? &table[static_cast<std::size_t>(index - 1)]
                                                                             : nullptr;
    };
    auto& componentMap = cad_->getComponentNameMap();
    auto& packageMap = cad_->getPackageNameMap();
    auto& pinMap = cad_->getPinNameMap();
    componentMap.clear();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const int32_t index = components_[i].componentNameIndex;
        if (index <= 0) engineAssertReport("componentNameIndex > 0", sourceName, __LINE__);
        if (const std::string* n = name(componentNames_, index)) componentMap.emplace(static_cast<int32_t>(i), *n);
    }
    packageMap.clear();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const int32_t index = components_[i].packageNameIndex;
        if (index <= 0) engineAssertReport("packageNameIndex > 0", sourceName, __LINE__);
        if (const std::string* n = name(packageNames_, index)) packageMap.emplace(static_cast<int32_t>(i), *n);
    }
    pinMap.clear();
    const bool pinNames = header_.pinNamesPresent != 0;
    for (std::size_t j = 0; j < pins_.size(); ++j) {
        const int32_t index = pins_[j];
        if (index <= 0) engineAssertReport("pinNameIndex > 0", sourceName, __LINE__);
        if (!pinNames)
            pinMap.emplace_hint(pinMap.end(), static_cast<int32_t>(j), std::to_string(index));
        else if (const std::string* n = name(pinNames_, index))
            pinMap.emplace_hint(pinMap.end(), static_cast<int32_t>(j), *n);
    }
}
