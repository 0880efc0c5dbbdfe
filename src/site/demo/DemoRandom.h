#pragma once
// The demo data's own random numbers: splitmix64 for seeding and hashing, xoshiro256** for the
// streams, and integer range mapping of our own. The same seed gives the same numbers on every
// platform and library version (no std:: distributions, no clock).
#include <QtGlobal>

#include <initializer_list>

namespace trelvanto::site::demo {

inline quint64 splitmix64(quint64& state) {
    quint64 z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A well-mixed key of several numbers: the seed, a domain and an index give independent streams.
inline quint64 mixKey(std::initializer_list<quint64> parts) {
    quint64 state = 0x5EED5EED12345678ULL;
    quint64 out = 0;
    for (quint64 part : parts) {
        state ^= part + 0x632BE59BD9B4E019ULL + (out << 6) + (out >> 2);
        out = splitmix64(state);
    }
    return out;
}

class DemoRandom {
public:
    explicit DemoRandom(quint64 key) {
        quint64 state = key;
        for (quint64& word : s_) {
            word = splitmix64(state);
        }
    }
    DemoRandom(std::initializer_list<quint64> parts) : DemoRandom(mixKey(parts)) {}

    quint64 next() {
        const quint64 result = rotl(s_[1] * 5, 7) * 9;
        const quint64 t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // 0 .. n-1 for 0 < n < 2^32 (n <= 0 gives 0): the top 32 bits scaled by n.
    int below(qint64 n) {
        if (n <= 0) {
            return 0;
        }
        return static_cast<int>(((next() >> 32) * static_cast<quint64>(n)) >> 32);
    }
    // lo .. hi inclusive.
    int between(int lo, int hi) { return lo + below(static_cast<qint64>(hi) - lo + 1); }
    // True in `percent` of 100 cases.
    bool chance(int percent) { return below(100) < percent; }
    // True in `perMille` of 1000 cases.
    bool chancePerMille(int perMille) { return below(1000) < perMille; }
    // One of the counts, by weights (a list of non-negative weights; the index drawn).
    int weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) {
            total += w;
        }
        int roll = below(total);
        int index = 0;
        for (int w : weights) {
            if (roll < w) {
                return index;
            }
            roll -= w;
            ++index;
        }
        return index - 1;
    }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 s_[4];
};

} // namespace trelvanto::site::demo
