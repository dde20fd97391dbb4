/*
 * Reads, checks, stores and removes the prediction profiles in tarn.ini, and runs the profile
 * window's select, save and delete questions around its answers. A profile is a method list in
 * "profil-gl" and a control list in "profil-sy" under the same key. Each list is read whole
 * through a freshly loaded IniStore, while the names come through a buffer of fixed size.
 * storedProfileProblem puts a profile through the same readRunValues checks a run uses. The window
 * functions ask again until the answer is usable or cancelled, and give "ABBRUCH" on cancel or
 * when nobody can answer again.
 */
#include "prediction/profiles.h"
#include "calculation/runvalues.h"
#include "frame/codepage.h"
#include "frame/errptnr.h"
#include "frame/inifile.h"
#include "frame/paramstring.h"
#include "frame/valuecheck.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "prediction/runparams.h"

namespace {

const QString SectionGl = QStringLiteral("profil-gl");
const QString SectionSy = QStringLiteral("profil-sy");

QString iniFile()
{
    return prog().IniFile;
}

// One value of tarn.ini as it stands in the file, or nullopt when the key is
// missing. Read whole: a buffer would cut a long method list and the run would
// go on with a part of it.
std::optional<QString> wholeValue(const QString& section, const QString& name)
{
    // Each call loads the file anew, so every value read reflects the file as it stands at that
    // moment.
    IniStore store(iniFile());
    store.load();
    return store.value(section, name);
}

QString iface(int id)
{
    return ResStr(0, id, prog().LangNr);
}

Answer askName(const QString& key, const QStringList& names, const QString& caption, const QString& ok,
               const QString& hint, bool editable)
{
    Question q;
    q.key = key;
    q.text = caption;
    q.choices = names;
    return ui().askProfile(q, ProfileParams{caption, ok, iface(1501), hint, editable, ProfileNameMax});
}

} // namespace

QStringList profileNames()
{
    // With no key the section's keys come back in one text, each ended by a NUL character, cut at
    // ProfileNamesBuffer.
    QString names = GetProfileStr(SectionGl, std::nullopt, ProfileNamesBuffer, iniFile());
    QStringList out;
    // Dropping the final NUL keeps split from ending on an empty piece.
    if (names.endsWith(QChar(0)))
        names.chop(1);
    if (names == Leer) // no such section
        return out;
    for (const QString& n : names.split(QChar(0))) {
        // An empty piece (two NULs in a row) ends the list, and any text after it is ignored.
        if (n.isEmpty())
            break;
        out << n;
    }
    return out;
}

std::optional<StoredProfile> readProfile(const QString& name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QString> gl = wholeValue(SectionGl, name);
    // A value that trims to Leer counts as no method list, the same as a missing key.
    if (!gl || gl->trimmed() == Leer)
        return std::nullopt;
    StoredProfile p;
    p.methods = methodListFromStored(gl->trimmed());
    const std::optional<QString> sy = wholeValue(SectionSy, name);
    // A missing control list reads as empty here; storedProfileProblem is what reports it.
    p.control = sy ? sy->trimmed() : QString();
    return p;
}

QString storedProfileProblem(const QString& name)
{
    const bool en = prog().LangNr == 2;
    const QString shown = u'"' + name + u'"';
    const std::optional<QString> gl = wholeValue(SectionGl, name);
    // No method list, or a blank name, gives no problem: the caller reports such a name as not
    // stored.
    if (!gl || name.trimmed().isEmpty())
        return QString();
    if (!wholeValue(SectionSy, name))
        return (en ? QStringLiteral("The prediction profile %1 has no entry in section [%2] of %3.")
                   : QStringLiteral("Das Prognose-Profil %1 hat keinen Eintrag im Abschnitt [%2] von %3."))
            .arg(shown, SectionSy, QStringLiteral("tarn.ini"));
    const QString methods = methodListFromStored(gl->trimmed());
    const QString norm = GetParam(methods, QStringLiteral("Norm"));
    bool known = false, unknown = false;
    // known needs at least one digit 1 to 3, and unknown catches any character outside 0 to 3:
    // "12" passes, "0" has no known digit, and "14" holds an unknown one.
    for (const QChar c : norm) {
        known = known || (c >= u'1' && c <= u'3');
        unknown = unknown || !(c >= u'0' && c <= u'3');
    }
    if (norm.isEmpty() || !known || unknown)
        return (en ? QStringLiteral("The prediction profile %1 names no known method (Norm=%2; the digits are 1 "
                                    "YK 70412, 2 MIL-HDBK-217F, 3 the user list).")
                   : QStringLiteral("Das Prognose-Profil %1 nennt kein bekanntes Verfahren (Norm=%2; die Ziffern "
                                    "sind 1 YK 70412, 2 MIL-HDBK-217F, 3 die Anwenderliste)."))
            .arg(shown, norm);
    // The values as the run will read them, through the same checks.
    QString problem;
    // readRunValues writes into problem what it refuses; its returned values are not needed here.
    readRunValues(methods, wholeValue(SectionSy, name)->trimmed(), &problem);
    if (!problem.isEmpty())
        return (en ? QStringLiteral("The prediction profile %1: %2") : QStringLiteral("Das Prognose-Profil %1: %2"))
            .arg(shown, problem);
    return QString();
}

