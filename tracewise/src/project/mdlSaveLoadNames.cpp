/*
 * Replaces characters that other formats do not accept in names and keeps the changed names
 * unique. One pass works on the viewer's files, inserts and geometries alone; the other works on
 * the project model, renames the viewer's items along with it and carries each new name to the
 * places that refer to the old one. Both cut their character lists apart with
 * ReplaceIllegalCharacters, and most of the work runs in steps whose errors are logged so that the
 * rest can go on.
 */
#include "project/mdlSaveLoadNames.h"

#include <functional>
#include <unordered_set>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/mdlRegional.h"
#include "compat/Text.h"
#include "model/clsAlignmentGroup.h"
#include "model/clsAlignmentPoint.h"
#include "model/clsBoard.h"
#include "model/clsBoardInstance.h"
#include "model/clsBoardThicknessPin.h"
#include "model/clsBoardThicknessPointGroup.h"
#include "model/clsBoardThicknessPoints.h"
#include "model/clsComponent.h"
#include "model/clsLandPattern.h"
#include "model/clsPackage.h"
#include "model/clsPackageLibrary.h"
#include "model/clsPanel.h"
#include "model/clsProject.h"
#include "model/colAlignmentGroups.h"
#include "model/colAlignmentPoints.h"
#include "model/colBoardInstances.h"
#include "model/colBoardThicknessGroups.h"
#include "model/colBoardThicknessPins.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colLandPatterns.h"
#include "model/colPackageLibraries.h"
#include "model/colPackages.h"
#include "model/colPanels.h"
#include "model/mdlModelRefs.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

// Builds a list in which "0" separates the entries: "-", "@" and "#" give "-0@0#". An entry must
// therefore not contain a 0 itself. An empty last item leaves a trailing "0", whose empty entry
// ReplaceIllegalCharacters skips.
std::string joined(std::initializer_list<std::string_view> items) {
    std::string out;
    for (std::string_view item : items) {
        if (!out.empty()) out += "0";
        out += item;
    }
    return out;
}

// Searches the old text while building the new one, so a replacement is never searched again.
// `changed` is only ever set to true, which lets one flag collect the result of many calls. `what`
// must not be empty, as it would match at the same place forever.
void replaceAll(std::string& s, std::string_view what, std::string_view with, bool& changed) {
    std::size_t at = s.find(what);
    if (at == std::string::npos) return;
    changed = true;
    std::string out;
    out.reserve(s.size());
    std::size_t from = 0;
    for (; at != std::string::npos; from = at + what.size(), at = s.find(what, from))
        out.append(s, from, at - from).append(with);
    out.append(s, from);
    s = std::move(out);
}

// Logs an error of one step of a correction pass, shows it and lets the pass go on.
void stepFailed(const std::exception& e) {
    std::string log, message = "An error occured within mdlSaveLoad:correctIllegalNamesInProject\r\nResuming next";
    // Only a compat::Error carries a number and a source; other exceptions are logged as 51 from
    // mdlSaveLoad.
    const auto* error = dynamic_cast<const compat::Error*>(&e);
    FileUtilk7r::logError(log, message, false, e.what(), error ? std::to_string(error->number) : "51",
                          error ? error->source : "mdlSaveLoad", true, false);
}

// A return inside the step leaves only that step, and an exception derived from std::exception
// ends it without stopping the pass. Changes the step made before the error remain.
void passStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        stepFailed(e);
    }
}

// The names one set of viewer names holds, without regard to case.
class NameSet {
public:
    bool has(const std::string& name) const { return names_.count(compat::upperCase(name)) != 0; }
    void add(const std::string& name) { names_.insert(compat::upperCase(name)); }

private:
    std::unordered_set<std::string> names_;
};

// Corrects one viewer name with the CAD list and makes it unique in `set`
// ("_2", "_3" ...); `rename` gives the viewer the new name (0: done).
void correctViewerName(const std::string& name, NameSet& set, const std::function<int16_t(const std::string&)>& rename) {
    std::string corrected = name;
    const bool wasCorrected = ReplaceIllegalCharacters(corrected, cadNameList(), "_", "0");
    std::string candidate = corrected;
    // Numbering starts at 2, since the plain name counts as the first. "R.1" becomes "R_1", or
    // "R_1_2" when "R_1" is already in the set.
    for (int n = 2; set.has(candidate); ++n) candidate = corrected + "_" + std::to_string(n);
    // The viewer is called only when the name really changes. If it refuses a name that had
    // illegal characters, the candidate is not recorded and stays free for a later item.
    if (candidate != name && rename(candidate) != 0 && wasCorrected) return;
    set.add(candidate);
}

