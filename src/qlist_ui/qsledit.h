#pragma once
#include "qlist/fehlqsbt.h"
#include "qlist_ui/qsleditsession.h"
#include "qlist_ui/qslparampopup.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// What the Q-list editor asks of its window. Without a window (tests) nothing
// happens.
class QslEditView {
public:
    virtual ~QslEditView() = default;
    // The window hides while a command shows windows of its own.
    virtual void hideWindow() = 0;
    virtual void showWindow() = 0;
    // The state changed: show it.
    virtual void refresh() = 0;
};

// The window of the Q-list editor that is open (the one of qlistState().QslEdit);
// null when none is open or it has no window.
QslEditView* openQslEditorView();

// What the editor has other parts of the program do. The editor is given them
// when it is made: programServices() are the program's own; tests put doubles
// in their place.
struct QslEditServices {
    // The start-up work of every prediction (ProgInit); false keeps the window
    // from being shown.
    std::function<bool()> startUp;
    // Writes the component data of all positions of the Q-list desc ("Ln=" and
    // the number) to a file.
    std::function<void(const QString& desc)> listComponents;
    // The class parameter list of the component that the identity part names
    // (column "Parameter" of its failure-rate row) with its class code Bac and
    // technology code Tec; empty when the component is not found.
    QslParamPopup::ClassParameters classParameters;
};

// The Q-list line editor frmQslEdit without its widgets: the rows of one Q-list
// file, the current row and the block selected with it, the line editor's text,
// the highlight, the caption, the menu states and the dispatcher MenuQSL with
// saving, the line blocks, the search and the parameter popup. The window
// (frmqsledit.cpp) shows this state and forwards the user's actions.
// The file it works on is its session (QslEditSession: the rows read, the
// checks and the write of a save); the popup of a line is a QslParamPopup.
// qsledit.cpp holds the rows, the row change and the line editor;
// qsleditcommands.cpp the commands, which use them (never the other way).
//
// Questions through ui():
//   kind "qsledit", key "frmQslEdit": the editor is shown (Run); Question::model
//     points to the model. The window answers applied = true once Tag is not "0".
//   kind "qslpopup", key "up": the parameter popup of a line; choices are the
//     item captions, PopupParams::tags their tags; the answer's text is the tag chosen,
//     a cancel dismisses the popup.
//   kind "input", key "1514": the search text (InputParams::proposal the last one).
class QslEditModel : public QslEditGrid {
public:
    // Rows moved by Shift+Up/Down and the page keys, and kept in view by scrolling.
    static constexpr int PageRows = 17;

    // The program's own start-up, component list and class parameters.
    static QslEditServices programServices();

    explicit QslEditModel(QslEditServices services = programServices());
    ~QslEditModel() override;
    QslEditModel(const QslEditModel&) = delete;
    QslEditModel& operator=(const QslEditModel&) = delete;

    // The window that shows this state; null without one (tests).
    void setView(QslEditView* window) { mView = window; }
    QslEditView* view() const { return mView; }

    // What the window shows and the tests look at; only the events and
    // commands below change it.
    struct State {
        QString tag = QStringLiteral("0"); // not "0": the window ends
        bool qslChanged = false;
        QString aktbtOrig;
        QString aktbtText; // the line editor's text
        bool aktbtLoaded = false;
        int highlRow = 1;
        bool rowSettled = true;
        QString findText;
        QString captPrefix;
        int visRows = 17;
        bool progOk = true;
        QString caption;
        // The grid: rows as shown (PiChar for the pi marker), the current row,
        // the other end of the selected block, the first visible row and the
        // row with the highlight colours.
        QStringList rows;
        int row = 0;
        int rowSel = 0;
        int topRow = 0;
        int colouredRow = 1;
        // The line editor's selection (caret = selStart + selLength).
        int selStart = 0;
        int selLength = 0;
        // Menu states.
        bool cutEnabled = false, copyEnabled = false, btPasteEnabled = true, pasteEnabled = true;
    };
    const State& state() const { return mState; }

