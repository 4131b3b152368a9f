// The grids into the working tree, and the working tree onto the panel.
#include "app/mdlFormatDataLists.h"
#include "app/mdlMainMessageBox.h"
#include "compat/Numbers.h"
#include "compat/Text.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlgSliceAlgNames.h"
#include "model/colAlgSliceFamilies.h"
#include "model/colAlgSliceSlices.h"
#include "model/colAlgSliceSubtypes.h"
#include "model/colPanels.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"

using namespace algslice;

namespace {

// A marked grid cell reads as the number -1 in the regional number format; text that does not
// parse counts as not marked.
bool isMinusOne(const std::string& text) {
    double v = 0;
    return compat::tryParseRegionalNumber(text, v) && v == -1;
}

}  // namespace

// Rebuilds the slices of the current subtype from the grids: row r of fgSlice becomes slice r, and
// column r of fgSliceAlg gives its algorithms. The place in the tree comes from strCurFamily and
// strCurSubtype, so these must still name the subtype the grids show when this runs.
void frmPanelOptAlgsliceEditor::storeSubtypeGrids() {
    if (!localHasChanged()) return;
    const Col subtypes = child(child(colSliceTree, compat::upperCase(strCurFamily)), "SUBTYPECOLLECTION");
    const Col target = child(subtypes, compat::upperCase(strCurSubtype));
    // With no entry for the subtype there is nowhere to store the grids, so the pending change is
    // given up and the flag cleared.
    if (!target) {
        localNoChange();
        return;
    }
    // Slices beyond the fifth, which the grids cannot show, stay after the shown ones.
    std::vector<Col> beyond;
    for (int n = 6; has(target, sliceKey(n)); ++n) beyond.push_back(child(target, sliceKey(n)));
    // Runs only after beyond is filled, because it takes out every numbered slice. Clearing them
    // all matters when the grid now has fewer rows than the tree had slices: a leftover would be
    // read as a slice again.
    for (int n = 1; has(target, sliceKey(n)); ++n) colRemoveCollectionItem(target, sliceKey(n));
    const int rows = fgSlice.rows();
    for (int r = 1; r < rows; ++r) {
        std::string name = fgSlice.text(r, 2);
        // Barrel is joined to column 3 with an @, so Barrel with 30 is stored as "Barrel@30";
        // other names are followed by the column 3 text directly.
        if (equalsNoCase(name, "Barrel")) name += "@";
        name += fgSlice.text(r, 3);
        Col slice;
        colCreateCollection(slice);
        colAddCollectionItem(slice, name, "SLICENAME");
        // Only columns 1 to 5 of the algorithm grid are read. The value keeps the spelling of
        // column 0, while the key is its upper-case form.
        if (r <= 5)
            for (int a = 1; a < fgSliceAlg.rows(); ++a)
                if (isMinusOne(fgSliceAlg.text(a, r)))
                    colAddCollectionItem(slice, fgSliceAlg.text(a, 0), compat::upperCase(fgSliceAlg.text(a, 0)));
        colAddCollectionItem(target, slice, sliceKey(r));
    }
    // The row count includes the heading, so it is also the next free slice number: with 5 slices
    // rows is 6 and the first kept slice becomes SLICE6, with 4 it becomes SLICE5. This leaves no
    // gap, which matters because the reading loops stop at the first missing number.
    for (size_t i = 0; i < beyond.size(); ++i) colAddCollectionItem(target, beyond[i], sliceKey(static_cast<int>(rows + i)));
    // The first row marked in column 1 wins and ends the search; 0 means that no row is marked.
    int16_t pad = 0;
    for (int r = 1; r < rows && pad == 0; ++r)
        if (isMinusOne(fgSlice.text(r, 1))) pad = static_cast<int16_t>(r);
    colAddOverrideCollectionItem(target, pad, "PADSLICENUMBER");
    const Col all = child(subtypes, "ALL");
    // The two view settings are not read from the grids, so a value the subtype already has is
    // left alone. A missing one is taken from ALL, and failing that only the Sot family starts
    // with a single view.
    if (!has(target, "PINSINSINGLEVIEW"))
        colAddCollectionItem(target,
                             has(all, "PINSINSINGLEVIEW") ? value(all, "PINSINSINGLEVIEW")
                                                          : compat::Variant(equalsNoCase(strCurFamily, "Sot")),
                             "PINSINSINGLEVIEW");
    if (!has(target, "PINSINEXCLUSIVEVIEWS"))
        colAddCollectionItem(target, has(all, "PINSINEXCLUSIVEVIEWS") ? value(all, "PINSINEXCLUSIVEVIEWS") : false,
                             "PINSINEXCLUSIVEVIEWS");
    localNoChange();
}

void frmPanelOptAlgsliceEditor::visitAllFamilies() {
    for (int i = 0; i < cboFamily.listCount(); ++i) {
        // storeSubtypeGrids returns at once when no change is pending, so the flag is raised
        // before the selection moves.
        localMadeChange();
        cboFamily.setListIndex(i);
        // Each subtype with slices of its own is shown once too, so that what the
        // rules make of its slices is stored; the family's ALL is shown again last.
        bool visited = false;
        for (int r = 1; r < fgSubType.rows(); ++r)
            if (has(subtypeEntry(cboFamily.text(), fgSubType.text(r, 0)), "SLICE1")) {
                fgSubType.setRowCol(r, 0);
                visited = true;
            }
        if (visited) fgSubType.setRowCol(0, 0);
    }
    if (cboFamily.listCount() > 0) cboFamily.setListIndex(0);
}

