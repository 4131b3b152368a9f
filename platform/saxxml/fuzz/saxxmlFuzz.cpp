// Fuzzing entry of the XML reader: one input parsed as a document. Every error
// the reader raises is an expected outcome; a crash, a sanitizer report or any
// other exception is a finding. Built only by the fuzzing set-up; define
// SAXXML_LIBFUZZER_ENTRY to get libFuzzer's entry point as well.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "compat/Error.h"
#include "saxxml/SaxReader.h"

int saxxmlFuzzOne(const uint8_t* data, size_t size);

namespace {

// Reads everything a handler can reach; for odd sizes it also fails at an element
// chosen by the size, so the path that stops a parse from a handler is fuzzed too.
class FuzzHandler : public saxxml::ContentHandler {
public:
    explicit FuzzHandler(size_t size) : failAt_(size % 2 == 1 ? 1 + size % 97 : 0) {}

    void documentLocator(const saxxml::Locator& locator) override { locator_ = &locator; }
    void startElement(const std::string&, const std::string& localName, const std::string&,
                      const saxxml::Attributes& attributes) override {
        sum_ += localName.size() + static_cast<size_t>(locator_->line() + locator_->column());
        for (int i = 0; i < attributes.count(); ++i) {
            sum_ += attributes.qName(i).size() + attributes.value(i).size();
            if (attributes.find(attributes.qName(i)) == nullptr) __builtin_trap();
        }
        if (attributes.has("a")) sum_ += attributes.value("a").size();
        if (++elements_ == failAt_) throw compat::Error(compat::err::InvalidArgument, "fuzz", "stop");
    }
    void characters(std::string_view text) override { sum_ += text.size(); }
    void processingInstruction(const std::string& target, const std::string& data) override {
        sum_ += target.size() + data.size();
    }

private:
    const saxxml::Locator* locator_ = nullptr;
    size_t failAt_;
    size_t elements_ = 0;
    size_t sum_ = 0;
};

}  // namespace

int saxxmlFuzzOne(const uint8_t* data, size_t size) {
    saxxml::SaxReader reader;
    reader.setContentHandler(std::make_shared<FuzzHandler>(size));
    reader.setErrorHandler(std::make_shared<saxxml::ErrorHandler>());
    try {
        reader.parseText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    } catch (const compat::Error&) {
    }
    return 0;
}

#ifdef SAXXML_LIBFUZZER_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return saxxmlFuzzOne(data, size); }
#endif
