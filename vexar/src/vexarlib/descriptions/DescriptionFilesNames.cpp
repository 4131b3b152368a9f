/*
 * Writes two text lists from the family table: family and algorithm names marked Y when loaded and
 * N when only standard, and the release and version of what is loaded. The name writer walks slots
 * 1 to 127, compares loaded names with the standard ones and with names already seen, and prints
 * what it finds to standard output. Standard names count only up to slot 80; higher slots are
 * listed when loaded but not held against a standard. Both writers build their text in memory and
 * write it once at the end.
 */
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compat/Text.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace descfiles {

namespace {

constexpr const char* notFound = "<not found>";

using NameTable = std::vector<std::array<char, 32>>;

void put(NameTable& table, std::size_t i, const std::string& name) {
    std::memset(table[i].data(), 0, 32);
    // At most 31 characters go over a cleared row, so the stored name ends in a zero.
    std::memcpy(table[i].data(), name.data(), std::min<std::size_t>(name.size(), 31));
}

int32_t findIn(const NameTable& table, const std::string& name) {
    // The cast relies on the arrays lying one after another as plain 32-byte rows. The table needs
    // 128 of them, because the search reads up to row 127.
    return findTableName(reinterpret_cast<const char(*)[32]>(table.data()), name);
}

std::string format(const char* fmt, const std::string& a, int32_t n, char flag) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a.c_str(), n, flag);
    return buf;
}

std::string familyLine(const std::string& name, int32_t slot, char flag) {
    return format(".FAMILY: %-30s %3d %c", name, slot, flag) + "\r\n";
}

std::string algorithmLine(const std::string& name, int32_t number, char flag) {
    return format("@%-30s %3d %c", name, number, flag) + "\r\n";
}

// The default algorithm name of a number, whatever family is loaded.
std::string defaultAlgorithmName(int32_t a) { return GetAlgorithmName(0, a); }

void writeDefaultFamilyBlock(std::string& out, const std::string& name, int32_t f) {
    out += familyLine(name, f, 'N');
    // Numbers without a standard name leave no line, so the numbers listed can have gaps.
    for (int32_t a = 1; a <= 80; ++a)
        if (std::string s = defaultAlgorithmName(a); s != notFound) out += algorithmLine(s, a, 'N');
    out += "\r\n";
}

}  // namespace

// Returns 1 when a duplicate or nonstandard name was found, else 0. The file is written in both
// cases, and a failed write does not change the result.
int32_t writeFamilyAlgorithmNames(const t_AlgFamTbl* table) {
    InitAlgFamilyNames();
    InitAlgorithmNames();
    NameTable families(128), algorithms(128);
    int32_t problem = 0;
    std::string out;
    for (int32_t f = 1; f < 128; ++f) {
        std::string d = GetDefaultAlgFamilyName(f);
        const bool hasDefault = d != notFound && f <= 80;
        const t_AlgFamHeader* h = loadedFamily(table, static_cast<uint32_t>(f));
        if (h) {
            const std::string name = fieldText(h->name, 32);
            // Only the first holder of a name is stored, so the same name in slots 3, 5 and 9 is
            // reported as 3 with 5 and 3 with 9.
            if (int32_t g = findIn(families, name)) {
                std::printf("Duplicate family names: %s(%d), %s(%d)\n", name.c_str(), g, name.c_str(), f);
                problem = 1;
            } else {
                put(families, static_cast<std::size_t>(f), name);
            }
            if (hasDefault && !compat::equalsIgnoreCase(name, d)) {
                std::printf("Family name at slot #%d - %s not match standard name %s\n", f, name.c_str(), d.c_str());
                problem = 1;
            } else if (!hasDefault && f <= 80) {
                std::printf("%s(%d) is not a standard family name or at wrong slot.", name.c_str(), f);
                problem = 1;
            }
            out += familyLine(name, f, 'Y');
            // Duplicates count within one family; without this clearing, a name also used by an
            // earlier family would be reported.
            for (auto& e : algorithms) e.fill(0);
            for (int32_t a = 1; a < 128; ++a) {
                std::string s = defaultAlgorithmName(a);
                const bool algDefault = s != notFound && a <= 80;
                // The loop runs past the end of a short family so that standard algorithms there
                // still get their N lines. With a limit of 10, slot 12 reads no descriptor but is
                // listed if it has a standard name.
                const t_AlgDescriptor* desc =
                    static_cast<uint32_t>(a) < algorithmLimit(h) ? h->descriptors[a] : nullptr;
                if (desc) {
                    const std::string an = fieldText(desc->name, 32);
                    if (int32_t b = findIn(algorithms, an)) {
                        std::printf("%s has duplicate algorithm names: %s(%d), %s(%d)\n", name.c_str(), an.c_str(), b,
                                    an.c_str(), a);
                        problem = 1;
                    } else {
                        put(algorithms, static_cast<std::size_t>(a), an);
                    }
                    if (algDefault && !compat::equalsIgnoreCase(an, s)) {
                        std::printf("%s algorithm name at slot #%d - %s not match standard name %s\n", name.c_str(), a,
                                    an.c_str(), s.c_str());
                        problem = 1;
                    } else if (!algDefault && a <= 80) {
                        std::printf("%s_%s(%d) is not a standard algorithm name or at wrong slot.", name.c_str(),
                                    an.c_str(), a);
                        problem = 1;
                    }
                    out += algorithmLine(an, a, 'Y');
                } else if (algDefault) {
                    out += algorithmLine(s, a, 'N');
                }
            }
            out += "\r\n";
        } else if (hasDefault) {
            writeDefaultFamilyBlock(out, d, f);
        }
    }
    std::fflush(stdout);
    writeTextFile(getVozRoot() + "FAMALGNM.DAT", out);
    return problem;
}

// Unlike the name list, this one leaves out whatever is not loaded.
void writeAlgorithmVersions(const t_AlgFamTbl* table) {
    std::string out;
    char buf[200];
    for (uint32_t f = 1; f < slotLimit(table); ++f) {
        const t_AlgFamHeader* h = loadedFamily(table, f);
        if (!h) continue;
        std::snprintf(buf, sizeof buf, "%-30s Release %s\r\n", fieldText(h->name, 32).c_str(),
                      fieldText(h->release, 10).c_str());
        out += buf;
        for (uint32_t a = 1; a < algorithmLimit(h); ++a) {
            const t_AlgDescriptor* d = h->descriptors[a];
            if (!d) continue;
            std::string version = getNthToken(2, fieldText(d->revision, 20), " ");
            std::snprintf(buf, sizeof buf, "   %-30s Version %s\r\n", fieldText(d->name, 32).c_str(), version.c_str());
            out += buf;
        }
    }
    writeTextFile(getVozRoot() + "ALGO_VER.DAT", out);
}

}  // namespace descfiles
