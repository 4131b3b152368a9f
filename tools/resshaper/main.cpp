// resshaper: the results-format converter that the engine starts on its
// format files. It checks the format file and writes a readable listing of it
// beside it, as <format file without extension>.TXT.
//
//   resshaper -r<format file> -a<title>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FormatListing.h"
#include "compat/TextFile.h"

int main(int argc, char** argv) {
    std::string file, title;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-r", 0) == 0 && file.empty())
            file = a.substr(2);
        else if (a.rfind("-a", 0) == 0 && title.empty())
            title = a.substr(2);
        else
            file.clear(), i = argc;
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: resshaper -r<format file> -a<title>\n");
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "resshaper: cannot open %s\n", file.c_str());
        return 2;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const resshaper::FormatFile format = resshaper::readFormatFile(bytes);
        const std::filesystem::path out = std::filesystem::path(file).replace_extension(".TXT");
        compat::AtomicFileWriter writer(out);
        writer.writeBytes(resshaper::listing(format, title, file));
        writer.commit();
    } catch (const resshaper::BadFormatFile& e) {
        std::fprintf(stderr, "resshaper: %s is no result format file: %s (at byte %llu)\n", file.c_str(), e.what(),
                     static_cast<unsigned long long>(e.offset));
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resshaper: cannot write the listing of %s: %s\n", file.c_str(), e.what());
        return 2;
    }
    return 0;
}
