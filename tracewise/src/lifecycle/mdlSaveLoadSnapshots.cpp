/*
 * Takes copies of project state before a step that can be cancelled and puts them back when it is.
 * Inspection families, packages and component attributes are copied into snapshot objects the
 * caller holds, while components go to an XML file and, in parallel, to byte records kept in
 * memory. A restore of components uses the byte records when the file and the components are still
 * the ones written, and parses the file otherwise. Everything works on the global project, so a
 * backup has to come before its restore. A successful component restore deletes the file and drops
 * the records, so it works once per backup.
 */
#include "lifecycle/mdlSaveLoadSnapshots.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/DirectoryUtilk7rState.h"
#include "app/clsXMLErrorHandler.h"
#include "compat/TextFile.h"
#include "model/clsBoard.h"
#include "model/clsComponent.h"
#include "model/clsProject.h"
#include "model/clsSubtypePin.h"
#include "model/colAttributes.h"
#include "model/colBoards.h"
#include "model/colComponents.h"
#include "model/colInspectionFamilies.h"
#include "model/colPackages.h"
#include "model/colSubtypePins.h"
#include "model/mdlModelRefs.h"
#include "lifecycle/mdlSaveLoadFolders.h"
#include "projectfile/XmlLineWriter.h"
#include "projectfile/clsXMLCancelComponents.h"
#include "projectfile/colCancelComponentAttributes.h"
#include "saxxml/SaxReader.h"
#include "ui/UiServices.h"

namespace fs = std::filesystem;

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

// Looked up anew on each call, so a backup and its restore work on different boards if
// strCurrentBoard changes between them.
clsBoard& currentBoard() {
    const clsProject& project = objectRef(gProject, "gProject");
    return objectRef(objectRef(project.colBoards(), "colBoards").Item(project.strCurrentBoard), "clsBoard");
}

void logAssign(const std::string& text) { writeStepLog("LogAssignPackages.log", text); }

// The error of the permission change is overwritten by that of the remove: only a failed delete
// throws, and a file already gone counts as removed.
void removeEvenReadOnly(const fs::path& file) {
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(file, ec);
    if (ec)
        throw compat::Error(compat::err::FileAccess, "mdlSaveLoad:ComponentBackup",
                            "cannot delete \"" + file.string() + "\": " + ec.message());
}

// What writeComponentBackup wrote, component by component, as bytes of the
// values themselves, and the file it wrote: while the file is as written, a
// Cancel puts back from these only the components that differ.
struct WrittenComponents {
    // Weak, so the record keeps no removed component alive. An expired or exchanged one no longer
    // matches in componentsAsWritten, which sends the restore to the file.
    std::vector<std::pair<std::weak_ptr<clsComponent>, std::string>> components;
    fs::path file;
    std::uintmax_t size = 0;
    fs::file_time_type time;
    // Set last by writeComponentBackup; a write that throws part-way leaves it false, and the
    // records are then never used.
    bool complete = false;
};

// One record for the whole process: a second backup replaces the first.
WrittenComponents& written() {
    static WrittenComponents w;
    return w;
}

