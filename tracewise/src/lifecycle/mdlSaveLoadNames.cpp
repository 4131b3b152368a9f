#include "lifecycle/mdlSaveLoadNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <functional>
#include <vector>

#include "app/FileUtilk7r.h"
#include "app/mdlRegional.h"
#include "compat/KeyedHash.h"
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
#include "lifecycle/mdlSaveLoadViewerItems.h"
#include "vxeditor/VxControl.h"
#include "vxeditor/vxeditorInstance.h"

namespace mdlSaveLoad {
namespace {

using mdlModel::objectRef;

std::string joined(std::initializer_list<std::string_view> items) {
    std::string out;
    for (std::string_view item : items) {
        if (!out.empty()) out += "0";
        out += item;
    }
    return out;
}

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

// Eight bytes of `p` as one word.
uint64_t word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The `n` bytes (fewer than eight) at `p` as one word, the missing ones zero.
uint64_t tail(const char* p, std::size_t n) {
    if (n >= 4) {
        uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        return low | (static_cast<uint64_t>(high) << (8 * (n - 4)));
    }
    if (n == 0) return 0;
    const auto byte = [p](std::size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
    return byte(0) | byte(n / 2) << (8 * (n / 2)) | byte(n - 1) << (8 * (n - 1));
}

// A character list taken apart once: its one-byte entries and the control
// characters in a table, longer entries (a regional decimal symbol outside
// ASCII) apart. The replacement is never an entry, so one pass over the name
// gives what replacing entry after entry gives.
class IllegalCharacters {
public:
    IllegalCharacters(const std::string& list, const std::string& delimiter) {
        for (int code = 0; code < 0x80; ++code) table_[code] = compat::isControlByte(static_cast<unsigned char>(code));
        std::size_t from = 0;
        while (from <= list.size()) {
            const std::size_t at = delimiter.empty() ? std::string::npos : list.find(delimiter, from);
            const std::string entry = list.substr(from, at == std::string::npos ? std::string::npos : at - from);
            if (entry.size() == 1 && static_cast<unsigned char>(entry[0]) < 0x80)
                table_[static_cast<unsigned char>(entry[0])] = true;
            else if (!entry.empty())
                longer_.push_back(entry);
            if (at == std::string::npos) break;
            from = at + delimiter.size();
        }
    }

    // True when the name holds a character of the list. Eight bytes at a
    // time, without a branch per byte.
    bool occursIn(const std::string& name) const {
        const char* p = name.data();
        const std::size_t n = name.size();
        unsigned found = 0;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) found |= inWord(word(p + i));
        if (i < n) found |= inWord(tail(p + i, n - i)) & ((1u << (n - i)) - 1);
        if (found) return true;
        for (const std::string& entry : longer_)
            if (name.find(entry) != std::string::npos) return true;
        return false;
    }

    bool replace(std::string& name, const std::string& replacement) const {
        bool changed = false;
        for (const std::string& entry : longer_) replaceAll(name, entry, replacement, changed);
        std::size_t first = 0;
        while (first < name.size() && !table_[static_cast<unsigned char>(name[first])]) ++first;
        if (first == name.size()) return changed;
        if (replacement.size() == 1) {  // the usual "_": in place
            for (std::size_t i = first; i < name.size(); ++i)
                if (table_[static_cast<unsigned char>(name[i])]) name[i] = replacement[0];
            return true;
        }
        std::string out(name, 0, first);
        out.reserve(name.size() + 8);
        for (std::size_t i = first; i < name.size(); ++i) {
            if (table_[static_cast<unsigned char>(name[i])])
                out += replacement;
            else
                out.push_back(name[i]);
        }
        name = std::move(out);
        return true;
    }

private:
    // One bit per byte of `w`: set where the byte is in the table.
    unsigned inWord(uint64_t w) const {
        unsigned bits = 0;
        for (int k = 0; k < 8; ++k) bits |= static_cast<unsigned>(table_[(w >> (8 * k)) & 0xff]) << k;
        return bits;
    }

    std::array<bool, 256> table_{};
    std::vector<std::string> longer_;
};

// Logs an error of one step of a correction pass, shows it and lets the pass go on.
void stepFailed(const std::exception& e) {
    std::string log, message = "An error occured within mdlSaveLoad:correctIllegalNamesInProject\r\nResuming next";
    const auto* error = dynamic_cast<const compat::Error*>(&e);
    FileUtilk7r::logError(log, message, false, e.what(), error ? std::to_string(error->number) : "51",
                          error ? error->source : "mdlSaveLoad", true, false);
}

template <class Step>
void passStep(Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        stepFailed(e);
    }
}

// The names one set of viewer names holds, without regard to case. The keys
// lie one after another in one buffer; an open-addressing table holds each
// key's hash and place. An ASCII name is its own key: it is hashed eight
// bytes at a time, upper-cased on the fly, and compared without regard to
// case, so asking for or adding it copies nothing of its own; only a name
// with other characters goes through compat::upperCase.
class NameSet {
public:
    void reserve(std::size_t n) {
        staged_.reserve(staged_.size() + n);
        const std::size_t wanted = entries_.size() + n;
        if (wanted <= entries_.capacity()) return;
        entries_.reserve(std::max(wanted, entries_.capacity() * 2));
        if (wanted * 2 > slots_.size()) grow(wanted * 2);
    }

