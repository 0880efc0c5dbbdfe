#pragma once
// A fixed set of threads that run one piece of work side by side: lane 0 is the calling thread,
// lanes 1..n-1 are threads kept waiting between runs (so a search pays no thread start-up).
// run() is called from one thread at a time; it returns when every lane has finished, and
// rethrows the first exception a lane threw.
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace trelvanto::search {

class Lanes {
public:
    // lanes < 1 counts as 1. The default is the number of processors, at most 2.
    explicit Lanes(int lanes = defaultLanes());
    ~Lanes();
    Lanes(const Lanes&) = delete;
    Lanes& operator=(const Lanes&) = delete;

    int count() const { return static_cast<int>(workers_.size()) + 1; }
    // work(lane, count()) on every lane.
    void run(const std::function<void(int lane, int lanes)>& work);

    static int defaultLanes();

private:
    void loop(int lane);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(int, int)>* work_ = nullptr;
    unsigned long generation_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
    std::exception_ptr failure_;
};

} // namespace trelvanto::search
