#pragma once
// Paths of the engine as strings. Made on the stack where a path is needed;
// each construction initialises the roots again (the unit-testing roots in
// unit-testing mode, else from the environment).

#include <string>
#include <string_view>

class EngineDirectories {
public:
    EngineDirectories();

    std::string releaseRoot() const;
    static std::string parentDirectory(std::string_view path);
    std::string binDirectory() const;     // REL + "\bin"
    std::string configDirectory() const;  // REL + "\config"
    std::string vozDirectory() const;     // REL + "\voz"
    std::string resFmtFile() const;
    std::string dresFmtFile() const;
    std::string systemDefaultsThresholdsFile() const;
    std::string neighborsFile(std::string_view panel) const;
    std::string rtfThresholdsFile(std::string_view panel) const;

    static std::string boardRtfDirectory(std::string_view panel, std::string_view board);
    static std::string reportCadFile(std::string_view panel, std::string_view board);
    static std::string panelThresholdsFile(const char* panel);
    static std::string panelBoardFile(const char* panel);
};
