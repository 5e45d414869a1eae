#include "backends/UiBatcher.h"

namespace pb {

void UiBatcher::clear() {
    batches_.clear();
    image_.clear();
    text_.clear();
    scissor_ = {};
    items_ = 0;
}

void UiBatcher::add(Kind kind, std::span<const float> vertices) {
    const bool isText = kind == Kind::Text;
    const int stride = isText ? kTextFloats : kImageFloats;
    const int count = static_cast<int>(vertices.size()) / stride;
    if (count == 0)
        return;
    std::vector<float>& out = isText ? text_ : image_;
    const int first = static_cast<int>(out.size()) / stride;
    out.insert(out.end(), vertices.begin(), vertices.begin() + count * stride);
    ++items_;
    // Plain and detailed images share one array, so a run may only grow while the last batch
    // is of the same kind and ends where these vertices begin.
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        if (last.kind == kind && last.scissor == scissor_ && last.first + last.count == first) {
            last.count += count;
            return;
        }
    }
    batches_.push_back({kind, scissor_, first, count});
}

} // namespace pb
