#include "frame/runcache.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

// The shape every speed cache of a run has: the outermost scope begins it and
// ends it, inner scopes use what it keeps, a scope left by an exception ends
// it all the same, and ending and forgetting never throw.
namespace {

static_assert(noexcept(std::declval<RunCache&>().end()));
static_assert(noexcept(std::declval<RunCache&>().invalidate()));

class CountingCache : public RunCache {
public:
    int starts = 0, stops = 0, forgets = 0;
    void invalidate() noexcept override { ++forgets; }

protected:
    void start() override
    {
        ++starts;
        RunCache::start();
    }
    void stop() noexcept override
    {
        ++stops;
        RunCache::stop();
    }
};

TEST(RunCache, TheOutermostScopeBeginsAndEndsIt)
{
    CountingCache cache;
    EXPECT_FALSE(cache.keeping());
    {
        const RunCacheScope run(cache);
        EXPECT_TRUE(cache.keeping());
        {
            const RunCacheScope step(cache);
            const RunCacheScope inner(cache);
            EXPECT_TRUE(cache.keeping());
        }
        // The inner scopes left what the run keeps.
        EXPECT_TRUE(cache.keeping());
        EXPECT_EQ(cache.stops, 0);
    }
    EXPECT_FALSE(cache.keeping());
    EXPECT_EQ(cache.starts, 1);
    EXPECT_EQ(cache.stops, 1);
    // Beginning and ending each forgot what was kept.
    EXPECT_EQ(cache.forgets, 2);
}

TEST(RunCache, AScopeLeftByAnExceptionEndsIt)
{
    CountingCache cache;
    try {
        const RunCacheScope run(cache);
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(cache.keeping());
    EXPECT_EQ(cache.stops, 1);
    // An end without a beginning does nothing.
    cache.end();
    EXPECT_EQ(cache.stops, 1);
    EXPECT_FALSE(cache.keeping());
}

} // namespace
