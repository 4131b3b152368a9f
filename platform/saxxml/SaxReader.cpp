#include "saxxml/SaxReader.h"

#include <fstream>
#include <system_error>

#include "saxxml/SaxParse.h"
#include "saxxml/saxxmlEncoding.h"

namespace saxxml {

namespace {

namespace fs = std::filesystem;

const char* const kSource = "SaxReader";

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::ifstream openForReading(const fs::path& path, const std::string& name) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) {
        throw compat::Error(compat::err::FileNotFound, kSource, "File not found: " + quoted(name));
    }
    if (ec) throw compat::Error(compat::err::FileAccess, kSource, "Cannot open " + quoted(name) + ": " + ec.message());
    if (fs::is_directory(st)) {
        throw compat::Error(compat::err::FileAccess, kSource, "Cannot open " + quoted(name) + ": it is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw compat::Error(compat::err::FileAccess, kSource, "Cannot open " + quoted(name));
    return in;
}

// Fills `chunk` as far as the file goes; fewer bytes than its size means the end was reached.
std::size_t readChunk(std::ifstream& in, std::string& chunk, const std::string& name) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (in.bad()) throw compat::Error(compat::err::FileAccess, kSource, "Cannot read " + quoted(name));
    return static_cast<std::size_t>(in.gcount());
}

}  // namespace

void SaxReader::parseFile(const fs::path& path) {
    const std::string name = path.string();
    std::ifstream in = openForReading(path, name);
    SaxParse parse(content_.get(), errors_.get(), name);
    std::string chunk(kChunkSize, '\0');
    std::size_t n = readChunk(in, chunk, name);
    bool atEnd = n < chunk.size();
    EncodingSource source = encodingSource(std::string_view(chunk.data(), n));
    if (source == EncodingSource::Undecided) {
        if (!atEnd) {
            parse.fail("the XML declaration does not end within the first " + std::to_string(kChunkSize) + " bytes",
                       1, 1);
        }
        source = EncodingSource::Undeclared;
    }
    parse.begin(source);
    for (;;) {
        parse.feed(std::string_view(chunk.data(), n), atEnd);
        if (atEnd) break;
        n = readChunk(in, chunk, name);
        atEnd = n < chunk.size();
    }
    parse.end();
}

void SaxReader::parseText(std::string_view bytes, const std::string& nameForMessages) {
    SaxParse parse(content_.get(), errors_.get(), nameForMessages);
    EncodingSource source = encodingSource(bytes);
    // All bytes are here: an unfinished declaration is a fault the parser reports.
    if (source == EncodingSource::Undecided) source = EncodingSource::Undeclared;
    parse.begin(source);
    parse.feed(bytes, true);
    parse.end();
}

}  // namespace saxxml
