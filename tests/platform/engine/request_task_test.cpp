// A task waiting on a request that never completes waits as long as its scene lives; a
// scene change abandons the task without running the rest of it and releases the request.
#include "platform/backend/curl/curl_transport.h"
#include "platform/core/task.h"
#include "platform/engine/test_engine.h"
#include "platform/io/http.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

namespace mv::test {
namespace {

using moravel::testsupport::SilentListener;

class Waiter : public Component {
public:
    std::string url;
    bool replied = false;
    bool failed = false;
    void Start() override { StartTask(Ask()); }

private:
    Task Ask() {
        auto request = engine().http().Get(url);
        co_await WaitFor(*request);
        replied = true;
        failed = request->failed();
    }
};

TEST(RequestTaskTest, NeverCompletingRequestWaitsUntilTheSceneChangeReleasesIt) {
    SilentListener silent;
    TestEngine t;
    t.engine().http().SetTransport(std::make_shared<CurlTransport>());
    Waiter* waiter = nullptr;
    t.Build(1, [&](Engine& e) {
        waiter = e.scenes().CreateObject("Waiter").AddComponent<Waiter>();
        waiter->url = silent.Url("/never");
    });
    t.Build(2, [](Engine& e) { e.scenes().CreateObject("Other"); });
    t.scenes().LoadScene(1);
    t.Frames(2);
    auto ref = waiter->ref<Waiter>();
    t.Seconds(2);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->replied);
    EXPECT_EQ(t.engine().http().inFlight(), 1u);

    t.scenes().LoadScene(2);
    t.Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(t.engine().http().inFlight(), 0u);
}

}  // namespace
}  // namespace mv::test
