#pragma once
#include "qlist/fehlqsbt.h"
#include "qlist_ui/qsleditclipboard.h"
#include "qlist_ui/qsleditcommands.h"
#include "qlist_ui/qsleditrows.h"
#include "qlist_ui/qsleditsearch.h"
#include "qlist_ui/qsleditservices.h"
#include "qlist_ui/qsleditsession.h"
#include "qlist_ui/qsleditframe.h"
#include "qlist_ui/qsllineeditor.h"

#include <QString>

// The window of the Q-list editor that is open (the one of qlistState().QslEdit);
// null when none is open or it has no window.
QslEditView* openQslEditorView();

// The Q-list line editor frmQslEdit without its widgets. It opens a Q-list
// file and holds the editor's parts, which the window (frmqsledit.cpp) shows
// and drives directly: the rows of the grid with the current row and the
// caption (QslEditRows), the line editor that follows the current row
// (QslLineEditor), the clipboard (QslEditClipboard), the search
// (QslEditSearch) and the commands of the dispatcher MenuQSL (QslEditCommands),
// which alone use the others. The file it works on is its session
// (QslEditSession: the rows read, the checks and the write of a save); the
// popup of a line is a QslParamPopup. To the checks and the new positions of
// the Q-list it is the grid of qlistState().QslEdit.
//
// Questions through ui():
//   kind "qsledit", key "frmQslEdit": the editor is shown (Run); Question::model
//     points to the model. The window answers applied = true once Tag is not "0".
//   kind "input", key "1514": the search text (InputParams::proposal the last one).
//   kind "qslpopup", key "up": see QslEditCommands.
class QslEditModel : public QslEditGrid {
public:
    // The program's own start-up, component list and class parameters.
    static QslEditServices programServices();

    explicit QslEditModel(QslEditServices services = programServices());
    ~QslEditModel() override;
    QslEditModel(const QslEditModel&) = delete;
    QslEditModel& operator=(const QslEditModel&) = delete;

    // The window that shows this state; null without one (tests).
    void setView(QslEditView* window) { mWindow.view = window; }
    QslEditView* view() const { return mWindow.view; }
    // Whether the window is to end, and whether the start-up went well.
    const QslEditFrame& window() const { return mWindow; }

    // The design caption of control n (interface text 1601 + n) localised,
    // without its tool-tip suffix; the tool tip it names, if any.
    static QString captionText(int n);
    static QString captionToolTip(int n);
    static QString toolTipText(int k); // interface text 1770 + k

    // Run steps 2 to 11: reads the file of Ln; false when the window is not to be
    // shown (empty number, a deleted Q-list, no usable component file).
    [[nodiscard]] bool Open(const QString& Ln);
    // The file it works on: the Q-list's number and path.
    const QslEditSession& session() const { return mSession; }

    // The parts.
    QslEditRows& rows() { return mRows; }
    const QslEditRows& rows() const { return mRows; }
    QslLineEditor& line() { return mLine; }
    const QslLineEditor& line() const { return mLine; }
    const QslEditClipboard& clipboard() const { return mClipboard; }
    const QslEditSearch& search() const { return mSearch; }
    QslEditCommands& commands() { return mCommands; }

    // ---- QslEditGrid: the rows as the checks walk them and new positions join them
    int rowCount() const override { return mRows.count(); }
    int currentRow() const override { return mRows.current(); }
    void setCurrentRow(int r) override { mRows.setCurrent(r); }
    QString currentText() const override { return mRows.currentText(); }
    void setTag(const QString& tag) override { mWindow.tag = tag; }
    void appendRow(const QString& text) override { mRows.appendStored(text); }

    // The tests set states no event of the window leads to as the model's
    // friend (tests/qlist_ui/qsleditaccess.h).
    friend struct QslEditModelTestAccess;

private:
    QslEditServices mServices;
    QslEditSession mSession;
    QslEditFrame mWindow;
    QslEditRows mRows;
    QslLineEditor mLine{mRows, mWindow};
    QslEditClipboard mClipboard;
    QslEditSearch mSearch;
    QslEditCommands mCommands{
        {mRows, mLine, mClipboard, mSearch, mSession, mWindow, *this, *this, mServices}};
};

namespace frmQslEdit {
// Shows the Q-list Ln (5 digits) of the current database for editing and returns
// when the window has been closed.
void Run(const QString& Ln, QslEditServices services = QslEditModel::programServices());
} // namespace frmQslEdit
