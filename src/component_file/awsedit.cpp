#include "component_file/awsedit.h"
#include "frame/workslots.h"
#include "frame/codepage.h"
#include "frame/entrycheck.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"

#include <QDir>
#include <QScopedValueRollback>

#include <utility>

namespace {
constexpr int kMaxTyped = 6;
// The rows a save names one by one; more are counted.
constexpr int kRowsNamed = 12;

// A character the cell does not take is refused with a word, never dropped
// unseen: the value the user reads in the cell is the value that is saved.
void refuseTyped(const QString& text)
{
    ui().messageBox(QStringLiteral("aws.typed"), text, Mb::OKOnly | Mb::Exclamation);
}
} // namespace

QString AwsEditModel::widthList() const
{
    return QStringLiteral("1=4,2=4,3=1,4=8,5=5,6=4,7=5,8=40,9=6,10=6");
}

void AwsEditModel::openDatabase()
{
    Program& p = prog();
    p.AwsDb.reset();
    auto db = Database::open(joinDesignPath(p.WorkStr[Slot::AwsDir], QStringLiteral("ARAWS.sqlite")), false);
    // The editor holds the list exclusively while it is open: the lock taken here
    // is kept until the database is closed, so no other copy of the program reads
    // half-edited values or writes over them; a list in use fails here.
    db->execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    db->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    db->execute(QStringLiteral("COMMIT"));
    p.AwsDb = std::move(db);
    Geaendert = false;
}

Database* AwsEditModel::database()
{
    return prog().AwsDb.get();
}

void AwsEditModel::close()
{
    prog().AwsDb.reset();
    if (mUntold)
        tellSaved(*std::exchange(mUntold, std::nullopt));
}

void AwsEditModel::rowFilled(int row)
{
    const GridRow& r = rows[size_t(row - 1)];
    AltWerte.push_back({float(cellValue(r[ColArmin])), float(cellValue(r[ColArmax]))});
    AltTexte.push_back({r[ColArmin], r[ColArmax]});
}

void AwsEditModel::groupLoaded()
{
    // AltWerte was refilled row by row; the editing starts on the first AR min.
    Row = 1;
    Col = ColArmin;
    EditZeile = 1;
    EditSpalte = ColArmin;
}

void AwsEditModel::MenuAWS(const QString& cmd, bool MNeulad)
{
    if (cmd == QLatin1String("gr")) {
        const QString r = chooseGroup(QStringLiteral("aws"));
        if (r != QLatin1String("ABBRUCH"))
            (void)SetDoc(r); // a failed query was told (message 473) and closes the window
    } else if (cmd == QLatin1String("save")) {
        (void)save(MNeulad); // what kept it from writing was told; the rows stay to be mended
    } else if (cmd == QLatin1String("load") || cmd == QLatin1String("can")) {
        if (Geaendert) {
            // A refused save keeps the window and the edits: the user corrects them.
            mTellWhenClosed = cmd == QLatin1String("can");
            const bool refused = MsgBoxRes(QStringLiteral("118"), Mb::YesNo, prog().LangNr) == Mb::Yes && !save(false);
            mTellWhenClosed = false;
            if (refused)
                return;
            Geaendert = false;
        }
        if (cmd == QLatin1String("load"))
            (void)SetDoc(groupText); // a failed query was told (message 473) and closes the window
        else
            Tag = QStringLiteral("1");
    }
}

QString AwsEditModel::checkedText(int row, int col) const
{
    const QString& text = cell(row, col);
    const size_t i = size_t(row - 1);
    const int k = col == ColArmin ? 0 : 1;
    // A German rate of 1.125 shows as "1,125": as loaded, it is the rate stored,
    // not a number that may group thousands.
    if (i < AltTexte.size() && text == AltTexte[i][size_t(k)])
        return plainNumber(AltWerte[i][size_t(k)], true);
    return typedNumber(text.trimmed());
}

RateRowCheck AwsEditModel::rowCheck(int row) const
{
    // The row is checked as a run checks the rows it reads, its typed rates
    // read and refused as every value field reads and refuses them.
    const DecimalCommaField field(fieldsTakeDecimalComma());
    return checkRateRow(checkedText(row, ColArmin), checkedText(row, ColArmax));
}

