/*
 * Keeps the colour tables of the processes and supplies the built-in ones. Add gives each new
 * table an empty colour set, which the XML reader or addMissingDefaults then fills.
 * addMissingDefaults writes the built-in colours into a set, whereas colourOrDefault only looks
 * them up in a private set and leaves its own object unchanged.
 */
#include "app/colProcesses.h"

#include <initializer_list>
#include <utility>

#include "app/clsColor.h"
#include "app/colColors.h"

namespace {

// One built-in colour by its components, each from 0 to 255; addMissingDefaults packs them into a
// single number.
struct DefaultColor {
    const char* name;
    int32_t red, green, blue;
};

// A built-in table. An empty colour list is meaningful: the table is still created, just without
// colours.
struct DefaultTable {
    const char* process;
    std::initializer_list<DefaultColor> colors;
};

// The application's colour tables in their fixed order.
const std::initializer_list<DefaultTable> kDefaultTables = {
    {"frmPlexoraControlPanel",
     {{"Finished", 0, 255, 0}, {"In Progress", 0, 255, 255}, {"Do Next", 0, 255, 0}, {"Invalid", 255, 0, 0}}},
    {"frmBoardOptComponentTestStatus",
     {{"Active", 249, 255, 121},
      {"Tested", 95, 95, 95},
      {"No Test", 255, 0, 255},
      {"No Load", 0, 255, 255},
      {"Sampled", 255, 128, 0}}},
    {"frmBoardOptControl", {}},
    {"frmBoardOptEditCameraFile", {}},
    {"frmBoardOptSetBoardThicknessPoint", {}},
    {"frmBoardOptSetExclusionZones", {}},
    {"frmOptionApplicationColors", {}},
    {"frmPanelOptAlgsliceEditor", {}},
    {"frmPanelOptControl", {}},
    {"frmPanelOptExplodePanel", {}},
    {"frmPanelOptSetFOV", {}},
    {"frmStepAssignPackages", {}},
    {"frmStepExportCompileData", {}},
    {"frmStepPanelization", {}},
    {"frmStepSelectAlignmentPoints",
     {{"No Group", 95, 95, 95}, {"Group1", 255, 255, 0}, {"Group2", 0, 255, 0}, {"Group3", 0, 255, 255}}},
    {"frmStepSelectSurfaceMapPoints", {}},
    {"frmStepSetProjectOptions", {}},
    {"frmStepStartNewProject", {}},
    {"frmStepSubtypeComponents", {}},
    {"frmStepUpdatePackageLibrary", {}},
    {"LayerColorSettings",
     {{"Silkscreen Top", 239, 239, 239},
      {"Pad Top", 0, 255, 0},
      {"Signal Top", 0, 128, 0},
      {"Pad Inner", 128, 128, 128},
      {"Signal Inner", 128, 128, 128},
      {"Silkscreen Bottom", 192, 192, 192},
      {"Pad Bottom", 255, 0, 0},
      {"Signal Bottom", 128, 0, 0},
      {"Pad All", 255, 255, 0},
      {"Board Outline", 0, 0, 255},
      {"Panel Outline", 0, 255, 255},
      {"Pins Top", 255, 0, 255},
      {"Pins Bottom", 255, 128, 0},
      {"Pins All", 0, 128, 255},
      {"DRC Top", 255, 128, 128},
      {"DRC Bottom", 128, 255, 128}}},
    {"GraphicPanelSelectColor", {{"Highlight", 255, 255, 255}, {"Selected", 143, 143, 143}, {"Marked", 128, 128, 255}}},
    {"FOVColor", {{"No Group", 95, 95, 95}, {"Group1", 255, 255, 0}, {"Group2", 0, 255, 0}, {"Group3", 0, 255, 255}}},
};

const compat::CollectionTags tags{.className = "colProcesses", .add = 295, .item = 296, .count = 297, .remove = 298,
                                  .newEnum = 299, .initialize = 300, .terminate = 301, .copySelf = 302};
}  // namespace

colProcesses::colProcesses() : items_(&tags) {}

// The colour set is attached before the entry is stored, so a caller can add colours to the result
// straight away.
colProcesses::Ptr colProcesses::Add(std::string strProcess, std::string strHelpHTMLFile, std::string_view sKey) {
    auto p = std::make_shared<clsProcess>();
    p->strProcess = std::move(strProcess);
    p->strHelpHTMLFile = std::move(strHelpHTMLFile);
    p->colColors(std::make_shared<::colColors>());
    return items_.Add(std::move(p), sKey);
}

std::shared_ptr<colProcesses> colProcesses::CopySelf() const {
    return compat::trap(tags.copySelfText(), tags.copySelf, [&] {
        auto copy = std::make_shared<colProcesses>();
        copy->items_.reserve(static_cast<size_t>(items_.Count()));
        for (const Ptr& p : items_) {
            const Ptr& added = copy->Add(p->strProcess, p->strHelpHTMLFile, p->strProcess);
            // A source table without a colour set leaves the copy with the empty set made by Add.
            // Copying the set itself, not its pointer, keeps later colour changes in one from
            // showing in the other.
            if (const auto& colors = p->colColors()) added->colColors(colors->CopySelf());
        }
        return copy;
    });
}

// Can be called repeatedly: a second call finds everything present and adds nothing. Missing
// tables go after those already there, so the built-in order holds in full only for a set that
// started empty.
void colProcesses::addMissingDefaults() {
    for (const DefaultTable& table : kDefaultTables) {
        const Ptr process = Exists(table.process) ? Item(table.process) : Add(table.process, "", table.process);
        // The setter of the process accepts a null pointer, so an existing table may have no
        // colour set; it gets one before being dereferenced.
        if (!process->colColors()) process->colColors(std::make_shared<::colColors>());
        ::colColors& colours = *process->colColors();
        // Red goes into the lowest byte, then green, then blue: "Pins Bottom" with 255, 128, 0
        // becomes 255 + 256 * 128 + 0 = 33023.
        for (const DefaultColor& c : table.colors)
            if (!colours.Exists(c.name)) colours.Add(c.name, c.red + 256 * c.green + 65536 * c.blue, c.name);
    }
}

// The fallback works for a single colour: a table that exists but lacks the property still gets
// the built-in colour. The result may be null, so callers must test it.
std::shared_ptr<const clsColor> colProcesses::colourOrDefault(std::string_view process,
                                                             std::string_view property) const {
    // The same search serves both sets. It asks Exists before Item at both levels, so a missing
    // table or colour gives null and not a failed lookup.
    auto find = [&](const colProcesses& set) -> std::shared_ptr<const clsColor> {
        if (!set.Exists(process)) return nullptr;
        const Ptr& table = set.Item(process);
        if (!table || !table->colColors() || !table->colColors()->Exists(property)) return nullptr;
        return table->colColors()->Item(property);
    };
    if (auto own = find(*this)) return own;
    // Built once, at the first call that needs it, and shared by all sets from then on; the
    // language makes this initialisation safe between threads. It is const, as a change would
    // alter the fallback for every set.
    static const std::shared_ptr<const colProcesses> defaults = [] {
        auto set = std::make_shared<colProcesses>();
        set->addMissingDefaults();
        return set;
    }();
    return find(*defaults);
}
