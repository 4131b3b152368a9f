// Filling the three grids from the trees, the slice buttons and the subtype marks.
#include "compat/Text.h"
#include "steps/algslice/AlgSliceTree.h"
#include "steps/algslice/frmPanelOptAlgsliceEditor.h"

using namespace algslice;

namespace {

// Only blanks are removed, not tabs; text made of blanks alone comes back empty.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The key list without the pad-slice and view-option entries, upper case.
std::vector<std::string> comparedKeys(const Col& c) {
    std::vector<std::string> out;
    for (const std::string& k : keys(c)) {
        // markSubtypeOverride compares these three by value, so their mere presence in one entry
        // must not make the key lists differ.
        const std::string u = compat::upperCase(trim(k));
        if (u != "PINSINEXCLUSIVEVIEWS" && u != "PINSINSINGLEVIEW" && u != "PADSLICENUMBER") out.push_back(u);
    }
    return out;
}

// The order of the keys is kept, so two lists with the same keys in another order compare as
// different.
std::vector<std::string> upperKeys(const Col& c) {
    std::vector<std::string> out;
    for (const std::string& k : keys(c)) out.push_back(compat::upperCase(trim(k)));
    return out;
}

}  // namespace

// Splits a slice name into reference, height and unit. "TOP+3.5" gives Top, "+3.5" and Mils;
// "BTM-2" gives Bottom, "-2" and Mils; "BRL@50" gives Barrel, "+50" and Percent. An "@" decides
// for Barrel by itself, and the word before it is not looked at.
frmPanelOptAlgsliceEditor::SliceParts frmPanelOptAlgsliceEditor::readSliceName(const std::string& name) {
    SliceParts p;
    std::string word;
    p.unit = "Mils";
    if (const size_t at = name.find('@'); at != std::string::npos) {
        p.reference = "Barrel";
        p.unit = "Percent";
        p.height = trim(name.substr(at + 1));
        if (p.height.find('+') == std::string::npos) p.height = "+" + p.height;
        return p;
    }
    if (const size_t minus = name.find('-'); minus != std::string::npos) {
        word = trim(name.substr(0, minus));
        p.height = "-" + trim(name.substr(minus + 1));
    } else if (const size_t plus = name.find('+'); plus != std::string::npos) {
        word = trim(name.substr(0, plus));
        p.height = "+" + trim(name.substr(plus + 1));
    } else {
        word = name;
        // A name without a sign has no height part: "BOTTOM" is read as Bottom at "+0".
        p.height = "+0";
    }
    const std::string u = compat::upperCase(word);
    // A word that is not one of these four spellings, the empty one included, is taken as Top.
    p.reference = u == "BOTTOM" || u == "BTM" ? "Bottom" : u == "BARREL" || u == "BRL" ? "Barrel" : "Top";
    return p;
}

std::string frmPanelOptAlgsliceEditor::familyText() const {
    // Upper case, to match the tree's keys and the family names the rules compare with.
    return compat::upperCase(const_cast<ui::Combo&>(cboFamily).text());
}

// Empty when the grid has no valid current row.
std::string frmPanelOptAlgsliceEditor::subtypeText() {
    const int r = fgSubType.row();
    return r >= 0 && r < fgSubType.rows() ? fgSubType.text(r, 0) : std::string();
}

frmPanelOptAlgsliceEditor::Col frmPanelOptAlgsliceEditor::familyEntry(const std::string& family) const {
    return child(colSliceTree, compat::upperCase(family));
}

frmPanelOptAlgsliceEditor::Col frmPanelOptAlgsliceEditor::subtypeEntry(const std::string& family,
                                                                       const std::string& subtype) const {
    return child(child(familyEntry(family), "SUBTYPECOLLECTION"), compat::upperCase(subtype));
}

// Without a stored maximum the result is 0, which keeps the Add button off and gives the algorithm
// rows no slice cells.
int16_t frmPanelOptAlgsliceEditor::familyMaxSlices() const {
    const compat::Variant v = value(familyEntry(familyText()), "FAMILYMAXSLICE");
    return v.isEmpty() ? 0 : v.toInteger();
}

// Fills the list with "ALL" in row 0 and the other names sorted below it. A family that is not in
// the tree leaves the grid as it was.
void frmPanelOptAlgsliceEditor::fillSubtypeGrid(const std::string& family) {
    const Col entry = familyEntry(family);
    if (!entry) return;
    fgSubType.clearData();
    fgSubType.setRows(0);
    const Col subtypes = child(entry, "SUBTYPECOLLECTION");
    for (const std::string& k : keys(subtypes)) {
        const std::string name = text(child(subtypes, k), "SUBTYPENAME");
        if (name != "ALL") fgSubType.addItem(name);
    }
    if (fgSubType.rows() > 1) fgSubType.sort(ui::SortOrder::StringAscending, 0, fgSubType.rows() - 1, {0});
    // Added after the sort, so it stays on top and is there even when the collection has no such
    // entry.
    fgSubType.addItem("ALL", 0);
    fgSubType.setRowCol(0, 0);
    strCurSubtype = subtypeText();
}

