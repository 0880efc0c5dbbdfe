/*
 * Runs one function on several lanes at once. run() publishes the work and bumps generation_ under
 * mutex_, and each waiting worker runs that generation once. The caller runs lane 0, then waits on
 * done_ until pending_ reaches zero. work_, generation_, pending_, stopping_ and failure_ are
 * touched only under mutex_.
 */
#include "search/Lanes.h"

#include <algorithm>

namespace trelvanto::search {

int Lanes::defaultLanes() {
    const unsigned processors = std::thread::hardware_concurrency();
    // There is one lane even when hardware_concurrency reports 0, and never more than two.
    return static_cast<int>(std::clamp(processors, 1U, 2U));
}

Lanes::Lanes(int lanes) {
    // Lane 0 is the caller, so lanes - 1 threads are started. A value of 0 or less starts none.
    for (int lane = 1; lane < lanes; ++lane) {
        workers_.emplace_back([this, lane] { loop(lane); });
    }
}

Lanes::~Lanes() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void Lanes::run(const std::function<void(int, int)>& work) {
    const int lanes = count();
    if (lanes == 1) {
        work(0, 1);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        pending_ = lanes - 1;
        failure_ = nullptr;
        ++generation_;
    }
    wake_.notify_all();
    // Lane 0's exception is held rather than thrown, so run still waits. The workers call through
    // a pointer to `work`, which must outlive every one of them.
    std::exception_ptr own;
    try {
        work(0, lanes);
    } catch (...) {
        own = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    work_ = nullptr;
    // When both lane 0 and a worker failed, lane 0's exception is the one thrown.
    if (own) {
        std::rethrow_exception(own);
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

void Lanes::loop(int lane) {
    unsigned long seen = 0;
    while (true) {
        const std::function<void(int, int)>* work = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Comparing against the generation last run makes each worker run each published work
            // exactly once and ignore spurious wake-ups.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_;
            work = work_;
        }
        std::exception_ptr failure;
        try {
            (*work)(lane, count());
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            // Only the first worker failure of a run is kept.
            if (failure && !failure_) {
                failure_ = failure;
            }
            --pending_;
        }
        done_.notify_all();
    }
}

} // namespace trelvanto::search
