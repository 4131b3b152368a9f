/*
 * Drives one parse, called in the order begin, then feed or feedWhole, then end. feedWhole first
 * lets SaxPlainScan raise the events itself; if that does not finish, expat reads the document
 * again from its first byte and the element events already raised are counted off in
 * silentElements_. The expat callbacks find this object through the user data pointer and forward
 * to the content handler. A callback that has to stop the parse records why and stops expat, and
 * raiseStop throws once XML_Parse has returned.
 */
#include "saxxml/SaxParse.h"

#include <algorithm>
#include <climits>
#include <new>

#include <expat.h>

#include "compat/Error.h"
#include "compat/Text.h"
#include "compat/TextFile.h"
#include "saxxml/SaxPlainScan.h"
#include "saxxml/SaxReader.h"

namespace saxxml {

namespace {

const std::string kNoUri;

// expat asks here about an encoding it does not know itself; the error status makes it reject the
// document. Each byte stands for one code point, so the map is enough and no convert function is
// needed.
int XMLCALL onUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    if (!isWindows1252Name(name)) return XML_STATUS_ERROR;
    for (int b = 0; b < 256; ++b) info->map[b] = static_cast<int>(compat::windows1252CodePoint(static_cast<unsigned char>(b)));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

// A null handler is replaced by a member that does nothing, so the events are raised without null
// tests.
SaxParse::SaxParse(ContentHandler* content, ErrorHandler* errors, std::string file)
    : content_(content ? content : &defaultContent_),
      errors_(errors ? errors : &defaultErrors_),
      file_(std::move(file)) {}

SaxParse::~SaxParse() {
    if (parser_) XML_ParserFree(parser_);
}

void SaxParse::begin(EncodingSource source) {
    // Naming the encoding overrides the declaration, so it is named only when the document names none.
    parser_ = XML_ParserCreate(source == EncodingSource::Document ? nullptr : kWindows1252);
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetUnknownEncodingHandler(parser_, onUnknownEncoding, nullptr);
    // No external subset or parameter entity is ever read, and no external entity handler is set.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetEntityDeclHandler(parser_, onEntityDecl);
    XML_SetStartDoctypeDeclHandler(parser_, onStartDoctype);
    XML_SetElementHandler(parser_, onStartElement, onEndElement);
    XML_SetCharacterDataHandler(parser_, onCharacters);
    XML_SetProcessingInstructionHandler(parser_, onProcessingInstruction);
    XML_SetSkippedEntityHandler(parser_, onSkippedEntity);
    // No expat call is running here, so an exception from either handler call goes straight to the
    // caller.
    content_->documentLocator(*this);
    content_->startDocument();
}

void SaxParse::feed(std::string_view bytes, bool isFinal) {
    // expat takes an int length.
    constexpr std::size_t kSlice = std::size_t{1} << 30;
    // The body runs at least once, so an empty final call still tells expat that the document has
    // ended.
    do {
        std::size_t n = std::min(bytes.size(), kSlice);
        // Only the slice that reaches the end of a final call is final: 2.5 GiB goes in as 1, 1
        // and 0.5 GiB, and only the third is marked last.
        bool last = isFinal && n == bytes.size();
        // stopped_ is tested as well, so a kept exception or refusal is raised whatever status
        // expat returns.
        if (XML_Parse(parser_, bytes.data(), static_cast<int>(n), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK ||
            stopped_) {
            raiseStop();
        }
        bytes.remove_prefix(n);
    } while (!bytes.empty());
}

void SaxParse::feedWhole(std::string_view bytes, EncodingSource source) {
    bool windows1252 = source != EncodingSource::Document;
    bool direct = true;
    // When the caller's source already settles on Windows-1252, begin has given expat that
    // encoding too, and the declaration is not consulted.
    if (!windows1252) {
        std::size_t end = 0;
        const std::string declared = SaxPlainScan::declaredEncoding(bytes, end);
        if (isWindows1252Name(declared))
            windows1252 = true;
        else
            direct = compat::equalsIgnoreCase(declared, "UTF-8");
    }
    if (direct) {
        SaxPlainScan scan(*content_, bytes, windows1252);
        // While scan_ is set, line and column answer from the direct reader, as expat has been
        // given no bytes yet. It points at a local object, so it is cleared on both ways out,
        // normal and by exception.
        scan_ = &scan;
        bool done = false;
        try {
            done = scan.run();
        } catch (...) {
            scan_ = nullptr;
            throw;
        }
        scan_ = nullptr;
        if (done) return;
        // expat starts over from the first byte, so these events must not reach the handler twice.
        // After a start, a start and an end raised directly, the count is 3 and expat's fourth
        // element event is the first one forwarded.
        silentElements_ = scan.elementEvents();
    }
    feed(bytes, true);
}

void SaxParse::end() { content_->endDocument(); }

void SaxParse::fail(const std::string& message, int64_t line, int64_t column) {
    // The place is frozen before the error handler is called, so the locator it receives answers
    // with the line and column given here. If that handler throws, its exception leaves in place
    // of the one below.
    frozen_ = true;
    frozenLine_ = line;
    frozenColumn_ = column;
    errors_->fatalError(*this, message, ParseErrorNumber);
    throw compat::Error(ParseErrorNumber, "SaxReader",
                        "XML parse error in \"" + file_ + "\" at line " + std::to_string(line) + ", column " +
                            std::to_string(column) + ": " + message);
}

int64_t SaxParse::line() const {
    if (scan_) return scan_->line();
    // Before begin there is no parser, and the answer is the initial 1.
    if (frozen_ || !parser_) return frozenLine_;
    return static_cast<int64_t>(XML_GetCurrentLineNumber(parser_));
}

int64_t SaxParse::column() const {
    if (scan_) return scan_->column();
    if (frozen_ || !parser_) return frozenColumn_;
    // expat counts columns from 0, the locator from 1.
    return static_cast<int64_t>(XML_GetCurrentColumnNumber(parser_)) + 1;
}

void SaxParse::stop() {
    stopped_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

// Keeps the first reason only: once the parse is stopped, a later refusal is ignored. The place is
// read before frozen_ is set, as line and column would otherwise return the old frozen values.
void SaxParse::refuse(std::string message) {
    if (stopped_) return;
    refusal_ = std::move(message);
    frozenLine_ = line();
    frozenColumn_ = column();
    frozen_ = true;
    stop();
}

// The order matters: a handler's exception is raised again unchanged and without a fatalError
// call, then comes the reader's own refusal with its kept place. Only when neither exists does
// expat's error code describe the cause.
void SaxParse::raiseStop() {
    if (pending_) std::rethrow_exception(pending_);
    if (!refusal_.empty()) fail(refusal_, frozenLine_, frozenColumn_);
    fail(XML_ErrorString(XML_GetErrorCode(parser_)), static_cast<int64_t>(XML_GetCurrentLineNumber(parser_)),
         static_cast<int64_t>(XML_GetCurrentColumnNumber(parser_)) + 1);
}

// Wraps each handler call made from an expat callback. After the first exception the handler
// receives no further events from expat, and the exception keeps its type for raiseStop.
template <class F>
void SaxParse::guarded(F&& fn) {
    // expat may still report an event or two after being stopped.
    if (stopped_) return;
    try {
        fn();
    } catch (...) {
        pending_ = std::current_exception();
        stop();
    }
}

void SaxParse::onStartElement(void* self, const char* name, const char** atts) {
    auto* p = static_cast<SaxParse*>(self);
    if (p->silentElements_) {
        --p->silentElements_;
        return;
    }
    p->guarded([&] {
        p->attributes_.reset(name);
        // atts alternates names and values and ends with a null pointer. The texts are copied into
        // attributes_, which the next start tag refills, so a handler must copy what it wants to
        // keep.
        for (const char** a = atts; *a; a += 2) p->attributes_.add(a[0], a[1]);
        p->name_.assign(name);
        p->content_->startElement(kNoUri, p->name_, p->name_, p->attributes_);
    });
}

void SaxParse::onEndElement(void* self, const char* name) {
    auto* p = static_cast<SaxParse*>(self);
    if (p->silentElements_) {
        --p->silentElements_;
        return;
    }
    p->guarded([&] {
        p->name_.assign(name);
        p->content_->endElement(kNoUri, p->name_, p->name_);
    });
}

void SaxParse::onCharacters(void* self, const char* text, int length) {
    auto* p = static_cast<SaxParse*>(self);
    // Text between passed-over element events is dropped with them; it is forwarded again as soon
    // as the count reaches 0.
    if (p->silentElements_) return;
    // The text has no terminating null, so its length must go along.
    p->guarded([&] { p->content_->characters(std::string_view(text, static_cast<std::size_t>(length))); });
}

void SaxParse::onProcessingInstruction(void* self, const char* target, const char* data) {
    auto* p = static_cast<SaxParse*>(self);
    p->guarded([&] { p->content_->processingInstruction(target, data); });
}

void SaxParse::onSkippedEntity(void* self, const char* name, int isParameterEntity) {
    auto* p = static_cast<SaxParse*>(self);
    // A parameter entity is reported with a leading percent sign, which sets it apart from a
    // general entity of the same name.
    p->guarded([&] { p->content_->skippedEntity((isParameterEntity ? "%" : "") + std::string(name)); });
}

void SaxParse::onEntityDecl(void* self, const char* name, int isParameterEntity, const char*, int, const char*,
                            const char*, const char*, const char*) {
    // Entities could pull in outside files or expand without bound.
    auto* p = static_cast<SaxParse*>(self);
    p->refuse(std::string("entity declarations are not allowed (entity \"") + (isParameterEntity ? "%" : "") + name +
              "\")");
}

void SaxParse::onStartDoctype(void* self, const char* name, const char*, const char*, int hasInternalSubset) {
    // An internal subset could give attributes default values the file does not show.
    if (!hasInternalSubset) return;
    auto* p = static_cast<SaxParse*>(self);
    p->refuse(std::string("a document type declaration with an internal subset is not allowed (DOCTYPE \"") + name +
              "\")");
}

}  // namespace saxxml