// Finds the entry whose slices apply to the selected subtype. The order is the subtype itself,
// then ALL of the same family, then the defaults for the subtype, then the defaults for ALL. The
// first two count only if they hold a SLICE1. On false, collection is left untouched.
bool frmPanelOptAlgsliceEditor::getEffectiveSubtypeCollection(Col& collection) {
    const std::string family = familyText();
    const std::string subtype = compat::upperCase(subtypeText());
    const Col own = subtypeEntry(family, subtype);
    if (has(own, "SLICE1")) {
        collection = own;
        return true;
    }
    const Col all = subtypeEntry(family, "ALL");
    if (has(all, "SLICE1")) {
        collection = all;
        return true;
    }
    const Col defaults = child(child(colDefaultTree, family), "SUBTYPECOLLECTION");
    if (!defaults) return false;
    const Col d = has(defaults, subtype) ? child(defaults, subtype) : child(defaults, "ALL");
    if (!d) return false;
    collection = d;
    return true;
}

// The cells are joined by tabs in column order: number, pad flag, reference, height, unit. Slice 2
// at its start values gives the cells 2, 0, Top, +0 and Mils.
void frmPanelOptAlgsliceEditor::addSliceRow(int n, const std::string& reference, const std::string& height, bool pad,
                                            const std::string& unit) {
    fgSlice.addItem(std::to_string(n) + "\t" + (pad ? "1" : "0") + "\t" + reference + "\t" + height + "\t" + unit, n);
}

// Shows the subtype's own slices, or the inherited ones if it has none. Sets intPadSliceRow only
// when a pad slice is found, so callers reset it first.
void frmPanelOptAlgsliceEditor::fillSliceGrid() {
    fgSlice.setRows(1);
    Col shown = subtypeEntry(familyText(), subtypeText());
    if (!has(shown, "SLICE1")) {
        Col effective;
        shown = getEffectiveSubtypeCollection(effective) ? effective : nullptr;
    }
    // At most five slices show; an entry's further slices stay in the tree.
    for (int n = 1; n <= 5 && has(shown, sliceKey(n)); ++n) {
        const SliceParts p = readSliceName(text(child(shown, sliceKey(n)), "SLICENAME"));
        // The 0 matches no slice number, so it stands for no pad slice. It is written into the
        // entry being shown, which can be an inherited one.
        if (!has(shown, "PADSLICENUMBER")) colAddCollectionItem(shown, int16_t{0}, "PADSLICENUMBER");
        const bool pad = value(shown, "PADSLICENUMBER").toLong() == n;
        if (pad) intPadSliceRow = static_cast<int16_t>(n);
        addSliceRow(n, p.reference, p.height, pad, p.unit);
    }
    // An entry without slices still gets one row, so the grid always has a slice to edit.
    if (fgSlice.rows() == 1) addSliceRow(1, "Top", "+0", false, "Mils");
    fgSlice.setRow(1);
}

// Gives the row one "0" cell per slice the family allows, at most five: a maximum of 3 appends
// three cells.
void frmPanelOptAlgsliceEditor::addAlgorithmRow(const std::string& name, int row) {
    std::string line = name;
    const int16_t max = familyMaxSlices();
    for (int i = 0; i < max && i < 5; ++i) line += "\t0";
    fgSliceAlg.addItem(line, row);
}

