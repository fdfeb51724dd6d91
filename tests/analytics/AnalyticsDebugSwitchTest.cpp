// The analytics log levels are build switches: with ANALYTICS_LOG off, information lines and the
// building of their messages vanish from the calling code while the other levels stay.
#undef ANALYTICS_LOG
#define ANALYTICS_LOG 0
#include "analytics/AnalyticsDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

TEST(AnalyticsDebugSwitchTest, InformationLinesVanishWhileOtherLevelsStay) {
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
    Engine::Log::SetConsole(false);
    const int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    int built = 0;
    const auto message = [&] {
        ++built;
        return std::string("built");
    };
    ANALYTICS_DEBUG_LOG(message());
    ANALYTICS_DEBUG_WARNING("careful");
    ANALYTICS_DEBUG_ERROR("broken");
    ANALYTICS_DEBUG_EXCEPTION(std::runtime_error("thrown"));
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetConsole(true);

    EXPECT_EQ(built, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(Engine::LogLevel::Warning, std::string("<color=#00B6FF>[Analytics Module] </color>careful")));
    EXPECT_EQ(lines[1], std::make_pair(Engine::LogLevel::Error, std::string("<color=#00B6FF>[Analytics Module] </color>broken")));
    EXPECT_EQ(lines[2], std::make_pair(Engine::LogLevel::Error, std::string("thrown")));
}

} // namespace
