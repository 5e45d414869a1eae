// HTML colour codes ("#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a few colour names) parsed into
// red, green, blue, alpha floats in 0..1. Used wherever content gives colours as text.
#pragma once

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace pb {

std::optional<glm::vec4> parseHtmlColor(std::string_view text);

} // namespace pb