// A corrected model name made unique by "_1", "_2" ... against `taken`.
std::string uniqueModelName(const std::string& corrected, const std::function<bool(const std::string&)>& taken) {
    std::string candidate = corrected;
    for (int n = 1; taken(candidate); ++n) candidate = corrected + "_" + std::to_string(n);
    return candidate;
}

// Carries a component's new name to the board's thickness groups and pins and to the alignment
// points. Components are referred to by name there, so a reference left out would point to a name
// that no longer exists.
void renameComponentReferences(clsProject& project, clsBoard& board, const std::string& oldName,
                               const std::string& newName) {
    if (const auto& thickness = board.clsBoardThicknessPoints())
        for (const auto& group : objectRef(thickness->colBoardThicknessGroups(), "colBoardThicknessGroups")) {
            for (const auto& pin : objectRef(group->colBoardThicknessPins(), "colBoardThicknessPins"))
                if (pin->strComponent == oldName) pin->strComponent = newName;
            if (group->strComponent == oldName) group->strComponent = newName;
        }
    const auto& boardGroups = board.colAlignmentGroups();
    if (boardGroups && boardGroups->Count() > 0) {
        for (const auto& group : *boardGroups)
            for (const auto& point : objectRef(group->colAlignmentPoints(), "colAlignmentPoints"))
                if (point->strComponent == oldName) point->strComponent = newName;
        // A board with alignment groups of its own is finished here; the panels are searched only
        // when it has none.
        return;
    }
    for (const auto& panel : objectRef(project.colPanels(), "colPanels")) {
        const auto& groups = panel->colAlignmentGroups();
        const auto& instances = panel->colBoardInstances();
        if (!groups || !instances) continue;
        for (const auto& group : *groups)
            for (const auto& point : objectRef(group->colAlignmentPoints(), "colAlignmentPoints")) {
                // Another board's component may have the same name, so a panel's point is changed
                // only when its board instance uses this board's geometry. Exists is asked first
                // so that Item is not called for an unknown instance.
                if (point->strComponent != oldName || !instances->Exists(point->strBoardName)) continue;
                if (instances->Item(point->strBoardName)->intGeometrynumber == board.intGeometrynumber)
                    point->strComponent = newName;
            }
    }
}

}  // namespace

// The only one of the three lists that names the tab. For the other two the result is the same, as
// ReplaceIllegalCharacters replaces control characters whatever the list says.
std::string cadNameList() {
    return joined({"-", "@", "#", ".", ",", ":", "'", "`", "|", ";", "<", ">", "/", "\\", " ",
                   mdlRegional::g_strRegionalDecimal, "\"", "\t"});
}

// Leaves the dash alone; used for panels, packages, land patterns and the solder thickness table.
std::string modelNameList() {
    return joined({"#", "\"", "'", ",", ".", "/", ":", ";", "<", ">", "@", "\\", "`", " ", "|",
                   mdlRegional::g_strRegionalDecimal});
}

// Also replaces the dash; used for component reference names and board names.
std::string modelNameListWithDash() {
    return joined({"#", "\"", "'", ",", ".", "/", ":", ";", "<", ">", "@", "\\", "`", " ", "|", "-",
                   mdlRegional::g_strRegionalDecimal});
}

// Cuts the list at the delimiter and replaces each entry in turn, then the codes 0 to 31 and 127.
// With the list "#0." and "_" as replacement, "R#1.2" becomes "R_1_2". The result tells whether
// anything was replaced. After an error the name keeps the replacements made so far.
bool ReplaceIllegalCharacters(std::string& strName, const std::string& strList, const std::string& strReplacement,
                              const std::string& strDelimiter) {
    bool changed = false;
    try {
        std::size_t from = 0;
        // `from` may equal the size, which happens after a trailing delimiter; substr then gives
        // an empty entry and the loop ends.
        while (from <= strList.size()) {
            const std::size_t at = strDelimiter.empty() ? std::string::npos : strList.find(strDelimiter, from);
            const std::string entry = strList.substr(from, at == std::string::npos ? std::string::npos : at - from);
            // Two delimiters in a row or one at the end give an empty entry, which replaceAll
            // cannot take.
            if (!entry.empty()) replaceAll(strName, entry, strReplacement, changed);
            if (at == std::string::npos) break;
            from = at + strDelimiter.size();
        }
        // The string is built with an explicit length, so that code 0 counts as one character and
        // not as an empty text.
        for (int code = 0; code < 32; ++code) replaceAll(strName, std::string(1, static_cast<char>(code)), strReplacement, changed);
        replaceAll(strName, std::string(1, '\x7f'), strReplacement, changed);
    } catch (const std::exception& e) {
        std::string log, message = "An error occured within mdlSaveLoad:ReplaceIllegalCharacters\r\nResuming next";
        FileUtilk7r::logError(log, message, false, e.what(), "51", "mdlSaveLoad", true, false);
    }
    return changed;
}

