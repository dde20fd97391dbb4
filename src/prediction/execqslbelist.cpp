#include "prediction/execqslbelist.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "component_file/btsuch.h"
#include "frame/codepage.h"
#include "frame/errors.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "prediction/workpass.h"
#include "position_line/posline.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "qlist/qslsuch.h"
#include "frame/valuecheck.h"

#include <QDir>
#include <memory>

namespace {

const QString Abbruch = QStringLiteral("ABBRUCH");

QString designationOfHead(const QString& head)
{
    for (const char* k : {"Yk", "Typ", "An"}) {
        const QString v = GetParam(head, QLatin1String(k));
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

// The proposed file name: the designation, from behind its first colon.
QString proposedName(const QString& designation)
{
    const qsizetype colon = designation.indexOf(u':');
    return (colon >= 0 ? designation.mid(colon + 1) : designation).trimmed() + QStringLiteral("_BEListe.txt");
}

void reportNotWritten(const QString& file)
{
    Program& p = prog();
    const QString shown = QDir::toNativeSeparators(nativePath(file));
    ui().messageBox(QStringLiteral("belist"),
                    p.LangNr == 2
                        ? QStringLiteral("The component list was not completed; %1 was not written.").arg(shown)
                        : QStringLiteral("Die Bauelemente-Liste wurde nicht vollständig erstellt; %1 wurde nicht "
                                         "geschrieben.")
                              .arg(shown),
                    Mb::OKOnly | Mb::Exclamation);
}

// The list file, made when the first record is to be written: the user is
// asked for its name only when there is something to write.
struct ListFile {
    std::unique_ptr<OutputFile> out;
    QString chosen;

    // False when the user cancelled the choice of the name.
    bool open(const QString& designation)
    {
        Program& p = prog();
        Question q;
        q.key = QStringLiteral("belist");
        const Answer a = ui().askSaveFile(
            q, FileParams{GetParam(p.Cf, QStringLiteral("ResDir")), proposedName(designation), textFileFilter()});
        if (!p.WorkStr[Slot::ProgramDir].isEmpty())
            QDir::setCurrent(nativePath(p.WorkStr[Slot::ProgramDir]));
        if (a.cancelled || a.text.isEmpty())
            return false;
        // A text list: a name typed without extension gets ".txt".
        chosen = withExtension(a.text, QStringLiteral("txt"));
        out = std::make_unique<OutputFile>(nativePath(chosen));
        if (!out->open())
            throw TarnError(QStringLiteral("Cannot write %1: %2").arg(chosen, out->errorString()),
                            ErrNo::PathFileAccess);
        return true;
    }
};

enum class RecordsWritten { All, NotAll, NameCancelled };

// The record of each position of qpo into the list file. NotAll when a record
// could not be looked up or the user stopped the run.
RecordsWritten writeRecords(QslLineReader& qpo, const QString& designation, ListFile& list)
{
    InfoList& info = ui().infoList();
    while (!qpo.atEnd()) {
        const QString line = qpo.readPhysicalLine();
        if (isLockedQuantity(quantityOf(line)))
            continue;
        const QString qm = GetParam(line, QStringLiteral("Qm"));
        if (qm == QLatin1String("Ende")) {
            if (info.Canceled())
                return RecordsWritten::NotAll;
            continue;
        }
        if (!qm.isEmpty())
            continue;
        QString Stc;
        PosTrenn(line, Stc);
        QString blockFile, blockText, record;
        const int found = SuchBtTsa(0, blockFile, blockText, record);
        // The file cannot be trusted: a list that silently lacks these
        // components would read as complete.
        if (found == 0 || found == -2)
            return RecordsWritten::NotAll;
        if (record.isEmpty() || record == QLatin1String("FehlerYk"))
            continue;
        if (!list.out && !list.open(designation))
            return RecordsWritten::NameCancelled;
        if (!list.out->write(toAnsi(record + QStringLiteral("\r\n"))))
            throw TarnError(QStringLiteral("Cannot write %1: %2").arg(list.chosen, list.out->errorString()),
                            ErrNo::PathFileAccess);
    }
    return RecordsWritten::All;
}

} // namespace

void ExecQslBEList(QString& Lnr)
{
    ErrPtnr::CallStack(QStringLiteral("[XHAP] Sub ExecQslBEList(Lnr$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Lnr$"), Lnr);
    Program& p = prog();
    InfoList& info = ui().infoList();
    bool infoOpen = false;
    ErrPtnr::guarded(QStringLiteral("XHAP"), QStringLiteral("ExecQslBEList"), false, [&] {
        const QString title = QStringLiteral("TARN ") + GetParam(p.Cf, QStringLiteral("Vers")) +
                              QStringLiteral("  ") + ResText(QStringLiteral("472"), p.LangNr, true) + u' ' +
                              p.WorkStr[Slot::Qz] + u' ' + LnKurz(Lnr.mid(3));

        // 1. The Q-list found and expanded into qpo
        QString number = Lnr, path, status;
        QslSuch(QStringLiteral("Ln"), p.WorkStr[Slot::Qz], number, path, status);
        if (path.isEmpty() || status == Abbruch)
            return false;

        info.Finish();
        info.Begin(title);
        infoOpen = true;
        // A sub-list that is missing or refers back into its own path lacks its
        // components: the expansion names it, and the list is not kept.
        QStringList cycles, missing;
        if (QslAufloesen(number, path, &cycles, &missing) == Abbruch || info.Canceled())
            return false;

        // 2. The record of each position of qpo into the list file, which is asked
        // for at the first record
        QslLineReader qpo(WorkFilePass::qpoPath());
        if (!qpo.isOpen())
            throw TarnError(QStringLiteral("Cannot read %1: %2").arg(WorkFilePass::qpoPath(), qpo.errorString()),
                            ErrNo::PathFileAccess);
        const QString head = qpo.atEnd() ? QString() : qpo.readPhysicalLine();
        ListFile list;
        const RecordsWritten written = writeRecords(qpo, designationOfHead(head), list);
        if (written == RecordsWritten::NameCancelled)
            return false;

        // 3. The list file kept only when it is complete
        if (!list.out)
            return true;
        if (written != RecordsWritten::All || !cycles.isEmpty() || !missing.isEmpty()) {
            list.out->cancel();
            list.out.reset();
            reportNotWritten(list.chosen);
            return false;
        }
        if (!list.out->commit())
            throw TarnError(QStringLiteral("Cannot write %1: %2").arg(list.chosen, list.out->errorString()),
                            ErrNo::PathFileAccess);
        return true;
    });
    if (infoOpen)
        info.Finish();
}
