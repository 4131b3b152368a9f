#pragma once
// pins.ndf of one board side: the pin names by pin number of every component,
// given to its subtype pins, its package's pins and its land pattern's pads.

#include <string>

class PinsNdfReader {
public:
    // Reads `sideFolder`'s pins.ndf into the board the load cached under the
    // side name. Not built yet: raises an error saying so.
    void parseFile(const std::string& panelName, const std::string& sideName, const std::string& sideFolder);
};
