#pragma once
// The event-driven XML reader every XML file of the program goes through. A
// caller registers a content handler and an error handler, then parses a file
// by its path or bytes held in memory; the handlers are called synchronously
// from within the parse call, in document order.
//
//   saxxml::SaxReader reader;
//   reader.setContentHandler(handler);
//   reader.setErrorHandler(std::make_shared<clsXMLErrorHandler>());
//   reader.parseFile(path);
//
// No namespace processing. A document naming no encoding is Windows-1252; a
// declared one is honoured. Nothing outside the document is ever read: no
// external subset, no external entity; a document that declares an entity is
// refused. A fault in the document goes to the error handler's fatalError and
// then leaves the parse call as a compat::Error numbered ParseErrorNumber,
// naming the file, line, column and the parser's message. An exception from a
// handler stops the parse and leaves the parse call unchanged.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "compat/Error.h"
#include "saxxml/ContentHandler.h"
#include "saxxml/ErrorHandler.h"

namespace saxxml {

// Number of the error a document that is not well-formed (or is refused) raises.
inline constexpr int32_t ParseErrorNumber = compat::err::ProgramBase + 0x301;

class SaxReader {
public:
    void setContentHandler(std::shared_ptr<ContentHandler> handler) { content_ = std::move(handler); }
    void setErrorHandler(std::shared_ptr<ErrorHandler> handler) { errors_ = std::move(handler); }
    const std::shared_ptr<ContentHandler>& contentHandler() const { return content_; }
    const std::shared_ptr<ErrorHandler>& errorHandler() const { return errors_; }

    // Mapped whole. A missing file raises error 53, one that cannot be read 75, both naming it.
    void parseFile(const std::filesystem::path& path);
    // `nameForMessages` stands for the file in errors and in the locator.
    void parseText(std::string_view bytes, const std::string& nameForMessages);

    // The XML declaration must end within the first chunk of a file.
    static constexpr std::size_t kChunkSize = std::size_t{1} << 20;

private:
    std::shared_ptr<ContentHandler> content_;
    std::shared_ptr<ErrorHandler> errors_;
};

}  // namespace saxxml
