// A bag of indices handed out in random order, never the same index twice in a row (for distinct indices).
#pragma once

#include <cstdint>
#include <vector>

namespace zb {

class SmartRandomList {
  public:
    // Copies the indices: later changes to the caller's list do not reach the bag.
    explicit SmartRandomList(const std::vector<int32_t>& indices) : allIndices(indices) {}
    // The indices 0 .. num - 1.
    explicit SmartRandomList(int32_t num);

    // The next index; -1 for a bag made from no indices.
    int32_t GetIndex();

  private:
    std::vector<int32_t> allIndices;
    std::vector<int32_t> currentIndices;
};

}  // namespace zb
