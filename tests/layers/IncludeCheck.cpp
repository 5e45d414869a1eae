/*
 * Walks a source tree, picks the include lines out of each C++ file and puts each one to the layer
 * matrix. run() collects and sorts the files and hands their text to checkFile(), which finds the
 * layer of the file and then judges each include by its delimiter: quoted ones by the rules
 * between layers, angle-bracket ones by the rules for outside libraries. The two helpers return
 * the reason for a refusal, and an empty string means the include is allowed. No state is kept
 * between files, so checkFile() can also be called alone on made-up text.
 */
#include "layers/IncludeCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace pb::test {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Why a quoted include of `header` from a file of `from` is not allowed, or empty.
std::string quotedProblem(const LayerMatrix& m, const LayerMatrix::Layer& from,
                          const std::string& header) {
    if (header.find('/') == std::string::npos)
        return {}; // the build's generated settings headers
    // The checks run from the general to the particular: the header must have a layer, then a
    // private header must be open to this file, and only then do the layers' dependencies count. A
    // private header is therefore refused even where its layer may be included.
    const LayerMatrix::Layer* to = m.owner(header);
    if (!to)
        return "no layer of src/layers.txt holds " + header;
    // Two kinds of file may include a private header: those of the layer that owns it and those of
    // folder layers inside that layer. The comparison is by address, which works because the
    // pointers all lead into the same matrix.
    if (const LayerMatrix::Layer* only = m.privateTo(header);
        only && m.owner(from.name) != only && m.libraryLayer(from.name) != only)
        return header + " is private to " + only->name;
    if (!m.mayInclude(from, *to))
        return "the layer " + m.libraryLayer(from.name)->name + " may not include the layer " +
               m.libraryLayer(to->name)->name;
    return {};
}

std::string angleProblem(const LayerMatrix& m, const LayerMatrix::Layer& from,
                         const std::string& header) {
    // A header that matches no library prefix, such as <vector>, is not governed by the matrix and
    // passes.
    const auto library = m.libraryOf(header);
    if (!library || m.mayUse(from, *library))
        return {};
    return "the layer " + from.name + " may not include " + *library + " directly";
}

} // namespace

std::vector<std::string> IncludeCheck::checkFile(const LayerMatrix& m, const std::string& path,
                                                 const std::string& text) {
    // Group 1 is the opening delimiter and group 2 the header. Only spaces may stand before the #,
    // so an include behind // is not matched. Static, so the expression is compiled once and not
    // for each file.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> problems;
    const LayerMatrix::Layer* from = m.owner(path);
    // Without a layer there is nothing to judge the includes by, so the file gets this one entry
    // and its text is not read.
    if (!from)
        return {"src/" + path + ": lies in no layer of src/layers.txt"};
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before lines without an include are skipped, so the number is the true one,
        // starting at 1.
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        const std::string header = match[2];
        const std::string why =
            match[1] == "\"" ? quotedProblem(m, *from, header) : angleProblem(m, *from, header);
        if (!why.empty())
            problems.push_back("src/" + path + ":" + std::to_string(number) + ": " + line + ": " +
                               why);
    }
    return problems;
}

std::vector<std::string> IncludeCheck::run(const LayerMatrix& matrix, const std::string& srcDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(srcDir)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c"))
            files.push_back(entry.path());
    }
    // The directory iterator promises no order; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    for (const auto& file : files) {
        // Layer names use forward slashes, so the path is put in that form on each platform before
        // it is matched against them.
        const std::string path = fs::relative(file, srcDir).generic_string();
        for (auto& p : checkFile(matrix, path, readAll(file)))
            problems.push_back(std::move(p));
    }
    return problems;
}

} // namespace pb::test
