#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

// The state objects of the folders above the frame (the component-file session,
// the print job, the report, the Q-list slots, the listing files, the dialogue).
// The composition root owns one set for the life of the program and installs it
// beside the Program; whoever installs a Program for a test or a tool installs a
// fresh set with it (ProgramScope does both), so that every state starts afresh.
// Each folder defines its own state and reaches it through its own accessor
// (componentFileSession(), printState(), reportState(), qlDbState(),
// qlistState(), listingState(), frmBEProgEin::state(), diaFields()); the frame
// only keeps them and knows none of their types.
//
// They go in the reverse order of their making, so that a state may still use
// one made before it while it goes; a state whose type says
// `static constexpr bool goesLast = true` goes after all the others, whenever it
// was made (the component-file session: its open files and its change in
// progress must outlast whatever may still close a file).
class SubsystemStates {
public:
    SubsystemStates() = default;
    ~SubsystemStates()
    {
        while (!mHeld.empty())
            mHeld.pop_back();
    }
    SubsystemStates(const SubsystemStates&) = delete;
    SubsystemStates& operator=(const SubsystemStates&) = delete;

    // The state of type T, made on first use: what each folder's accessor
    // gives.
    template <class T>
    T& state()
    {
        std::shared_ptr<T>& h = held<T>();
        if (!h)
            h = std::make_shared<T>();
        return *h;
    }

    // The holder of the state of type T; empty until its folder makes one.
    template <class T>
    std::shared_ptr<T>& held()
    {
        for (const std::unique_ptr<Base>& b : mHeld)
            if (b->type == typeid(T))
                return static_cast<Entry<T>&>(*b).state;
        if constexpr (requires { requires T::goesLast; }) {
            mHeld.insert(mHeld.begin(), std::make_unique<Entry<T>>());
            return static_cast<Entry<T>&>(*mHeld.front()).state;
        } else {
            mHeld.push_back(std::make_unique<Entry<T>>());
            return static_cast<Entry<T>&>(*mHeld.back()).state;
        }
    }

private:
    struct Base {
        explicit Base(std::type_index t) : type(t) {}
        virtual ~Base() = default;
        std::type_index type;
    };
    template <class T>
    struct Entry : Base {
        Entry() : Base(typeid(T)) {}
        std::shared_ptr<T> state;
    };
    std::vector<std::unique_ptr<Base>> mHeld;
};

// The installed set; a fatal error when none is installed.
SubsystemStates& subsystemStates();
// Makes states the installed set (null: none) and gives the one installed before.
SubsystemStates* installSubsystemStates(SubsystemStates* states);
