/*
 * Pauses withRetry between attempts: the base doubles with each attempt and stops growing at 160
 * ms, and a random jitter below the base is added, so attempt 3 sleeps 40 to 79 ms.
 */
#include "db/Retry.h"

#include <QRandomGenerator>
#include <chrono>
#include <thread>

namespace trelvanto::db::detail {

void pauseBeforeRetry(int attempt) {
    const int base = 10 << qMin(attempt - 1, 4); // 10, 20, 40, 80, 160 ms
    const int jitter = static_cast<int>(QRandomGenerator::global()->bounded(base));
    std::this_thread::sleep_for(std::chrono::milliseconds(base + jitter));
}

} // namespace trelvanto::db::detail
