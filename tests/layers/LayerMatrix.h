// LayerMatrix: src/layers.txt read into layers (who may include whom, which outside libraries),
// libraries (their header prefixes) and private headers, with the questions the include check
// asks of it. Made by IncludeCheck and the layer tests from the matrix file's text.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pb::test {

class LayerMatrix {
  public:
    struct Layer {
        std::string name;
        std::vector<std::string> deps;      // as written, in order
        std::vector<std::string> libraries; // as written
        int line = 0;
    };

    // Parses the matrix; on a malformed line, an unknown name or a layer named before it is
    // defined, `error` says which line and why and the matrix is empty.
    static LayerMatrix parse(const std::string& text, std::string& error);

    const std::vector<Layer>& layers() const { return layers_; }
    // The layer a path under src/ belongs to: the longest layer name that is a folder prefix
    // of it (engine/physics/X.h -> engine/physics), or none.
    const Layer* owner(const std::string& path) const;
    // The layer whose library a path belongs to: a folder line inside another layer
    // (engine/physics) counts as that layer (engine).
    const Layer* libraryLayer(const std::string& path) const;
    // Whether a file of layer `from` may include a header of layer `to`.
    bool mayInclude(const Layer& from, const Layer& to) const;
    // The outside library an angle-bracket include belongs to, or none.
    std::optional<std::string> libraryOf(const std::string& header) const;
    // Whether a file of `from` may include the outside library `library` directly.
    bool mayUse(const Layer& from, const std::string& library) const;
    // Whether `header` (a path under src/) is private to a layer, and to which.
    const Layer* privateTo(const std::string& header) const;
    // The layer diagram: one line a library layer, "name -> deps".
    std::string diagram() const;

  private:
    const Layer* find(const std::string& name) const;
    const Layer* parentOf(const Layer& layer) const;
    std::set<std::string> closure(const Layer& layer) const;

    std::vector<Layer> layers_;
    std::map<std::string, std::vector<std::string>> libraries_; // name -> prefixes
    std::map<std::string, std::string> private_;                // header -> layer
};

} // namespace pb::test
