#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tf::model {

// The positions a search has met, by their 64-bit hashes, in buckets of one cache line (seven
// hashes each). It starts small and grows with what it holds, up to a byte budget; once there,
// a new position takes the place of an old one in its bucket, so a search may meet a position
// it forgot again, but never takes one it has not met for met.
class TranspositionTable {
  public:
    explicit TranspositionTable(size_t maxBytes);

    // Records the position; false when it was there already.
    bool visit(uint64_t hash);
    // Starts loading the bucket of a position that visit() will be asked about soon.
    void prefetch(uint64_t hash) const {
#if defined(__GNUC__)
        __builtin_prefetch(&buckets_[indexOf(hash ? hash : 1)]);
#else
        (void)hash;
#endif
    }

    void clear();
    size_t bytes() const {
        return buckets_.size() * sizeof(Bucket);
    }
    size_t size() const {
        return count_;
    }
    uint64_t replaced() const {
        return replaced_;
    }

  private:
    static constexpr int kWays = 7;
    struct alignas(64) Bucket {
        uint64_t key[kWays];
        uint64_t next;  // the way the next replacement takes
    };
    static constexpr size_t kFirstBuckets = 4096;  // 256 kB

    size_t indexOf(uint64_t hash) const {
        return size_t(((hash >> 32) * uint64_t(buckets_.size())) >> 32);
    }
    bool grow();
    void place(uint64_t key);

    std::vector<Bucket> buckets_;
    size_t maxBuckets_ = 0;
    size_t count_ = 0;
    uint64_t replaced_ = 0;
};

}  // namespace tf::model