bool AwsEditModel::minAboveMax(int row)
{
    // An empty cell is a rate not given yet, not a rate of 0: only two rates
    // are compared.
    if (rowCheck(row).order.isEmpty())
        return false;
    Row = row;
    Col = ColArmax;
    EditZeile = Row;
    EditSpalte = Col;
    const QString which = cell(row, 0).trimmed() + cell(row, 1).trimmed() + QStringLiteral("  ") + cell(row, 7).trimmed();
    MsgBoxRes(QStringLiteral("503"), Mb::OKOnly, prog().LangNr,
              {cell(row, ColArmin), cell(row, ColArmax), unicodeTextToOem(which)});
    return true;
}

QString AwsEditModel::rateRefusal(int row, int col) const
{
    // The rate is checked as a line's rate is, so that the table holds no
    // rate a line could not: a rate of 0 is no rate, and every prediction
    // would leave the class out of the list's total.
    const RateRowCheck check = rowCheck(row);
    const CheckedValue& rate = col == ColArmin ? check.min : check.max;
    if (rate.ok())
        return QString();
    return cell(row, 0).trimmed() + u' ' + cell(row, 1).trimmed() + QStringLiteral("  ") + titles.value(col) +
           QStringLiteral(": ") + rate.refusal;
}

bool AwsEditModel::rateRefused(int row)
{
    for (const int col : {int(ColArmin), int(ColArmax)}) {
        const QString why = rateRefusal(row, col);
        if (why.isEmpty())
            continue;
        Row = row;
        Col = col;
        EditZeile = Row;
        EditSpalte = Col;
        showRefusal(why);
        return true;
    }
    return false;
}

bool AwsEditModel::save(bool reload)
{
    // A pair of rates with the minimum above the maximum would be read by every
    // later prediction: nothing is written while one row holds such a pair, or
    // a changed row a rate that is none (0, either bound, or a cell emptied).
    for (int r = 1; r <= rowCount(); ++r)
        if ((rowChanged(r) && rateRefused(r)) || minAboveMax(r))
            return false;
    setStatus(ResText(QStringLiteral("431"), prog().LangNr, true));
    updatesSent = 0;
    QStringList written; // the rows as the user reads them, for the word after the save
    Database* db = database();
    try {
        // All changed rows in one transaction: a failure leaves the table as it was.
        DbTransaction t(*db);
        for (int r = 1; r <= rowCount(); ++r) {
            if (!rowChanged(r))
                continue;
            const float min = float(readLeadingNumber(checkedText(r, ColArmin)));
            const float max = float(readLeadingNumber(checkedText(r, ColArmax)));
            // The values as single precision with 7 significant digits; the row is
            // identified by its K1 as loaded, not by the rounded K1 the grid shows.
            const double vmin = readLeadingNumber(plainNumber(min, true));
            const double vmax = readLeadingNumber(plainNumber(max, true));
            db->execute(QStringLiteral("UPDATE [ARMILQRM] SET [Armin] = ?, [Armax] = ? WHERE [BacTec] = ? "
                                       "AND [K1] IS ? AND ([Armin] IS NOT ? OR [Armax] IS NOT ?)"),
                        {vmin, vmax, cell(r, 0) + cell(r, 1), k1Loaded[size_t(r - 1)], vmin, vmax});
            ++updatesSent;
            written << cell(r, 0) + u' ' + cell(r, 1) + QStringLiteral("  ") + cell(r, 3).trimmed() +
                           QStringLiteral("  ") + cell(r, ColName).trimmed() + QStringLiteral(":  ") +
                           cell(r, ColArmin) + QStringLiteral(" / ") + cell(r, ColArmax);
        }
        t.commit();
    } catch (const DbError& e) {
        // Nothing was written; the edits stay on screen and unsaved.
        setStatus(QString());
        databaseError(QStringLiteral("MenuAWS"), e);
        return false;
    }
    setStatus(QString());
    Geaendert = false;
    Row = rowCount();
    if (mTellWhenClosed)
        mUntold = written;
    else
        tellSaved(written);
    if (reload) {
        const QString g = AktGruppe;
        AktGruppe.clear();
        (void)SetDoc(g); // a failed query was told (message 473) and closes the window
    }
    return true;
}

