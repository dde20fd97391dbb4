#pragma once
#include <QString>
#include <QStringList>

// The Q-list editor's clipboard: rows or a line's text copied, what a paste
// takes from it, and the menu states of the two pastes (rows into the grid,
// text into the line), of which a copy enables the one that fits it.
class QslEditClipboard {
public:
    struct State {
        bool btPasteEnabled = true, pasteEnabled = true;
    };
    const State& state() const { return mState; }

    // Both pastes enabled when the clipboard holds text (a file just opened).
    void enableByContents();
    // Rows copied: the grid's paste enabled, the line's not.
    void copyRows(const QStringList& rows);
    // A line's text copied: the line's paste enabled, the grid's not.
    void copyText(const QString& text);
    // The rows a paste into the grid inserts, one a line of the clipboard.
    QStringList rows() const;
    // The text a paste into the line inserts (no continuation or end marks).
    QString text() const;

private:
    State mState;
};
