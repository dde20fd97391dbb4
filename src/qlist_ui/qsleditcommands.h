#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QslEditClipboard;
class QslEditGrid;
class QslEditModel;
class QslEditRows;
class QslEditSearch;
class QslEditSession;
class QslLineEditor;
struct QslEditServices;
struct QslEditFrame;

// The Q-list editor's commands: the dispatcher MenuQSL with what becomes of a
// changed line before a command, the commands on the file (save, print, the
// checks and predictions, delete, import, a new position), on the rows (cut,
// copy, paste a block), on the line's text and its stress data, the search,
// and the parameter popup; and the clicks on a row that run them. It works on
// the editor's parts, each of which knows nothing of it.
//
// Questions through ui():
//   kind "qslpopup", key "up": the parameter popup of a line; choices are the
//     item captions, PopupParams::tags their tags; the answer's text is the tag
//     chosen, a cancel dismisses the popup.
class QslEditCommands {
public:
    // The parts the commands work on; grid is the editor as the checks walk
    // its rows (qlistState().QslEdit), model the editor a popup belongs to.
    struct Parts {
        QslEditRows& rows;
        QslLineEditor& line;
        QslEditClipboard& clipboard;
        QslEditSearch& search;
        QslEditSession& session;
        QslEditFrame& window;
        QslEditGrid& grid;
        QslEditModel& model;
        const QslEditServices& services;
    };
    explicit QslEditCommands(Parts parts) : mParts(parts) {}
    QslEditCommands(const QslEditCommands&) = delete;
    QslEditCommands& operator=(const QslEditCommands&) = delete;

    void MenuQSL(const QString& what);
    // Checks and writes the Q-list; false after a stop at a check.
    [[nodiscard]] bool SaveQsl();
    void ParamPopup();
    // A double click edits the stress data of the row, a right click opens its
    // parameter popup (mouseRow is the row under the mouse).
    void BT_DblClick(int mouseRow);
    void BT_RightClick(int mouseRow);

private:
    bool settleChangedLine(const QString& what, bool group, bool& saveNow);
    void printCommand(const QString& desc);
    void groupCommand(const QString& what, const QString& desc, bool saveNow);
    void newCommand();
    void importCommand();
    void stressCommand(bool dialogue);
    void blockCommand(const QString& what);
    void pasteCommand(const QString& what);
    void textCommand(const QString& what);
    void search(bool next);
    bool stop(const QString& id, const QStringList& args, int r);
    void runHidden(const std::function<void()>& command);

    Parts mParts;
};
