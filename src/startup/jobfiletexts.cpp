/*
 * Builds the one sentence that tells the user about a file set aside beside a job file.
 * keptFileText joins three clauses: what the file holds (chosen by its role), why it is not under
 * the job file's name (chosen by why), and where it stands now (chosen by whether the ".kept" name
 * was refused). It then fills the markers @1 to @5 from the KeptFile. Each clause comes in German
 * and English through txt, and the result is one text per file.
 */
#include "startup/jobfilestate.h"
#include "frame/program.h"

#include <QDir>

// What a file set aside beside the job file holds, why it is not under the
// job file's name and where it stands: one sentence about one file.

namespace {

// Fills @5: a killed run's file speaks of "a run that was ended", the current run's file of "this
// run".
QString whoseRun(bool killed)
{
    return killed ? txt("ein abgebrochener Lauf", "a run that was ended") : txt("dieser Lauf", "this run");
}

QString whatItHolds(const KeptFile& k)
{
    // Leftover breaks out of the switch to the generic text below, which names no lines and no
    // read file.
    switch (k.role) {
    case KeptRole::OtherList:
        return txt("Die Datei, die ein anderes Programm unter  @1  gestellt hatte,",
                   "The file that another program had put under  @1");
    case KeptRole::OlderList:
        return txt("Die Datei, die ein anderes Programm unter  @1  gestellt hatte, bevor ein weiteres dort eine "
                   "neuere anlegte,",
                   "The file that another program had put under  @1  before a further one made a newer one there");
    case KeptRole::RunLines:
        return txt("Die Datei mit den Zeilen, die @5 in  @1  übrig ließ (den Aufträgen, die nicht ausgeführt wurden),",
                   "The file with the lines that @5 left of  @1  (the jobs not done)");
    case KeptRole::RunLinesAppended:
        return txt("Die Datei mit den Zeilen, die @5 in  @1  übrig ließ, und den Zeilen, die ihr danach angefügt "
                   "wurden,",
                   "The file with the lines that @5 left of  @1  and the lines appended to it afterwards");
    case KeptRole::ReadList:
        return txt("Die Input-Datei  @1, wie @5 sie las (mit allen ihren Zeilen, auch den erledigten),",
                   "The input file  @1  as @5 read it (with all its lines, also the completed ones)");
    // Only this role carries the reason @3 inside the subject, because its late lines could not be
    // set aside alone.
    case KeptRole::ReadWithLate:
        return txt("Die Input-Datei  @1, wie @5 sie las (mit allen ihren Zeilen, auch den erledigten), und "
                   "dahinter Zeilen, die danach noch in sie geschrieben wurden und sich nicht allein ablegen "
                   "ließen (@3),",
                   "The input file  @1  as @5 read it (with all its lines, also the completed ones), followed by "
                   "lines written into it afterwards that could not be set aside alone (@3)");
    case KeptRole::LateLines:
        return txt("Die Datei mit den Zeilen, die nach dem letzten Lesen noch in die Input-Datei  @1  geschrieben "
                   "wurden,",
                   "The file with the lines written into the input file  @1  after the run read it last");
    case KeptRole::Leftover:
        break;
    }
    return txt("Eine Datei, die ein abgebrochener Lauf neben  @1  hinterließ und die weder dessen Zeilen noch die "
               "Input-Datei, wie er sie las, enthält,",
               "A file that a run which was ended left beside  @1, holding neither its lines nor the input file as "
               "it read it,");
}

QString whyNotUnderName(const KeptFile& k)
{
    // These two roles get no reason clause: Leftover has no name it belonged under, and
    // ReadWithLate already states its reason in the subject.
    if (k.role == KeptRole::Leftover || k.role == KeptRole::ReadWithLate)
        return QString();
    switch (k.why) {
    case KeptWhy::NameTaken:
        return txt(" steht nicht unter  @1 , weil dort inzwischen eine andere Datei steht;",
                   " is not under  @1 , as another file stands there by now;");
    case KeptWhy::NameNewer:
        return txt(" steht nicht unter  @1 , weil dort inzwischen eine neuere steht;",
                   " is not under  @1 , as a newer one stands there by now;");
    case KeptWhy::NameRemoved:
        return txt(" steht nicht unter  @1 , weil  @1  inzwischen entfernt wurde und entfernt bleibt;",
                   " is not under  @1 , as  @1  was removed meanwhile and stays removed;");
    // Refused breaks out of the switch to the refusal text, which shows the system's reason as @3.
    case KeptWhy::Refused:
        break;
    }
    return txt(" konnte nicht unter  @1  gestellt werden (@3);", " could not be put under  @1  (@3);");
}

// afterWhy is true when a reason clause ending in ";" came before, so this clause opens with its
// own subject "it". Otherwise it continues the subject's sentence directly.
QString whereItStands(const KeptFile& k, bool afterWhy)
{
    // An empty keptNameRefused means the ".kept" name was given. A non-empty one means the file
    // kept its earlier name, and that text becomes @4.
    if (k.keptNameRefused.isEmpty())
        return afterWhy ? txt(" sie steht jetzt unter  @2 .", " it now stands as  @2 .")
                        : txt(" steht jetzt unter  @2 .", " now stands as  @2 .");
    return afterWhy ? txt(" sie steht weiter unter  @2  (einen Namen auf .kept bekam sie nicht: @4).",
                          " it still stands as  @2  (it could not be given a name ending in .kept: @4).")
                    : txt(" steht weiter unter  @2  (einen Namen auf .kept bekam sie nicht: @4).",
                          " still stands as  @2  (it could not be given a name ending in .kept: @4).");
}

} // namespace

QString keptFileText(const KeptFile& kept)
{
    const QString why = whyNotUnderName(kept);
    QString text = whatItHolds(kept) + why + whereItStands(kept, !why.isEmpty());
    // replace acts on every occurrence, so the two @1 markers of the NameRemoved text both become
    // the job file. @2 is shown with native separators, so "dir/pr.dat.x.kept" reads
    // "dir\pr.dat.x.kept" on Windows.
    return text.replace(QLatin1String("@5"), whoseRun(kept.killedRun))
        .replace(QLatin1String("@4"), kept.keptNameRefused)
        .replace(QLatin1String("@3"), kept.reason)
        .replace(QLatin1String("@1"), kept.jobFile)
        .replace(QLatin1String("@2"), QDir::toNativeSeparators(kept.name));
}