void AwsEditModel::tellSaved(const QStringList& saved)
{
    const int lang = prog().LangNr;
    if (saved.isEmpty()) {
        // As the Q-list editor says it: the values on screen are those stored.
        MsgBoxRes(QStringLiteral("119"), Mb::OKOnly, lang);
        return;
    }
    const QString file = QDir::toNativeSeparators(
        nativePath(joinDesignPath(prog().WorkStr[Slot::AwsDir], QStringLiteral("ARAWS.sqlite"))));
    QString text = saved.size() == 1
                       ? txt("1 Zeile der Gruppe %1 ist in %2 gespeichert (AR min / AR max in fit):",
                             "1 row of group %1 has been saved in %2 (AR min / AR max in fit):")
                             .arg(AktGruppe, file)
                       : txt("%1 Zeilen der Gruppe %2 sind in %3 gespeichert (AR min / AR max in fit):",
                             "%1 rows of group %2 have been saved in %3 (AR min / AR max in fit):")
                             .arg(QString::number(saved.size()), AktGruppe, file);
    for (qsizetype i = 0; i < saved.size() && i < kRowsNamed; ++i)
        text += u'\n' + saved[i];
    if (saved.size() > kRowsNamed)
        text += u'\n' + txt("... und %1 weitere", "... and %1 more").arg(saved.size() - kRowsNamed);
    ui().messageBox(QStringLiteral("aws.saved"), text, Mb::OKOnly | Mb::Information);
}

void AwsEditModel::AwsTrim(bool& res)
{
    QString t = current();
    while (t.endsWith(u','))
        t.chop(1);
    if (t.isEmpty())
        t = QStringLiteral("0");
    current() = t;
    if (t.count(u',') >= 2) {
        MsgBoxRes(QStringLiteral("68"), Mb::OKOnly, prog().LangNr);
        res = false;
        return;
    }
    // A rate of 0 (an emptied cell becomes one) is refused where it is typed;
    // a value put back to the one loaded is no change and is left to the save.
    // A comma is read by the check alone: "1,500" is no rate of 1.5 in silence.
    const std::array<QString, 2>& loaded = AltTexte[size_t(Row - 1)];
    if (t != loaded[Col == ColArmin ? 0 : 1]) {
        if (const QString why = rateRefusal(Row, Col); !why.isEmpty()) {
            showRefusal(why);
            res = false;
            return;
        }
    }
    // The maximum is typed after the minimum: a maximum below the row's minimum
    // is refused where it is typed (a minimum may rise above the old maximum
    // until its maximum follows; the save refuses a pair left that way).
    if (Col == ColArmax && minAboveMax(Row)) {
        res = false;
        return;
    }
    // A value typed back to the one loaded changes nothing: the list counts as
    // changed only while a row differs from what was loaded.
    Geaendert = false;
    for (int r = 1; r <= rowCount() && !Geaendert; ++r)
        Geaendert = rowChanged(r);
    EditAktiv = false;
    res = true;
}

bool AwsEditModel::rowChanged(int row) const
{
    const size_t i = size_t(row - 1);
    for (const int col : {int(ColArmin), int(ColArmax)}) {
        const size_t k = col == ColArmin ? 0 : 1;
        if (cell(row, col) == AltTexte[i][k])
            continue;
        // A text still holding a comma is no number yet: a change the save checks.
        const QString t = checkedText(row, col);
        if (t.contains(u',') || float(readLeadingNumber(t)) != AltWerte[i][k])
            return true;
    }
    return false;
}

bool AwsEditModel::keepEdit()
{
    // Reset also when the question is left by an error, or the scroll bar
    // would never ask again.
    const QScopedValueRollback<bool> asking(mAsking, true);
    return MsgBoxRes(QStringLiteral("103"), Mb::YesNo, prog().LangNr) != Mb::No;
}

bool AwsEditModel::askAndCheck()
{
    if (!keepEdit())
        current() = AltText;
    bool res = false;
    AwsTrim(res);
    return res;
}