// Must follow fillSliceGrid, because the number of slice rows decides which columns are shown. The
// rows come from the defaults tree, the ticks from the entry that applies to the subtype.
void frmPanelOptAlgsliceEditor::fillSliceAlgorithmGrid() {
    fgSliceAlg.setRows(1);
    showSliceColumns();
    const Col algorithms = child(child(colDefaultTree, familyText()), "ALGORITHMCOLLECTION");
    int r = 1;
    for (const std::string& k : keys(algorithms)) {
        const std::string v = text(algorithms, k);
        // Only algorithms whose value ends in Y get a row. The row number grows only when one is
        // added, so the rows have no gaps.
        if (!v.empty() && (v.back() == 'Y' || v.back() == 'y')) addAlgorithmRow(k, r++);
    }
    fgSliceAlg.setRow(-1);
    Col c;
    const bool found = getEffectiveSubtypeCollection(c);
    // Without a stored option, single view is on for SOT alone and exclusive views are off.
    blnShownSingleView = found && has(c, "PINSINSINGLEVIEW") ? value(c, "PINSINSINGLEVIEW").toBoolean()
                                                             : equalsNoCase(familyText(), "Sot");
    blnShownExclusiveViews =
        found && has(c, "PINSINEXCLUSIVEVIEWS") ? value(c, "PINSINEXCLUSIVEVIEWS").toBoolean() : false;
    if (!found) return;
    for (int n = 1; n <= 5 && has(c, sliceKey(n)); ++n) {
        const Col slice = child(c, sliceKey(n));
        // An algorithm is on, shown as "-1", when the slice holds a key with its name. Keys that
        // have no row in the grid are passed over.
        for (int row = fgSliceAlg.rows() - 1; row >= 1; --row)
            if (has(slice, fgSliceAlg.text(row, 0))) fgSliceAlg.setText(row, n, "-1");
    }
}

void frmPanelOptAlgsliceEditor::showSliceColumns() {
    // rows() includes the header: two slices give 3, so columns 3 to 5 are hidden and 1 and 2 are
    // shown.
    for (int j = 5; j >= 1; --j) fgSliceAlg.setColHidden(j, j >= fgSlice.rows());
}

void frmPanelOptAlgsliceEditor::fillEditorGrids() {
    fillSliceGrid();
    fgSlice.setColComboList(2, "Top|Bottom|Barrel");
    fillSliceAlgorithmGrid();
    updateSliceButtons();
}

// Delete needs a selection that leaves at least one slice: of three slices, one or two may be
// selected but not all. Add needs room under both five and the family's maximum.
void frmPanelOptAlgsliceEditor::updateSliceButtons() {
    const int s = fgSlice.rows() - 1;
    const int k = fgSlice.selectedCount();
    cmdDeleteSlice.setEnabled(k > 0 && k != s && s >= 2);
    const int16_t max = familyMaxSlices();
    cmdAddSlice.setEnabled(!(s >= 5 || s >= max));
    lblMaxSlice.setCaption("Maximum slices for this family:  " + std::to_string(max));
}

// Colours a subtype that differs from ALL. One without a SLICE1 of its own inherits its slices and
// stays white. Otherwise the options, the pad slice, the key lists and the slice contents are
// compared in that order until a difference is found.
void frmPanelOptAlgsliceEditor::markSubtypeOverride(int row) {
    if (!blnLoaded || row < 0 || row >= fgSubType.rows()) return;
    const std::string name = fgSubType.text(row, 0);
    if (name == "ALL") return;
    const Col s = subtypeEntry(familyText(), name);
    const Col a = subtypeEntry(familyText(), "ALL");
    bool overrides = false;
    if (has(s, "SLICE1")) {
        const auto option = [&](const char* key) {
            if (!has(s, key)) return false;
            const bool sv = value(s, key).toBoolean();
            // An option missing in ALL counts as off there: the subtype's true is then a
            // difference and its false is not. An option missing in the subtype is no difference.
            return has(a, key) ? value(a, key).toBoolean() != sv : sv;
        };
        overrides = option("PINSINEXCLUSIVEVIEWS") || option("PINSINSINGLEVIEW");
        if (!overrides && has(s, "PADSLICENUMBER") && has(a, "PADSLICENUMBER"))
            overrides = value(s, "PADSLICENUMBER").toLong() != value(a, "PADSLICENUMBER").toLong();
        if (!overrides) overrides = comparedKeys(s) != comparedKeys(a);
        if (!overrides)
            for (const std::string& k : keys(a)) {
                // The key lists are already known to match, so only the contents of the slices are
                // still open.
                if (compat::upperCase(k).rfind("SLICE", 0) != 0) continue;
                const Col as = child(a, k);
                const Col ss = child(s, k);
                if (upperKeys(as) != upperKeys(ss)) {
                    overrides = true;
                    break;
                }
                for (const std::string& e : keys(as))
                    if (text(as, e) != text(ss, e)) overrides = true;
                if (overrides) break;
            }
    }
    fgSubType.setCellBackColor(row, 0, overrides ? kOverride : kWhite);
}

// ALL is what the others are compared with, so a change there can alter the mark of each row. A
// change to another subtype affects its own row only.
void frmPanelOptAlgsliceEditor::refreshSubtypeMarks() {
    if (subtypeText() == "ALL") {
        for (int r = 0; r < fgSubType.rows(); ++r) markSubtypeOverride(r);
    } else {
        markSubtypeOverride(fgSubType.row());
    }
}
