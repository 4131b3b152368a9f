#pragma once
// The process environment the host gives the engine: a release root with its
// bin, config, calib and voz folders below a work folder, the root variables
// (RELROOT, IASROOT = RELROOT + "\voz", RTFROOT, RESROOT, NDFROOT, VUEROOT,
// FPXROOT; CADROOT and QKM unset unless given) and the class-query file.
// Everything it changed is restored when it ends. Given an existing release
// root, the engine runs over that one instead (its missing folders are made).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexarhost {

class HostEnvironment {
public:
    // `plugins`: file name in the release root's bin folder -> existing file it links to.
    HostEnvironment(const std::filesystem::path& work, const std::vector<std::pair<std::string, std::filesystem::path>>& plugins,
                    const std::string& classQueryText, const std::map<std::string, std::string>& extraVariables = {},
                    const std::filesystem::path& releaseRoot = {});
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    const std::filesystem::path& releaseRoot() const { return rel_; }
    const std::filesystem::path& workFolder() const { return work_; }
    void setVariable(const std::string& name, const std::optional<std::string>& value);

private:
    std::filesystem::path work_;
    std::filesystem::path rel_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vexarhost
