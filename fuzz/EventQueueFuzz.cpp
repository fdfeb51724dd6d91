// Fuzz target: the analytics module's held-back event queue, read from its stored text.
#include "analytics/TrackEventCacheDataQueue.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Store().SetString(std::string(QuillonModules::Analytics::TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY),
                            Fuzz::Text(data, size));
    const auto queue = QuillonModules::Analytics::TrackEventCacheDataQueue::Load();
    for (std::int32_t i = 0; i < queue->Count(); ++i) (void)queue->At(static_cast<std::size_t>(i));
    return 0;
}
