/*
 * Backs the dialog that builds a Q-list head list and passes it on to create, open, delete or
 * import a Q-list. Run sets the mode, loads the captions, asks the user, copies the answered
 * values into fields and calls CmdQSL_Click. headFieldKey filters each typed character into an OEM
 * character, and fieldLeft upper-cases a field when it is left. CmdQSL_Click checks the number,
 * and in create mode the head, then joins the fields into "Key=value" items and hands them to the
 * action chosen by the mode.
 */
#include "qlist/qslneu.h"
#include "frame/workslots.h"
#include "frame/clock.h"
#include "frame/codepage.h"
#include "frame/entrycheck.h"
#include "frame/interaction.h"
#include "frame/itemnumber.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "qlist/qslimport.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "qlist/qslcommands.h"

#include <algorithm>


// Indexed by Field, like fields and MaxLength: headList writes the items in this order, so Ln
// comes last.
const std::array<const char*, QslNeuModel::FieldCount> QslNeuModel::Keys{"Typ",  "Yk",     "An", "Tec",
                                                                         "Code", "Anlage", "Be", "Ln"};
const std::array<int, QslNeuModel::FieldCount> QslNeuModel::MaxLength{20, 20, 20, 3, 12, 12, 148, 0};
// Ln, the number, comes first in the tab order although it is the last field index.
const std::array<int, QslNeuModel::FieldCount> QslNeuModel::TabOrder{Ln, Typ, Yk, An, Tec, Code, Anlage, Be};

namespace {
// Base of the caption numbers; the title adds the mode to it.
constexpr int LabelOffset = 1516;
const char* const LabelCaptions[QslNeuModel::FieldCount] = {"6 Typ",  "7 yk",   "8 an",   "9 tec",
                                                            "10 code", "11 anl", "12 be", "13 nr"};

// Upper case of a text held in OEM codes, by the characters the codes stand for.
// Upper-casing the codes as if they were ANSI would turn the pi mark (227) into the
// continuation mark (195) and OEM letters into box characters.
QString oemUpper(const QString& oem)
{
    QString out = oem;
    for (QChar& c : out) {
        // The pi mark is kept as it is, since upper-casing it through the code pages could change
        // it.
        if (c == PiMark)
            continue;
        const QChar up = oemToUnicode(c).toUpper();
        const QChar back = unicodeToOem(up);
        // A character whose upper case has no OEM code stays unchanged.
        if (!back.isNull())
            c = back;
    }
    return out;
}
} // namespace

QslNeuModel::QslNeuModel(int runmode, const QString& QSL)
{
    // A mode outside 0..5 falls back to 0, creation.
    mode = (runmode < 0 || runmode > 5) ? 0 : runmode;
    // copyKind is only read by QslImport in modes 4 and 5.
    if (mode == 4 || mode == 5)
        copyKind = int(readLeadingNumber(QSL));
}

void QslNeuModel::Form_Load()
{
    const QString qz = prog().WorkStr[Slot::Qz];
    for (int i = 0; i < FieldCount; ++i)
        labels[i] = localiseCaption(QString::fromLatin1(LabelCaptions[i]), LabelOffset).text;
    frames[0] = localiseCaption(QStringLiteral("14 id"), LabelOffset).text;
    frames[1] = localiseCaption(QStringLiteral("15 kz"), LabelOffset).text;
    title = localiseCaption(QStringLiteral("0 qsl xxx"), LabelOffset + mode, {qz}).text;
    commandCaption = localiseCaption(QStringLiteral("0 &Erstellen"), 1508 + mode).text;
    exitCaption = localiseCaption(QStringLiteral("0 A&bbrechen"), 1502).text;
    if (mode == 0)
        fields[Be] = shortDate(currentDate(), prog().LangNr);
}

// Returns the OEM character to insert, or nothing with beep set. Codes 3 and 8 pass unchanged, and
// code 16 types the pi mark. Comma and "=" are refused because headList joins the items as
// "Key=value" separated by commas.
std::optional<QChar> headFieldKey(QChar c, bool& beep)
{
    beep = false;
    const char16_t u = c.unicode();
    if (u == 3 || u == 8)
        return c;
    if (u == 16)
        return PiMark;
    if (c == u',' || c == u'=') {
        beep = true;
        return std::nullopt;
    }
    // The typed character in the ANSI code page; one it lacks is refused.
    const QByteArray ansi = toAnsi(QString(c));
    const int code = static_cast<unsigned char>(ansi.at(0));
    // toAnsi gives "?" for a character the code page lacks, so a typed "?" itself must still pass.
    const bool unmappable = code == '?' && c != u'?';
    if (unmappable || code < 32 || code == 195 || code == 254) {
        beep = true;
        return std::nullopt;
    }
    return AnsiToOem(fromAnsi(ansi)).at(0);
}

namespace {
void refuseNumber(const QString& label, const QString& refusal)
{
    QString name = label;
    name.remove(u'&');
    showRefusal(name + QStringLiteral(": ") + refusal);
}
} // namespace

bool QslNeuModel::numberKeyRefused(QChar c) const
{
    // Control codes pass so that editing keys keep working.
    if (c.unicode() < 32 || (c >= u'0' && c <= u'9'))
        return false;
    refuseNumber(labels[Ln], txt("\"%1\" ist keine Ziffer; die Nummer hat bis zu fünf Ziffern",
                                 "\"%1\" is no digit; the number has up to five digits")
                                 .arg(c));
    return true;
}

