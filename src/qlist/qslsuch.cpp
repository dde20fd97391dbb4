/*
 * Finds a Q-list in the database of a letter and decides whether it may be used. QslSuch takes the
 * first designation given, looks it up through SuchLn_Db and hands the found number to
 * usableQslState. That function checks the file's state, then the row's deleted mark, then,
 * through headMatchesRow and headDisagreement, whether the file's head names the list as its row
 * does. Each refusal tells the user once and becomes the returned status. The database is opened
 * only inside a scope, so it is closed again before the list file is read.
 */
#include "qlist/qslsuch.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/interaction.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "qlist/qldb.h"
#include "qlist/qslfilestate.h"
#include "qlist/qsllinecheck.h"
#include "qlist/qslfile.h"
#include "frame/itemnumber.h"
#include "frame/paths.h"
#include "frame/valuecheck.h"

#include <QDir>
#include <array>

namespace {
// A designation as the database compares it: without blanks, in capitals.
QString comparable(const QString& designation)
{
    // Case and blanks do not count: "a 1" and "A1" compare equal.
    QString t = designation.toUpper();
    t.remove(u' ');
    return t;
}
} // namespace

std::optional<HeadDisagreement> headDisagreement(const RowDesignations& row, const QString& head)
{
    // No head at all, or one too long to read: the line check names it.
    if (head.size() > QslLineMax || !GetParamView(head, u"Stck").isEmpty())
        return std::nullopt;
    // The item number is stored without its stand, as the row is written.
    QString headYk, stand;
    // YkNorm splits the written item number from its stand; only the item number is compared.
    // Without a Yk in the head, headYk stays empty.
    if (const QString written = GetParam(head, QStringLiteral("Yk")); !written.isEmpty())
        YkNorm(written, headYk, stand);
    const std::array<std::pair<QStringView, QString>, 3> keys = {
        {{u"Typ", row.typ}, {u"Yk", row.yk}, {u"An", row.an}}};
    std::array<QString, 3> fromRow, fromHead;
    bool same = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& [key, stored] = keys[i];
        fromRow[i] = withoutTrailingBlanks(stored);
        fromHead[i] = GetParamView(head, key).trimmed().toString();
        // Index 1 is Yk, so the head's side uses headYk, without its stand. A row Yk "A1"
        // therefore matches a head "Yk=a 1" followed by any stand.
        same = same && comparable(fromRow[i]) == comparable(i == 1 ? headYk : fromHead[i]);
    }
    if (same)
        return std::nullopt;
    // Both sides as the user wrote them, for the message.
    QStringList inRow, inHead;
    // A key left empty on one side is not listed, so each side shows only the names it actually
    // gives.
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString k = keys[i].first.toString();
        if (!fromRow[i].isEmpty())
            inRow << k + u'=' + fromRow[i];
        if (!fromHead[i].isEmpty())
            inHead << k + u'=' + fromHead[i];
    }
    // A control character of the head is named, not hidden or obeyed.
    return HeadDisagreement{shownValue(inRow.join(u',')), shownValue(inHead.join(u','))};
}

bool headMatchesRow(const QString& letter, const QString& number, const QString& path, bool tell)
{
    Program& p = prog();
    std::optional<RowDesignations> row;
    {
        // The scope closes the database before the list file is opened below.
        const OpenQlDb db(p.WorkStr[Slot::VqlDbase] + letter, 0);
        if (!db)
            return false; // Open_Db has said why
        // The number goes through readLeadingNumber and LnFormat before the row is read, so padded
        // and unpadded forms find the same row.
        row = rowDesignations_Db(db.slot(), LnFormat(long(readLeadingNumber(number))));
    }
    // A missing row counts as agreement, and so does an unreadable file below; this function
    // refuses only on a real disagreement.
    if (!row)
        return true; // no row to disagree with: the look-up that found the file says so
    QslLineReader file;
    if (!file.openQslFile(path))
        return true; // the reading of the list says why
    const std::optional<HeadDisagreement> differs = headDisagreement(*row, QslZeileLesen(file));
    if (!differs)
        return true;
    if (!tell)
        return false;
    // Printed, filed and archived under its head, the list would carry a name
    // that the database gives another list or none.
    ui().messageBox(QStringLiteral("qslkopfzeile"),
                    txt("Die Q-Liste %1 heißt in der Qsl-Datenbank %2 \"%3\", der Kopf ihrer Datei %4 nennt sie "
                        "\"%5\"; sie wird nicht verwendet, bis beide übereinstimmen.",
                        "The Q-list %1 is named \"%3\" in the Q-list database %2, the head of its file %4 names it "
                        "\"%5\"; it is not used until both agree.")
                        .arg(LnKurz(number), letter, differs->inRow, QDir::toNativeSeparators(nativePath(path)),
                             differs->inHead),
                    Mb::OKOnly | Mb::Exclamation);
    return false;
}

