/*
 * Appends quads to one array, widening the last batch while program and scissor stay the same.
 */
#include "backends/UiBatcher.h"

namespace pb {

void UiBatcher::clear() {
    batches_.clear();
    vertices_.clear();
    scissor_ = {};
    items_ = 0;
}

void UiBatcher::add(Kind kind, std::span<const float> vertices) {
    // Vertices, not floats: 96 floats make 6, and an incomplete last vertex is dropped.
    const int count = static_cast<int>(vertices.size()) / kFloats;
    if (count == 0)
        return;
    const int first = static_cast<int>(vertices_.size()) / kFloats;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.begin() + count * kFloats);
    ++items_;
    const Program program = programFor(kind);
    // Only the last batch may grow; joining an earlier one would change the drawing order.
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.program == program && last.scissor == scissor_) {
            last.count += count;
            return;
        }
    }
    batches_.push_back({program, scissor_, first, count});
}

} // namespace pb
