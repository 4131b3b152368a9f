/*
 * Gives the description-file writers their shared pieces: bounded readers for the family table and
 * its fixed-size text fields, line layout, and one path for writing text files. The limit helpers
 * cap the stored counts, so a writer can loop up to them and index the arrays directly. A failed
 * write raises an atomic counter besides being reported; since writeTextFile returns nothing,
 * writeFailures is how a caller learns of it.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>

#include "compat/Error.h"
#include "compat/TextFile.h"
#include "vexarlib/alginterface/AlgInterface.h"
#include "vexarlib/descriptions/DescriptionFiles.h"
#include "vexarlib/base/EnginePaths.h"
#include "vexarlib/records/t_AlgFamTbl.h"

namespace descfiles {

std::string centerInLine(std::string_view text, int32_t width, char fill) {
    if (width <= 0) return {};
    std::string line(static_cast<std::size_t>(width), fill);
    std::string_view t = text.substr(0, std::min<std::size_t>(text.size(), line.size()));
    // An odd remainder goes to the right: ABC in width 8 starts at (8 - 3) / 2 = 2, with two fill
    // characters before it and three after.
    std::size_t start = (line.size() - t.size()) / 2;
    std::copy(t.begin(), t.end(), line.begin() + static_cast<std::ptrdiff_t>(start));
    return line;
}

int32_t findTableName(const char (*table)[32], std::string_view name) {
    // Slot 0 is not searched, which leaves 0 free to mean no match. The table must have 128 rows.
    for (int32_t i = 1; i < 128; ++i) {
        std::string_view entry(table[i], strnlen(table[i], 32));
        if (entry.size() == name.size() &&
            std::equal(entry.begin(), entry.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return 0;
}

const t_AlgFamHeader* loadedFamily(const t_AlgFamTbl* table, uint32_t slot) {
    if (!table || slot >= slotLimit(table)) return nullptr;
    const t_AlgFamHeader* h = table->families[slot];
    return h && h->slotCount > 0 ? h : nullptr;
}

uint32_t slotLimit(const t_AlgFamTbl* table) {
    return table ? std::min<uint32_t>(table->slotCount, 128) : 0;
}

uint32_t algorithmLimit(const t_AlgFamHeader* header) {
    return header ? std::min<uint32_t>(header->slotCount, t_AlgFamHeader::maxSlots) : 0;
}

std::string fieldText(const char* text, std::size_t size) {
    if (!text || size == 0) return {};
    // The last byte is not read as text, so a 32-byte field gives at most 31 characters even
    // without a terminator.
    return std::string(text, strnlen(text, size - 1));
}

namespace {
std::atomic<int32_t> failures{0};
}  // namespace

void reportWriteFailure(const std::string& text) {
    ++failures;
    SYS_CriticalError(text.c_str());
}

int32_t writeFailures() { return failures.load(); }

void writeTextFile(const std::string& enginePath, const std::string& content) {
    std::unique_ptr<compat::AtomicFileWriter> out;
    try {
        out = std::make_unique<compat::AtomicFileWriter>(enginepaths::newFilePath(enginePath));
    } catch (const std::exception&) {
        reportWriteFailure("Error creating file " + enginepaths::shownPath(enginePath));
        return;
    }
    try {
        out->writeBytes(content);
        out->commit();
    } catch (const std::exception&) {
        reportWriteFailure("Error writing to file " + enginepaths::shownPath(enginePath));
    }
}

}  // namespace descfiles