int QslNeuModel::refusedNumber() const
{
    const QString number = fields[Ln].trimmed();
    if (number.isEmpty())
        return -1;
    // Up to five digits: the number is padded to five, and a longer one would
    // silently lose its first digits.
    if (number.size() <= 5 && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return -1;
    // checkCount only chooses the message: for example "123456" reads as a count but has six
    // digits, so it gets the Q-list number message.
    const CheckedValue v = checkCount(number);
    refuseNumber(labels[Ln], v.ok() ? txt("\"%1\" ist keine Stücklisten-Nummer (bis zu fünf Ziffern)",
                                          "\"%1\" is no Q-list number (up to five digits)")
                                          .arg(number)
                                    : v.refusal);
    // The field's index is returned so the caller can put the focus there; -1 means accepted.
    return Ln;
}

void QslNeuModel::fieldLeft(int index)
{
    // The description is free text and stays as written, as the editor and the
    // import keep it ("Be=14 Dec 2026 board", not "14 DEC 2026 BOARD").
    if (index >= 0 && index < FieldCount && index != Be)
        fields[index] = oemUpper(fields[index]);
}

QString QslNeuModel::headList() const
{
    QString head;
    for (int i = 0; i < FieldCount; ++i) {
        if (fields[i].isEmpty())
            continue;
        // The number is zero-padded to five, so "42" becomes "00042". Be keeps its case, and the
        // other fields are upper-cased.
        const QString value = i == Ln ? (QStringLiteral("00000") + fields[i]).right(5)
                              : i == Be ? fields[i]
                                        : oemUpper(fields[i]);
        head += u',' + QString::fromLatin1(Keys[i]) + u'=' + value;
    }
    // Drops the leading comma. The result is empty when every field is empty.
    return head.mid(1);
}

int QslNeuModel::refusedHead() const
{
    // The same checks, in the same order and with the same messages, as the
    // editor's save: a head created here must never be one the editor cannot
    // store again.
    const int lang = prog().LangNr;
    const QString yk = fields[Yk].trimmed();
    if (!yk.isEmpty()) {
        QString n, stand;
        YkNorm(OemToAnsi(yk), n, stand, true);
        // YkNorm reports a fault through a text starting "Fehler!" or "Error!" in place of the
        // normalised value.
        if (n.startsWith(QLatin1String("Fehler!")) || n.startsWith(QLatin1String("Error!"))) {
            MsgBoxRes(QStringLiteral("120"), 0, lang, {AnsiToOem(n) + QStringLiteral(":  Yk=") + yk});
            return Yk;
        }
    }
    // Typ and An hold at most 20 characters.
    for (const Field f : {Typ, An}) {
        if (fields[f].size() > 20) {
            MsgBoxRes(QStringLiteral("504"), 0, lang,
                      {QString::fromLatin1(Keys[f]) + u'=' + oemUpper(fields[f])});
            return f;
        }
    }
    // An apostrophe is refused in every field except Ln.
    for (const Field f : {Typ, Yk, An, Tec, Code, Anlage, Be}) {
        if (fields[f].contains(u'\'')) {
            MsgBoxRes(QStringLiteral("31"), 0, lang, {fields[f]});
            return f;
        }
    }
    return -1;
}

// Returns the field to focus after a refusal or a reported fault, or -1.
int QslNeuModel::CmdQSL_Click()
{
    // At least one of Typ, Yk, An or Ln must identify the list.
    if (fields[Typ].isEmpty() && fields[Yk].isEmpty() && fields[An].isEmpty() && fields[Ln].isEmpty()) {
        MsgBoxRes(QStringLiteral("10"), 0, prog().LangNr);
        return -1;
    }
    if (const int refused = refusedNumber(); refused >= 0)
        return refused;
    // The head checks apply only to creation; the other modes use the head only to name an
    // existing list.
    if (mode == 0) {
        if (const int refused = refusedHead(); refused >= 0)
            return refused;
    }
    const QString head = headList();
    int focus = -1;
    switch (mode) {
    case 0: {
        const QString r = NeueQsl(head);
        // NeueQsl names the key it objects to, and that field gets the focus.
        if (r == QLatin1String("Typ"))
            focus = Typ;
        else if (r == QLatin1String("Yk"))
            focus = Yk;
        else if (r == QLatin1String("An"))
            focus = An;
        break;
    }
    case 1:
        OeffneQsl(head);
        break;
    case 2:
        // After a delete answered "T", the identifying fields are cleared for the next entry.
        if (LoeschQsl(head) == QLatin1String("T"))
            for (int i : {int(Ln), int(Typ), int(Yk), int(An)})
                fields[i].clear();
        break;
    case 4:
    case 5:
        if (QslImport(copyKind, head) != QLatin1String("no"))
            tag = QStringLiteral("1");
        break;
    default:
        break;
    }
    return focus;
}

void frmQslNeu::Run(int runmode, const QString& QSL)
{
    QslNeuModel model(runmode, QSL);
    model.tag = QStringLiteral("0");
    // Must run before asking, because it sets the title shown in the question.
    model.Form_Load();
    Question q;
    q.key = QStringLiteral("frmQslNeu");
    q.text = model.title;
    const Answer a = ui().askNewQsl(q, model);
    // An answer already applied by the dialog needs nothing more here.
    if (a.applied)
        return;
    if (a.cancelled || a.text == QLatin1String("ABBRUCH"))
        return;
    // Values are copied by index, up to the shorter of the two lists.
    for (int i = 0; i < QslNeuModel::FieldCount && i < a.values.size(); ++i)
        model.fields[i] = a.values[i];
    model.CmdQSL_Click();
}