bool storeProfile(const QString& name, const StoredProfile& profile)
{
    // The && skips the control list when the method list cannot be written; if only the second
    // write fails, the method list is already stored.
    return WriteProfileStr(SectionGl, name, methodListToStored(profile.methods), iniFile()) &&
           WriteProfileStr(SectionSy, name, profile.control, iniFile());
}

bool deleteProfile(const QString& name, QString* error)
{
    // A failure in "profil-gl" leaves "profil-sy" untouched; error is filled by whichever write
    // failed.
    return WriteProfileStr(SectionGl, name, std::nullopt, iniFile(), error) &&
           WriteProfileStr(SectionSy, name, std::nullopt, iniFile(), error);
}

namespace frmProgProfil {

QStringList PrepareList()
{
    return profileNames();
}

QString SelProfile(int vartxt)
{
    const int lang = prog().LangNr;
    // The caption's text id follows vartxt: 1 gives 1737 (delete), 2 gives 1738 (select).
    const QString caption = ResStr(0, 1736 + vartxt, lang);
    const QString key = vartxt == 1 ? QStringLiteral("delete") : QStringLiteral("select");
    const QStringList names = PrepareList();
    while (true) {
        const Answer a = askName(key, names, caption, iface(1500), QString(), false);
        if (a.cancelled)
            return QStringLiteral("ABBRUCH");
        const QString name = a.text.trimmed();
        if (!name.isEmpty())
            return name;
        MsgBoxRes(QStringLiteral("178"), Mb::OKOnly, lang);
        // A non-interactive answer would come back empty again, so the loop would never end.
        if (!ui().isInteractive())
            return QStringLiteral("ABBRUCH"); // nobody can pick another name
    }
}

QString SaveProfile()
{
    const int lang = prog().LangNr;
    const QString caption = iface(1736);
    const QString hint = ResText(QStringLiteral("184"), lang, true, {QString::number(ProfileNameMax)});
    const QStringList names = PrepareList();
    // The list counts as full from ProfileCountMax names on: 50 names gives 50 > 49.
    const bool full = names.size() > ProfileCountMax - 1;
    while (true) {
        const Answer a = askName(QStringLiteral("save"), names, caption, iface(1739), hint, true);
        if (a.cancelled)
            return QStringLiteral("ABBRUCH");
        const QString name = a.text.trimmed();
        // The checks go in order: length, forbidden characters, empty, existing name, full list;
        // the first that applies shows its message.
        if (name.size() > ProfileNameMax) {
            MsgBoxRes(QStringLiteral("183"), Mb::OKOnly, lang, {QString::number(ProfileNameMax)});
        } else if (name.contains(u',') || name.contains(u'=')) {
            // The name is an ini key and a value of the run's lists: a comma or an
            // equals sign would store it under another name than the one typed.
            MsgBoxRes(QStringLiteral("505"), Mb::OKOnly, lang);
        } else if (name.isEmpty()) {
            MsgBoxRes(QStringLiteral("178"), Mb::OKOnly, lang);
        } else if (GetProfileStr(SectionGl, name, 256, iniFile()) != Leer) {
            const int r = MsgBoxRes(QStringLiteral("181"), Mb::YesNoCancel, lang);
            if (r == Mb::Yes)
                return name;
            if (r == Mb::No)
                return QString();
        } else if (full) {
            // With a full list, answering No to message 182 stores nothing.
            if (MsgBoxRes(QStringLiteral("182"), Mb::YesNo, lang, {QString::number(ProfileCountMax)}) == Mb::No)
                return QString();
        } else {
            return name;
        }
        // Each branch that showed a message and did not return ends the question here when nobody
        // can answer again.
        if (!ui().isInteractive())
            return QStringLiteral("ABBRUCH");
    }
}

void DeleteProfiles()
{
    while (true) {
        // SelProfile lists the names anew on each call, so a deleted profile is no longer offered.
        const QString name = SelProfile(1);
        if (name == QLatin1String("ABBRUCH"))
            return;
        QString error;
        // Only a Yes to message 506, whose default is the second button, deletes; a failed write
        // is reported with its reason, and the loop offers the list again.
        if (MsgBoxRes(QStringLiteral("506"), Mb::YesNo | Mb::DefaultButton2, prog().LangNr,
                      {unicodeTextToOem(name)}) == Mb::Yes &&
            !deleteProfile(name, &error))
            ui().messageBox(QStringLiteral("profildelete"),
                            txt("Das Prognose-Profil \"%1\" wurde nicht gelöscht: %2",
                                "The prediction profile \"%1\" was not deleted: %2")
                                .arg(name, error),
                            Mb::OKOnly | Mb::Exclamation);
    }
}

} // namespace frmProgProfil
