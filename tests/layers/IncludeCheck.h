// IncludeCheck: reads every #include of the C++ files under a source folder and reports each one
// the layer matrix does not allow, as "PATH:LINE: #include ...: why". Made by the layer tests,
// on the real src/ and on small fixture trees.
#pragma once

#include "layers/LayerMatrix.h"

#include <string>
#include <vector>

namespace pb::test {

class IncludeCheck {
  public:
    // Problems found under `srcDir` (paths in the report are relative to it, prefixed "src/"),
    // including files that lie in no layer.
    static std::vector<std::string> run(const LayerMatrix& matrix, const std::string& srcDir);
    // The problems of one file's text, as if it were at `path` (relative to src/).
    static std::vector<std::string> checkFile(const LayerMatrix& matrix, const std::string& path,
                                              const std::string& text);
};

} // namespace pb::test
