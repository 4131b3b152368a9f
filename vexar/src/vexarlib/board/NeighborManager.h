#pragma once
// The pin neighbour records of a panel, read from its "Neighbors.rtf" at
// every board load, and the table that gives the package of each component
// of each board. One manager per loaded board, owned by the board data
// (CIASCAD); after the load it is only read. A file that is missing, of
// another version, cut short or holding a name length outside 0 to 255
// leaves the manager not loaded and without records; all but a missing one
// are reported, with what is wrong.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vexarlib/board/PinNeighborRecord.h"

class NeighborManager {
public:
    static constexpr int32_t maxNameLength = 255;

    NeighborManager() = default;
    ~NeighborManager() = default;
    NeighborManager(const NeighborManager&) = delete;
    NeighborManager& operator=(const NeighborManager&) = delete;

    // Stores the panel name and takes the path of its neighbours file.
    void setPanel(const std::string& panel);
    void setEnabled(bool on) { enabled_ = on; }
    bool isLoaded() const { return loaded_; }
    const std::string& path() const { return path_; }
    void load();

    // The record of the component's package with that pin number; null when none.
    const PinNeighborRecord* findPinNeighborRecord(int32_t board, int32_t component, int32_t pin) const;
    void addPinNeighborRecord(std::shared_ptr<PinNeighborRecord> record);
    // A key already present takes the new names.
    void addComponentEntry(int32_t board, int32_t component, const std::string& componentName,
                           const std::string& packageName);
    void clear();
    std::size_t recordCount() const { return records_.size(); }

private:
    // What is wrong with the file, or "" when it was read.
    std::string readFile(const std::string& bytes);

    std::string panel_;
    std::string path_;
    bool enabled_ = false;
    bool loaded_ = false;
    std::vector<std::shared_ptr<PinNeighborRecord>> records_;
    // (package name, pin number) -> the first record of that key in file order.
    std::map<std::pair<std::string, int32_t>, const PinNeighborRecord*> byPackagePin_;
    std::map<std::pair<int32_t, int32_t>, std::pair<std::string, std::string>> components_;
};

// True when the neighbours file of the loaded board was read; otherwise false,
// with a warning the first time since the board load or the inspection start.
bool checkNeighborsFile();
// The read-only record of a component number and pin number on the loaded board, or null.
const PinNeighborRecord* getPinNeighborRecord(int32_t component, int32_t pin);
