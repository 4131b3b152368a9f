// The triangulation program's double: it records its arguments beside itself
// (double.args, one a line) and acts as the first line of double.mode there
// says: "ok" (the default: every distinct input point in input order, a fan of
// triangles from the first), "errors" (three log lines, the third with
// "ERROR:", exit 1), "exit3", "no-ids", "no-triangles", "bad-corner" (a
// triangle naming a point past the last).
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const fs::path self = fs::absolute(argv[0]).parent_path();
    {
        std::ofstream args(self / "double.args", std::ios::binary);
        for (int i = 1; i < argc; ++i) args << argv[i] << "\n";
    }
    if (argc > 2) {
        std::error_code ec;
        const auto perms = fs::status(fs::path(argv[2]).parent_path(), ec).permissions();
        std::ofstream(self / "double.perms") << std::oct << static_cast<unsigned>(perms & fs::perms::mask);
    }
    std::string mode = "ok";
    {
        std::ifstream m(self / "double.mode");
        if (m) std::getline(m, mode);
    }
    if (argc != 10) return 2;
    const std::string input = argv[1], ids = argv[2], mesh = argv[3], log = argv[4];
    {
        std::error_code ec;
        fs::copy_file(input, self / "double.input", fs::copy_options::overwrite_existing, ec);
    }
    if (mode == "exit3") return 3;
    if (mode == "errors") {
        std::ofstream(log, std::ios::binary) << "meshTriangulator\r\nreading\r\nmeshTriangulator: ERROR: no mesh\r\n"
                                                "the points lie on one line\r\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> points;
    std::set<std::pair<std::string, std::string>> seen;
    std::ifstream in(input);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string rest;
        if (line.rfind("@", 0) == 0) rest = line.substr(1);
        else if (line.rfind(".TOP_SIDE_REFERENCE:", 0) == 0) rest = line.substr(20);
        else continue;
        std::istringstream fields(rest);
        std::string x, y;
        fields >> x >> y;
        if (seen.insert({x, y}).second) points.emplace_back(x, y);
    }
    if (mode != "no-ids") {
        std::ofstream out(ids, std::ios::binary);
        for (size_t i = 0; i < points.size(); ++i)
            out << points[i].first << " " << points[i].second << " " << (i + 1) << "\r\n";
    }
    if (mode != "no-triangles") {
        std::ofstream out(mesh, std::ios::binary);
        for (size_t i = 2; i < points.size(); ++i) out << "1 " << i << " " << (i + 1) << "\r\n";
        if (mode == "bad-corner") out << "1 2 " << (points.size() + 5) << "\r\n";
    }
    std::ofstream(log, std::ios::binary) << "meshTriangulator: " << points.size() << " points\r\n";
    return 0;
}