    // Adds the name; false when it was there already.
    bool tryAdd(const std::string& name) {
        std::string other;
        uint32_t hash;
        const std::string_view key = keyOf(name, other, hash);
        const std::size_t slot = find(key, hash);
        if (slots_[slot].entry >= 0) return false;
        addAt(slot, key, hash);
        return true;
    }

    // A name looked up once for adding it later: taken, or where it goes.
    struct Place {
        bool taken;
        std::size_t slot;
        uint32_t hash;
        bool ascii;  // the name is its own key
    };
    Place place(const std::string& name) const {
        std::string other;
        uint32_t hash;
        const std::string_view key = keyOf(name, other, hash);
        const std::size_t slot = find(key, hash);
        return {slots_[slot].entry >= 0, slot, hash, key.data() == name.data()};
    }
    // Adds a name not taken at its place, nothing added since.
    void add(const Place& p, const std::string& name) {
        if (p.ascii) return addAt(p.slot, name, p.hash);
        addAt(p.slot, compat::upperCase(name), p.hash);
    }

    // Names read first and added in order afterwards: a walk that only reads
    // from the viewer keeps the table out of the cache, so the table is asked
    // in a loop of its own, each slot fetched a few names ahead. `clean`: the
    // name holds no character to correct; `item`: the viewer's number for it.
    void stage(const std::string& name, bool clean, int32_t item) {
        uint64_t bytes;
        const uint32_t hash = hashOf(name, bytes);
        const std::size_t at = keys_.size();
        keys_.append(name);
        staged_.push_back({at, name.size(), hash, item, clean && (bytes & kHigh) == 0});
    }
    int32_t stagedItem(std::size_t i) const { return staged_[i].item; }
    std::size_t staged() const { return staged_.size(); }
    void prefetchStaged(std::size_t i) const {
        if (i < staged_.size()) __builtin_prefetch(&slots_[staged_[i].hash & mask_]);
    }
    // Adds staged name `i` when it is clean ASCII and not taken; false when
    // it needs the whole correction.
    bool addStaged(std::size_t i) {
        const Staged& n = staged_[i];
        if (!n.plain) return false;
        const std::size_t slot = find(std::string_view(keys_.data() + n.at, n.size), n.hash);
        if (slots_[slot].entry >= 0) return false;
        insertEntry(slot, n.hash, n.at, n.size);
        return true;
    }
    std::string stagedName(std::size_t i) const { return keys_.substr(staged_[i].at, staged_[i].size); }
    void clearStaged() { staged_.clear(); }

private:
    struct Entry {
        std::size_t at, size;
    };
    struct Staged {
        std::size_t at, size;
        uint32_t hash;
        int32_t item;
        bool plain;  // clean and ASCII: its bytes are its key
    };
    struct Slot {
        uint32_t hash;
        int32_t entry;  // -1: empty
    };
    static constexpr uint64_t kHigh = 0x8080808080808080ull;

