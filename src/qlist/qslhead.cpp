#include "qlist/qslhead.h"
#include "frame/interaction.h"
#include "frame/workslots.h"
#include "frame/errors.h"
#include "frame/itemnumber.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "qlist/qslfile.h"

#include <array>

namespace {
void openHead(QslLineReader& r, const QString& path)
{
    // openQslFile answers false only for a missing file and throws for other faults itself, so
    // only that case is turned into a FileNotFound error here.
    if (!r.openQslFile(path))
        throw TarnError(QStringLiteral("File not found: %1").arg(path), ErrNo::FileNotFound);
}
} // namespace

bool KopfToRec(const QString& path, QString* errors)
{
    Program& p = prog();
    auto& rec = p.QslRec;
    QslLineReader file;
    openHead(file, path);
    // The last seven characters hold the five digits and two separators: a path ending "A1\23\45"
    // gives "1\23\45", then "12345".
    const QString number = path.right(7).remove(u'\\').remove(u'/');
    rec[1] = number;
    const QString line1 = QslZeileLesen(file);
    auto value = [&](const char* key) { return withoutLeadingBlanks(GetParam(line1, QString::fromLatin1(key))); };
    rec[2] = value("Typ");
    const QString ykWritten = value("Yk");
    QString yk, stand;
    if (!ykWritten.isEmpty()) {
        YkNorm(ykWritten, yk, stand);
        // A stand of " *" is stored as empty in rec[4].
        if (stand == QLatin1String(" *"))
            stand.clear();
    }
    rec[3] = yk;
    rec[4] = stand;
    rec[5] = value("An");
    rec[6] = value("Tec");
    rec[7] = value("Code");
    rec[8] = value("Anlage");

    if (errors) {
        errors->clear();
        if (isItemNumberError(yk))
            *errors = ResText(QStringLiteral("120"), p.LangNr, true,
                              oemArgs({yk + QStringLiteral(":  Yk=") + ykWritten + QStringLiteral("  in Qsl-Nr.: ") + number}));
        // Only Typ and An are measured: 20 characters pass and 21 add message 504, each further
        // fault going on its own CR LF line.
        auto tooLong = [&](const QString& designation) {
            if (designation.size() <= 20)
                return;
            if (!errors->isEmpty())
                *errors += QStringLiteral("\r\n");
            *errors += ResText(QStringLiteral("504"), p.LangNr, true, oemArgs({designation})) + QStringLiteral("  in Qsl-Nr.: ") + number;
        };
        tooLong(rec[2]);
        tooLong(rec[5]);
    }

    p.WorkStr[Slot::Line] = QslZeileLesen(file);
    bool ok = true;
    // Older installations' database statements could not carry a quote; the head
    // keeps refusing it so files stay exchangeable with them.
    if (line1.contains(u'\'') || p.WorkStr[Slot::Line].contains(u'\'')) {
        MsgBoxRes(QStringLiteral("113"), 0, p.LangNr, {QStringLiteral("'")});
        ok = false;
    }
    p.WorkStr[Slot::B] = GetParam(p.WorkStr[Slot::Line], QStringLiteral("Be"));
    rec[9] = withoutLeadingBlanks(p.WorkStr[Slot::B]);
    return ok;
}

void KopfTrenn(const QString& path, QString& identity, QString& rest)
{
    identity.clear();
    rest.clear();
    QslLineReader file;
    openHead(file, path);
    KopfTrenn(file, identity, rest);
}

void KopfTrenn(QslLineReader& file, QString& identity, QString& rest)
{
    const QString line1 = QslZeileLesen(file);
    QString& line2 = prog().WorkStr[Slot::Line];
    line2 = QslZeileLesen(file);
    KopfTrenn(line1, line2, identity, rest);
}

void KopfTrenn(QString line1, const QString& line2, QString& identity, QString& rest)
{
    identity.clear();
    rest.clear();
    // Made once: every sub-list of an expansion has its head split here.
    static const std::array<QString, 3> keys{QStringLiteral("Typ"), QStringLiteral("Yk"), QStringLiteral("An")};
    for (const QString& key : keys) {
        const QString v = GetParam(line1, key);
        if (!v.isEmpty()) {
            identity += u',' + key + u'=' + v;
            SetParam(line1, key, QString());
        }
    }
    // Drops the comma that the first item found brought in.
    if (identity.startsWith(u','))
        identity.remove(0, 1);
    rest = line1.isEmpty() ? line2 : line1 + u',' + line2;
}
