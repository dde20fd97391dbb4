#pragma once
#include "report/linefacts.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

class QpoLines;

// What makes a component one row of the component lists: the lines of a group
// merge only when their designation keys and stress data agree, and a
// position belongs to the group of the first two digits of its class code.

// The designation key of an identity: "S" and its item number, else "A" and
// its user number, else "T" and its type; empty when it has none.
QString mergeKey(QStringView identity);

// Whether a group (the first two digits of a class code) names a group file:
// letters and digits only, not empty. A position of another group belongs to
// no group.
bool usableGroup(const QString& group);

// Whether two stress sections agree in every key that changes a failure rate:
// the texts of some, the leading numbers of the others. Lines that do not
// agree are two components.
bool sameStressData(const QString& stored, const QString& current);

// sameStressData(stored, current) of one current section and many stored
// ones: the keys of the current section are looked up once. The section must
// outlive it.
class StressData {
public:
    explicit StressData(const QString& current);
    bool agreesWith(const QString& stored);

private:
    enum class State : uint8_t { Unknown, Known, TooLong };
    const QString& mCurrent;
    State mState = State::Unknown;
    std::array<ParamLookUp, 18> mValues{};
};

// The stress data of a section as one text: two sections give the same text
// exactly when sameStressData calls them alike, so that lines can be merged
// through a hash rather than compared with every line before them. Null when
// the section cannot be told so (too long to be looked up in one pass, or a
// number that equals no number, which sameStressData never calls alike).
QString stressDataClass(const QString& stress);

// The rows the component list of a result file takes at least for the
// completed positions of qpo (before the calculation): one for each
// designation key of each group and each set of stress data that agree (the
// stress data as the calculation leaves them), since lines that differ in
// either never merge. Lines that are not laid out in their sections are not
// counted.
qint64 componentRowsAtLeast(const QpoLines& qpo);
