#pragma once
// One parse of one document over expat: decides the encoding, turns expat's
// callbacks into ContentHandler events, and turns every way the parse can stop
// into what the parse call raises. Used by SaxReader only.
//
// Callbacks never let an exception cross expat: a handler's exception is kept,
// the parser stopped, and the exception raised again once expat has returned.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "saxxml/Attributes.h"
#include "saxxml/ContentHandler.h"
#include "saxxml/ErrorHandler.h"
#include "saxxml/Locator.h"
#include "saxxml/saxxmlEncoding.h"

struct XML_ParserStruct;

namespace saxxml {

class SaxPlainScan;

class SaxParse final : public Locator {
public:
    SaxParse(ContentHandler* content, ErrorHandler* errors, std::string file);
    ~SaxParse() override;
    SaxParse(const SaxParse&) = delete;
    SaxParse& operator=(const SaxParse&) = delete;

    // Creates the parser, then raises documentLocator and startDocument.
    void begin(EncodingSource source);
    // The next bytes of the document; raises whatever stops the parse.
    void feed(std::string_view bytes, bool isFinal);
    // The whole document at once: read directly where it is plain, else by expat.
    void feedWhole(std::string_view bytes, EncodingSource source);
    // Raises endDocument after the final bytes.
    void end();
    // Reports a fatal error at the given place and raises it; never returns.
    [[noreturn]] void fail(const std::string& message, int64_t line, int64_t column);

    int64_t line() const override;
    int64_t column() const override;
    const std::string& file() const override { return file_; }

private:
    template <class F>
    void guarded(F&& fn);
    void stop();
    void refuse(std::string message);
    [[noreturn]] void raiseStop();

    static void onStartElement(void* self, const char* name, const char** atts);
    static void onEndElement(void* self, const char* name);
    static void onCharacters(void* self, const char* text, int length);
    static void onProcessingInstruction(void* self, const char* target, const char* data);
    static void onSkippedEntity(void* self, const char* name, int isParameterEntity);
    static void onStartDoctype(void* self, const char* name, const char* systemId, const char* publicId,
                               int hasInternalSubset);
    static void onEntityDecl(void* self, const char* name, int isParameterEntity, const char* value, int valueLength,
                             const char* base, const char* systemId, const char* publicId,
                             const char* notationName);

    ContentHandler defaultContent_;
    ErrorHandler defaultErrors_;
    ContentHandler* content_;
    ErrorHandler* errors_;
    std::string file_;
    XML_ParserStruct* parser_ = nullptr;

    Attributes attributes_;
    std::string name_;
    bool stopped_ = false;
    std::exception_ptr pending_;  // a handler's exception, raised again after expat returns
    std::string refusal_;         // why the reader itself stopped the parse
    bool frozen_ = false;         // the place of a fatal error, kept after the parser stopped
    int64_t frozenLine_ = 1;
    int64_t frozenColumn_ = 1;
    const SaxPlainScan* scan_ = nullptr;  // the direct reader while it runs
    uint64_t silentElements_ = 0;        // element events expat passes over, raised already
};

}  // namespace saxxml
