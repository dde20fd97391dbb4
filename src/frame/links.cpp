/*
 * Keeps one LinkSet as the installed one and stops the program with a readable message over any
 * link its start set up wrong. An Installation checks each struct's field coverage, then its bound
 * callables, then that no other set is installed, before recording the set. Its destruction clears
 * the record.
 */
#include "frame/links.h"

#include <QtGlobal>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
const LinkSet* gInstalled = nullptr;
} // namespace

LinkSet::Installation::Installation(const LinkSet& set)
{
    // Coverage is checked first, so that a field forEachLink skips cannot hide an empty callable
    // from the next check.
    set.checkVisited(
        [](const char* typeName, std::size_t fields, std::size_t visited) { unvisited(typeName, fields, visited); });
    set.checkBound([](const char* typeName, const char* field) { unbound(typeName, field); });
    if (gInstalled)
        qFatal("A second set of links was installed while the first one is still in use.");
    gInstalled = &set;
}

LinkSet::Installation::~Installation()
{
    // Cleared without a check, so destroying the installation always leaves no set installed.
    gInstalled = nullptr;
}

const LinkSet* LinkSet::installed()
{
    return gInstalled;
}

std::string readableTypeName(const char* typeName)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so free is the deleter. When it fails, status is
    // nonzero and the raw typeid name is returned.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(typeName);
}

void LinkSet::missing(const char* typeName)
{
    qFatal("The links %s were not installed by the program's start.", readableTypeName(typeName).c_str());
}

void LinkSet::unbound(const char* typeName, const char* field)
{
    qFatal("The link %s::%s was not bound by the program's start.", readableTypeName(typeName).c_str(), field);
}

void LinkSet::unvisited(const char* typeName, std::size_t fields, std::size_t visited)
{
    qFatal("The links %s have %zu fields, and their forEachLink visits %zu of them.",
           readableTypeName(typeName).c_str(), fields, visited);
}
