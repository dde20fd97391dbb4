#pragma once
#include <QString>
#include <QStringList>

// The Q-list editor's search: the text looked for, asked of the user (kind
// "input", key "1514", the last text proposed), and the row that holds it.
class QslEditSearch {
public:
    struct State {
        QString findText;
    };
    const State& state() const { return mState; }

    void clear() { mState.findText.clear(); }
    // Asks for the text; a cancel or an empty answer keeps the last one.
    void ask();
    // The first row from from on that holds the text (in any case), or -1.
    int find(const QStringList& rows, int from) const;

private:
    State mState;
};
