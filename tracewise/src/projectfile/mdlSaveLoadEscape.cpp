/*
 * Cleans a copy of the text byte by byte, then leaves the entities to mdlXMLText::escapeText.
 */
#include "app/mdlXMLText.h"
#include "projectfile/mdlSaveLoad.h"

namespace mdlSaveLoad {

std::string EscapeInvalidXMLCharacter(std::string_view text) {
    std::string cleaned(text);
    for (char& c : cleaned) {
        // Where char is signed, byte 0xE9 would be negative, pass the test below 0x20 and become
        // "_".
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && c != '\t' && c != '\n' && c != '\r') c = '_';
    }
    return mdlXMLText::escapeText(cleaned);
}

}  // namespace mdlSaveLoad