// The file's state is checked first, then the deleted mark, then the head. The first refusal
// returns, so the user gets exactly one message.
QString usableQslState(const QString& letter, const QString& number, const QString& key, bool deleted)
{
    const QString path = QslPfad(letter, number);
    const QString state = QslDateiStatus(path);
    if (!state.isEmpty()) {
        // The status is returned as QslDateiStatus gives it ("FEHL", "LEER" or "FREI").
        MsgBoxRes(QStringLiteral("101"), 0, prog().LangNr, oemArgs({key, letter}));
        return state;
    }
    if (deleted) {
        // The database keeps a deleted list's number; whatever its file still
        // holds is no list that stands in the database.
        ui().messageBox(QStringLiteral("qslgeloescht"),
                        txt("Die Q-Liste %1 (%2) ist in der Qsl-Datenbank %3 als gelöscht markiert; sie wird "
                            "nicht verwendet.",
                            "The Q-list %1 (%2) is marked deleted in the Q-list database %3; it is not used.")
                            .arg(LnKurz(number), key, letter),
                        Mb::OKOnly | Mb::Exclamation);
        return QStringLiteral("ABBRUCH");
    }
    if (!headMatchesRow(letter, number, path))
        return QStringLiteral("ABBRUCH");
    return QString();
}

QString usableQslState(const QString& letter, const QString& number, const QString& key)
{
    bool deleted = false;
    {
        // The database is opened here only to read the deleted mark. It is closed again before the
        // other overload runs, and headMatchesRow opens it once more.
        const OpenQlDb db(prog().WorkStr[Slot::VqlDbase] + letter, 0);
        if (!db)
            return QStringLiteral("ABBRUCH"); // Open_Db has said why
        deleted = deletedRow_Db(db.slot(), number);
    }
    return usableQslState(letter, number, key, deleted);
}

void QslSuch(const QString& mode, const QString& letter, QString& designation, QString& path, QString& status)
{
    Program& p = prog();
    status.clear();
    QString number, typ, yk, an, lookupMode;
    if (mode == QLatin1String("Pro")) {
        const QString& syPar = p.WorkStr[Slot::SyPar];
        number = withoutTrailingBlanks(GetParam(syPar, QStringLiteral("Qlnr")));
        // A number shorter than 5 digits is padded with zeros ("42" becomes "00042"); a longer one
        // is kept as written.
        if (!number.isEmpty() && number.size() < 5)
            number = number.rightJustified(5, u'0');
        designation = number;
        typ = withoutTrailingBlanks(GetParam(syPar, QStringLiteral("Qtyp"))).toUpper();
        yk = withoutTrailingBlanks(GetParam(syPar, QStringLiteral("Qyk"))).toUpper();
        an = withoutTrailingBlanks(GetParam(syPar, QStringLiteral("Qan"))).toUpper();
        lookupMode = QStringLiteral("0");
    } else {
        const QString d = designation.trimmed();
        const QString ln = GetParam(d, QStringLiteral("Ln"));
        if (!ln.isEmpty()) {
            // Ln must start like a number, otherwise a TarnError with code 13 is thrown.
            if (!ln[0].isDigit() && ln[0] != u'+' && ln[0] != u'-' && ln[0] != u'.')
                throw TarnError(QStringLiteral("Type mismatch: Ln=%1").arg(ln), 13);
            number = LnFormat(long(readLeadingNumber(ln)));
        }
        typ = GetParam(d, QStringLiteral("Typ"));
        yk = GetParam(d, QStringLiteral("Yk"));
        an = GetParam(d, QStringLiteral("An"));
        lookupMode = QStringLiteral("1");
    }

    const QString values[4] = {number, typ, yk, an};
    const int kinds[4] = {1, 2, 7, 4};
    QString key;
    int kind = 0;
    // The first non-empty value, in the order number, type, item number, user number, sets key and
    // kind (1, 2, 7, 4). Example: no number, no type and Yk "a1" give key "A1" with kind 7.
    for (int i = 0; i < 4; ++i) {
        const QString v = withoutTrailingBlanks(values[i]).toUpper();
        if (!v.isEmpty()) {
            key = v;
            kind = kinds[i];
            break;
        }
    }
    // Without any designation, status stays empty and designation and path are left as they were.
    if (kind == 0)
        return;

    SuchLnResult found;
    bool deleted = false;
    {
        const OpenQlDb db(p.WorkStr[Slot::VqlDbase] + letter, 0);
        if (!db) {
            // Open_Db has said why; there is nothing to search in.
            designation.clear();
            status = QStringLiteral("ABBRUCH");
            path.clear();
            return;
        }
        found = SuchLn_Db(letter, db.slot(), kind, key, lookupMode);
        // The deleted mark is read only for a real number, while the database is still open.
        if (!found.found.isEmpty() && found.found != QLatin1String("ERROR"))
            deleted = deletedRow_Db(db.slot(), found.found);
    }
    designation = found.found;

    if (found.found == QLatin1String("ERROR")) {
        status = QStringLiteral("ABBRUCH");
    } else if (!found.found.isEmpty()) {
        path = QslPfad(letter, found.found);
        status = usableQslState(letter, found.found, key, deleted);
    } else {
        // Nothing was found, so message 101 names the key and the letter.
        status = QStringLiteral("ABBRUCH");
        MsgBoxRes(QStringLiteral("101"), 0, p.LangNr, oemArgs({key, letter}));
    }
    // Whenever status is not empty, path is cleared, so a caller only ever gets the path of a
    // usable list.
    if (!status.isEmpty())
        path.clear();
}
