/*
 * Keeps the list held by g_clsPlexora and the recent tools of the File menu in step, and reads the
 * runtime panel name out of the open project's model. updateRecentProjectList takes one of three
 * paths: the name is already listed, the list is empty, or the name is new to a filled list. A
 * name enters the list before its tool is added, because the menu place is worked out from the
 * list's new length. The steps that insert or remove entries run through recentStep, which decides
 * whether an error ends the update.
 */
#include "lifecycle/mdlSaveLoadRecent.h"

#include <functional>
#include <memory>
#include <vector>

#include "app/clsPlexora.h"
#include "app/mdlMainEnvironment.h"
#include "model/clsBoardInstance.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colBoardInstances.h"
#include "model/colPanels.h"
#include "shell/main/mdiPlexora.h"
#include "shell/main/mdlToolbarDesignTable.h"
#include "ui/Tool.h"
#include "ui/UiServices.h"

namespace mdlSaveLoad {
namespace {

constexpr int kMaxRecent = 4;
// The separator's place in the File menu, counted from 0.
constexpr int kSeparatorPosition = 7;

// Runs one step; an error ends the routine silently outside a debug mode, and
// is shown in one (which then goes on).
bool recentStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        // False makes updateRecentProjectList return at once; after the message below the result
        // is true, so the later steps run although this one failed.
        if (!mdlMain::g_blnDebug) return false;
        ui::services().messageBox(std::string("Error updating project list toolbar.\r\nErr Desc: ") + e.what(),
                                  ui::MsgButtons::Ok, ui::MsgIcon::None,
                                  "Error message will only occur while in debug mode.");
        return true;
    }
}

// The list with `name` first, then the other entries in their order.
std::shared_ptr<compat::Collection> withFirst(const compat::Collection& list, const std::string& name) {
    // A new collection is built and the given one stays as it was, so an error part-way leaves the
    // held list whole.
    auto out = std::make_shared<compat::Collection>();
    out->Add(compat::Variant(name), name);
    for (int32_t i = 1; i <= list.Count(); ++i) {
        const std::string entry = list.Item(i).toString();
        // Skips the old entry of the same name even when its letter case differs, so the name
        // appears once.
        if (!compat::equalsIgnoreCase(entry, name)) out->Add(compat::Variant(entry), entry);
    }
    return out;
}

// Adds a recent tool at the 0-based place "tools of the menu minus entries of the list".
void addRecentTool(ui::Tool::Menu& menu, const std::string& id, int32_t listCount) {
    // `listCount` must already include the new entry. With 10 tools and a list now holding 2, the
    // result is 9, counted from 1, which is place 8 counted from 0.
    menu.add(id, ui::ToolType::Button, menu.count() - listCount + 1);
}

}  // namespace

void updateRecentProjectList(const std::string& strProjectName) {
    clsPlexora& settings = *g_clsPlexora;
    if (!settings.colToolBarProjectList()) settings.colToolBarProjectList(std::make_shared<compat::Collection>());
    ui::Tool::Menu* menu = nullptr;
    // In a debug mode a failed lookup still counts as a passed step, so the pointer is tested as
    // well.
    if (!recentStep([&] { menu = &mdiPlexora::instance().toolBar.tools().item(mdlToolbarDesign::kFileMenu).menu(); }) ||
        !menu)
        return;
    // Keeps the old list alive while `list` refers to it, even after the settings receive a
    // replacement.
    const std::shared_ptr<compat::Collection> held = settings.colToolBarProjectList();
    const compat::Collection& list = *held;
    if (list.Exists(strProjectName)) {
        // A single entry that matches is already at the head, so list and menu stay as they are.
        if (list.Count() < 2) return;
        const std::string stored = list.Item(strProjectName).toString();
        if (!recentStep([&] { settings.colToolBarProjectList(withFirst(list, strProjectName)); })) return;
        // The old tool goes before the new one is added; otherwise the menu count would be one too
        // high and the place off by one.
        if (!recentStep([&] {
                if (menu->exists(stored)) menu->remove(stored);
            }))
            return;
        recentStep([&] { addRecentTool(*menu, strProjectName, settings.colToolBarProjectList()->Count()); });
        return;
    }
    if (list.Count() == 0) {
        if (!recentStep([&] { settings.colToolBarProjectList()->Add(compat::Variant(strProjectName), strProjectName); }))
            return;
        if (!recentStep([&] { addRecentTool(*menu, strProjectName, 1); })) return;
        recentStep([&] { menu->add("separator", ui::ToolType::Separator, kSeparatorPosition + 1); });
        return;
    }
    if (!recentStep([&] { settings.colToolBarProjectList(withFirst(list, strProjectName)); })) return;
    if (!recentStep([&] { addRecentTool(*menu, strProjectName, settings.colToolBarProjectList()->Count()); })) return;
    compat::Collection& now = *settings.colToolBarProjectList();
    // A fifth name E on A, B, C, D gives E, A, B, C, D; D at place 5 loses its tool first, then
    // its entry.
    if (now.Count() == kMaxRecent + 1) {
        const std::string oldest = now.Item(kMaxRecent + 1).toString();
        if (!recentStep([&] { menu->remove(oldest); })) return;
        recentStep([&] { now.Remove(kMaxRecent + 1); });
    }
}

bool getCurrentPanelName(std::string& strPanelName) {
    strPanelName.clear();
    try {
        if (!gProject || !gProject->colPanels() || gProject->colPanels()->Count() == 0) return false;
        // The panel is looked up by its number as a text key, not by its position in the
        // collection.
        const std::string key = std::to_string(gProject->intCurrentPanelGeometryNumber);
        if (!gProject->colPanels()->Exists(key)) return false;
        const auto panel = gProject->colPanels()->Item(key);
        if (!panel || !panel->colBoardInstances() || panel->colBoardInstances()->Count() == 0) return false;
        for (const auto& instance : *panel->colBoardInstances()) {
            if (!strPanelName.empty()) break;
            const std::string& stored = instance->strRTFHashDirectories;
            // Cuts at the last separator of either kind, so "A\B\C" gives "A\B". Text without a
            // separator gives "" and the loop tries the next instance.
            const std::size_t sep = stored.find_last_of("/\\");
            strPanelName = sep == std::string::npos ? std::string() : stored.substr(0, sep);
        }
        return !strPanelName.empty();
    } catch (...) {
        // Keeps the rule that a false result comes with an empty name.
        strPanelName.clear();
        return false;
    }
}

}  // namespace mdlSaveLoad
