#pragma once
// The CAD document of the viewer: files, geometry slots with their entities,
// layer slots, the keyword registry, the line-width table and the display
// state. Numbers are slots that are never given out twice; entities are found
// by data position through one index, and extents are cached per geometry
// until the next change of geometry. VxControl offers it member by member;
// VxFileReader and VxFileWriter load and save it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "compat/KeyedHash.h"
#include "vxeditor/VxBox.h"
#include "vxeditor/VxDisplayState.h"
#include "vxeditor/VxEntity.h"
#include "vxeditor/VxFile.h"
#include "vxeditor/VxFrame.h"
#include "vxeditor/VxGeometry.h"
#include "vxeditor/VxKeyword.h"
#include "vxeditor/VxLayer.h"
#include "vxeditor/VxPath.h"
#include "vxeditor/VxPositionIndex.h"

namespace vxeditor {

class VxDocument {
public:
    static constexpr int MaxNesting = 100;            // deepest insert chain a file may bring
    static constexpr std::size_t MaxText = 256 * 1024;  // longest name or value a member takes
    static constexpr int16_t MaxNumber = 32767;

    VxDocument();
    VxDocument(const VxDocument&) = delete;
    VxDocument& operator=(const VxDocument&) = delete;

    // Saved data.
    int16_t unit = 1;
    int32_t nextPosition = 1;
    int32_t nextFile = 1;
    std::vector<std::shared_ptr<VxLayer>> layers;          // index = layer number
    std::vector<std::shared_ptr<VxGeometry>> geometries;   // index = geometry number; index 0 unused
    std::vector<std::shared_ptr<VxKeyword>> keywords;      // index = keyword index - 1
    std::vector<int16_t> widths;                           // index = width index - 1; aperture or 0
    std::vector<std::shared_ptr<VxFile>> files;            // creation order

    VxDisplayState display;

    int32_t nextGeometry() const { return static_cast<int32_t>(geometries.size()); }
    int32_t nextLayer() const { return static_cast<int32_t>(layers.size()); }
    int32_t nextKeyword() const { return static_cast<int32_t>(keywords.size()) + 1; }
    int32_t nextWidth() const { return static_cast<int32_t>(widths.size()) + 1; }

    // Lookups; null for a deleted or never given number.
    VxGeometry* geometry(int32_t number) const;
    VxLayer* layer(int32_t number) const;
    VxEntity* entity(int32_t position) const;
    VxFile* file(int32_t position) const;
    const VxKeyword* keyword(int32_t index) const;
    int16_t keywordIndex(std::string_view keyword) const;  // 0 when unknown
    // 0 live, -7 deleted, -8 never given.
    int16_t geometryStatus(int32_t number) const;
    int16_t layerStatus(int32_t number) const;

    // Building. Null when the numbers are used up.
    VxGeometry* addGeometry(std::string name, int16_t type, int16_t kind, int16_t fileNumber);
    VxLayer* addLayer(std::string name);
    int16_t registerKeyword(std::string keyword, int16_t valueType);  // 0 when used up
    int16_t addWidth(int16_t aperture);                                // 0 when used up
    VxEntity* addEntity(VxGeometry& holder, int16_t kind);
    VxFile* addFile(std::string name, int16_t fileNumber, int16_t geometry);
    // For the reader: takes an entity with its position already set.
    void placeEntity(VxGeometry& holder, std::shared_ptr<VxEntity> e);
    // As placeEntity, for a load: false (and nothing placed) when the position
    // is taken. The insert-name index is built again from the document on its
    // next use, in geometry and entity order.
    bool placeNewEntity(VxGeometry& holder, std::shared_ptr<VxEntity> e);
    // The first half of placeNewEntity, for a reader that appends a geometry's
    // entities to it together once it has them all.
    bool indexNewEntity(VxEntity& e);
    void reserveEntities(std::size_t n) { byPosition_.reserve(n, static_cast<std::size_t>(nextPosition)); }

    // Removal.
    void deleteEntity(VxEntity& e, bool becomesPending);
    void deleteGeometry(VxGeometry& g);
    void deleteLayer(VxLayer& layer, bool withEntities);
    void removeFile(int32_t position);

    void renameInsert(VxEntity& insert, std::string name);
    const std::vector<int32_t>& insertsNamed(const std::string& name) const;

    // The aperture geometries that were named `name`, in number order: each
    // live one of that name is among them (a caller checks name, kind and
    // whether it was deleted). Renaming a geometry must call geometryRenamed.
    const std::vector<int16_t>& aperturesNamed(const std::string& name) const;
    void geometryRenamed() { apertureNamesStale_ = true; }

    // True when `outer` is `inner` or places it at any depth.
    bool places(int16_t outer, int16_t inner) const;