    void addAt(std::size_t slot, std::string_view key, uint32_t hash) {
        const std::size_t at = keys_.size();
        keys_.append(key);
        insertEntry(slot, hash, at, key.size());
    }
    // Enters the key at `at` of the buffer at its slot (found again when the table grows).
    void insertEntry(std::size_t slot, uint32_t hash, std::size_t at, std::size_t size) {
        if ((entries_.size() + 1) * 2 > slots_.size()) {
            grow(entries_.size() * 4);
            slot = find(std::string_view(keys_.data() + at, size), hash);
        }
        slots_[slot] = {hash, static_cast<int32_t>(entries_.size())};
        entries_.push_back({at, size});
    }

    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    // The keyed hash of the key with a-z as A-Z (the names come from the CAD
    // file); `bytes` gets all its bytes or-ed together.
    static uint32_t hashOf(std::string_view key, uint64_t& bytes) {
        const char* p = key.data();
        const std::size_t n = key.size();
        uint64_t any = 0;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) any |= word(p + i);
        if (i < n) any |= tail(p + i, n - i);
        bytes = any;
        return static_cast<uint32_t>(compat::keyedHashAsciiUpper(key));
    }
    // The key of the name and its hash: the name itself when it is ASCII,
    // else its upper-cased form, kept in `other`.
    static std::string_view keyOf(const std::string& name, std::string& other, uint32_t& hash) {
        uint64_t bytes;
        hash = hashOf(name, bytes);
        if ((bytes & kHigh) == 0) return name;
        other = compat::upperCase(name);
        hash = hashOf(other, bytes);
        return other;
    }
    bool matches(const Entry& e, std::string_view key) const {
        if (e.size != key.size()) return false;
        const char* stored = keys_.data() + e.at;
        for (std::size_t i = 0; i < key.size(); ++i)
            if (upper(stored[i]) != upper(key[i])) return false;
        return true;
    }
    // The slot holding the key, else the empty slot where its search ended.
    std::size_t find(std::string_view key, uint32_t hash) const {
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.entry < 0 || (s.hash == hash && matches(entries_[static_cast<std::size_t>(s.entry)], key))) return i;
        }
    }
    void grow(std::size_t wanted) {
        std::size_t size = 64;
        while (size < wanted) size *= 2;
        std::vector<Slot> old(size, Slot{0, -1});
        old.swap(slots_);
        mask_ = size - 1;
        for (const Slot& s : old)
            if (s.entry >= 0) {
                std::size_t i = s.hash & mask_;
                while (slots_[i].entry >= 0) i = (i + 1) & mask_;
                slots_[i] = s;
            }
    }

    std::string keys_;
    std::vector<Entry> entries_;
    std::vector<Staged> staged_;
    std::vector<Slot> slots_ = std::vector<Slot>(64, Slot{0, -1});
    std::size_t mask_ = 63;
};

// Corrects one viewer name with the CAD list and makes it unique in `set`
// ("_2", "_3" ...); `rename` gives the viewer the new name (0: done).
template <class Rename>
void correctViewerName(const std::string& name, const IllegalCharacters& list, NameSet& set, Rename&& rename) {
    // Most names need nothing: clean and not taken yet.
    if (!list.occursIn(name) && set.tryAdd(name)) return;
    std::string candidate = name;
    const bool wasCorrected = list.replace(candidate, "_");
    NameSet::Place place = set.place(candidate);
    if (place.taken) {
        const std::string corrected = candidate;
        for (int n = 2; place.taken; ++n) place = set.place(candidate = corrected + "_" + std::to_string(n));
    }
    if (candidate != name && rename(candidate) != 0 && wasCorrected) return;
    set.add(place, candidate);
}

// Adds the staged names of `set` in order, each corrected as
// correctViewerName does; `rename(item, name)` gives the viewer the new name
// of the staged item.
template <class Rename>
void correctStaged(const IllegalCharacters& list, NameSet& set, Rename&& rename) {
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < ahead; ++i) set.prefetchStaged(i);
    for (std::size_t i = 0; i < set.staged(); ++i) {
        set.prefetchStaged(i + ahead);
        if (set.addStaged(i)) continue;
        passStep([&] {
            const int32_t item = set.stagedItem(i);
            correctViewerName(set.stagedName(i), list, set, [&](const std::string& n) { return rename(item, n); });
        });
    }
    set.clearStaged();
}

// A corrected model name made unique by "_1", "_2" ... against `taken`.
std::string uniqueModelName(const std::string& corrected, const std::function<bool(const std::string&)>& taken) {
    std::string candidate = corrected;
    for (int n = 1; taken(candidate); ++n) candidate = corrected + "_" + std::to_string(n);
    return candidate;
}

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
        return;
    }
    for (const auto& panel : objectRef(project.colPanels(), "colPanels")) {
        const auto& groups = panel->colAlignmentGroups();
        const auto& instances = panel->colBoardInstances();
        if (!groups || !instances) continue;
        for (const auto& group : *groups)
            for (const auto& point : objectRef(group->colAlignmentPoints(), "colAlignmentPoints")) {
                if (point->strComponent != oldName || !instances->Exists(point->strBoardName)) continue;
                if (instances->Item(point->strBoardName)->intGeometrynumber == board.intGeometrynumber)
                    point->strComponent = newName;
            }
    }
}

}  // namespace

std::string cadNameList() {
    return joined({"-", "@", "#", ".", ",", ":", "'", "`", "|", ";", "<", ">", "/", "\\", " ",
                   mdlRegional::g_strRegionalDecimal, "\"", "\t"});
}

