/*
 * Turns the text of the layer file into a table of layers, libraries and private headers, and
 * answers from it who may include what. parse() reads the lines once from top to bottom, and a
 * name must be defined before another line uses it, so later lookups of stored names cannot fail.
 * The questions start by finding the layer with the longest matching folder name, then climb from
 * folder layers to the layer around them or follow the dependencies. Layers are handed out as
 * pointers into the matrix's own vector, so they are valid only while that matrix exists and stays
 * unchanged.
 */
#include "layers/LayerMatrix.h"

#include <algorithm>
#include <sstream>

namespace pb::test {
namespace {

// Splits at runs of white space, so blank text gives an empty list and extra spaces in the file do
// no harm.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// When s is shorter than the prefix, compare() sees fewer characters and reports a difference, so
// the answer is false.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Whether `path` lies in the folder `folder` (or is it).
bool inFolder(const std::string& path, const std::string& folder) {
    // The added slash keeps a folder from claiming a neighbour whose name merely begins the same:
    // "engine" holds "engine/X.h" but not "engine2/X.h".
    return path == folder || startsWith(path, folder + "/");
}

} // namespace

LayerMatrix LayerMatrix::parse(const std::string& text, std::string& error) {
    LayerMatrix m;
    std::istringstream in(text);
    int number = 0;
    // Returns a fresh, empty matrix, so the half-filled one never leaves parse(). On success
    // `error` is not written, so the caller should pass in an empty string.
    auto fail = [&](const std::string& why) {
        error = "src/layers.txt:" + std::to_string(number) + ": " + why;
        return LayerMatrix{};
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Only a # in the first column makes a comment. The line is counted before it is skipped,
        // to keep the numbers in messages right.
        if (line.empty() || line[0] == '#')
            continue;
        // Without a colon the whole line becomes the head and the rest is empty; layer lines test
        // for that case below.
        const auto colon = line.find(':');
        const std::vector<std::string> head = words(line.substr(0, colon));
        if (head.size() != 2)
            return fail("expected 'layer NAME:', 'library NAME:' or 'private HEADER: LAYER'");
        const std::string rest = colon == std::string::npos ? "" : line.substr(colon + 1);
        if (head[0] == "library") {
            m.libraries_[head[1]] = words(rest);
        } else if (head[0] == "private") {
            const std::vector<std::string> layer = words(rest);
            // Exactly one layer, and it must be defined already, so private lines have to come
            // after the layer they name.
            if (layer.size() != 1 || !m.find(layer[0]))
                return fail("private " + head[1] + " names no layer defined above it");
            m.private_[head[1]] = layer[0];
        } else if (head[0] == "layer") {
            const auto bar = rest.find('|');
            if (colon == std::string::npos || bar == std::string::npos)
                return fail("a layer line reads 'layer NAME: LAYERS | LIBRARIES'");
            // For "layer a: b c | d" the rest splits at the bar into the deps b, c and the library
            // d. Either side may be empty, but the bar itself is required.
            Layer layer{head[1], words(rest.substr(0, bar)), words(rest.substr(bar + 1)), number};
            // The new layer is not stored yet, so naming itself fails as well. Dependencies can
            // therefore only point to earlier lines and cannot form a circle.
            for (const auto& dep : layer.deps)
                if (!m.find(dep))
                    return fail(layer.name + " names " + dep + ", which is not a layer above it");
            for (const auto& lib : layer.libraries)
                if (!m.libraries_.count(lib))
                    return fail(layer.name + " names the library " + lib +
                                ", which no library line defines");
            if (m.find(layer.name))
                return fail(layer.name + " is defined twice");
            m.layers_.push_back(std::move(layer));
        } else {
            return fail("unknown line kind '" + head[0] + "'");
        }
    }
    return m;
}

const LayerMatrix::Layer* LayerMatrix::find(const std::string& name) const {
    for (const auto& l : layers_)
        if (l.name == name)
            return &l;
    return nullptr;
}

// Two layers cannot tie: equally long folder prefixes of one path are the same name, and parse()
// refuses duplicates.
const LayerMatrix::Layer* LayerMatrix::owner(const std::string& path) const {
    const Layer* best = nullptr;
    for (const auto& l : layers_)
        if (inFolder(path, l.name) && (!best || l.name.size() > best->name.size()))
            best = &l;
    return best;
}

// Cuts the last folder off the name and asks who owns the remainder. A layer "a/b" has a parent
// only if a layer "a" exists; otherwise it stands on its own, as a name without a slash does.
const LayerMatrix::Layer* LayerMatrix::parentOf(const Layer& layer) const {
    const auto slash = layer.name.rfind('/');
    return slash == std::string::npos ? nullptr : owner(layer.name.substr(0, slash));
}

const LayerMatrix::Layer* LayerMatrix::libraryLayer(const std::string& path) const {
    const Layer* l = owner(path);
    // Each parent's name is shorter than the one before, so the climb ends.
    while (l && parentOf(*l))
        l = parentOf(*l);
    return l;
}

// Collects the names of the layers reachable through dependencies and enclosing layers, at
// whatever distance. A name is queued only when it is new to `seen`, so shared dependencies are
// walked once and the loop ends.
std::set<std::string> LayerMatrix::closure(const Layer& layer) const {
    std::set<std::string> seen;
    std::vector<const Layer*> todo{&layer};
    while (!todo.empty()) {
        const Layer* l = todo.back();
        todo.pop_back();
        for (const auto& dep : l->deps)
            if (seen.insert(dep).second)
                todo.push_back(find(dep));
        if (const Layer* parent = parentOf(*l))
            if (seen.insert(parent->name).second)
                todo.push_back(parent);
    }
    return seen;
}

bool LayerMatrix::mayInclude(const Layer& from, const Layer& to) const {
    const Layer* fromLib = libraryLayer(from.name);
    const Layer* toLib = libraryLayer(to.name);
    // Both sides are raised to their library layers first, so folders within one layer may include
    // each other freely. Between layers an indirect dependency is enough: if a names b and b names
    // c, a may include c.
    return fromLib == toLib || closure(*fromLib).count(toLib->name) != 0;
}

// Libraries are tried in alphabetical order of name, so when prefixes of two libraries fit a
// header the first name wins.
std::optional<std::string> LayerMatrix::libraryOf(const std::string& header) const {
    for (const auto& [name, prefixes] : libraries_)
        for (const auto& p : prefixes)
            if (startsWith(header, p))
                return name;
    return std::nullopt;
}

bool LayerMatrix::mayUse(const Layer& from, const std::string& library) const {
    // Permission passes inwards only: a folder layer may use what the layer around it may, but a
    // library granted to engine/physics is not granted to the rest of engine. Dependencies give no
    // right to a library.
    for (const Layer* l = &from; l; l = parentOf(*l))
        if (std::find(l->libraries.begin(), l->libraries.end(), library) != l->libraries.end())
            return true;
    return false;
}

const LayerMatrix::Layer* LayerMatrix::privateTo(const std::string& header) const {
    // The path must match in full; a private line covers a single header and not a folder.
    const auto it = private_.find(header);
    return it == private_.end() ? nullptr : find(it->second);
}

std::string LayerMatrix::diagram() const {
    std::size_t width = 0;
    for (const auto& l : layers_)
        width = std::max(width, l.name.size());
    std::string out;
    // Walks backwards through the file, so the layers defined last, which may depend on those
    // before them, come out on top.
    for (auto l = layers_.rbegin(); l != layers_.rend(); ++l) {
        if (parentOf(*l))
            continue;
        std::string line = l->name + std::string(width - l->name.size(), ' ') + "  ";
        // Blanks as wide as the arrow keep the columns aligned for a layer without dependencies.
        line += l->deps.empty() ? "  " : "->";
        for (const auto& dep : l->deps)
            line += " " + dep;
        std::vector<std::string> libs = l->libraries;
        // Folder layers get no line of their own; their libraries are listed with the layer around
        // them, in the form "bullet in engine/physics".
        for (const auto& inner : layers_)
            if (&inner != &*l && libraryLayer(inner.name) == &*l)
                for (const auto& lib : inner.libraries)
                    libs.push_back(lib + " in " + inner.name);
        // The first entry opens the bracket and the last closes it, so x and y give "[x, y]", and
        // a layer without libraries gets no bracket.
        for (std::size_t i = 0; i < libs.size(); ++i)
            line += (i == 0 ? "  [" : ", ") + libs[i] + (i + 1 == libs.size() ? "]" : "");
        out += line + "\n";
    }
    return out;
}

} // namespace pb::test
