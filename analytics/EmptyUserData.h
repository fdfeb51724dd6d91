#pragma once
// ---------------------------------------------------------------------------
// EmptyUserData: the record of a tracker that only reports events. Only its
// key is stored; it adds no user properties and is always valid.
// ---------------------------------------------------------------------------
#include "analytics/AUserData.h"

namespace QuillonModules::Analytics {

class EmptyUserData : public AUserData {
public:
    std::string ToString() const override { return "EmptyUserData"; }
    void InitializeUserData() override {}
    bool IsValid() override { return true; }
    void Populate(AnalyticsDictionary&) const override {}

protected:
    void WriteFields(JsonTextWriter&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};

} // namespace QuillonModules::Analytics
