/*
 * Keeps the table of loaded algorithm families and fills it from shared libraries.
 * LoadAlgFamilyDlls tries the slots from 1 to 127 that have a default name and records each
 * outcome in one shared State, which the lookup functions read. A failed family is not tried again
 * until resetTable clears its record. The mutex here guards only the set of outside reports; the
 * State is read and changed without it.
 */
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "sysframe/CxObj.h"
#include "vexarlib/dispatch/AlgDispatcher.h"
#include "vexarlib/dispatch/AlgDispatcherState.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/board/CadAccessors.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineLog.h"
#include "vexarlib/base/EnginePaths.h"

namespace algdisp {
namespace {

std::mutex& reportMutex() {
    static std::mutex m;
    return m;
}
std::set<std::pair<int32_t, int32_t>>& reported() {
    static std::set<std::pair<int32_t, int32_t>> s;
    return s;
}

// The plug-in file of a name below the release root, as this system opens it.
std::string libraryPath(const std::string& name, std::string* enginePath = nullptr) {
    const std::string path = EngineDirectories().binDirectory() + "\\" + name + ".so";
    if (enginePath) *enginePath = path;
    std::error_code ec;
    // An absolute path contains a slash, so dlopen opens that very file instead of searching the
    // library directories.
    std::filesystem::path p = std::filesystem::absolute(enginepaths::openPath(path), ec);
    return ec ? enginepaths::toSlashes(path) : p.lexically_normal().string();
}

}  // namespace

State& state() {
    static State s = [] {
        State init;
        init.table.slotCount = 128;
        for (int32_t& l : init.learnedSubtypeLevel) l = -1;
        return init;
    }();
    return s;
}

// Clears the bookkeeping only: no library is closed and no threshold values are freed here. With
// the records back at notLoaded, the next LoadAlgFamilyDlls tries the families again.
void resetTable() {
    State& s = state();
    s.table.slotCount = 128;
    for (auto& f : s.table.families) f = nullptr;
    for (auto& r : s.records) r = LoadRecord{};
    for (int32_t& l : s.learnedSubtypeLevel) l = -1;
    clearOutsideReports();
}

void freeValues(t_ThreshTable* table) {
    if (!table) return;
    delete[] table->values;
    // Nulling the pointer makes a second call harmless. The array must have come from new[].
    table->values = nullptr;
    table->highestRow = 0;
}

void reportOutside(int32_t family, int32_t algorithm) {
    {
        std::lock_guard<std::mutex> lock(reportMutex());
        // Only the first insert of a pair succeeds, so family 3, algorithm 200 is reported once
        // however often it turns up. The lock ends before the report is made.
        if (!reported().insert({family, algorithm}).second) return;
    }
    engineCxObj()->ReportError(0x10001, 0, "Family %d, algorithm %d is outside the engine's family tables; skipped.\n",
                               static_cast<int>(family), static_cast<int>(algorithm));
}

void clearOutsideReports() {
    std::lock_guard<std::mutex> lock(reportMutex());
    reported().clear();
}

t_AlgFamHeader* family(int32_t number) {
    if (number < 0 || number > 127) return nullptr;
    return state().table.families[number];
}

int32_t slotCount(const t_AlgFamHeader* header) {
    return header ? header->slotsAsRead() : 0;
}

t_AlgDescriptor* descriptor(int32_t f, int32_t a) {
    t_AlgFamHeader* h = family(f);
    if (!h || a < 0 || a >= slotCount(h)) return nullptr;
    return h->descriptors[a];
}

// Returns a copy, so changing it does not touch the table. A number out of range looks like a
// family not loaded.
LoadRecord loadRecord(int32_t f) { return f >= 0 && f < 128 ? state().records[f] : LoadRecord{}; }

void LoadAlgFamilyDlls(bool& anyTried) {
    anyTried = false;
    State& s = state();
    s.table.slotCount = 128;
    CxObj* log = engineCxObj();
    for (int32_t f = 1; f < 128; ++f) {
        LoadRecord& r = s.records[f];
        if (r.state == LoadRecord::loaded || r.state == LoadRecord::failed) continue;
        const std::string name = GetDefaultAlgFamilyName(f);
        if (name == "<not found>") {
            r = LoadRecord{};
            s.table.families[f] = nullptr;
            continue;
        }
        anyTried = true;
        const std::string path = libraryPath(name);
        // RTLD_NOW makes an unresolved symbol fail here and not at a later call. RTLD_LOCAL keeps
        // the plug-ins' symbols apart, as they all export the same entry name.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::error_code ec;
            // Code 8 means the file is there but would not load, 2 that it was not found.
            const int code = std::filesystem::exists(path, ec) ? 8 : 2;
            log->Report(1, 1, "WARNING: Load of Family library failed, code = %d\n", code);
            if (const char* why = ::dlerror()) log->Report(1, 1, "%s: %s\n", path.c_str(), why);
        }
        auto* entry = handle ? reinterpret_cast<t_GetFamilyHeaderAddr>(::dlsym(handle, "GetFamilyHeaderAddr")) : nullptr;
        t_AlgFamHeader* header = entry ? entry() : nullptr;
        // Reached for a failed load, a missing entry symbol and a null header alike.
        if (!header) {
            log->ReportError(1, 1, "Error : Unable to locate the entry point for DLL %s\n", path.c_str());
            if (handle) ::dlclose(handle);
            r = LoadRecord{f, 0, LoadRecord::failed, nullptr};
            s.table.families[f] = nullptr;
            continue;
        }
        s.table.families[f] = header;
        // The handle stays open in the record, since closing the library could unmap the header it
        // handed out.
        r = LoadRecord{f, 0, LoadRecord::loaded, handle};
        log->Report(4, 0, "INFORMATIONAL: Algorithm Family DLL %s successfully loaded\n", path.c_str());
    }
}

void LoadOverriddenAlgFamilies() {
    // Must match the layout of the records behind GetFamilyVerPtr, which are reached through an
    // untyped pointer.
    struct FamilyVersion {
        int32_t family;
        int32_t version;
        char name[32];
    };
    for (int32_t i = 0;; ++i) {
        const auto* v = static_cast<const FamilyVersion*>(GetFamilyVerPtr(i));
        if (!v) break;
        const LoadRecord r = loadRecord(v->family);
        // Loaded records carry version 0, so an override to version 3 always gets the warning,
        // while version 0 of a loaded family passes silently.
        if (r.state == LoadRecord::loaded && r.version == v->version) continue;
        const std::string name(v->name, strnlen(v->name, sizeof v->name));
        std::string enginePath;
        // Called only to fill enginePath for the message; nothing is loaded from it.
        libraryPath(name + "_" + std::to_string(v->version), &enginePath);
        engineCxObj()->Report(2, 1, "WARNING: Overridden Algorithm Family DLL %s is no longer supported.  Using default.\n",
                              enginepaths::shownPath(enginePath).c_str());
    }
}

}  // namespace algdisp
