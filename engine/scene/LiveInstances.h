// Every live instance of a class, in creation order, for the classes that visit all of theirs (cameras, clip
// regions, colliders): the constructor enlists the instance and the destructor takes it out again.
#pragma once

#include <algorithm>
#include <vector>

namespace zb {

template <class T>
class LiveInstances {
  public:
    static const std::vector<T*>& All() { return list(); }
    static void Enlist(T* instance) { list().push_back(instance); }
    static void Remove(T* instance) {
        auto& l = list();
        l.erase(std::remove(l.begin(), l.end(), instance), l.end());
    }

  private:
    static std::vector<T*>& list() {
        static std::vector<T*> instances;
        return instances;
    }
};

}  // namespace zb
