#pragma once
// Reads a board's "RPTCAD.RTF" once per board load and fills the three name
// maps of the board data (CIASCAD): component and package names by component
// number, pin names by sorted joint number. The file is read whole and
// parsed from memory; every count, position and offset is checked against
// the file's size before it is used, every name index against its table.
// A name is one the compiler can write: 1 to 127 characters without a
// control byte, lying after the one before it; no two components share a
// name, nor two joints of one component a pin name.
// Failures are thrown as
// FileOpenException and FileReadException.

#include <cstdint>
#include <string>
#include <vector>

#include "compat/Text.h"
#include "runtimefiles/ReportCadHeader.h"

class CIASCAD;

class ReportCadFileReader {
public:
    ReportCadFileReader() = default;

    void setCadInstance(CIASCAD* cad);
    void read(const std::string& path);
    void clear();
    const ReportCadHeader& header() const { return header_; }

    // The names the compiler writes, and the engine reads: 1 to maxNameLength
    // characters, none a control byte.
    static constexpr int32_t maxNameLength = 127;
    static bool isNameByte(uint8_t byte) { return !compat::isControlByte(byte); }

    // A part of the file: its names in the failure texts, the failure texts,
    // and the header offsets of its count, position and names base.
    struct Table {
        const char* name;
        const char* title;
        const char* failure;
        const char* tableFailure;
        int32_t countOffset, positionOffset, baseOffset;
    };

private:
    struct ComponentIndexes {
        int32_t packageNameIndex;
        int32_t componentNameIndex;
    };

    // The step's text, and on a line of its own what is wrong (header field, value, bound).
    [[noreturn]] void fail(const char* text, const std::string& why);
    template <class Long, class Short>
    void readItems(const std::string& bytes, const Table& t, int32_t count, int32_t position,
                   std::vector<Long>& longItems, std::vector<Short>& shortItems);
    void readNameTable(const std::string& bytes, const Table& t, int32_t count, int32_t offsetsPosition,
                       int32_t base, std::vector<std::string>& names);
    // Every name index within its table, every pin number from 1, and (with
    // the board data) an item for each component and sorted joint of its joint list.
    void checkIndexes();
    // No two components of one name, nor (with the board data) two joints of
    // one component of one pin name.
    void checkDuplicates();
    void fillMaps();

    CIASCAD* cad_ = nullptr;
    ReportCadHeader header_{};
    std::vector<ComponentIndexes> components_;
    std::vector<int32_t> pins_;  // pin name index of each pin item
    std::vector<std::string> packageNames_;
    std::vector<std::string> componentNames_;
    std::vector<std::string> pinNames_;
};
