/*
 * Finds threshold tables inside plug-in libraries that it loads on demand. table splits a word
 * such as ORB2_SPC at the first underscore, turns both halves into numbers and asks family for the
 * plug-in's header, which is cached by family number. The table comes from the loaded library, so
 * use it only while this object lives: the destructor closes the libraries.
 */
#include "FamilyThresholds.h"

#include <dlfcn.h>

#include <cstdint>
#include <filesystem>

#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/records/t_AlgFamHeader.h"

namespace boardcomp {

FamilyThresholds::FamilyThresholds(std::string releaseRoot) : releaseRoot_(std::move(releaseRoot)) {}

FamilyThresholds::~FamilyThresholds() {
    for (void* h : handles_) ::dlclose(h);
}

t_AlgFamHeader* FamilyThresholds::family(int32_t number) {
    if (const auto it = families_.find(number); it != families_.end()) return it->second;
    // The null entry is made before any check, so a family that fails is remembered and neither
    // tried nor reported again. The reference stays good because std::map does not move its
    // elements.
    t_AlgFamHeader*& header = families_[number];
    const std::string name = GetDefaultAlgFamilyName(number);
    if (name == "<not found>") return header;
    const std::filesystem::path file = std::filesystem::path(releaseRoot_) / "bin" / (name + ".so");
    const auto unchecked = [&](const std::string& why) {
        unchecked_.push_back("family " + name + ": threshold values not checked against its bounds: " + why);
        return header;
    };
    std::error_code ec;
    if (releaseRoot_.empty() || !std::filesystem::is_regular_file(file, ec))
        return unchecked("no plug-in " + file.string());
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return unchecked("the plug-in " + file.string() + " cannot be opened" + (why ? std::string(": ") + why : ""));
    }
    // Kept before the header is asked for, so that the destructor also closes a plug-in that gives
    // none.
    handles_.push_back(handle);
    const auto entry = reinterpret_cast<t_GetFamilyHeaderAddr>(::dlsym(handle, "GetFamilyHeaderAddr"));
    header = entry ? entry() : nullptr;
    if (!header) return unchecked("the plug-in " + file.string() + " gives no family header");
    // The engine's start of every algorithm (its broadcast of message 0).
    for (int32_t a = 1; a < header->slotsAsRead(); ++a)
        if (t_AlgDescriptor* d = header->descriptors[a]; d && d->entry) d->entry(nullptr, nullptr, 0, 0);
    return header;
}

const t_ThreshTable* FamilyThresholds::table(const std::string& familyAlgorithm) {
    const std::size_t underscore = familyAlgorithm.find('_');
    if (underscore == std::string::npos) return nullptr;
    const int32_t f = GetAlgFamilyNumber(familyAlgorithm.substr(0, underscore).c_str());
    if (f <= 0) return nullptr;
    const int32_t a = GetAlgorithmNumber(f, familyAlgorithm.substr(underscore + 1).c_str());
    const t_AlgFamHeader* header = family(f);
    // The slot must lie from 1 to slotsAsRead() - 1 and be filled; otherwise the caller gets null,
    // as for an unknown name.
    if (!header || a <= 0 || a >= header->slotsAsRead() || !header->descriptors[a]) return nullptr;
    return header->descriptors[a]->threshTable;
}

}  // namespace boardcomp
