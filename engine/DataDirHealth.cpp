#include "engine/DataDirHealth.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<bool> failing{false};
}

LogLevel DataDirHealth::FaultLevel(LogLevel usual)
{
    // exchange: of two writers failing at the same moment exactly one is the first.
    return failing.exchange(true) ? LogLevel::Debug : usual;
}

void DataDirHealth::Recovered() { failing.store(false); }

bool DataDirHealth::Failing() { return failing.load(); }

} // namespace Engine
