#pragma once
// NdfFixture's export demo exported for the compiler (exclusion zones renamed
// Z1 to Z3, a hand-set FOV of 600 for the connector); returns the program name.

#include <string>

class NdfFixture;

// The two changes on a project the fixture's export demo built.
void makeFixtureCompilable(NdfFixture& fx);

std::string exportFixtureProgram(NdfFixture& fx);
