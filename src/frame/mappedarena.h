#pragma once

#include <QHashFunctions>
#include <QStringView>
#include <cstddef>
#include <memory_resource>
#include <unordered_map>

// Storage for a cache that lives through one long step and is then dropped
// whole. Its blocks are mapped from the system on their own, outside the
// heap, and unmapped when it is released: what the cache kept goes back to the
// system at once, instead of standing as scattered free chunks in the heap
// below what the program takes after it (the heap only gives back its top).
// Taking is a bump of a pointer; nothing is given back before release().
//
// It hands out memory to standard containers (std::pmr) and copies texts in.
// Whatever lives in it must be destroyed before release(): the containers
// that use it first, then the arena.
class MappedArena : public std::pmr::memory_resource {
public:
    explicit MappedArena(std::size_t firstBlock = 64 * 1024);
    ~MappedArena() override;
    MappedArena(const MappedArena&) = delete;
    MappedArena& operator=(const MappedArena&) = delete;

    // A copy of the text in the arena; valid until release().
    QStringView copy(QStringView text);
    // Unmaps all blocks; what was taken is gone.
    void release() noexcept;
    // The bytes handed out since the last release().
    std::size_t taken() const noexcept { return mTaken; }
    // The bytes mapped now (the blocks' sizes, rounded up to whole pages).
    std::size_t mapped() const noexcept;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    // Maps and unmaps the blocks.
    class Pages : public std::pmr::memory_resource {
    public:
        std::size_t mapped = 0;

    private:
        void* do_allocate(std::size_t bytes, std::size_t alignment) override;
        void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
        bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    };

    Pages mPages;
    std::pmr::monotonic_buffer_resource mBlocks;
    std::size_t mTaken = 0;
};

// The hash of a text for a standard table keyed by views of texts in an
// arena: the one QHash takes, with the process's seed, which also chooses the
// quicker hash of the processor where it has one.
struct TextViewHash {
    std::size_t operator()(QStringView text) const noexcept { return qHash(text, QHashSeed::globalSeed()); }
};

// A table in an arena keyed by views of texts copied into it.
template <typename Value>
using ArenaTextTable = std::pmr::unordered_map<QStringView, Value, TextViewHash>;
