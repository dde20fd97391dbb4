#include "frame/scopedcache.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

// The shape every speed cache of a run has: the outermost scope begins it and
// ends it, inner scopes use what it keeps, a scope left by an exception ends
// it all the same, and ending and forgetting never throw.
namespace {

static_assert(noexcept(std::declval<ScopedCache&>().end()));
static_assert(noexcept(std::declval<ScopedCache&>().invalidate()));

class CountingCache : public ScopedCache {
public:
    int starts = 0, stops = 0, forgets = 0;
    void invalidate() noexcept override { ++forgets; }

protected:
    void start() override
    {
        ++starts;
        ScopedCache::start();
    }
    void stop() noexcept override
    {
        ++stops;
        ScopedCache::stop();
    }
};

TEST(ScopedCache, TheOutermostScopeBeginsAndEndsIt)
{
    CountingCache cache;
    EXPECT_FALSE(cache.keeping());
    {
        const CacheScope run(cache);
        EXPECT_TRUE(cache.keeping());
        {
            const CacheScope step(cache);
            const CacheScope inner(cache);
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

TEST(ScopedCache, AScopeLeftByAnExceptionEndsIt)
{
    CountingCache cache;
    try {
        const CacheScope run(cache);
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
