#pragma once
#include <optional>
#include "component_file/ratetable.h"
#include "frame/valuecheck.h"

#include <QChar>

// The editor of the user failure-rate list (table ARMILQRM of "ARAWS.sqlite"):
// only AR min and AR max (grid columns 8 and 9) are editable, as decimal numbers
// in the convention of the interface language (a comma in German, a point in
// English); "save" writes the rows whose values differ from those loaded.
// The database is held in the program-wide AwsDb while the editor is open.
class AwsEditModel : public RateTableModel {
public:
    // Key codes of the grid's KeyDown, as the window passes them.
    enum Key { KeyBack = 8, KeyPageUp = 33, KeyPageDown = 34, KeyEnd = 35, KeyHome = 36, KeyLeft = 37,
               KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyDelete = 46 };

    void MenuAWS(const QString& cmd, bool MNeulad);
    // Checks and normalises the current cell; res is true when it is valid.
    void AwsTrim(bool& res);

    // A typed character (digits, "." and ",", backspace 8, Enter 13, Escape 27).
    void keyPress(QChar c);
    // A key before the grid handles it; returns false when the grid must not see it.
    [[nodiscard]] bool keyDown(int code);
    // After the grid handled a key or a click: the cell now current.
    void cellMoved(int row, int col);
    // A click that made (row, col) current.
    void click(int row, int col);
    // The grid was scrolled to the new top row a; TopRow is where the view stays.
    void scroll(int a);
    // A button: ends an edit first; the command is dropped when the check refuses.
    void cmdClick(const QString& key);

    void close();

    std::vector<std::array<float, 2>> AltWerte;
    std::vector<std::array<QString, 2>> AltTexte; // the rates as the grid showed them when loaded
    bool Geaendert = false;
    bool EditAktiv = false;
    QString AltText;
    int EditZeile = 1, EditSpalte = ColArmin;
    int updatesSent = 0; // UPDATE statements of the last save

protected:
    QString formName() const override { return QStringLiteral("frmAWSedit"); }
    QString widthList() const override;
    void openDatabase() override;
    Database* database() override;
    QString selectList() const override { return QStringLiteral("*"); }
    void beforeFill() override
    {
        AltWerte.clear();
        AltTexte.clear();
    }
    void groupLoaded() override;
    void rowFilled(int row) override;

private:
    // False when nothing was written (a row whose minimum exceeds its maximum,
    // or a database error; the message is shown).
    [[nodiscard]] bool save(bool reload);
    // The row's rates as the one check of a table row judges them.
    RateRowCheck rowCheck(int row) const;
    // The text of a rate cell as the check reads it: a rate shown as loaded is
    // the rate stored; a typed one is read by the rule of every value field.
    QString checkedText(int row, int col) const;
    // Message 503 when the row's AR min is above its AR max; the row's AR max
    // becomes the current cell. True when the row is refused.
    [[nodiscard]] bool minAboveMax(int row);
    // What is wrong with the rate of a cell (AR min or AR max), naming the row
    // and the column; empty when it is a rate (above 0, a number).
    QString rateRefusal(int row, int col) const;
    // Message 426 when a rate of the row is refused; its cell becomes current.
    // True when the row is refused.
    [[nodiscard]] bool rateRefused(int row);
    bool askAndCheck(); // the leave question, then the check
    // The leave question ("keep the changed row?"), asked once at a time; false
    // when the user answers No.
    [[nodiscard]] bool keepEdit();
    // Whether the row's rates differ from those loaded.
    bool rowChanged(int row) const;
    // After a save: which rows went into the list, or that none had changed.
    void tellSaved(const QStringList& saved);
    QString& current() { return cell(Row, Col); }
    // A save on the way out is told when the list is closed: the box must not
    // keep the list locked.
    bool mTellWhenClosed = false;
    bool mAsking = false; // the leave question is open
    std::optional<QStringList> mUntold;
};

namespace frmAWSedit {
// Shows the user failure-rate table editor over the main window; returns when
// it has closed.
void Show0();
} // namespace frmAWSedit
