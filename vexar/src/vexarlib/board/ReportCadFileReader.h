#pragma once
// Reads a board's "RPTCAD.RTF" once per board load and fills the three name
// maps of the board data (CIASCAD): component and package names by component
// number, pin names by sorted joint number. The file is read whole and
// parsed from memory; every count, position and offset is checked against
// the file's size before it is used. Failures are thrown as
// FileOpenException and FileReadException.

#include <cstdint>
#include <string>
#include <vector>

#include "runtimefiles/ReportCadHeader.h"

class CIASCAD;

class ReportCadFileReader {
public:
    ReportCadFileReader() = default;

    void setCadInstance(CIASCAD* cad);
    void read(const std::string& path);
    void clear();
    const ReportCadHeader& header() const { return header_; }

private:
    struct ComponentIndexes {
        int32_t packageNameIndex;
        int32_t componentNameIndex;
    };

    [[noreturn]] void fail(const char* text);
    template <class Long, class Short>
    void readItems(const std::string& bytes, int32_t count, int32_t position, const char* failure,
                   std::vector<Long>& longItems, std::vector<Short>& shortItems);
    void readNameTable(const std::string& bytes, int32_t count, int32_t offsetsPosition, int32_t base,
                       const char* offsetsFailure, const char* tableFailure, std::vector<std::string>& names);
    void fillMaps();

    CIASCAD* cad_ = nullptr;
    ReportCadHeader header_{};
    std::vector<ComponentIndexes> components_;
    std::vector<int32_t> pins_;  // pin name index of each pin item
    std::vector<std::string> packageNames_;
    std::vector<std::string> componentNames_;
    std::vector<std::string> pinNames_;
};