    // Extents of a geometry in its own coordinates; false when it has nothing to measure.
    bool extents(int32_t number, VxBox& out) const;
    // Box of an insert's geometry as the insert places it, in the holding geometry.
    VxBox insertBox(const VxEntity& insert) const;
    // Box of any entity in its holding geometry's coordinates.
    VxBox entityBox(const VxEntity& e) const;
    // Union of the placed extents of the shown files (of one block type, or all with -1).
    VxBox shownExtents(int16_t blockType = -1) const;

    // Inserts whose colour may be set, for clearing them without a walk over
    // every entity; a document loaded from a file is walked once.
    void noteColouredInsert(const VxEntity& e);
    void clearInsertColours();

    // Marks every geometry as changed (all extents caches go stale).
    void changed() { ++revision_; }
    // Marks geometry `number` as changed: its extents cache goes stale, and so
    // do those of the geometries placing it at any depth.
    void changed(int32_t number);
    // Records what `g` places (its inserts and aperture shape) for changed(number).
    void noteLinks(const VxGeometry& g) const;
    // Records that the insert `e` (in geometry `holder`) now inserts geometry `inner`.
    void linked(const VxEntity& e, int16_t holder, int32_t inner) const {
        addPlacer(inner, holder);
        if (!placersStale_) insertsOf_[inner].push_back(e.position);
    }

    // Display rules.
    bool entityShown(const VxEntity& e, bool mirroredFrame) const;
    // Layer an entity is drawn on: its own, or its pair in a mirrored frame; -1 none.
    int16_t layerUsed(int16_t layer, bool mirroredFrame) const;

    // Frames of the holding geometries of each level; false when the path is stale.
    bool pathFrames(const VxPath& path, std::vector<VxFrame>& frames) const;
    std::vector<VxPath> pick(double x, double y, int16_t filter, int32_t limit) const;
    // Keyword and value of the item-selected event for the path.
    std::string pathKeyword(const VxPath& path, std::string& value) const;

    // Replaces the saved data by `other`'s; the display state keeps what loading keeps.
    void takeDataFrom(VxDocument& other);

private:
    VxBox geometryExtents(const VxGeometry& g, int depth) const;
    VxBox entityExtents(const VxEntity& e, int depth) const;
    VxBox apertureBox(const VxGeometry& g, int depth) const;
    // insertBox of each insert of `g` by slot, cached until `g` changes.
    const std::vector<VxBox>& insertBoxes(const VxGeometry& g) const;
    // Those boxes placed by `frame`; null for a geometry too small to keep them.
    const std::vector<VxBox>* placedInsertBoxes(const VxGeometry& g, const VxFrame& frame) const;
    void indexInsertName(const VxEntity& e);
    void unindexInsertName(const VxEntity& e);
    void buildInsertNames() const;
    void buildPlacers() const;
    void addPlacer(int32_t inner, int16_t holder) const;
    void pickIn(const VxGeometry& g, const VxFrame& frame, int depth, double x, double y, int16_t filter,
                VxPath& chain, std::vector<VxPath>& out) const;

    VxPositionIndex byPosition_;
    // Insert name -> the positions of the inserts of that name in the order
    // they took it, and how many of them may no longer hold (see unindexInsertName).
    struct NamedInserts {
        std::vector<int32_t> positions;
        std::size_t stale = 0;
    };
    void tidyInsertNames(const std::string& name, NamedInserts& list, int32_t leaving) const;
    mutable std::unordered_map<std::string, NamedInserts, compat::KeyedHash, std::equal_to<>> insertsByName_;
    mutable bool insertNamesStale_ = false;
    std::vector<int32_t> colouredInserts_;
    bool coloursUntracked_ = true;
    uint64_t revision_ = 1;
    // Geometry number -> geometries whose inserts or aperture name it (may hold
    // links since removed); built again on first use after a load.
    mutable std::unordered_map<int32_t, std::vector<int16_t>> placers_;
    mutable bool placersStale_ = true;
    // Geometry number -> the positions of the inserts that name it (may hold
    // positions since deleted or repointed); built with placers_.
    mutable std::unordered_map<int32_t, std::vector<int32_t>> insertsOf_;
    // changed()'s marks of the geometries it visited, by geometry number.
    std::vector<uint32_t> visitMarks_;
    uint32_t visitCall_ = 0;
    // Aperture name -> geometry numbers, over the geometries numbered below aperturesIndexed_.
    mutable std::unordered_map<std::string, std::vector<int16_t>, compat::KeyedHash, std::equal_to<>> aperturesByName_;
    mutable std::size_t aperturesIndexed_ = 1;
    mutable bool apertureNamesStale_ = false;
    // Keyword text -> index, the first of each text; built again whenever it
    // does not cover `keywords`. The names come from files: keyed hashes.
    mutable std::unordered_map<std::string, int16_t, compat::KeyedHash, std::equal_to<>> keywordsByText_;
};

}  // namespace vxeditor
