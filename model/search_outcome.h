#pragma once

namespace tf::model {

// How one search of a solve ended.
enum class SearchOutcome {
    Won,        // it found a line
    Exhausted,  // it ran out of positions (a proof only from a search that leaves none out)
    Spent,      // the solve's budget ran out (time, nodes, a cancel)
    Full,       // its own memory was full
};

}  // namespace tf::model
