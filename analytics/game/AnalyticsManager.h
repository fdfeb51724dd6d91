#pragma once
// ---------------------------------------------------------------------------
// AnalyticsManager: the game's handle on analytics. Placed in a scene that
// loads at start, the first manager starts the analytics module (once; the
// start-up runs on by itself) and gives the game its tracker. A later manager
// only logs and stays inert.
//
// myGameTracker must be the tracker asset that the analytics settings list,
// since only listed trackers are connected to the module; left unset, the
// manager takes the shared asset of that name. The match director reports
// each finished match (except the tutorial) through myGameTracker.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>

#include "analytics/game/GameAnalyticsTracker.h"
#include "engine/Component.h"

class AnalyticsManager : public Engine::Behaviour<AnalyticsManager> {
public:
    static inline AnalyticsManager* instance = nullptr;

    std::shared_ptr<GameAnalyticsTracker> myGameTracker;

    // Reports a finished level through the game's tracker, with the stars and coins it earned.
    void TrackLevelEnd(bool win, std::int32_t level, std::int32_t stars, std::int32_t coins);

    void Awake() override;
    void OnDestroy() override;
};
