#pragma once

#include <any>
#include <cstddef>
#include <set>
#include <string>
#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

// The type a typeid name stands for, as written in the code, for the messages
// that stop the program over a link or a state its start did not set up.
std::string readableTypeName(const char* typeName);

// The links through which a folder calls up into the folders that use it. Each
// folder declares its own plain struct of typed callables (StartProcedures,
// BtEditLinks, ...); the composition root fills one LinkSet with all of them in
// a single function and installs it for the life of the program. The folders
// read their struct with links<T>() and never write it.
//
// Every struct names its callables in a member
//     template <class F> void forEachLink(F&& f) const { f("name", name); ... }
// so that the installation can refuse a set with an empty one: a call site
// then calls its link as it is, and a forgotten binding stops the program at
// its start, naming the struct and the field, instead of a command doing
// nothing later. The compiler counts the fields of the struct (it is a plain
// aggregate), and the installation refuses a struct whose forEachLink does not
// visit every one of them once, so that no field escapes the check.
namespace linkfields {
// Stands for an initialiser of any field.
struct AnyField {
    template <class T>
    operator T() const;
};

// The number of fields of an aggregate: the most initialisers it accepts.
template <class L, class... Fields>
consteval std::size_t count()
{
    if constexpr (requires { L{Fields{}..., AnyField{}}; })
        return count<L, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}
} // namespace linkfields

template <class L>
inline constexpr std::size_t linkFieldCount = linkfields::count<L>();

class LinkSet {
public:
    // Adds the links of one folder, or replaces them when present.
    template <class L>
    void put(L value)
    {
        static_assert(std::is_aggregate_v<L>, "a struct of links is a plain aggregate of callables");
        const std::size_t fields = expectedFields(value);
        mLinks[std::type_index(typeid(L))] = Entry{std::move(value), &firstUnbound<L>, &fieldsVisited<L>, fields};
    }

    // The links of one folder, or null when the set has none of that type.
    template <class L>
    const L* find() const
    {
        const auto it = mLinks.find(std::type_index(typeid(L)));
        return it == mLinks.end() ? nullptr : std::any_cast<L>(&it->second.links);
    }

    // The links of one folder for a change before or while the set is
    // installed (the owner of the set only; tests replace single callables).
    // A type the set does not hold is a fatal error that names it.
    template <class L>
    L& edit()
    {
        const auto it = mLinks.find(std::type_index(typeid(L)));
        if (it == mLinks.end())
            missing(typeid(L).name());
        return *std::any_cast<L>(&it->second.links);
    }

    // Makes a set the one the folders read, for the lifetime of this object.
    // Only one installation can be alive: a second one while the first lives is
    // a fatal error, so no link is ever set twice without notice. A struct with
    // an empty callable is a fatal error that names the struct and the field.
    class Installation {
    public:
        explicit Installation(const LinkSet& set);
        ~Installation();
        Installation(const Installation&) = delete;
        Installation& operator=(const Installation&) = delete;
    };

    // The installed set; null when none is installed.
    static const LinkSet* installed();

    [[noreturn]] static void missing(const char* typeName);
    [[noreturn]] static void unbound(const char* typeName, const char* field);
    [[noreturn]] static void unvisited(const char* typeName, std::size_t fields, std::size_t visited);

    // The first struct of the set whose forEachLink does not visit each of its
    // fields once: calls report with the struct's type name, the number of its
    // fields and the number of distinct fields visited; nothing when every
    // struct visits all of its fields.
    template <class Report>
    void checkVisited(Report&& report) const
    {
        for (const auto& [type, entry] : mLinks) {
            const std::size_t visited = entry.fieldsVisited(entry.links);
            if (visited != entry.fields) {
                report(type.name(), entry.fields, visited);
                return;
            }
        }
    }

    // The first struct of the set with an empty callable: calls report with the
    // struct's type name and the field; nothing when every callable is bound.
    template <class Report>
    void checkBound(Report&& report) const
    {
        for (const auto& [type, entry] : mLinks)
            if (const char* field = entry.firstUnbound(entry.links)) {
                report(type.name(), field);
                return;
            }
    }

private:
    struct Entry {
        std::any links;
        const char* (*firstUnbound)(const std::any&);
        std::size_t (*fieldsVisited)(const std::any&);
        std::size_t fields;
    };

    // The callables forEachLink must visit: every field of a plain struct of
    // links; of a table of links (a struct marked `linkTable` whose one field
    // `table` holds rows of one callable each) every row's callable.
    template <class L>
    static std::size_t expectedFields(const L& value)
    {
        if constexpr (requires { L::linkTable; }) {
            static_assert(linkFieldCount<L> == 1, "a table of links holds its rows and nothing else");
            return value.table.size();
        } else {
            return linkFieldCount<L>;
        }
    }

    // The distinct fields forEachLink visits: a field visited twice counts once.
    template <class L>
    static std::size_t fieldsVisited(const std::any& held)
    {
        std::set<const void*> visited;
        std::any_cast<const L&>(held).forEachLink(
            [&visited](const char*, const auto& callable) { visited.insert(&callable); });
        return visited.size();
    }

    template <class L>
    static const char* firstUnbound(const std::any& held)
    {
        const char* field = nullptr;
        std::any_cast<const L&>(held).forEachLink([&field](const char* name, const auto& callable) {
            if (!field && !callable)
                field = name;
        });
        return field;
    }

    std::map<std::type_index, Entry> mLinks;
};

// The installed links of one folder. No installed set, or a set without the
// type, is a fatal error that names the type: the composition root forgot it.
template <class L>
const L& links()
{
    const LinkSet* set = LinkSet::installed();
    const L* found = set ? set->find<L>() : nullptr;
    if (!found)
        LinkSet::missing(typeid(L).name());
    return *found;
}
