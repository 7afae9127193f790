#pragma once

#include <random>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace tf {

class ListExtensions {
  public:
    // Fisher-Yates. Each call makes its own generator from a high-resolution clock mixed with
    // the system's random device, so two games started in the same clock tick still differ.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937_64 rng(pf::Random::entropySeed());
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> d(0, n - 1);
            size_t k = d(rng);
            --n;
            std::swap(list[k], list[n]);
        }
    }
};

}  // namespace tf