void correctIllegalNamesInProject() {
    vxeditor::VxControl& vx = vxeditor::instance();
    // Files, inserts and geometries are kept unique separately, so a file and a geometry may share
    // a name. The insert set spans all the blocks: a name met again in a later block gets a number
    // as well.
    NameSet files, inserts, geometries;
    std::vector<int32_t> fileList;
    if (vx.listFiles(fileList) == 0) {  // 89
        for (int32_t file : fileList) {
            passStep([&] {
                std::string name;
                int16_t fileNumber = 0, mirrored = 0, reserved = 0, shown = 0, blockType = 0, geom = 0;
                float x = 0, y = 0, scale = 0, rotation = 0;
                if (vx.getFile(file, name, fileNumber, mirrored, reserved, shown, x, y, scale, rotation, blockType,
                               geom) != 0)  // 88
                    return;
                correctViewerName(name, files, [&](const std::string& n) { return vx.renameFile(file, n); });  // 189
                std::vector<int32_t> entities;
                const int16_t listed = vx.listEntities(geom, entities);  // 54
                if (listed == -9 || entities.empty()) return;
                // Each insert is a step of its own, so an error in one does not keep the others in
                // the block from being corrected.
                for (int32_t position : entities)
                    passStep([&] {
                        int16_t inserted = 0, mirror = 0, insertType = 0;
                        float ix = 0, iy = 0, iscale = 0, irotation = 0;
                        std::string insertName;
                        if (vx.getInsert(geom, position, inserted, ix, iy, iscale, irotation, mirror, insertType,
                                         insertName) != 0)  // 59
                            return;
                        correctViewerName(insertName, inserts, [&](const std::string& n) {
                            return vx.renameInsert(geom, position, n);  // 181
                        });
                    });
            });
        }
    }
    // Tries the geometry numbers one by one: -8 ends the search, any other status but 0 skips just
    // that number. The counter is 32 bits wide so that it can pass 32767 and end the loop.
    for (int32_t g = 1; g <= 32767; ++g) {
        std::string name;
        int16_t type = 0, kind = 0;
        const int16_t status = vx.getGeometryHeader(static_cast<int16_t>(g), name, type, kind);  // 80
        if (status == -8) break;
        if (status != 0) continue;
        passStep([&] {
            correctViewerName(name, geometries, [&](const std::string& n) {
                return vx.renameGeometry(static_cast<int16_t>(g), n);  // 232
            });
        });
    }
}

