#pragma once
#include <QString>
#include <functional>
#include <vector>

// The batch switches ("/pr", "/fl", ...): each names its job file (the switch
// without its slash, with ".dat"), the form of its job lines and the procedure
// that runs one job. The composition root registers them in one table, a link
// of the program (frame/links.h); the program's entry, the start-up and the
// batch runner all read that table, so a switch is known in one place.

// What a line of a job file holds; the batch runner refuses a line that does
// not have the form before any procedure sees it.
enum class JobLineForm {
    QlistNumber,     // one to five digits
    QlistAndProfile, // "<Q-list>,<profile>", both needed
    FileAndProfile,  // "<file>[,<profile>]"
};

// The parts of a job line, as its form gives them.
struct JobParts {
    QString first;  // the Q-list number, or the file
    QString second; // the profile, or empty
};

struct BatchSwitch {
    const char* name; // as typed, in lower case: "/pr"
    JobLineForm form;
    std::function<bool(const JobParts& job)> run; // true when it did its job
    bool prints = false; // its jobs print: the run checks the print area before its first job
};

struct BatchSwitches {
    static constexpr bool linkTable = true; // each row's `run` is a link
    std::vector<BatchSwitch> table;

    template <class F>
    void forEachLink(F&& f) const
    {
        for (const BatchSwitch& s : table)
            f(s.name, s.run);
    }
};

// The switch that a command line is ("/PR " is "/pr"), or null when it is none.
const BatchSwitch* findBatchSwitch(const BatchSwitches& switches, const QString& commandLine);

// The names of the switches in the order of the table, "/pr, /fl, ...".
QString batchSwitchNames(const BatchSwitches& switches);
