// The client before any transport is installed: as on a machine without a network.
#include "platform/io/http.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(HttpClientTest, WithoutATransportEveryRequestFailsAtOnce) {
    HttpClient client;
    auto get = client.Get("http://127.0.0.1/x.php");
    auto post = client.PostForm("http://127.0.0.1/y.php", {{"idUsuario", "7"}});
    for (auto* r : {get.get(), post.get()}) {
        EXPECT_TRUE(r->done());
        EXPECT_TRUE(r->failed());
        EXPECT_TRUE(r->transportError());
        EXPECT_EQ(r->status(), 0);
        EXPECT_EQ(r->error(), "no HTTP transport is installed");
    }
    EXPECT_EQ(post->postBody(), "idUsuario=7");
    EXPECT_EQ(client.inFlight(), 0u);
}

}  // namespace
}  // namespace mv
