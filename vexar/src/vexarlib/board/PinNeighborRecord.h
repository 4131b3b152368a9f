#pragma once
// One pin of one package as the neighbours file gives it: the pins of the
// same package that are its neighbours, its names, number and location, and
// whether it has enough neighbours for neighbour statistics. Family plug-ins
// get read-only records through getPinNeighborRecord (NeighborManager.h).

#include <cstdint>
#include <string>
#include <vector>

class PinNeighborRecord {
public:
    // The end mark of a neighbour list in the file.
    static const int32_t NEIGHBOR_VECTOR_TERMINATOR;

    PinNeighborRecord();
    virtual ~PinNeighborRecord();

    const std::vector<int32_t>& getNeighborVector() const { return neighborVector_; }
    const std::string& getPackageName() const { return packageName_; }
    const std::string& getPinName() const { return pinName_; }
    int32_t getPinNumber() const { return pinNumber_; }
    double getPinXLocation() const { return xLocation_; }
    double getPinYLocation() const { return yLocation_; }
    bool getSufficientNeighbors() const { return sufficientNeighbors_; }

    void setNeighborVector(const std::vector<int32_t>& neighbors) { neighborVector_ = neighbors; }
    void setPackageName(const std::string& name) { packageName_ = name; }
    void setPinName(const std::string& name) { pinName_ = name; }
    void setPinNumber(int32_t number) { pinNumber_ = number; }
    void setPinXLocation(double x) { xLocation_ = x; }
    void setPinYLocation(double y) { yLocation_ = y; }
    void setSufficientNeighbors(bool on) { sufficientNeighbors_ = on; }

private:
    void init();

    std::vector<int32_t> neighborVector_;
    std::string packageName_;
    std::string pinName_;
    int32_t pinNumber_ = 0;
    double xLocation_ = 0.0;
    double yLocation_ = 0.0;
    bool sufficientNeighbors_ = false;
};
