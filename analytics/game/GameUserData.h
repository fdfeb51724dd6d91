#pragma once
// ---------------------------------------------------------------------------
// GameUserData: the game tracker's record. The game adds no user properties
// of its own, so the record only stores its key ("Tozzle_UserData") and is
// always valid.
// ---------------------------------------------------------------------------
#include "analytics/AUserData.h"

class GameUserData : public QuillonModules::Analytics::AUserData {
public:
    std::string ToString() const override { return "GameUserData"; }
    void InitializeUserData() override {}
    bool IsValid() override { return true; }
    void Populate(QuillonModules::Analytics::AnalyticsDictionary&) const override {}

protected:
    void WriteFields(QuillonModules::Analytics::JsonTextWriter&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};