// The values of `c` the backup file holds; `pinsAt` is where its subtype pins
// begin. False for a component without a subtype-pin collection (a restore gives it one).
bool componentValues(const clsComponent& c, std::string& out, std::size_t& pinsAt) {
    // The record is a plain run of bytes without field marks. Order and width of each value must
    // match the reads in putBack, or every later field is read from the wrong place.
    out.clear();
    const auto text = [&](const std::string& s) {
        const std::size_t n = s.size();
        // The length goes first, so any bytes may occur in a string: with an 8-byte size_t, "IC"
        // takes 10 bytes, and an empty string takes 8.
        out.append(reinterpret_cast<const char*>(&n), sizeof n).append(s);
    };
    const auto value = [&](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    const auto& pins = c.colSubtypePins();
    // Leaves `out` empty and `pinsAt` untouched, so a caller may use neither after false.
    if (!pins) return false;
    text(c.strFamily);
    value(c.blnLocked);
    text(c.strPackageName);
    pinsAt = out.size();
    value(pins->Count());
    for (const auto& p : *pins) {
        text(p->strName);
        value(p->lngNumber);
        text(p->strFamily);
        text(p->strSubtype);
        value(p->intContrast);
        value(p->intIntegrations);
        value(p->dblAbsXLoc);
        value(p->dblAbsYLoc);
        text(p->strSurface);
        value(p->blnTop);
        value(p->blnBottom);
    }
    return true;
}

// Reads the values componentValues wrote back into `c`, its subtype pins only
// when `now` (the component's values at present) differs from them there.
void putBack(clsComponent& c, const std::string& record, const std::string& now, std::size_t nowPinsAt) {
    // The read position in `record`. Both lambdas move it on, so the calls below must stay in the
    // order componentValues appended in.
    std::size_t at = 0;
    const auto value = [&](auto& v) {
        std::memcpy(&v, record.data() + at, sizeof v);
        at += sizeof v;
    };
    const auto text = [&] {
        std::size_t n = 0;
        value(n);
        std::string s = record.substr(at, n);
        at += n;
        return s;
    };
    c.strFamily = text();
    value(c.blnLocked);
    c.strPackageName = text();
    // `at` now stands where the pins begin in `record`. The two offsets can differ: a family
    // changed from "R" to "RES" moves the pins of `now` two bytes further, though they are the
    // same. With equal tails the present pin objects stay, and pointers to them remain valid.
    if (now.compare(nowPinsAt, std::string::npos, record, at, std::string::npos) == 0) return;
    int32_t count = 0;
    value(count);
    auto pins = std::make_shared<colSubtypePins>();
    for (int32_t k = 0; k < count; ++k) {
        // Each field is read into a variable of its own first, because the order in which function
        // arguments are evaluated is not fixed and the reads depend on it.
        std::string name = text();
        int32_t number = 0, contrast = 0, integrations = 0;
        double x = 0, y = 0;
        bool top = false, bottom = false;
        value(number);
        std::string family = text();
        std::string subtype = text();
        value(contrast);
        value(integrations);
        value(x);
        value(y);
        std::string surface = text();
        value(top);
        value(bottom);
        // Copied before the call, since `name` is moved from in the same argument list.
        const std::string key = name;
        auto pin = pins->Add(std::move(name), number, std::move(family), std::move(subtype), contrast, integrations, x,
                             y, std::move(surface), key);
        pin->blnTop = top;
        pin->blnBottom = bottom;
    }
    // Set only when every pin has been read, so the component never holds a half-filled
    // collection.
    c.colSubtypePins(std::move(pins));
}

// The boards in the order the backup file lists them: the current one first.
std::vector<const clsBoard*> backupBoards() {
    // With boards A, B and C and B current, the result is B, A, C. The pointers are plain ones,
    // valid only while the project keeps those boards.
    const clsProject& project = objectRef(gProject, "gProject");
    const clsBoard& current = currentBoard();
    std::vector<const clsBoard*> boards{&current};
    for (const auto& b : objectRef(project.colBoards(), "colBoards"))
        if (b.get() != &current) boards.push_back(b.get());
    return boards;
}

// True when the file is the one writeComponentBackup wrote and the boards hold
// the components it wrote, in its order.
bool componentsAsWritten(const fs::path& file) {
    const WrittenComponents& w = written();
    std::error_code ec;
    // `ec` is tested after each call because the second would clear an error of the first. Only
    // path, size and time are compared; the contents are not read.
    if (!w.complete || w.file != file || fs::file_size(file, ec) != w.size || ec ||
        fs::last_write_time(file, ec) != w.time || ec)
        return false;
    std::size_t k = 0;
    for (const clsBoard* board : backupBoards())
        for (const auto& c : objectRef(board->colComponents(), "colComponents")) {
            // Compares object identity at the same position, so a component added, exchanged or
            // moved gives false. The pin collection must exist because putBack needs a valid pin
            // offset into the present values.
            if (k >= w.components.size() || w.components[k].first.lock() != c || !c->colSubtypePins()) return false;
            ++k;
        }
    // Catches components missing at the end: three recorded and two found leaves k at 2.
    return k == w.components.size();
}

// Each component that differs from what writeComponentBackup wrote gets those values back.
void putBackChanged() {
    std::string now;
    std::size_t pinsAt = 0;
    // Call only after componentsAsWritten gave true: the locked pointer is used without a test.
    for (const auto& [component, record] : written().components) {
        const auto c = component.lock();
        if (componentValues(*c, now, pinsAt) && now == record) continue;
        putBack(*c, record, now, pinsAt);
    }
}

}  // namespace

