#pragma once
// The road back of the round-trip tests: a program folder converted and read
// into a new project, with the rules and family names such a trip needs.

#include <filesystem>
#include <memory>
#include <string>

class clsProject;
class LifecycleSandbox;
class NdfFixture;

// The demo's rules without the one renaming pin A1: the first import of a
// renamed pin moves its pad to the end of its land pattern, so the imports of
// a first and of a later export differ there.
std::string rulesKeepingPinA1();

// famalgnm.dat admitting the demo's families.
void writeFamilyNames();

// The road back for the program in `program`: conversion, a new project "DEMO" from TempNDF.VX
// and the reader; the new project, or null after a failure reported to the test.
std::shared_ptr<clsProject> importProgram(const LifecycleSandbox& sandbox, const std::filesystem::path& program);

// The program in `program` moved to the folder "F1" of the sandbox (so that its
// export's own folder is free again) and read back by importProgram.
std::shared_ptr<clsProject> importMovedProgram(const LifecycleSandbox& sandbox, const std::filesystem::path& program);

// The fixture's export demo (NdfFixture::buildExportDemo) with the rules and
// family names the road back needs, its project saved below the panels root.
void buildRoundTripDemo(NdfFixture& fx);
