/*
 * Translates between family or algorithm numbers and their names. Lookups ask the dispatcher's
 * registered headers and descriptors first and fall back to built-in tables of 128 entries. The
 * tables are filled once on demand under a mutex, and the Init functions refill them. An unknown
 * number gives the notFound text, and an unknown name gives 0.
 */
#include <cstring>
#include <mutex>

#include "compat/Text.h"
#include "vexarlib/alginterface/DispatcherEntries.h"
#include "vexarlib/alginterface/AlgInterface.h"

namespace {

// Searches compare table entries with this pointer by address, so empty slots must hold this very
// constant and not another string with the same text.
constexpr const char* notFound = "<not found>";

struct NameTables {
    const char* families[128];
    const char* algorithms[128];
};

// A function-local static is built on first call, so lookups made during static initialisation
// elsewhere still find a constructed table.
NameTables& tables() {
    static NameTables t = [] {
        NameTables n{};
        for (auto& e : n.families) e = notFound;
        for (auto& e : n.algorithms) e = notFound;
        return n;
    }();
    return t;
}

std::mutex& namesMutex() {
    static std::mutex m;
    return m;
}

// Call with namesMutex held. Every slot is reset first, so numbers without an entry, such as 2, 17
// and 25, read as notFound.
void fillFamilies() {
    static const std::pair<int, const char*> names[] = {
        {1, "Image"},     {3, "ORB2"},       {4, "Paste"},     {5, "Jlead"},      {6, "Gullwing"},
        {7, "Cap"},       {8, "Res"},        {9, "Chip"},      {10, "SOT"},       {11, "LCC"},
        {12, "PTH"},      {13, "MelfCap"},   {14, "MelfRes"},  {15, "Connector"}, {16, "PCap"},
        {18, "SMPGA"},    {19, "TAB"},       {20, "FlipChip"}, {21, "Misc"},      {22, "Fiducial"},
        {23, "BGA"},      {24, "CGA"},       {26, "Socket"},   {27, "FPGullwing"}, {28, "Universal"},
        {29, "Universal2D"}, {30, "PressFitConnector"}};
    NameTables& t = tables();
    for (auto& e : t.families) e = notFound;
    for (const auto& [n, name] : names) t.families[n] = name;
}

void fillAlgorithms() {
    static const std::pair<int, const char*> names[] = {
        {1, "Locator"}, {2, "SPC"},        {3, "Open"},    {4, "Short"},   {5, "Insufficient"},
        {6, "Excess"},  {7, "Misalignment"}, {8, "Shape"}, {9, "Voiding"}, {10, "Solderball"},
        {11, "Missing"}, {12, "Edge1"},    {13, "Edge2"},  {14, "DeltaZ"}, {20, "Pin1"}};
    NameTables& t = tables();
    for (auto& e : t.algorithms) e = notFound;
    for (const auto& [n, name] : names) t.algorithms[n] = name;
}

// Both tables are filled at first use, so the lookups work before the engine starts.
void ensureFilled() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::lock_guard<std::mutex> lock(namesMutex());
        fillFamilies();
        fillAlgorithms();
    });
}

const char* nameOr(const char* name) { return name ? name : notFound; }

}  // namespace

extern "C" {

const char* InitAlgFamilyNames() {
    // Must run before the lock is taken: ensureFilled locks the same non-recursive mutex on first
    // use, and the reverse order would deadlock.
    ensureFilled();
    std::lock_guard<std::mutex> lock(namesMutex());
    fillFamilies();
    return notFound;
}

const char* InitAlgorithmNames() {
    ensureFilled();
    std::lock_guard<std::mutex> lock(namesMutex());
    fillAlgorithms();
    return notFound;
}

const char* GetDefaultAlgFamilyName(int32_t family) {
    ensureFilled();
    if (family < 0 || family > 127) return notFound;
    return tables().families[family];
}

const char* GetAlgFamilyName(int32_t family) {
    if (family < 0 || family > 127) return notFound;
    // A registered family hides the built-in name even if its own name is null, in which case the
    // result is notFound.
    if (const t_AlgFamHeader* h = dispatcher::family(family)) return nameOr(h->name);
    return GetDefaultAlgFamilyName(family);
}

// Case is ignored. Registered names across all 128 numbers are tried before the built-in ones, so
// "bga" gives 23 unless a registered family already has that name. Since 0 also stands for null or
// unknown names, it does not prove a match.
int32_t GetAlgFamilyNumber(const char* name) {
    if (!name) return 0;
    for (int32_t f = 0; f < 128; ++f)
        if (const t_AlgFamHeader* h = dispatcher::family(f); h && h->name && compat::equalsIgnoreCase(h->name, name))
            return f;
    ensureFilled();
    for (int32_t f = 0; f < 128; ++f)
        if (tables().families[f] != notFound && compat::equalsIgnoreCase(tables().families[f], name)) return f;
    return 0;
}

// Only the algorithm number is checked here, as it indexes the built-in table; the family goes to
// the dispatcher as given.
const char* GetAlgorithmName(int32_t family, int32_t algorithm) {
    if (algorithm < 0 || algorithm > 127) return notFound;
    if (const t_AlgDescriptor* d = dispatcher::descriptor(family, algorithm)) return nameOr(d->name);
    ensureFilled();
    return tables().algorithms[algorithm];
}

int32_t GetAlgorithmNumber(int32_t family, const char* name) {
    if (!name) return 0;
    if (const t_AlgFamHeader* h = (family >= 0 && family <= 127) ? dispatcher::family(family) : nullptr) {
        // Slots may be empty, so each descriptor is tested before its name is read.
        for (int32_t a = 0; a < h->slotsAsRead(); ++a)
            if (const t_AlgDescriptor* d = h->descriptors[a]; d && d->name && compat::equalsIgnoreCase(d->name, name))
                return a;
        // A registered family is searched alone: a built-in name such as "Short", number 4, is not
        // found for it unless one of its descriptors carries that name.
        return 0;
    }
    ensureFilled();
    for (int32_t a = 0; a < 128; ++a)
        if (tables().algorithms[a] != notFound && compat::equalsIgnoreCase(tables().algorithms[a], name)) return a;
    return 0;
}

}  // extern "C"