// Goes from the names others refer to down to those that refer: panels, packages, then for each
// board its land patterns, components and own name. Names without an illegal character are left as
// they are, even when two are equal.
bool correctIllegalNamesInModel() {
    vxeditor::VxControl& vx = vxeditor::instance();
    clsProject& project = objectRef(gProject, "gProject");
    // Old name to new name, filled while packages and land patterns are renamed. Library entries
    // and components look their references up here, so those two steps have to come first.
    compat::OrderedDictionary<std::string> packageMap, landPatternMap;
    const std::string withoutDash = modelNameList(), withDash = modelNameListWithDash();

    passStep([&] {
        const colPanels& panels = objectRef(project.colPanels(), "colPanels");
        for (const auto& panel : panels) {
            std::string corrected = panel->strName;
            if (!ReplaceIllegalCharacters(corrected, withoutDash, "_", "0")) continue;
            const std::string name = uniqueModelName(corrected, [&](const std::string& n) {
                // The panel itself is left out of the comparison, which ignores case.
                for (const auto& other : panels)
                    if (other != panel && compat::equalsIgnoreCase(other->strName, n)) return true;
                return false;
            });
            vx.renameFile(panel->lngFilePosition, name);  // 189
            panel->strName = name;
        }
    });
    passStep([&] {
        colPackages& packages = objectRef(project.colPackages(), "colPackages");
        for (int32_t i = packages.Count(); i >= 1; --i) {
            const auto package = packages.Item(i);
            std::string corrected = package->strName;
            if (!ReplaceIllegalCharacters(corrected, withoutDash, "_", "0")) continue;
            const std::string name =
                uniqueModelName(corrected, [&](const std::string& n) { return packages.Exists(n); });
            // The old name is still in strName here; it has to be stored before the key change
            // below.
            packageMap.Set(package->strName, name);
            vx.renameGeometry(static_cast<int16_t>(package->intGeometrynumber), name);  // 232
            packages.ChangePackageKeyName(i, name);
        }
    });
    for (const auto& board : objectRef(project.colBoards(), "colBoards")) {
        passStep([&] {
            const colLandPatterns& landPatterns = objectRef(board->colLandPatterns(), "colLandPatterns");
            for (const auto& lp : landPatterns) {
                std::string corrected = lp->strName;
                if (ReplaceIllegalCharacters(corrected, withoutDash, "_", "0")) {
                    const std::string name = uniqueModelName(corrected, [&](const std::string& n) {
                        for (const auto& other : landPatterns)
                            if (other != lp && compat::equalsIgnoreCase(other->strName, n)) return true;
                        return false;
                    });
                    // Stored before strName is overwritten, as the old name is the key that
                    // entries and components are looked up by.
                    landPatternMap.Set(lp->strName, name);
                    lp->strName = name;
                    vx.renameGeometry(static_cast<int16_t>(lp->intGeometrynumber), name);  // 232
                }
                // The library is brought up to date even when the land pattern's own name was
                // legal, because a package it lists may have been renamed.
                if (!lp->colPackageLibraries()) continue;
                colPackageLibraries& library = *lp->colPackageLibraries();
                for (int32_t i = library.Count(); i >= 1; --i) {
                    const auto entry = library.Item(i);
                    if (const std::string* n = landPatternMap.Find(entry->strLandPatternName)) entry->strLandPatternName = *n;
                    if (const std::string* n = packageMap.Find(entry->strPackageName))
                        library.ChangePackageLibraryKeyName(i, *n);
                }
            }
        });
        passStep([&] {
            colComponents& components = objectRef(board->colComponents(), "colComponents");
            for (int32_t i = components.Count(); i >= 1; --i) {
                const auto component = components.Item(i);
                // Both references are updated before the test of the component's own name, since
                // that test skips the rest for a legal name.
                if (const std::string* n = packageMap.Find(component->strPackageName)) component->strPackageName = *n;
                if (const std::string* n = landPatternMap.Find(component->strLandPatternName))
                    component->strLandPatternName = *n;
                std::string corrected = component->strReferenceName;
                if (!ReplaceIllegalCharacters(corrected, withDash, "_", "0")) continue;
                // Kept apart because renameComponentReferences needs the old name to find the
                // references.
                const std::string oldName = component->strReferenceName;
                const std::string name =
                    uniqueModelName(corrected, [&](const std::string& n) { return components.Exists(n); });
                vx.renameInsert(static_cast<int16_t>(component->intGeometrynumber), component->lngDataPosition,
                                name);  // 181
                renameComponentReferences(project, *board, oldName, name);
                components.ChangeComponentKeyName(i, name);
            }
        });
        passStep([&] {
            std::string corrected = board->strName;
            if (!ReplaceIllegalCharacters(corrected, withDash, "_", "0")) return;
            const colBoards& boards = objectRef(project.colBoards(), "colBoards");
            const std::string name = uniqueModelName(corrected, [&](const std::string& n) {
                for (const auto& other : boards)
                    if (other != board && compat::equalsIgnoreCase(other->strName, n)) return true;
                return false;
            });
            board->strName = name;
            vx.renameGeometry(static_cast<int16_t>(board->intGeometrynumber), name);  // 232
        });
    }
    // A single text with no counterpart in the viewer, so it is neither numbered nor passed on.
    passStep([&] { ReplaceIllegalCharacters(project.strSolderThicknessTable, withoutDash, "_", "0"); });
    // Reached even when steps above failed, because passStep holds their errors back. A missing
    // board collection is different: it is asked for outside a step, so its error leaves the
    // function before the flag is cleared.
    project.blnAcceptIllegalIdentifiers = false;
    return false;
}

}  // namespace mdlSaveLoad