void backupInspectionFamilies(std::shared_ptr<colInspectionFamilies>& snapshot) {
    const auto& families = currentBoard().colInspectionFamilies();
    snapshot = families ? families->CopySelf() : std::make_shared<colInspectionFamilies>();
}

void restoreInspectionFamilies(std::shared_ptr<colInspectionFamilies>& snapshot) {
    clsBoard& board = currentBoard();
    // No collection and an empty one count as the same, so a board that has none is left without
    // one.
    const bool snapshotEmpty = !snapshot || snapshot->Count() == 0;
    const bool boardEmpty = !board.colInspectionFamilies() || board.colInspectionFamilies()->Count() == 0;
    if (snapshotEmpty && boardEmpty) return;
    board.colInspectionFamilies(snapshot ? snapshot->CopySelf() : std::make_shared<colInspectionFamilies>());
}

std::string componentBackupPath() { return DirectoryUtilk7r::getProcessStateDirectory() + "/ComponentBackup.xml"; }

void writeComponentBackup() {
    logAssign("Start Write Components.xml");
    const fs::path file = componentBackupPath();
    const clsBoard& current = currentBoard();
    // The current board's components as they always were, then every other
    // board's, each naming its board by geometry number: the step's package edits reach them all.
    const std::vector<const clsBoard*> boards = backupBoards();
    WrittenComponents& record = written();
    // Cleared before the write, so that a failure below cannot leave the records of an earlier
    // backup in use.
    record = WrittenComponents{};
    // A leftover file, read-only or not, is replaced by the rename.
    compat::writeTextFileAtomic(file, [&](compat::AtomicFileWriter& out) {
        XmlLineWriter w(out);
        w.line("   <Components>");
        for (const clsBoard* board : boards)
            for (const auto& c : objectRef(board->colComponents(), "colComponents")) {
                w.open("    <Component");
                // An entry without this attribute belongs to the current board.
                if (board != &current) w.integer16(" board_geometry_number=", board->intGeometrynumber);
                w.text(" reference_name=", c->strReferenceName)
                    .text(" family=", c->strFamily)
                    .flag(" locked=", c->blnLocked)
                    .text(" package_name=", c->strPackageName)
                    .end(" >");
                // Written empty for a component without a pin collection. That component also
                // makes `complete` false below, so its restore goes through the file.
                w.line("     <SubtypePins>");
                if (const auto& pins = c->colSubtypePins())
                    for (const auto& p : *pins)
                        w.open("      <SubtypePin")
                            .text(" name=", p->strName)
                            .integer32(" number=", p->lngNumber)
                            .text(" family=", p->strFamily)
                            .text(" subtype=", p->strSubtype)
                            .integer16(" camera_contrast=", p->intContrast)
                            .integer16(" camera_integrations=", p->intIntegrations)
                            .decimal(" abs_x_loc=", p->dblAbsXLoc)
                            .decimal(" abs_y_loc=", p->dblAbsYLoc)
                            .text(" surface=", p->strSurface)
                            .flag(" top=", p->blnTop)
                            .flag(" bottom=", p->blnBottom)
                            .end("/>");
                w.line("     </SubtypePins>");
                w.line("    </Component>");
            }
        w.line("   </Components>");
    });
    // Read-only while it exists (a hidden mark has no meaning here).
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    bool complete = true;
    for (const clsBoard* board : boards)
        for (const auto& c : objectRef(board->colComponents(), "colComponents")) {
            std::size_t pinsAt = 0;
            record.components.emplace_back(c, std::string());
            // componentValues stands left of the && so that it still runs after an earlier
            // component failed.
            complete = componentValues(*c, record.components.back().second, pinsAt) && complete;
        }
    std::error_code ec;
    record.file = file;
    record.size = fs::file_size(file, ec);
    if (!ec) record.time = fs::last_write_time(file, ec);
    // When size or time cannot be read there is nothing to check the file against later, so the
    // records stay unused.
    record.complete = complete && !ec;
    logAssign("End Write Components.xml\r\n");
}

