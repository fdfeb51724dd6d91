#include "ai/BunzoAIConfiguration.h"

namespace Scrumble::Game::Bunzo {

BunzoAIConfiguration BunzoAIConfiguration::Read(const Engine::AssetReader& reader) {
    BunzoAIConfiguration configuration;
    configuration.aiName = reader.String("aiName");
    return configuration;
}

} // namespace Scrumble::Game::Bunzo
