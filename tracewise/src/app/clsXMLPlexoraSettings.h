#pragma once
// The SAX content handler of the settings file PlexoraSettings.xml. Every start
// tag acts on the settings object by its element name (compared with regard to
// case) and on the state the tags before it left; end tags, text and nesting
// play no part. Each step (one root attribute, or one collection entry) runs
// under the error trap: its failure is logged and shown naming the file, the
// line, the element and the attribute, and ends the program; in a debug mode the
// user may go on with the next step.

#include <string>
#include <string_view>

#include "saxxml/ContentHandler.h"

class clsPlexora;

class clsXMLPlexoraSettings : public saxxml::ContentHandler {
public:
    // Fills `target` from the file `settingsFile` (named in messages).
    clsXMLPlexoraSettings(clsPlexora& target, std::string settingsFile);

    void startElement(const std::string& namespaceUri, const std::string& localName, const std::string& qName,
                      const saxxml::Attributes& attributes) override;
    // Kept for the place of a failure while the parse runs.
    void documentLocator(const saxxml::Locator& locator) override;

    // Name of the latest Process element: Color elements go to its table.
    std::string strCurrentProcess;
    // Key of the latest FOV_Defaults element: Attrib, FOV_Groups and FOV_LineItem go to its table.
    std::string strCurrentFOVKey;

private:
    // The attribute's value, or "" when the element does not carry it.
    std::string getAttributeOrEmpty(const saxxml::Attributes& attributes, std::string_view name) const;

    void readRoot(const saxxml::Attributes& a);
    void readFOVDefaults(const saxxml::Attributes& a);
    void readAttrib(const saxxml::Attributes& a);
    void readLineItem(const saxxml::Attributes& a);

    // The attribute's value (error 5 when absent); a failure from here on names it.
    const std::string& attribute(const saxxml::Attributes& attributes, const char* name);
    template <class F>
    void step(std::string_view element, F&& fn);
    void report(const std::string& description, int32_t number, const std::string& source,
                std::string_view element, std::string_view attribute);

    clsPlexora& target_;
    std::string file_;
    const saxxml::Locator* locator_ = nullptr;
    std::string currentAttribute_;
};