std::string modelNameList() {
    return joined({"#", "\"", "'", ",", ".", "/", ":", ";", "<", ">", "@", "\\", "`", " ", "|",
                   mdlRegional::g_strRegionalDecimal});
}

std::string modelNameListWithDash() {
    return joined({"#", "\"", "'", ",", ".", "/", ":", ";", "<", ">", "@", "\\", "`", " ", "|", "-",
                   mdlRegional::g_strRegionalDecimal});
}

bool ReplaceIllegalCharacters(std::string& strName, const std::string& strList, const std::string& strReplacement,
                              const std::string& strDelimiter) {
    try {
        return IllegalCharacters(strList, strDelimiter).replace(strName, strReplacement);
    } catch (const std::exception& e) {
        std::string log, message = "An error occured within mdlSaveLoad:ReplaceIllegalCharacters\r\nResuming next";
        FileUtilk7r::logError(log, message, false, e.what(), "51", "mdlSaveLoad", true, false);
        return false;
    }
}

void correctIllegalNamesInProject() {
    vxeditor::VxControl& vx = vxeditor::instance();
    const IllegalCharacters list(cadNameList(), "0");
    NameSet files, inserts, geometries;
    geometries.reserve(4096);
    std::vector<int32_t> fileList;
    if (vx.listFiles(fileList) == 0) {  // 89
        for (int32_t file : fileList) {
            passStep([&] {
                ViewerFile f;
                if (!readViewerFile(vx, file, f)) return;
                const int16_t geom = f.intGeometry;
                correctViewerName(f.strName, list, files, [&](const std::string& n) { return vx.renameFile(file, n); });  // 189
                std::vector<int32_t> entities;
                const int16_t listed = vx.listEntities(geom, entities);  // 54
                if (listed == -9 || entities.empty()) return;
                inserts.reserve(entities.size());
                for (int32_t position : entities)
                    passStep([&] {
                        ViewerInsert insert;
                        if (!readViewerInsert(vx, geom, position, insert)) return;
                        inserts.stage(insert.strName, !list.occursIn(insert.strName), position);
                    });
                correctStaged(list, inserts, [&](int32_t position, const std::string& n) {
                    return vx.renameInsert(geom, position, n);  // 181
                });
            });
        }
    }
    std::string name;
    for (int32_t g = 1; g <= 32767; ++g) {
        int16_t type = 0, kind = 0;
        const int16_t status = vx.getGeometryHeader(static_cast<int16_t>(g), name, type, kind);  // 80
        if (status == -8) break;
        if (status != 0) continue;
        passStep([&] { geometries.stage(name, !list.occursIn(name), g); });
    }
    correctStaged(list, geometries, [&](int32_t g, const std::string& n) {
        return vx.renameGeometry(static_cast<int16_t>(g), n);  // 232
    });
}

bool correctIllegalNamesInModel() {
    vxeditor::VxControl& vx = vxeditor::instance();
    clsProject& project = objectRef(gProject, "gProject");
    compat::OrderedDictionary<std::string> packageMap, landPatternMap;
    const IllegalCharacters withoutDash(modelNameList(), "0"), withDash(modelNameListWithDash(), "0");

    passStep([&] {
        const colPanels& panels = objectRef(project.colPanels(), "colPanels");
        for (const auto& panel : panels) {
            std::string corrected = panel->strName;
            if (!withoutDash.replace(corrected, "_")) continue;
            const std::string name = uniqueModelName(corrected, [&](const std::string& n) {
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
            if (!withoutDash.replace(corrected, "_")) continue;
            const std::string name =
                uniqueModelName(corrected, [&](const std::string& n) { return packages.Exists(n); });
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
                if (withoutDash.replace(corrected, "_")) {
                    const std::string name = uniqueModelName(corrected, [&](const std::string& n) {
                        for (const auto& other : landPatterns)
                            if (other != lp && compat::equalsIgnoreCase(other->strName, n)) return true;
                        return false;
                    });
                    landPatternMap.Set(lp->strName, name);
                    lp->strName = name;
                    vx.renameGeometry(static_cast<int16_t>(lp->intGeometrynumber), name);  // 232
                }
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
                if (const std::string* n = packageMap.Find(component->strPackageName)) component->strPackageName = *n;
                if (const std::string* n = landPatternMap.Find(component->strLandPatternName))
                    component->strLandPatternName = *n;
                std::string corrected = component->strReferenceName;
                if (!withDash.replace(corrected, "_")) continue;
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
            if (!withDash.replace(corrected, "_")) return;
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
    passStep([&] { withoutDash.replace(project.strSolderThicknessTable, "_"); });
    project.blnAcceptIllegalIdentifiers = false;
    return false;
}

}  // namespace mdlSaveLoad
