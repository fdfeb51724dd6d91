#include "core/BunzoAIConfiguration.h"

#include <map>

#include "ai/BunzoBasicAI.h"
#include "ai/BunzoDumbAI.h"
#include "ai/BunzoHunterAI.h"

namespace Scrumble::Game::Bunzo {

namespace {
// Filled here rather than by the brains' own files: a static library drops
// object files that nothing refers to, and a brain must never vanish that way.
std::map<std::string, BunzoAIConfiguration::Factory, std::less<>>& Registry() {
    static std::map<std::string, BunzoAIConfiguration::Factory, std::less<>> registry{
        {AI::BunzoBasicAI::kClassName, [] { return std::make_unique<AI::BunzoBasicAI>(); }},
        {AI::BunzoDumbAI::kClassName, [] { return std::make_unique<AI::BunzoDumbAI>(); }},
        {AI::BunzoHunterAI::kClassName, [] { return std::make_unique<AI::BunzoHunterAI>(); }},
    };
    return registry;
}
} // namespace

std::unique_ptr<AI::IBunzoAI> BunzoAIConfiguration::InitializeAI() const {
    if (aiName == kNoBrain) return nullptr;
    const auto it = Registry().find(aiName);
    if (it == Registry().end()) return nullptr;
    return it->second();
}

void BunzoAIConfiguration::RegisterAI(std::string className, Factory factory) {
    if (className == kNoBrain) return; // "None" always means a kart without a brain
    if (!factory) {
        const auto it = Registry().find(className);
        if (it != Registry().end()) Registry().erase(it);
        return;
    }
    Registry()[std::move(className)] = std::move(factory);
}

bool BunzoAIConfiguration::IsRegistered(std::string_view className) {
    return Registry().find(className) != Registry().end();
}

void BunzoAIConfiguration::CheckBrainName(const Engine::AssetReader& reader, const std::string& field,
                                          const std::string& name, bool byDifficultyAllowed) {
    // A brain the game does not have would leave the kart without a driver, silently.
    if (name == kNoBrain || (byDifficultyAllowed && name == kByDifficulty) || IsRegistered(name)) return;
    std::string known = std::string("\"") + kNoBrain + "\"";
    if (byDifficultyAllowed) known += std::string(", \"") + kByDifficulty + "\"";
    for (const auto& [brain, factory] : Registry()) known += ", \"" + brain + "\"";
    throw Engine::AssetError(reader.File(), reader.Path().empty() ? field : reader.Path() + "." + field,
                             "\"" + name + "\"", "one of the brains " + known);
}

BunzoAIConfiguration BunzoAIConfiguration::Read(const Engine::AssetReader& reader) {
    BunzoAIConfiguration configuration;
    configuration.aiName = reader.String("aiName");
    CheckBrainName(reader, "aiName", configuration.aiName, true);
    reader.RefuseUnknownFields();
    return configuration;
}

} // namespace Scrumble::Game::Bunzo
