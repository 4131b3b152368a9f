#pragma once
// Receives the events of one document from SaxReader, in document order. Every
// member does nothing by default; a handler overrides what it acts on. An
// exception thrown by a member stops the parse and leaves the parse call
// unchanged. Without namespace processing the URI is always empty and the local
// name equals the qualified name. Texts are UTF-8; character data may arrive in
// several characters calls.

#include <string>
#include <string_view>

#include "saxxml/Attributes.h"
#include "saxxml/Locator.h"

namespace saxxml {

class ContentHandler {
public:
    virtual ~ContentHandler() = default;

    virtual void startElement(const std::string& /*namespaceUri*/, const std::string& /*localName*/,
                              const std::string& /*qName*/, const Attributes& /*attributes*/) {}
    virtual void endElement(const std::string& /*namespaceUri*/, const std::string& /*localName*/,
                            const std::string& /*qName*/) {}
    virtual void characters(std::string_view /*text*/) {}
    virtual void endDocument() {}
    virtual void documentLocator(const Locator& /*locator*/) {}
    // Never raised: there is no namespace processing.
    virtual void endPrefixMapping(const std::string& /*prefix*/) {}
    // Never raised: without validation all white space goes to characters.
    virtual void ignorableWhitespace(std::string_view /*text*/) {}
    virtual void processingInstruction(const std::string& /*target*/, const std::string& /*data*/) {}
    // A reference to an entity declared in an external subset, which is never read.
    virtual void skippedEntity(const std::string& /*name*/) {}
    virtual void startDocument() {}
    // Never raised: there is no namespace processing.
    virtual void startPrefixMapping(const std::string& /*prefix*/, const std::string& /*uri*/) {}
};

}  // namespace saxxml
