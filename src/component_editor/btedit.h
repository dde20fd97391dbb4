#pragma once
#include "component_editor/bteditcontrols.h"
#include "component_editor/bteditlinks.h"
#include "component_editor/btrecordsession.h"
#include "component_editor/btresultlist.h"
#include "frame/editvar.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The component editor frmBtEdit without its widgets: the record view of one
// component (three designation fields, the block field, three data grids, the
// description, the name, the record scroll bar), the command buttons with their
// states, and the commands of the dispatcher MenuBT. The window (frmbtedit.cpp)
// shows this state and forwards the user's actions to the events below.
// It holds its parts: the window's frame (BtEditControls), its hold on the
// component file (BtRecordSession), the list beside the record view with the
// search area (BtResultList); the popup of a grid is a BtParamPopup. Its own
// code by what it does, each file calling only the ones after it:
// bteditevents.cpp the window's events; btedit.cpp the load, the dispatcher
// MenuBT, the start (Show0) and the commands that open, copy, make and check
// a record and the prediction and group commands; btrecordview.cpp the record
// shown and composed, and the commands that save, delete, print it and go
// back, with the entries of a new or copied component.
//
// Questions through ui():
//   kind "btedit", key "frmBtEdit": the editor is shown (Show0); Question::model
//     points to the model. The window answers applied = true once Tag is not "0";
//     a script drives the model through its events (Exit, Form_QueryUnload).
//   kind "btdesc", key "frmBtEdit": the description entry of a new component
//     waits; the window answers once BTBeWait is cleared. An answer it did not
//     apply is played on the model: its text becomes the description.
//   kind "btpopup", key "up0": the parameter popup of a grid. choices are the
//     visible captions, PopupParams::tags their tags; the answer's text is the tag
//     clicked ("edit", "del", "trans" or a parameter item "key,value"), a cancel
//     closes the menu without a click.
// Every change of the state is told with ui().componentEditorChanged(key
// "update"); "hide" and "show" follow the window's visibility during commands.

class BtEditModel : public BtEditTypes {
public:
    BtEditModel();
    // The window finds it, and its result list its frame, by their addresses.
    BtEditModel(const BtEditModel&) = delete;
    BtEditModel& operator=(const BtEditModel&) = delete;

    // The record view: the designation fields, the block field and the file
    // choice, the three grids, the description, the name and the record scroll bar.
    struct RecordView {
        std::array<QString, 8> Label1; // 0..2 designation captions, 3..5 grid titles, 6 description, 7 block
        std::array<bool, 8> labelEnabled{};
        bool descriptionPrompt = false; // Label1(6) shows message 294 (bold, teal)
        QString descriptionPromptText;
        std::array<QString, 3> BT; // designation fields, OEM code page
        QString BTBlock;
        bool BTBlockEnabled = true;
        std::array<int, 3> InExOpt{}; // which option button is set: InExOpt[i] != 0
        std::array<Grid, 4> VarBox;   // 1..3
        int focusGrid = 0;            // the grid that has the focus (1..3), 0 none
        QString BTBe;                 // description as shown (Unicode)
        bool BTBeEnabled = true;
        bool BTBeHighlighted = false;
        QString BEName;
        bool BENameEnabled = true;
        QString QslLine;
        ScrollBar BtIScroll;
        QString blockToolTip, designationToolTip;
    };
    // What the running command has come to, and how the editor was called.
    struct RecordState {
        QString BtNrText, KopfText, NeuBtText;
        int InExWahl = 0;
        QString AktMSuch;
        QString TransBez;
        bool TransOk = false;
        bool PosAdded = false;
        StoreResult SaveResult = StoreResult::Refused; // of the last save
        bool BTBeWait = false;
        QString ParamKey;
        bool closeAfterEntry = false; // the window was closed during the description entry
    };

    // What the window shows and the tests look at. Only the commands and events
    // below, and those of the parts, change it.
    const RecordView& view() const { return mView; }
    const RecordState& record() const { return mRecord; }
    // The parts the window talks to itself: the frame (window state and command
    // buttons), the list beside the record view with its search area, and the
    // block in hand (its records, the one shown, its address and file).
    BtEditControls& controls() { return mCtl; }
    const BtEditControls& controls() const { return mCtl; }
    BtResultList& results() { return mResults; }
    const BtResultList& results() const { return mResults; }
    const BtRecordSession& session() const { return mSession; }

    // ---- start of the editor (Show0)
    // Loads the editor for the Q-list line shown above the record; false (Tag
    // "1") when the component file cannot be opened.
    [[nodiscard]] bool loadForShow(const QString& qslLine);
    // Adr as Show0 takes it: its designation is opened, or kept in the field
    // when the editor was called to pick one (mode "replace" or "add").
    void startWith(const QString& Adr, const QString& MSuch);

    // ---- load and the public methods
    void Form_Load();
    void MenuBT(const QString& cmdStr);
    QString OpenBT(int BiBe, int MListBE, bool M_AddBez, bool M_FindMeldung);
    // A designation in the width of its field, cut or filled with blanks.
    static QString paddedDesignation(const QString& s);
    // The printed lines of a description: broken at " -.)" to the columns of the
    // print area, the pi marker in its stored form.
    static QStringList descriptionPrintLines(const QString& description, int columns);
    // The group field's text for a result of the group menu.
    static QString groupFieldText(QString result);
    void BTNamenChange();
    bool CheckSaveBT(int MeldNr);
    QString RunAddBez(const QString& RefBez, int RefBezNr, const QString& NeuBez, int NeuBezNr, int DatInEx,
                      bool M_Ic);

