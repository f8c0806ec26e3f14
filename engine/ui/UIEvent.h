// A list of callbacks of one interface event (down, up, click ...). Handlers are removed by the id Add returns;
// invoking runs over a copy, so a handler may remove itself or others.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zb {

class UIEvent {
  public:
    using Fn = std::function<void()>;
    int32_t Add(Fn fn) {
        handlers_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void Remove(int32_t id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->first == id) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }
    size_t count() const { return handlers_.size(); }
    void Invoke() const {
        auto copy = handlers_;
        for (auto& h : copy)
            if (h.second) h.second();
    }

  private:
    std::vector<std::pair<int32_t, Fn>> handlers_;
    int32_t nextId_ = 0;
};

}  // namespace zb
