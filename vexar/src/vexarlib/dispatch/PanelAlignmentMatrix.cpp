/*
 * Copies six doubles out of one board's record in the panel file and answers queries from that
 * copy. The file is read into locals without the lock; path and values are then replaced together
 * under the mutex that the getters also take.
 */
#include "vexarlib/dispatch/PanelAlignmentMatrix.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "utilkit/MathUtil.h"
#include "vexarlib/base/EngineFiles.h"
#include "vexarlib/base/EnginePaths.h"

PanelAlignmentMatrix& PanelAlignmentMatrix::instance() {
    static PanelAlignmentMatrix m;
    return m;
}

void PanelAlignmentMatrix::readPanelAlignmentMatrix(const std::string& panel, int32_t boardNumber) {
    const std::string path = getMatAutoFile(panel);
    double values[6] = {};
    std::ifstream in(enginepaths::openPath(path), std::ios::binary);
    if (in) {
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() > 118) {
            // With byte 118 zero, board 2 starts at 240 and needs 288 bytes in the file. A
            // negative board number fails the range test and leaves the zeros.
            const int64_t offset = bytes[118] != 0 ? 0 : int64_t{boardNumber} * 120;
            if (offset >= 0 && static_cast<uint64_t>(offset) + sizeof values <= bytes.size())
                std::memcpy(values, bytes.data() + offset, sizeof values);
        }
    }
    // Runs after a failed read too, so no angle of the previous board stays behind.
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    std::memcpy(values_, values, sizeof values_);
}

double PanelAlignmentMatrix::PanelAlignmentAngle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::fabs(values_[4]) <= 2.220446e-16) return 0.0;
    return MathUtil::radiansToDegrees(std::atan(values_[1] / values_[4]));
}

double PanelAlignmentMatrix::value(int i) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return i >= 0 && i < 6 ? values_[i] : 0.0;
}

std::string PanelAlignmentMatrix::path() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return path_;
}
