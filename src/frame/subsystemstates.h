#pragma once
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

// The state objects of the folders above the frame (the component-file session,
// the print job, the report, the Q-list slots, the listing files, the dialogue).
// The composition root makes every one of them at once, in its fixed order,
// when a Program is made (makeSubsystemStates in src/app), and owns the set for
// the life of the program; whoever installs a Program for a test or a tool gets
// a fresh set with it (ProgramScope, through the StateLinks), so that every
// state starts afresh. Each folder reaches its own state through its own
// accessor (componentFileSession(), printState(), reportState(), qlDbState(),
// qlistState(), listingState(), frmBEProgEin::state(), diaFields()); asking for
// one never makes it, and one that was not made is a fatal error that names
// it. The frame only keeps them and knows none of their types.
//
// They go in the reverse order of their making, so that a state may still use
// one made before it while it goes (the component-file session is made first:
// its open files and its change in progress must outlast whatever may still
// close a file).
class SubsystemStates {
public:
    SubsystemStates() = default;
    ~SubsystemStates()
    {
        // A state that goes may still ask for one made before it; the states
        // found last are forgotten before each one goes, so that none points
        // at a state gone (asking for that one is the fault it always was).
        while (!mHeld.empty()) {
            mFound = {};
            mHeld.pop_back();
        }
    }
    SubsystemStates(const SubsystemStates&) = delete;
    SubsystemStates& operator=(const SubsystemStates&) = delete;

    // Makes the state of type T after the ones made before; making one twice
    // is a fatal error.
    template <class T, class... Args>
    void make(Args&&... args)
    {
        if (find<T>())
            twice(typeid(T).name());
        auto entry = std::make_unique<Entry<T>>();
        entry->state = std::make_shared<T>(std::forward<Args>(args)...);
        mHeld.push_back(std::move(entry));
    }

    // The state of type T: what each folder's accessor gives.
    template <class T>
    T& state()
    {
        return *held<T>();
    }

    // The holder of the state of type T (the print layer puts a job aside by
    // exchanging it).
    template <class T>
    std::shared_ptr<T>& held()
    {
        std::shared_ptr<T>* found = find<T>();
        if (!found)
            notMade(typeid(T).name());
        return *found;
    }

    [[noreturn]] static void notMade(const char* typeName);
    [[noreturn]] static void twice(const char* typeName);

private:
    template <class T>
    std::shared_ptr<T>* find()
    {
        // The states are asked for hundreds of thousands of times a run: the
        // type is first looked for among the states found last (mFound), then
        // by the address of its type information along the set, which
        // compares at once, and only then by its name, which is what
        // tells two copies of the same type information apart (a comparison
        // of names for every state passed over took a few percent of a run).
        const std::type_info& wanted = typeid(T);
        Found& last = mFound[foundSlot(wanted)];
        if (last.info == &wanted)
            return &static_cast<Entry<T>&>(*last.entry).state;
        for (const std::unique_ptr<Base>& b : mHeld)
            if (b->info == &wanted)
                return &remember(last, wanted, static_cast<Entry<T>&>(*b)).state;
        for (const std::unique_ptr<Base>& b : mHeld)
            if (*b->info == wanted)
                return &remember(last, wanted, static_cast<Entry<T>&>(*b)).state;
        return nullptr;
    }

    struct Base {
        explicit Base(const std::type_info& t) : info(&t) {}
        virtual ~Base() = default;
        const std::type_info* info;
    };
    template <class T>
    struct Entry : Base {
        Entry() : Base(typeid(T)) {}
        std::shared_ptr<T> state;
    };
    std::vector<std::unique_ptr<Base>> mHeld;

    // The states found last, by the address of the type information they were
    // asked for with: the print job is asked for on every printed line, and a
    // state found before is found again in one comparison instead of a walk
    // over the set. An entry is filled when its state is found and overwritten
    // by another state of the same slot; the set's entries stay where they are
    // until the set goes (nothing but the destructor removes one, and it
    // forgets them first), so what an entry points to cannot go stale. Eight entries: the set holds about as
    // many states, and a slot two of them share only costs the walk.
    struct Found {
        const std::type_info* info = nullptr;
        Base* entry = nullptr;
    };
    static size_t foundSlot(const std::type_info& t)
    {
        // Type information objects are a few pointers apart: the bits above
        // the lowest four tell them apart.
        return (reinterpret_cast<std::uintptr_t>(&t) >> 4) & 7u;
    }
    template <class E>
    static E& remember(Found& slot, const std::type_info& asked, E& entry)
    {
        slot = {&asked, &entry};
        return entry;
    }
    std::array<Found, 8> mFound{};
};

// What a new Program needs of the composition root: its folders' states, made
// in their order into an empty set. A link of the program (frame/links.h).
struct StateLinks {
    std::function<void(SubsystemStates& states)> makeStates;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("makeStates", makeStates);
    }
};

// The installed set; a fatal error when none is installed.
SubsystemStates& subsystemStates();
// Makes states the installed set (null: none) and gives the one installed before.
SubsystemStates* installSubsystemStates(SubsystemStates* states);