    // The design caption of control n (interface text 1601 + n) localised,
    // without its tool-tip suffix; the tool tip it names, if any.
    static QString captionText(int n);
    static QString captionToolTip(int n);
    static QString toolTipText(int k); // interface text 1770 + k

    // ---- opening
    // Run steps 2 to 11: reads the file of Ln; false when the window is not to be
    // shown (empty number, a deleted Q-list, no usable component file).
    bool Open(const QString& Ln);
    // The file it works on: the Q-list's number and path.
    const QslEditSession& session() const { return mSession; }

    // ---- row change and highlight
    bool UpdateHighlCaptAktbt(bool MColorCapt, bool MAktbtNeu, bool MNotAktSel = false);
    void ResetHighl();
    void renewCaption();
    bool lineChanged() const { return mState.aktbtOrig != mState.aktbtText; }

    // ---- the line editor
    // The editor shows text, the caret at its end (SetRtbText).
    void setAktBT(const QString& text);
    // Every change of the line editor's text (typed, pasted or set).
    void AktBT_Change(const QString& text, int start, int length);
    void AktBT_Select(int start, int length);
    // Key down: true when the key is consumed. shift: bit 1 Shift, bit 2 Ctrl.
    bool AktBT_KeyDown(int keyCode, int shift);
    enum class Typed { Insert, Drop, Beep, Pi };
    // A character typed into the line editor: whether it goes in.
    Typed AktBT_KeyPress(int code);
    // After Shift+Insert or Ctrl+V: line breaks just before the caret go.
    void AktBT_KeyUp(int keyCode, int shift);

    // ---- the grid's events (row is the row under the mouse)
    void BT_Click(int mouseRow);
    // A block selected by dragging the mouse: the line editor takes the row the
    // caption names (the row the drag ended on); the block stays selected.
    void BT_DragEnd();
    void BT_DblClick(int mouseRow);
    void BT_RightClick(int mouseRow);
    void BT_RowColChange(int newRow, int newRowSel);
    void BT_Scroll(int newTop);
    // The selection of the grid changed with the current row kept: newRowSel is
    // the block's other end.
    void BT_SelChange(int newRowSel) { mState.rowSel = newRowSel; }

    // ---- commands
    void MenuQSL(const QString& what);
    // Checks and writes the Q-list; false after a stop at a check.
    bool SaveQsl();
    void ParamPopup();

    // ---- QslEditGrid
    int rowCount() const override { return int(mState.rows.size()); }
    int currentRow() const override { return mState.row; }
    void setCurrentRow(int r) override { mState.row = r; }
    QString currentText() const override { return mState.rows.value(mState.row); }
    void setTag(const QString& tag) override { mState.tag = tag; }
    void appendRow(const QString& text) override;

    // The tests set states no event of the window leads to as the model's
    // friend (tests/qlist_ui/qsleditaccess.h).
    friend struct QslEditModelTestAccess;

private:
    QslEditServices mServices;
    QslEditSession mSession;

    QslEditView* mView = nullptr;
    State mState;

    bool takeClickedRow(int mouseRow);
    void storeLine(int r, const QString& text);
    bool settleChangedLine(const QString& what, bool group, bool& saveNow);
    void printCommand(const QString& desc);
    void groupCommand(const QString& what, const QString& desc, bool saveNow);
    void importCommand();
    void stressCommand(bool dialogue);
    void blockCommand(const QString& what);
    void pasteCommand(const QString& what);
    void textCommand(const QString& what);
    void search(bool next);
    bool stop(const QString& id, const QStringList& args, int r);
    void runHidden(const std::function<void()>& command);
    void changed();
    bool moveUp(int shift);
    bool moveDown(int shift);
};

namespace frmQslEdit {
// Shows the Q-list Ln (5 digits) of the current database for editing and returns
// when the window has been closed.
void Run(const QString& Ln, QslEditServices services = QslEditModel::programServices());
} // namespace frmQslEdit
