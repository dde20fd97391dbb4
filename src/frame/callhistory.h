#pragma once
#include <QString>
#include <QStringList>
#include <array>

// The call history of the error handler: the newest Size entries, newest first.
// Busy procedures (a merge, a prediction) record every call and its
// parameters, and the history is read only when an error is shown; so an entry
// keeps its parts and becomes its line only when it is read, and the entries
// stand in a ring that never moves them.
class CallHistory {
public:
    static constexpr int Size = 40;

    // A signature entry, "hh:mm:ss signature", at the front: the time of the
    // call as seconds since midnight (a negative one stands for a time that
    // has none, and is shown as an empty stamp).
    void addCall(int secondOfDay, const QString& signature);
    // A parameter entry, "\tname:\ttext", directly below the newest entry (at
    // the front when the history is empty).
    void addParam(const QString& name, const QString& text);
    // The same with the value's decimal digits as its text.
    void addParam(const QString& name, qint64 number);

    QStringList lines() const; // newest first

private:
    enum class Kind : quint8 { Call, Text, Number };
    struct Entry {
        Kind kind = Kind::Call;
        QString first;  // the parameter's name
        QString second; // the signature, or the parameter's text
        qint64 number = 0; // the second of the day of a call, or the parameter's number
    };
    QString line(const Entry& e) const;
    // The slot of a new entry at the front, or directly below the newest one:
    // the caller writes its parts straight into it (busy procedures add
    // entries by the hundred thousand; no entry is made and moved in).
    Entry& pushFront();
    Entry& slotBelowNewest();

    std::array<Entry, Size> mRing;
    int mFront = 0; // index of the newest entry
    int mCount = 0;
};
