/*
 * Checks that an answer to an advertising id request goes through the main thread's queue: it
 * reaches the caller when MainThread::RunPending runs and not before, with or without a provider
 * set. The queue and the provider outlast a test, so the fixture clears them around each one,
 * while the recording callback gathers answers in a vector.
 */
#include "engine/services/AdvertisingId.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/MainThread.h"
#include "tests/engine/net/NetTestSupport.h"

namespace Engine {
namespace {

struct Answer {
    std::string id;
    bool tracking = true;
    std::string error;
    std::thread::id thread;
};

class AdvertisingIdTest : public testing::Test {
protected:
    AdvertisingIdTest() { MainThread::Clear(); }
    ~AdvertisingIdTest() override
    {
        // The provider in the second test captures that test's locals by reference, so it must be
        // gone once the test body has returned.
        AdvertisingId::SetProvider({});
        MainThread::Clear();
    }
    AdvertisingId::Callback Record()
    {
        return [this](std::string id, bool tracking, std::string error) { answers.push_back({id, tracking, error, std::this_thread::get_id()}); };
    }
    std::vector<Answer> answers;
};

TEST_F(AdvertisingIdTest, TheDesktopAnswersNotSupportedLaterOnTheMainThread)
{
    EXPECT_TRUE(AdvertisingId::RequestAdvertisingIdentifierAsync(Record()));
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    MainThread::RunPending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "");
    EXPECT_FALSE(answers[0].tracking);
    EXPECT_EQ(answers[0].error, "not supported");
}

// A provider answering from its own thread, twice: the caller hears once, on the main thread.
TEST_F(AdvertisingIdTest, AProviderAnswersOnceOnTheMainThread)
{
    std::thread worker;
    AdvertisingId::SetProvider([&](AdvertisingId::Callback answer) {
        worker = std::thread([answer] {
            answer("38400000-8cf0-11bd-b23e-10b96e40000d", true, "");
            answer("again", false, "again");
        });
    });
    AdvertisingId::RequestAdvertisingIdentifierAsync(Record());
    // After the join both answers have been given, so an empty vector here means they were held
    // back, not that they are late.
    worker.join();
    EXPECT_TRUE(answers.empty());
    MainThread::RunPending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(answers[0].tracking);
    EXPECT_EQ(answers[0].thread, std::this_thread::get_id());
}

} // namespace
} // namespace Engine
