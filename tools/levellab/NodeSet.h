#pragma once

#include <cstdint>
#include <cstring>

// A set of up to kMaxNodes region-graph nodes as a fixed bit array; the
// search keeps millions of them, so it is a plain value type, as narrow as
// the level allows.
template <int W>
struct NodeSetT {
    static constexpr int kWords = W;
    static constexpr int kMaxNodes = kWords * 64;

    uint64_t words[kWords] = {};

    void Set(int node) { words[node >> 6] |= uint64_t(1) << (node & 63); }
    void Clear(int node) { words[node >> 6] &= ~(uint64_t(1) << (node & 63)); }
    bool Has(int node) const { return (words[node >> 6] >> (node & 63)) & 1; }
    bool Any() const {
        uint64_t any = 0;
        for (int i = 0; i < kWords; ++i) any |= words[i];
        return any != 0;
    }
    int Count() const {
        int count = 0;
        for (int i = 0; i < kWords; ++i) count += __builtin_popcountll(words[i]);
        return count;
    }
    NodeSetT operator|(const NodeSetT& o) const {
        NodeSetT r;
        for (int i = 0; i < kWords; ++i) r.words[i] = words[i] | o.words[i];
        return r;
    }
    NodeSetT operator&(const NodeSetT& o) const {
        NodeSetT r;
        for (int i = 0; i < kWords; ++i) r.words[i] = words[i] & o.words[i];
        return r;
    }
    // This set without the nodes of o.
    NodeSetT Minus(const NodeSetT& o) const {
        NodeSetT r;
        for (int i = 0; i < kWords; ++i) r.words[i] = words[i] & ~o.words[i];
        return r;
    }
    NodeSetT& operator|=(const NodeSetT& o) {
        for (int i = 0; i < kWords; ++i) words[i] |= o.words[i];
        return *this;
    }
    bool operator==(const NodeSetT& o) const { return std::memcmp(words, o.words, sizeof words) == 0; }
    bool operator!=(const NodeSetT& o) const { return !(*this == o); }

    uint64_t Hash() const {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (int i = 0; i < kWords; ++i) {
            h ^= words[i] + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
        }
        return h ^ (h >> 29);
    }

    // Calls f(node) for every node in the set, in ascending order.
    template <typename F>
    void ForEach(F f) const {
        for (int w = 0; w < kWords; ++w) {
            uint64_t bits = words[w];
            while (bits) {
                f(w * 64 + __builtin_ctzll(bits));
                bits &= bits - 1;
            }
        }
    }
};
