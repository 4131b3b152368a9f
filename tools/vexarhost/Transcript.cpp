#include "Transcript.h"

#include <fstream>

#include "compat/Error.h"

namespace vexarhost {

uint32_t Transcript::call(const std::string& what, uint32_t status) {
    line("call " + what + " -> " + std::to_string(status));
    if (status != 0) failed_ = true;
    return status;
}

std::string Transcript::text() const {
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}

void Transcript::write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    out << text();
    if (!out) throw compat::Error(compat::err::FileAccess, "Transcript", "Cannot write " + file.string());
}

}  // namespace vexarhost
