#pragma once
// The panel alignment matrix of the board being tested, from the panel's
// "MAT_AUTO.RTF": 120-byte records, one per board number counted from 0, each
// starting with six 64-bit floats; a non-zero byte 118 of the file makes every
// board use the record at offset 0. One object per process, read at the start
// of every inspection; a missing or short file leaves all six values 0.

#include <mutex>
#include <string>

class PanelAlignmentMatrix {
public:
    static PanelAlignmentMatrix& instance();

    void readPanelAlignmentMatrix(const std::string& panel, int32_t boardNumber);
    // Degrees whose tangent is value 1 / value 4; 0 when |value 4| <= 2.220446e-16.
    double PanelAlignmentAngle() const;
    double value(int i) const;
    std::string path() const;

private:
    mutable std::mutex mutex_;
    double values_[6] = {};
    std::string path_;
};
