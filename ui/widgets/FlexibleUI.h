#pragma once
// ---------------------------------------------------------------------------
// FlexibleUI: the base of the skinnable widgets (buttons and labels).
//
// It holds the shared skin and defines the styling step, OnSkinUI. Styling
// is an authoring step: the screen builders hand each widget the skin and
// style it once, and from then on the look stays as built. The base's own
// creation step loads the packaged skin and styles at once; the button and
// the label replace it with one that does nothing, so nothing restyles
// itself while the game runs.
// ---------------------------------------------------------------------------
#include <memory>

#include "engine/Component.h"
#include "ui/widgets/FlexibleUIData.h"

namespace UITools {

class FlexibleUI : public Engine::Behaviour<FlexibleUI> {
public:
    // The styling step; the base does nothing.
    virtual void OnSkinUI() {}
    // Authoring: takes the skin and styles the widget with it.
    void ApplySkin(std::shared_ptr<const FlexibleUIData> skin);
    const FlexibleUIData* SkinData() const { return skinData.get(); }

    // The creation step: the packaged skin (none when it cannot be read), then OnSkinUI.
    void Awake() override;

protected:
    std::shared_ptr<const FlexibleUIData> skinData;
};

} // namespace UITools