    // ---- record display
    void ShowBT(int i);
    // Tells the user what is wrong with the record shown (recordDataProblem)
    // and makes the grid row that holds it (or the class code, for a key that
    // is missing) the current one.
    void showRecordProblem(const QString& problem);
    void BTKopfZeile(std::optional<int> i = std::nullopt, std::optional<QString> blockAddress = std::nullopt,
                     std::optional<int> kind = std::nullopt);
    void ReloadBtBlock();
    void ClearBT();
    // The record view emptied with no record behind it (a search, a record
    // not found): nothing to save, copy, delete or predict.
    void showNoRecord();
    // The record text composed from the grids and the description, as stored.
    QString composeRecord() const;
    // The record text of the grids 1 to 3 (rows as shown) and a description.
    static QString recordOfGrids(const std::array<QStringList, 4>& grids, const QString& description);
    // The check the save makes of an item edited in grid g at row (added
    // after its last row when row is -1), for the value dialog: the save's
    // refusal of the record with the item, when it names the item's key.
    frmEdit::SaveCheck itemCheck(int g, int row) const;

    // ---- events (bteditevents.cpp)
    void cmd_Click(int index) { MenuBT(mCtl.cmd[index].key); }
    void InExOpt_Click(int index);
    // The close box: false refuses the close. Ends a waiting description entry.
    [[nodiscard]] bool Form_QueryUnload();
    void BtIScroll_Change(int value);
    void ShowBTParam(int g, bool n = false);
    void up0cmd_Click(const QString& tag);
    void up_Click(const QString& tag);
    void VarBox_MouseDownRight(int g);
    void VarBox_DblClick(int g, bool onRow);
    void VarBox_KeyDown(int g, int keyCode);
    void VarBox_KeyPress(int g, QChar key);
    // A key typed into a field: the character to insert (OEM for the designation
    // fields), or nothing; beep tells whether it was refused with a beep. Enter in
    // a designation field runs "open"; in the description it ends the wait.
    std::optional<QChar> keyPress(int field, QChar key, bool& beep);
    // Pasted text passes the same filter as typed keys.
    QString filterPaste(int field, const QString& text, bool& beep) const;
    void BT_Change(int i, const QString& text);
    void BT_GotFocus(int i);
    void BTBe_Change(const QString& text) { mView.BTBe = text; }
    // The user changed the record view outside the commands (text pasted into
    // the description): the record can be saved.
    void recordEdited();
    void BTBlock_Change(const QString& text);
    void BTBlock_GotFocus();
    void VarBox_GotFocus(int g);
    void VarBox_RowChange(int g, int row);
    // The control to focus after the last action, once: empty when none.
    QString takeFocus();

    // ---- the search area's events that change the record view too: a kind
    // of search chosen, or a search field entered, empties the designation
    // fields (the list's own events are BtResultList's)
    void chkSuch_Click(int index);
    void txAusg_GotFocus(int index);
    // The list's double click and typed keys open the record of the row.
    void BEGrid_KeyPress(int keyAscii);
    void BEGrid_DblClick();

    // The tests set states no event of the window leads to as the model's
    // friend (tests/component_editor/bteditaccess.h).
    friend struct BtEditModelTestAccess;

private:
    void cmdPrint();
    void cmdProg();
    void cmdGroup();
    void cmdOpen();
    void cmdSaveDelete(const QString& key);
    void cmdCopy();
    void cmdCopyInt();
    void cmdNew();
    void cmdBack();
    void NeuBTSetup();
    StoreResult writeForAdd();
    // The key of the record OpenBT opens: the row of the list (MListBE 1 the
    // name index, 2 the data list) or the designation typed; empty when there
    // is none or the item number typed is refused.
    QString keyToOpen(int MListBE, const std::array<QString, 3>& typed);
    // The parameter chosen in the popup of grid g, its value asked, added to
    // the grid that has the focus.
    void addParameterItem(int g);
    const QString& abkList(int g) const;
    static int lang();
    // The normalised item number is an error text, not a number.
    static bool itemNumberRejected(const QString& normalised);
    // A value with "," would become a further item of the record: refused.
    static bool refusedForComma(const QString& item);

    // The controls that rest while the designations are renamed: each flag
    // (visible or enabled) that was on is turned off, and on again at the end.
    struct RestingControls {
        std::vector<bool*> flags;
        void rest(bool& on)
        {
            if (on) {
                flags.push_back(&on);
                on = false;
            }
        }
        void wake()
        {
            for (bool* on : flags)
                *on = true;
            flags.clear();
        }
    };

    BtEditControls mCtl;
    RecordView mView;
    RecordState mRecord;
    BtRecordSession mSession;
    BtResultList mResults;
    RestingControls mRestingWhileRenaming;
};

namespace frmBtEdit {
// Loads the editor and shows it; returns when it closes. Adr: designation in 18
// characters, kind digit (0 type, 1 item number, 2 user number), file digit.
// MSuch: empty, "replace" or "add". With a designation taken in mode "replace",
// Adr receives it (18 characters and "00", "10" or "20"). Result: PosAdded.
// QslLine: the Q-list line whose component is chosen, shown above the record
// (the stress-data entry passes it with "replace").
bool Show0(QString& Adr, const QString& MSuch = QString(), const QString& QslLine = QString());
bool Show0();
} // namespace frmBtEdit
