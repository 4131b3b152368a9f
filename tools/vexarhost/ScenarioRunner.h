#pragma once
// Plays the machine's host for one scenario: sets the environment and the
// class-query values, registers the servers over the scenario's images, loads
// the engine (libvexarlib.so) and drives construction, Init, LoadTestViewList
// (with an in-memory board when the scenario has one), StartInspection,
// EndInspection or AbortInspection, the result queries and DeInit, and writes
// what happened to a transcript.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Scenario.h"
#include "Transcript.h"

namespace vexarhost {

// `plugins`: file name in the release root's bin folder -> the file it links to.
Transcript runScenario(const Scenario& scenario, const std::filesystem::path& work,
                       const std::vector<std::pair<std::string, std::filesystem::path>>& plugins);
// The same into `transcript` (one that writes its file as the run goes).
void runScenario(const Scenario& scenario, const std::filesystem::path& work,
                 const std::vector<std::pair<std::string, std::filesystem::path>>& plugins, Transcript& transcript);

}  // namespace vexarhost
