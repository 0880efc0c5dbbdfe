#pragma once
// The index's buffers are tens of megabytes, filled once (built or read from the cache) and read
// by every search. Touched page by page, filling them is mostly the kernel handing out 4 KB pages
// one fault at a time (the cache load of a 1,000,000-product index spent most of its time there);
// where the system offers transparent huge pages on request, a buffer advised before it is first
// touched is handed out 2 MB at a time. Elsewhere the advice does nothing.
#include <cstddef>
#include <vector>

namespace trelvanto::search {

// Advises [data, data + bytes) for huge pages (Linux; buffers of a few megabytes and more).
void adviseHugePages(const void* data, std::size_t bytes);

// v.reserve(n), the new room advised before anything is written into it.
template <class T> void reserveHuge(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    adviseHugePages(v.data(), v.capacity() * sizeof(T));
}

} // namespace trelvanto::search
