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
constexpr const char* sourceName = "src\\vexarlib\\ReportCadFileReader";
}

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

void ReportCadFileReader::fail(const char* text) {
    clear();
    throw FileReadException(text);
}

template <class Long, class Short>
void ReportCadFileReader::readItems(const std::string& bytes, int32_t count, int32_t position, const char* failure,
                                    std::vector<Long>& longItems, std::vector<Short>& shortItems) {
    const bool longForm = header_.longItems != 0;
    const int64_t itemSize = longForm ? sizeof(Long) : sizeof(Short);
    ByteReader r(bytes);
    if (count < 0 || !r.holds(position, int64_t{count} * itemSize) || !r.seek(position)) fail(failure);
    if (longForm)
        longItems.resize(static_cast<std::size_t>(count));
    else
        shortItems.resize(static_cast<std::size_t>(count));
    void* out = longForm ? static_cast<void*>(longItems.data()) : static_cast<void*>(shortItems.data());
    if (!r.read(out, static_cast<std::size_t>(int64_t{count} * itemSize))) fail(failure);
}

void ReportCadFileReader::readNameTable(const std::string& bytes, int32_t count, int32_t offsetsPosition,
                                        int32_t base, const char* offsetsFailure, const char* tableFailure,
                                        std::vector<std::string>& names) {
    ByteReader r(bytes);
    if (count < 0 || !r.holds(offsetsPosition, int64_t{count} * 4) || !r.seek(offsetsPosition)) fail(offsetsFailure);
    std::vector<int32_t> offsets(static_cast<std::size_t>(count));
    if (!r.read(offsets.data(), offsets.size() * 4)) fail(offsetsFailure);
    names.reserve(offsets.size());
    for (int32_t offset : offsets) {
        uint8_t length = 0;
        if (!r.seek(int64_t{base} + offset) || !r.get(length)) fail(tableFailure);
        const uint8_t* chars = r.take(length);
        if (!chars) fail(tableFailure);
        names.push_back(textUpToNul(chars, length));
    }
}

void ReportCadFileReader::read(const std::string& path) {
    clear();
    std::string bytes;
    if (!boardfileaccess::readWholeFile(path, bytes)) throw FileOpenException("Cannot open " + path);

    ByteReader r(bytes);
    if (!r.get(header_)) fail("Error reading header!");
    if (cad_) cad_->setHasPinNames(header_.pinNamesPresent != 0);
    DelayForMessage();

    std::vector<TComponentItem> longComponents;
    std::vector<TComponentItemShort> shortComponents;
    readItems(bytes, header_.componentCount, header_.componentItemsPosition, "Error reading component items!",
              longComponents, shortComponents);
    components_.reserve(longComponents.size() + shortComponents.size());
    for (const auto& c : longComponents) components_.push_back({c.packageNameIndex, c.componentNameIndex});
    for (const auto& c : shortComponents) components_.push_back({c.packageNameIndex, c.componentNameIndex});

    std::vector<TPinItem> longPins;
    std::vector<TPinItemShort> shortPins;
    readItems(bytes, header_.pinCount, header_.pinItemsPosition, "Error reading pin items!", longPins, shortPins);
    pins_.reserve(longPins.size() + shortPins.size());
    // By value: the packed short items leave the index unaligned.
    for (const auto& p : longPins) pins_.push_back(int32_t{p.pinNameIndex});
    for (const auto& p : shortPins) pins_.push_back(int32_t{p.pinNameIndex});
    DelayForMessage();
    DelayForMessage();

    readNameTable(bytes, header_.packageNameCount, header_.packageOffsetsPosition, header_.packageNamesBase,
                  "Error reading package name offsets!", "Error reading package name table!", packageNames_);
    readNameTable(bytes, header_.componentNameCount, header_.componentOffsetsPosition, header_.componentNamesBase,
                  "Error reading component name offsets!", "Error reading component name table!", componentNames_);
    if (header_.pinNamesPresent)
        readNameTable(bytes, header_.pinNameCount, header_.pinOffsetsPosition, header_.pinNamesBase,
                      "Error reading pin name offsets!", "Error reading pin name table!", pinNames_);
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
