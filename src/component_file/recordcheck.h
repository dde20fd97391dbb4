#pragma once
#include <QString>
#include <QStringView>

#include <functional>

// What a component record must be before it goes into a component file, checked
// alike by the merge and by the index rebuild. A record that fails is refused
// with a message that names the reason; nothing of it is stored or indexed.

// The largest record a block can take: a record goes into a block while the
// block's length and the record's stay below the block limit, so an empty block
// takes one character less than the limit. A longer record fits no block.
int longestRecord();

// What the record check needs of the calculation, above this folder: a link
// of the program (frame/links.h).
struct RecordCheckLinks {
    // What is wrong with the MIL-HDBK-217F model names of a Bacm ("a" or
    // "a/b"): the first one the system database lacks; empty when known.
    std::function<QString(const QString& bacm)> milModelProblem;
    // What is wrong with the multiple factor Vf of the component data of one
    // part (the record's own or a sub-component's): empty unless the part is
    // computed with its number of units and Vf gives none.
    std::function<QString(const QString& part)> multipleFactorProblem;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("milModelProblem", milModelProblem);
        f("multipleFactorProblem", multipleFactorProblem);
    }
};

// The reason why record cannot be stored, in the user's language, or an empty
// text when it can. The checks, in this order:
//   - recordFormRefusal;
//   - recordDataProblem;
//   - recordGroupRefusal.
QString recordRefusal(const QString& record, const QString& cf);

// What keeps a record from a block and the index at all: a control character
// (below 32, or 127) anywhere in it; no designation, or an empty one (Typ=,
// Yk=, An= without a value); a record longer than a block can hold. Empty when
// none.
QString recordFormRefusal(const QString& record);

// A class code (Bac) whose group (its first two digits) is not configured (no
// key G<group> in the configuration string cf): empty when it is.
QString recordGroupRefusal(const QString& record, const QString& cf);

// What is wrong with the data of a record, as "key: reason" in the user's
// language; empty when nothing is. First what recordValueProblem refuses, then
// what leaves the calculation without a rate: a model name (Bacm) the system
// database does not have, and a class that is computed with its number of
// units (a display, a resistor network, a connector, a relay, a switch)
// without its multiple factor Vf, for the component and each sub-component.
// The merge and the index rebuild name it, and the component editor saves no
// record with it and names it when it opens one.
QString recordDataProblem(const QString& record);

// What is wrong with the first value of a record's data that the calculation
// could not take, as "key: reason" in the user's language; empty when every
// value is sound. Each item whose key has a check in the line table
// (parameterCheck: quantities, temperatures, factors, rates, ...) is checked by
// it, as the same value in a Q-list line is; any other value that reads as a
// number must be a finite single-precision number ("Number out of range:
// key=value"). The description behind ",B," is not read. The merge, the
// rebuild, the component editor's save and a run that completes a position
// from the record all ask this.
QString recordValueProblem(QStringView record);

// The message of a record in a component file whose value recordValueProblem
// refuses (problem): it names the record by its identity items and the value;
// a run or a check that meets such a record does not take it.
QString refusedRecordText(const QString& record, const QString& problem);