void AwsEditModel::keyPress(QChar c)
{
    if (rows.empty() || Col < ColArmin)
        return;
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || u == '.' || u == ',') {
        if (!EditAktiv) {
            AltText = current();
            current().clear();
            EditAktiv = true;
        }
        if (current().size() >= kMaxTyped) {
            refuseTyped(txt("Eine Ausfallrate hat in dieser Zelle höchstens 6 Zeichen: \"%1\" ist nicht angefügt, "
                            "der Wert bleibt \"%2\". Bitte den Wert so korrigieren, dass er in die Zelle passt.",
                            "A failure rate has at most 6 characters in this cell: \"%1\" is not added, the value "
                            "stays \"%2\". Please correct the value so that it fits the cell.")
                            .arg(QString(c), current()));
            return;
        }
        // The separator of the grid's convention: a German point is the comma;
        // under English both stay as typed, and the check reads a comma.
        current() += u == '.' && prog().LangNr != 2 ? QChar(u',') : c;
    } else if (c.isPrint()) {
        // A sign, a letter or a blank would change the number the cell stands
        // for: the cell keeps what it has, and the user is told why.
        refuseTyped(txt("Eine Ausfallrate besteht aus Ziffern und einem Komma, ohne Vorzeichen: \"%1\" ist nicht "
                        "übernommen, der Wert bleibt \"%2\".",
                        "A failure rate consists of digits and one decimal point, without a sign: "
                        "\"%1\" is not taken, the value stays \"%2\".")
                        .arg(QString(c), current()));
    } else if (u == 8) {
        if (!EditAktiv) {
            AltText = current();
            EditAktiv = true;
        }
        current().chop(1);
    } else if (u == 13) {
        if (EditAktiv) {
            bool res = false;
            AwsTrim(res);
            if (!res)
                return;
        }
        if (Col == ColArmin) {
            Col = ColArmax;
            EditSpalte = Col;
        } else if (Col == ColArmax && Row < rowCount()) {
            ++Row;
            Col = ColArmin;
            EditZeile = Row;
            EditSpalte = Col;
            if (TopRow + SeitenZeilen - 1 < Row)
                ++TopRow;
        }
    } else if (u == 27) {
        if (EditAktiv) {
            current() = AltText;
            EditAktiv = false;
        }
    }
}

bool AwsEditModel::keyDown(int code)
{
    if (code == KeyDelete) {
        if (rows.empty() || Col < ColArmin)
            return false;
        if (!EditAktiv) {
            AltText = current();
            EditAktiv = true;
        }
        current().clear();
        return false;
    }
    if (!EditAktiv)
        return true;
    if (code >= KeyPageUp && code <= KeyDown) {
        const int r0 = Row, c0 = Col;
        Row = EditZeile;
        Col = EditSpalte;
        if (!askAndCheck())
            return false; // a refused cell stays current, as after a click
        Row = r0;
        Col = c0;
        return true;
    }
    return code == KeyBack || (code >= '0' && code <= '9');
}

void AwsEditModel::cellMoved(int row, int col)
{
    Row = row;
    Col = col;
    EditZeile = row;
    EditSpalte = col;
}

void AwsEditModel::click(int row, int col)
{
    Row = row;
    Col = col;
    if (EditAktiv && (row != EditZeile || col != EditSpalte)) {
        Row = EditZeile;
        Col = EditSpalte;
        if (!askAndCheck())
            return;
        Row = row;
        Col = col;
    }
    EditZeile = Row;
    EditSpalte = Col;
}

void AwsEditModel::scroll(int a)
{
    if (!EditAktiv) {
        TopRow = a;
        return;
    }
    // The question about the edit is open (the scroll bar's arrow, held, goes on
    // scrolling under it): it is not asked again, and the view stays.
    if (mAsking)
        return;
    int top = a;
    if (EditZeile > top + SeitenZeilen - 1)
        top = EditZeile - SeitenZeilen + 1;
    else if (EditZeile < top)
        top = EditZeile;
    if (top == a) {
        TopRow = a;
        return;
    }
    TopRow = top;
    Row = EditZeile;
    Col = EditSpalte;
    if (!keepEdit()) {
        current() = AltText;
        bool res = false;
        AwsTrim(res);
        return;
    }
    bool res = false;
    AwsTrim(res);
    if (res)
        TopRow = a;
}

void AwsEditModel::cmdClick(const QString& key)
{
    if (EditAktiv && !askAndCheck())
        return;
    MenuAWS(key, key == QLatin1String("save"));
}

namespace frmAWSedit {
void Show0()
{
    AwsEditModel model;
    model.FormLoad();
    if (model.Tag != QLatin1String("1")) {
        Question q;
        q.key = QStringLiteral("frmAWSedit");
        ui().askRateTable(q, model, true);
    }
    model.close();
}
} // namespace frmAWSedit
