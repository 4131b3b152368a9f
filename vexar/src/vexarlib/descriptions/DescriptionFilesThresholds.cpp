#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "compat/TextFile.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EngineDirectories.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace descfiles {

namespace {

constexpr uint32_t maxThresholds = 1000;

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string g(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// The thresholds of a table that the writers take: at most 1000, the rest reported once.
uint32_t thresholdCount(const t_ThreshTable* t, const std::string& family, const std::string& algorithm) {
    if (!t) return 0;
    if (t->count > maxThresholds) {
        SYS_CriticalError(("Too many thresholds in " + family + "_" + algorithm + ": only the first 1000 are described")
                              .c_str());
        return maxThresholds;
    }
    return t->count;
}

void makeParent(const std::string& enginePath) {
    std::error_code ec;
    const std::string p = enginepaths::toSlashes(enginePath);
    std::filesystem::create_directories(enginepaths::newFolderPath(p.substr(0, p.find_last_of('/'))), ec);
}

const char* kindWord(uint32_t kind) {
    static const char* words[] = {"double", "integer", "boolean", "invertedboolean", "string"};
    return kind < 5 ? words[kind] : "";
}

const char* visibilityWord(uint32_t level) {
    static const char* words[] = {"standard", "advanced", "hidden"};
    return level < 3 ? words[level] : "";
}

std::string quoted(const char* text, std::size_t size = 256) { return "\"" + fieldText(text, size) + "\""; }

}  // namespace

void writeDefaultThresholds(const t_AlgFamTbl* table) {
    const std::string hashes(54, '#');
    std::string sys = hashes + "\r\n# FILE: systemDefaults.thresholds\r\n# WARNING: This file is machine generated.\r\n"
                               "# Do NOT edit it.  Your changes will be overwritten.\r\n" +
                      hashes + "\r\n\r\n";
    std::string dflt = centerInLine("D E F A U L T  A L G O R I T H M  T H R E S H O L D S", 79, ' ') + "\r\n";
    char buf[600];
    for (uint32_t f = 1; f < slotLimit(table); ++f) {
        const t_AlgFamHeader* h = loadedFamily(table, f);
        if (!h) continue;
        const std::string family = upper(fieldText(h->name, 32));
        dflt += "\r\n\r\n\r\n" + centerInLine(family, 79, '=') + "\r\n";
        for (uint32_t a = 1; a < algorithmLimit(h); ++a) {
            const t_AlgDescriptor* d = h->descriptors[a];
            if (!d) continue;
            const std::string algorithm = upper(fieldText(d->name, 32));
            dflt += "\r\n\r\n" + centerInLine(family + "_" + algorithm, 79, '-') + "\r\n";
            const t_ThreshTable* t = d->threshTable;
            const uint32_t n = thresholdCount(t, family, algorithm);
            for (uint32_t i = 0; i < n; ++i) {
                const t_ThreshRecord* r = t->record(i);
                const std::string name = fieldText(r->name, 20), def = g(r->defaultValue);
                std::snprintf(buf, sizeof buf, "\r\n@%s_%s 0 %-19s %s\r\n   %s\r\n   Min: %s  Max: %s  Type: %s\r\n",
                              family.c_str(), algorithm.c_str(), name.c_str(), def.c_str(),
                              fieldText(r->help, 256).c_str(), g(r->minimum).c_str(), g(r->maximum).c_str(),
                              r->valueType == 1 ? "LONG" : "FLOAT");
                dflt += buf;
                std::snprintf(buf, sizeof buf, "@%s_%s 0 %-19s %s \"\" \"\" \"initial\"\r\n", family.c_str(),
                              algorithm.c_str(), name.c_str(), def.c_str());
                sys += buf;
            }
        }
    }
    writeTextFile(getVozRoot() + "DFLT_THR.DAT", dflt);
    const std::string sysPath = EngineDirectories().systemDefaultsThresholdsFile();
    makeParent(sysPath);
    writeTextFile(sysPath, sys);
}

void writeMachineThresholds(const t_AlgFamTbl* table) {
    const std::string path = getConfigDirectory() + "algorithms\\machineThresholds.cfg";
    std::string out = "Version: 8.0.0\r\n";
    const std::string I(6, ' ');
    for (uint32_t f = 1; f < slotLimit(table); ++f) {
        const t_AlgFamHeader* h = loadedFamily(table, f);
        if (!h) {
            const std::string d = GetDefaultAlgFamilyName(static_cast<int32_t>(f));
            if (table->families[f] == nullptr && d != "<not found>" && f <= 80)
                out += "AlgorithmFamily: " + d + "\r\n  " + std::to_string(f) + "\r\n";
            continue;
        }
        const std::string family = fieldText(h->name, 32);
        out += "AlgorithmFamily: " + family + "\r\n  " + std::to_string(f) + "\r\n";
        for (uint32_t a = 1; a < algorithmLimit(h); ++a) {
            const t_AlgDescriptor* d = h->descriptors[a];
            if (!d) continue;
            const std::string algorithm = fieldText(d->name, 32);
            out += "  Algorithm: " + algorithm + "\r\n    " + std::to_string(a) + "\r\n";
            const t_ThreshTable* t = d->threshTable;
            const uint32_t n = thresholdCount(t, family, algorithm);
            for (uint32_t i = 0; i < n; ++i) {
                const t_ThreshRecord* r = t->record(i);
                out += "    Threshold: " + quoted(r->label) + "\r\n";
                out += I + fieldText(r->name, 20) + "\r\n";
                out += I + quoted(r->help) + "\r\n";
                out += I + std::to_string(r->displayNumber) + "\r\n";
                out += I + visibilityWord(r->level) + "\r\n";
                out += I + quoted(r->imageKey) + "\r\n";
                out += I + quoted(r->htmlKey) + "\r\n";
                out += I + quoted(r->htmlDetailedKey) + "\r\n";
                out += I + kindWord(r->displayType) + "\r\n";
                switch (r->displayType) {
                case 0:
                case 1:
                    out += I + g(r->minimum) + "\r\n" + I + g(r->maximum) + "\r\n" + I + g(r->defaultValue) + "\r\n" +
                           I + quoted(r->units) + "\r\n";
                    break;
                case 4:
                    out += I + quoted(r->choiceValues) + "\r\n" + I + fieldText(r->choiceLabels, 256) + "\r\n" + I +
                           (r->flag == 1 ? "true" : "false") + "\r\n" + I + g(r->defaultValue) + "\r\n";
                    break;
                case 2:
                case 3:
                    out += I + g(r->defaultValue) + "\r\n";
                    break;
                default:
                    break;
                }
            }
        }
    }
    makeParent(path);
    std::unique_ptr<compat::AtomicFileWriter> file;
    try {
        file = std::make_unique<compat::AtomicFileWriter>(enginepaths::newFilePath(path));
    } catch (const std::exception&) {
        reportWriteFailure("ERROR opening file " + enginepaths::shownPath(path));
        return;
    }
    try {
        file->writeBytes(out);
        file->commit();
    } catch (const std::exception&) {
        reportWriteFailure("Error writing to file " + enginepaths::shownPath(path));
    }
}

}  // namespace descfiles
