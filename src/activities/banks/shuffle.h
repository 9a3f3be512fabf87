// The shuffle of the question loaders and quizzes: for i from n - 1 down to 1, swap item i
// with one drawn from 0 ... i - 1 (i itself excluded), so every item leaves its place when
// n >= 2. The draws come from the engine's shared generator, which the course never seeds.
#pragma once

#include "platform/core/random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace moravel {

// Shuffles the first n items (all of them when n is larger than the array).
template <typename T>
void ShuffleFirst(std::vector<T>& items, int n, mv::Random& random) {
    n = std::min<int>(n, static_cast<int>(items.size()));
    for (int i = n - 1; i >= 1; --i) {
        int j = random.Range(0, i);
        std::swap(items[i], items[j]);
    }
}

template <typename T>
void Shuffle(std::vector<T>& items, mv::Random& random) {
    ShuffleFirst(items, static_cast<int>(items.size()), random);
}

}  // namespace moravel
