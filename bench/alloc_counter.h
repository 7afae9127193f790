#pragma once

#include <cstdint>

namespace tf::bench {

// Counts calls of the global operator new (every form) made by the calling thread. SDL's own malloc
// calls are not seen: only C++ allocations are.
class AllocCounter {
  public:
    static uint64_t count();

    // Allocations made between construction and now().
    class Scope {
      public:
        Scope() : start_(count()) {}
        uint64_t now() const { return count() - start_; }

      private:
        uint64_t start_;
    };
};

}  // namespace tf::bench
