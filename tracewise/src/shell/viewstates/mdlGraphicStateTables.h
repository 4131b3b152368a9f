#pragma once
// What the routines of mdlGraphicState share: the view table (forms with their
// levels and sides), the names of the fixed lists, the view lookup, and the two
// shapes in which the per-view flags are held - groups of view keys that show
// the same names, and rows of forms that carry the same flags.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compat/Text.h"
#include "model/clsProject.h"
#include "model/clsViews.h"
#include "shell/viewstates/mdlGraphicState.h"

namespace ui {
class Toolbar;
}

namespace mdlGraphicState::tables {

struct FormViews {
    std::string_view form;
    std::vector<std::string_view> views;  // level_side
    bool leaveInPreState;
};
const std::vector<FormViews>& viewTable();

enum class Side { Both, Top, Bottom };

// One key of the view table and its parts, as written.
struct ViewKey {
    std::string key;    // "frmPlexoraControlPanel_PN_TB"
    std::string upper;  // "FRMPLEXORACONTROLPANEL_PN_TB"
    std::string_view form;
    std::string_view level;  // "PN" or "BR"
    Side side;
};
// The 66 keys in table order.
const std::vector<ViewKey>& viewKeys();

struct OwnLayer {
    std::string_view name;
    int32_t clsProject::*number;
};
extern const std::array<OwnLayer, LayerNumberCount> ownLayers;
extern const std::array<std::string_view, FileCount> fileNames;
struct Filter {
    std::string_view name;
    std::string_view value;  // the viewer's filter number
};
extern const std::array<Filter, FilterCount> filters;
extern const std::array<std::string_view, ToolbarItemCount> toolbarItems;
inline constexpr std::string_view FileList = "FileList";

// The view of that key in the open project's table (its lookup error when absent).
clsViews& view(const std::string& strViewKey);
// A list of a view; error 91 naming it when it was set to nothing.
colViewAttribs& list(const clsViews::List& l, std::string_view name);

// One tool of a toolbar list and whether it is to be enabled.
struct ToolEnable {
    std::string_view id;
    bool enabled;
};
// Enables or disables the tools in order, with the toolbar's updating off
// meanwhile and on again, refreshed, on every way out: "FileList" sets every
// recent-project tool; the five side tools stay disabled without a project and
// while Define Panel is in state 0; a pin-number tool is released before it is
// disabled.
void applyToolList(ui::Toolbar& bar, const std::vector<ToolEnable>& tools);

// Sets blnVisible of the entry keyed by each name to its flag, in order. The
// lists hold their entries in the order of the names, so the entry at the
// name's place is tried first.
template <std::size_t N>
void setFlags(colViewAttribs& entries, const std::array<std::string_view, N>& names,
              const std::array<bool, N>& flags) {
    for (std::size_t i = 0; i < N; ++i) {
        const auto at = static_cast<int32_t>(i) + 1;
        const bool inPlace = at <= entries.Count() && compat::equalsIgnoreCase(entries.KeyAt(at), names[i]);
        (inPlace ? entries.Item(at) : entries.Item(names[i]))->blnVisible = flags[i];
    }
}

// A slip in the tables below (a key no group or row holds, a name the list
// lacks) raises error 5 naming it.
[[noreturn]] void throwTableFault(std::string_view what);

// View keys that show the same names.
struct VisibilityGroup {
    std::vector<std::string_view> visible;
    std::vector<std::string_view> keys;  // as written, before upper-casing
};

// The flags of every key of the table from its group: a name is shown when the
// group lists it and Keep lets it stay on the key's side. Each upper-cased key
// and its flags go to `set` in table order.
template <std::size_t N, class Keep, class Set>
void fillFromGroups(const std::array<std::string_view, N>& names, const std::vector<VisibilityGroup>& groups,
                    Keep&& keep, Set&& set) {
    for (const VisibilityGroup& g : groups)
        for (std::string_view v : g.visible)
            if (std::find(names.begin(), names.end(), v) == names.end()) throwTableFault(v);
    for (const ViewKey& k : viewKeys()) {
        const VisibilityGroup* group = nullptr;
        for (const VisibilityGroup& g : groups)
            if (std::find(g.keys.begin(), g.keys.end(), std::string_view(k.key)) != g.keys.end()) group = &g;
        if (!group) throwTableFault(k.key);
        std::array<bool, N> flags{};
        for (std::size_t i = 0; i < N; ++i)
            flags[i] = std::find(group->visible.begin(), group->visible.end(), names[i]) != group->visible.end() &&
                       keep(k.side, names[i]);
        set(k.upper, flags);
    }
}

// The row that holds the key's form at the key's level; no levels: every level.
template <class Row>
const Row& rowOf(const std::vector<Row>& rows, const ViewKey& key) {
    for (const Row& r : rows) {
        const bool form = std::find(r.forms.begin(), r.forms.end(), key.form) != r.forms.end();
        const bool level = r.levels.empty() || std::find(r.levels.begin(), r.levels.end(), key.level) != r.levels.end();
        if (form && level) return r;
    }
    throwTableFault(key.key);
}

}  // namespace mdlGraphicState::tables
