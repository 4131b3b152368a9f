/*
 * Builds, copies and renames the packages of a library. Both CopySelf forms run through one loop,
 * which either duplicates a source package or takes over the object another collection already
 * holds. Names tie it together: they are the keys of the copy, the entries of the kept set and the
 * text that a rename changes.
 */
#include "model/colPackages.h"

#include <utility>

#include "model/colPins.h"

namespace {
const compat::CollectionTags tags{.className = "colPackages", .add = 530, .item = 531, .count = 532,
                                  .remove = 533, .newEnum = 534, .initialize = 535, .terminate = 536,
                                  .copySelf = 537, .rename = 538, .renameMember = "ChangePackageKeyName"};
}  // namespace

colPackages::colPackages() : ModelCollection(tags) {}

std::shared_ptr<clsPackage> colPackages::Add(std::string strName, int32_t intGeometrynumber, bool blnSMD,
                                             std::string strFamily, int32_t intBodyLength, double dblBodyLength,
                                             double dblCentroid, std::string strSourceLibrary, std::string strStatus,
                                             double dblXCentroid, double dblYCentroid, std::string_view sKey) {
    auto p = std::make_shared<clsPackage>();
    p->strName = std::move(strName);
    p->intGeometrynumber = intGeometrynumber;
    p->blnSMD = blnSMD;
    p->strFamily = std::move(strFamily);
    p->intBodyLength = intBodyLength;
    p->dblBodyLength = dblBodyLength;
    p->dblCentroid = dblCentroid;
    p->strSourceLibrary = std::move(strSourceLibrary);
    p->strStatus = std::move(strStatus);
    p->dblXCentroid = dblXCentroid;
    p->dblYCentroid = dblYCentroid;
    // The package gets its own pin collection before it is stored, so code that receives it can
    // add pins at once.
    p->colPins(std::make_shared<::colPins>());
    return addElement(std::move(p), sKey);
}

// With an empty kept set the loop never consults current, so passing *this is only a placeholder
// and each package is duplicated.
std::shared_ptr<colPackages> colPackages::CopySelf() const { return CopySelf(*this, {}); }

std::shared_ptr<colPackages> colPackages::CopySelf(const colPackages& current,
                                                   const std::set<std::string>& kept) const {
    return trapCopySelf([&] {
        auto copy = std::make_shared<colPackages>();
        for (const auto& s : items_) {
            // With packages A, B, C and kept {"B"}, A and C are duplicated while B comes from
            // current, still in second place. Matching is exact, so "b" would not keep "B". Kept
            // names that no source package has are ignored.
            if (kept.count(s->strName)) {
                // The shared pointer itself is stored, so a change to this package shows in both
                // collections. The source's own values for it are not used; current must hold the
                // name.
                copy->addElement(current.Item(s->strName), s->strName);
                continue;
            }
            auto q = copy->Add(s->strName, s->intGeometrynumber, s->blnSMD, s->strFamily, s->intBodyLength,
                               s->dblBodyLength, s->dblCentroid, s->strSourceLibrary, s->strStatus, s->dblXCentroid,
                               s->dblYCentroid, s->strName);
            // These values are not parameters of Add, so they have to be carried over afterwards.
            // A field added to clsPackage needs a line here or a place in Add.
            q->blnSinglePin = s->blnSinglePin;
            q->dblPitchPadLength = s->dblPitchPadLength;
            q->dblPitchPadWidth = s->dblPitchPadWidth;
            q->dblSinglePinPitch(s->dblSinglePinPitch());
            if (s->colPins()) q->colPins(s->colPins()->CopySelf());
        }
        return copy;
    });
}

std::shared_ptr<clsPackage> colPackages::ChangePackageKeyName(int32_t lngKeyIdx, std::string_view strNewName) {
    // The new name goes into the package as well as the key, since CopySelf reads strName both for
    // keys and for the kept test.
    return renameElement(lngKeyIdx, strNewName, [&](clsPackage& p) { p.strName = std::string(strNewName); });
}
