#pragma once
#include <QString>

#include <functional>

// The operating voltage of a Q-list position judged against its component
// before a run, as the run judges it: a supply above the component's rated
// voltage Umax, or, without one, above the highest supply the voltage model of
// its class holds for, gives the position no rate of any method. The Q-list
// editor's popup and save check and the fault check refuse it where the line
// is typed or checked, with the calculation's own text.

// What the check needs of the calculation, above this folder: a link of the
// program (frame/links.h).
struct SupplyCheckLinks {
    // What is wrong with the operating voltage ub of a component of data q
    // (its Q section): the refusal in the user's language, naming the voltage
    // and the limit; empty when ub is allowed.
    std::function<QString(const QString& q, double ub)> supplyProblem;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("supplyProblem", supplyProblem);
    }
};

// What is wrong with the operating voltage of the position line (stored form;
// a comment behind "!" is not read) when its component is the record (as the
// component file holds it): "Ub: " and the calculation's refusal; empty when
// the voltage is allowed, and for what the run does not judge by it: a line
// without an operating voltage above 0, a sub-list line, a locked position,
// no record ("" or "FehlerYk": the checks of the designation tell that).
QString recordSupplyProblem(const QString& record, const QString& line);

// The same, the record looked up in the component file by the position's
// designation as a run completes the position. A component the file lacks,
// or a file that cannot be read (the look-up has told the user), refuses
// nothing here.
QString positionSupplyProblem(const QString& line);