bool restoreComponentBackup() {
    const fs::path file = componentBackupPath();
    std::error_code ec;
    // A missing file refuses the restore even when the records in memory are complete.
    if (!fs::is_regular_file(file, ec)) {
        ui::services().messageBox(
            "The hidden and read only ComponentBackup.xml file has been deleted. Assign packages will not be cancelled "
            "properly.");
        return false;
    }
    try {
        logAssign("Start Restore Components.xml");
        if (componentsAsWritten(file)) {
            // Deleted before any component changes, as on the slower way below. If the delete
            // throws, the records are still there for another try.
            removeEvenReadOnly(file);
            putBackChanged();
            written() = WrittenComponents{};
            logAssign("End Restore Components.xml\r\n");
            return true;
        }
        written() = WrittenComponents{};
        auto handler = std::make_shared<clsXMLCancelComponents>();
        saxxml::SaxReader reader;
        reader.setContentHandler(handler);
        reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
        reader.parseFile(file);
        // The file goes before the board changes: a failed delete changes nothing.
        removeEvenReadOnly(file);
        handler->apply();
        logAssign("End Restore Components.xml\r\n");
        return true;
    } catch (const compat::Error& e) {
        ui::services().messageBox(" * * * Error * * * " + std::to_string(e.number) + " : " + e.description);
        return false;
    }
}

void backupPackages(std::shared_ptr<colPackages>& snapshot) {
    logAssign("Start Copy Packages Backup");
    snapshot = objectRef(objectRef(gProject, "gProject").colPackages(), "colPackages").CopySelf();
    logAssign("End Copy Packages Backup\r\n");
}

void restorePackages(std::shared_ptr<colPackages>& snapshot) {
    // The project gets its own copy, so the snapshot can be restored again.
    objectRef(gProject, "gProject").colPackages(objectRef(snapshot, "colPackages").CopySelf());
}

// The project's present collection is read while the new one is built, before the setter replaces
// it.
void restorePackages(std::shared_ptr<colPackages>& snapshot, const std::set<std::string>& kept) {
    clsProject& project = objectRef(gProject, "gProject");
    project.colPackages(
        objectRef(snapshot, "colPackages").CopySelf(objectRef(project.colPackages(), "colPackages"), kept));
}

void backupComponentAttributes(std::shared_ptr<colCancelComponentAttributes>& snapshot) {
    snapshot = std::make_shared<colCancelComponentAttributes>();
    for (const auto& c : objectRef(currentBoard().colComponents(), "colComponents")) {
        // Keyed by reference name, under which restoreComponentAttributes looks it up.
        auto entry = snapshot->Add(c->strReferenceName, c->strReferenceName);
        entry->colAttributes(objectRef(c->colAttributes(), "colAttributes").CopySelf());
    }
}

void restoreComponentAttributes(const colCancelComponentAttributes& snapshot) {
    // Goes through the board's present components, not the snapshot: each needs an entry under its
    // present name, and one removed since is not brought back.
    for (const auto& c : objectRef(currentBoard().colComponents(), "colComponents"))
        c->colAttributes(objectRef(snapshot.Item(c->strReferenceName)->colAttributes(), "colAttributes").CopySelf());
}

}  // namespace mdlSaveLoad
