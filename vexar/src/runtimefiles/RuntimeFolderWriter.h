#pragma once
// Writes a panel model as the runtime folder the engine loads: the panel and
// board folders named by the engine's hash rule below the RTF root (the load
// tree below the CAD root, "<hash>\CADVER<major>.<minor>\RTF", when bit 0 of
// the CAD flags is set), the calibration files below the release root's CALIB
// folder and the switch files in the engine data folder. Every file is
// written through a temporary file renamed over the old one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtimefiles/RuntimePanel.h"

class RuntimeFolderWriter {
public:
    struct Roots {
        std::filesystem::path rtf;  // RTFROOT
        std::filesystem::path cad;  // CADROOT, used with CAD flag bit 0
        std::filesystem::path rel;  // RELROOT (calibration files in CALIB)
        std::filesystem::path voz;  // IASROOT (switch files)
        int32_t cadFlags = 0;
        int32_t cadMajor = 0;
        int32_t cadMinor = 0;
        bool hashNames = true;  // false: folders named as given (the engine's unit-testing mode)
    };

    explicit RuntimeFolderWriter(Roots roots) : roots_(std::move(roots)) {}

    // Every file of the panel, its boards, their calibration files and the switch files.
    void write(const RuntimePanel& panel) const;
    void writePanelFiles(const RuntimePanel& panel) const;
    // The files of board `index` (from 0) into the board folder named `folderName`
    // (ALGO_CFG.RTF into the folder of its second name).
    void writeBoardFiles(const RuntimePanel& panel, std::size_t index, const std::string& folderName) const;
    void writeCalibrationFiles(const RuntimePanel& panel) const;
    void writeSwitchFiles(const RuntimePanel& panel) const;

    std::filesystem::path panelRtfDirectory(std::string_view panel) const;
    std::filesystem::path boardRtfDirectory(std::string_view panel, std::string_view board) const;
    std::filesystem::path panelLoadDirectory(std::string_view panel) const;
    std::filesystem::path boardLoadDirectory(std::string_view panel, std::string_view board) const;
    std::filesystem::path calibDirectory() const { return roots_.rel / "CALIB"; }
    const std::filesystem::path& vozDirectory() const { return roots_.voz; }
    std::string folderName(std::string_view name) const;

    // Writes the bytes atomically, creating the folders.
    static void writeFile(const std::filesystem::path& file, const void* data, std::size_t size);
    static void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
    static void writeFile(const std::filesystem::path& file, const std::string& bytes);

private:
    Roots roots_;
};
