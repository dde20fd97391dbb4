/*
 * Hands out memory by bumping a pointer through blocks that mBlocks takes from Pages, which maps
 * each block anonymously and counts the mapped bytes. release() makes mBlocks give every block
 * back to Pages, which unmaps it.
 */
#include "frame/mappedarena.h"

#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {
std::size_t wholePages(std::size_t bytes)
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // Rounds up to a whole page: with 4096-byte pages, 5000 bytes give 8192.
    return (bytes + page - 1) / page * page;
}
} // namespace

// mPages is declared before mBlocks, so it exists when mBlocks takes its address as upstream.
MappedArena::MappedArena(std::size_t firstBlock) : mBlocks(firstBlock, &mPages) {}

MappedArena::~MappedArena()
{
    release();
}

QStringView MappedArena::copy(QStringView text)
{
    if (text.isEmpty())
        return text.isNull() ? QStringView() : QStringView(u"");
    auto* to = static_cast<char16_t*>(allocate(std::size_t(text.size()) * sizeof(char16_t), alignof(char16_t)));
    std::memcpy(to, text.data(), std::size_t(text.size()) * sizeof(char16_t));
    return QStringView(to, text.size());
}

void MappedArena::release() noexcept
{
    mBlocks.release();
    mTaken = 0;
}

std::size_t MappedArena::mapped() const noexcept
{
    return mPages.mapped;
}

void* MappedArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    void* p = mBlocks.allocate(bytes, alignment);
    // Counts the bytes asked for, not the alignment padding.
    mTaken += bytes;
    return p;
}

void* MappedArena::Pages::do_allocate(std::size_t bytes, std::size_t alignment)
{
    // A mapping starts on a page, which serves every alignment asked here.
    if (alignment > wholePages(1))
        throw std::bad_alloc();
    const std::size_t size = wholePages(bytes);
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); // raw write: anonymous memory, no file
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    mapped += size;
    return p;
}

void MappedArena::Pages::do_deallocate(void* p, std::size_t bytes, std::size_t)
{
    // Rounded as in do_allocate, so the whole mapping goes.
    munmap(p, wholePages(bytes));
    mapped -= wholePages(bytes);
}