// Replaces all slice families of the current panel with what the working tree holds. The panel's
// collection is emptied first, so a family that is not in the tree is gone afterwards.
void frmPanelOptAlgsliceEditor::commitSliceTree() {
    if (!gProject || !gProject->colPanels()) return;
    const auto panel = gProject->colPanels()->Item(std::to_string(gProject->intCurrentPanelGeometryNumber));
    if (!panel->colAlgSliceFamilies()) panel->colAlgSliceFamilies(std::make_shared<colAlgSliceFamilies>());
    colAlgSliceFamilies& families = *panel->colAlgSliceFamilies();
    while (families.Count() > 0) families.Remove(1);
    std::string dropped;
    for (const std::string& familyKey : keys(colSliceTree)) {
        const Col family = child(colSliceTree, familyKey);
        const Col subtypes = child(family, "SUBTYPECOLLECTION");
        const Col all = child(subtypes, "ALL");
        auto modelSubtypes = std::make_shared<colAlgSliceSubtypes>();
        for (const std::string& subtypeKey : keys(subtypes)) {
            const Col subtype = child(subtypes, subtypeKey);
            auto slices = std::make_shared<colAlgSliceSlices>();
            const int32_t padBefore = has(subtype, "PADSLICENUMBER") ? value(subtype, "PADSLICENUMBER").toLong() : 0;
            int32_t pad = padBefore;
            // A pad number of 0 has nothing to lose and counts as kept. Any other must be met
            // among the kept slices below, so a number past the last slice also ends as 0.
            bool padKept = padBefore == 0;
            // j is the position in the tree and k the position among the kept slices. If SLICE2 of
            // three has no algorithms, SLICE3 goes to the panel as SLICE2, and a pad number of 3
            // becomes 2.
            int k = 0;
            for (int j = 1; has(subtype, sliceKey(j)); ++j) {
                const Col slice = child(subtype, sliceKey(j));
                auto names = std::make_shared<colAlgSliceAlgNames>();
                for (const std::string& key : keys(slice)) {
                    // SLICENAME sits beside the algorithms in the same collection and must not be
                    // counted as one, or a slice without algorithms would never be found empty.
                    if (compat::upperCase(key) == "SLICENAME") continue;
                    const std::string v = text(slice, key);
                    names->Add(key, v, v, key);
                }
                if (names->Count() == 0) {
                    mdlFormatData::appendDelimited(dropped, familyKey, ", ");
                    continue;
                }
                ++k;
                slices->Add(text(slice, "SLICENAME"), sliceKey(k), names, sliceKey(k));
                if (padBefore == j) {
                    padKept = true;
                    if (k != j) {
                        pad = k;
                        colAddOverrideCollectionItem(subtype, static_cast<int32_t>(k), "PADSLICENUMBER");
                    }
                }
            }
            // A pad slice dropped for want of algorithms leaves no pad slice.
            if (!padKept && padBefore > 0) {
                pad = 0;
                colAddOverrideCollectionItem(subtype, int32_t{0}, "PADSLICENUMBER");
            }
            // The subtype's own setting comes first. That of ALL is used only if no slice was kept
            // (k is 0); a subtype with slices but no setting gets the plain default.
            bool exclusive = false;
            if (has(subtype, "PINSINEXCLUSIVEVIEWS")) exclusive = value(subtype, "PINSINEXCLUSIVEVIEWS").toBoolean();
            else if (has(all, "PINSINEXCLUSIVEVIEWS") && k == 0) exclusive = value(all, "PINSINEXCLUSIVEVIEWS").toBoolean();
            bool single = equalsNoCase(familyKey, "Sot");
            if (has(subtype, "PINSINSINGLEVIEW")) single = value(subtype, "PINSINSINGLEVIEW").toBoolean();
            else if (has(all, "PINSINSINGLEVIEW") && k == 0) single = value(all, "PINSINSINGLEVIEW").toBoolean();
            const std::string name = text(subtype, "SUBTYPENAME");
            modelSubtypes->Add(name, subtypeKey, pad, exclusive, single, slices, name);
        }
        families.Add(text(family, "FAMILYNAME"), familyKey, value(family, "FAMILYMAXSLICE").toLong(), modelSubtypes,
                     familyKey);
    }
    if (dropped.empty()) return;
    const std::string list = mdlFormatData::subtractDelimitedList(dropped, "", ", ");
    // One family left in the list gives the singular sentence; a separator in it means several and
    // gives the plural one.
    const std::string text =
        list.find(", ") == std::string::npos
            ? "Slices without algorithms assigned were removed from\r\none or more subtypes in the " + list + " family."
            : "Slices without algorithms assigned were removed from\r\none or more subtypes in the following "
              "families:\r\n\t" + list;
    mdlMain::showMessageBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information,
                            "Slice(s) without algorithms were removed");
}
