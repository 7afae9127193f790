/*
 * Fills one sine period plus a closing point, so interpolation can read the next entry without
 * wrapping.
 */
#include "app/content/sound/sine_table.h"

#include <cmath>
#include <numbers>

namespace tf::sound {

SineTable::SineTable() {
    const size_t n = values_.size() - 1;
    for (size_t i = 0; i <= n; ++i)
        values_[i] = float(std::sin(2.0 * std::numbers::pi * double(i) / double(n)));
}

const SineTable& SineTable::get() {
    static const SineTable table;
    return table;
}

uint32_t SineTable::step(double hz, double sampleRate) {
    double cycles = hz / sampleRate;
    // Whole cycles leave the phase unchanged, so only the fraction counts.
    cycles -= std::floor(cycles);
    return uint32_t(cycles * 4294967296.0);
}

}  // namespace tf::sound
