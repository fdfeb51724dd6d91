#pragma once
// ---------------------------------------------------------------------------
// FacebookAdapter: Facebook is only initialised (automatic app events on)
// and told whether it may collect the advertiser id; the product sends it no
// events. The advertiser-id switch is set even when Facebook is disabled, and
// before it is initialised.
// ---------------------------------------------------------------------------

namespace QuillonModules::Analytics {

class AnalyticsModuleSettings;

class FacebookAdapter {
public:
    void Initialize(const AnalyticsModuleSettings& settings);
    void SetCollectAdvertiserID(bool allowed);
};

} // namespace QuillonModules::Analytics
