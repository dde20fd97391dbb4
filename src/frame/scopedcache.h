#pragma once

// The speed caches share one shape: each is kept while a scope uses it. A
// cache keeps what is asked again and again and what nothing changes while
// its scope lasts: the answers of the read-only databases, the rate rows of
// the reference data, the indexes of the parameter strings looked up often,
// the component file's pages and blocks read during the completion, the
// report's qpo and the facts of its lines, the metrics of the report's fonts.
// Each begins when the scope that uses it begins (a prediction run or a step
// of it, the writing of a report), ends when that scope ends however it is
// left, and forgets at once whatever a change of what it answers from makes
// stale. Ending and forgetting never throw: they run in destructors and on the
// way out of a failed step, where a second exception would end the program.
//
// Scopes may nest: the outermost one begins the cache and ends it; the inner
// ones use what the outer one keeps.
class ScopedCache {
public:
    ScopedCache() = default;
    virtual ~ScopedCache() = default;
    ScopedCache(const ScopedCache&) = delete;
    ScopedCache& operator=(const ScopedCache&) = delete;

    // A scope begins: the outermost one starts keeping, with nothing kept.
    void begin()
    {
        if (mDepth == 0)
            start();
        ++mDepth;
    }
    // A scope ends: the outermost one drops what was kept.
    void end() noexcept
    {
        if (mDepth > 0 && --mDepth == 0)
            stop();
    }
    // Whether a scope keeps it now.
    bool keeping() const noexcept { return mDepth > 0; }
    // Forgets what was kept (what it answers from has changed); goes on
    // keeping what it is asked from now on.
    virtual void invalidate() noexcept = 0;

protected:
    // What the outermost scope does at its beginning and end; both forget
    // what was kept unless a cache says otherwise.
    virtual void start() { invalidate(); }
    virtual void stop() noexcept { invalidate(); }

private:
    int mDepth = 0;
};

// A cache kept for the life of the scope.
class CacheScope {
public:
    explicit CacheScope(ScopedCache& cache) : mCache(cache) { cache.begin(); }
    ~CacheScope() { mCache.end(); }
    CacheScope(const CacheScope&) = delete;
    CacheScope& operator=(const CacheScope&) = delete;

private:
    ScopedCache& mCache;
};
