// Expansion of a Q-list of 10,000 component positions in four nesting levels:
// the root refers to 10 lists, each of those to 10, each of those to 10 lists of
// 10 components (1,111 Q-lists, 1,110 references, three level passes).
// Prints the time of the expansion alone (database and files prepared before).
#include "frame/interaction.h"
#include "app/links.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "frame/workslots.h"
#include "startup/tarnstart.h"
#include "qlist/qldb.h"
#include "qlist/qslaufloesen.h"
#include "qlist/qslfile.h"
#include "qlist/qslhead.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Gives a new list number under prefix "A", writes the file (a Typ line with Tec=SMD, a Be line,
// then the positions), hands its head to KopfToRec and adds the record to the database open in
// slot. Callers refer to a list by its type name, so only the root's number is used.
QString makeList(int slot, const QString& typ, const QStringList& positions)
{
    const QString ln = allocateQslNumber(QStringLiteral("A"), slot);
    const QString path = QslPfad(QStringLiteral("A"), ln);
    QStringList lines{QStringLiteral("Typ=") + typ + QStringLiteral(",Tec=SMD"), QStringLiteral("Be=List ") + typ};
    lines << positions;
    writeQslFile(path, lines);
    (void)KopfToRec(path); // the bench's heads hold no "'"
    NewRec_Db(slot);
    return ln;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A Program gets its folders' states through the program's links.
    const LinkSet links = wireLinks();
    const LinkSet::Installation linksInstalled(links);
    ProgramScope scope;
    BatchInteraction batch;
    prog().ui = &batch;
    fillQslFieldTables();
    QTemporaryDir root;
    auto& w = prog().WorkStr;
    w[Slot::Vql] = root.path();
    // VqlDir ends in a backslash and VqlDbase adds "dbase_", so the database path built below is
    // <root>\dbase_A; its folder is made first.
    w[Slot::VqlDir] = w[Slot::Vql] + u'\\';
    w[Slot::VqlDbase] = w[Slot::VqlDir] + QStringLiteral("dbase_");
    w[Slot::Qz] = QStringLiteral("A");
    w[Slot::Tp2] = root.path();
    QDir(root.path()).mkpath(QStringLiteral("dbase_A"));
    Create_Db(w[Slot::VqlDbase] + QStringLiteral("A"));

    QElapsedTimer setup;
    setup.start();
    // The setup time counts from the database open onward, so it includes writing all 1,111 lists.
    const int slot = Open_Db(w[Slot::VqlDbase] + QStringLiteral("A"), 0);
    QStringList rootRefs;
    int component = 0;
    for (int a = 0; a < 10; ++a) {
        QStringList l1Refs;
        for (int b = 0; b < 10; ++b) {
            QStringList l2Refs;
            for (int c = 0; c < 10; ++c) {
                QStringList parts;
                // The counter runs across all four loops, giving Typ=R0 to R9999; Stck cycles 1,
                // 2, 3 through 1 + d % 3.
                for (int d = 0; d < 10; ++d)
                    parts << QStringLiteral("Stck=%1,Typ=R%2,Sl=R%3,S,Zf=50%").arg(1 + d % 3).arg(component++).arg(d);
                const QString name = QStringLiteral("L3-%1-%2-%3").arg(a).arg(b).arg(c);
                makeList(slot, name, parts);
                // A reference names the lower list by its type, with Qm=Qsl, not by its list
                // number.
                l2Refs << QStringLiteral("Stck=1,Typ=") + name + QStringLiteral(",Qm=Qsl");
            }
            const QString name = QStringLiteral("L2-%1-%2").arg(a).arg(b);
            makeList(slot, name, l2Refs);
            l1Refs << QStringLiteral("Stck=1,Typ=") + name + QStringLiteral(",Qm=Qsl");
        }
        const QString name = QStringLiteral("L1-%1").arg(a);
        makeList(slot, name, l1Refs);
        // Only the root's references carry Stck=2; every lower reference has Stck=1.
        rootRefs << QStringLiteral("Stck=2,Typ=") + name + QStringLiteral(",Qm=Qsl");
    }
    const QString rootLn = makeList(slot, QStringLiteral("ROOT"), rootRefs);
    // The database is closed before the expansion starts, so its open and close stay out of the
    // measured time.
    Close_Db(slot);
    const qint64 setupMs = setup.elapsed();

    // The info list is started before the clock, so that call is not measured.
    ui().infoList().Begin();
    QElapsedTimer t;
    t.start();
    const QString result = QslAufloesen(rootLn, QslPfad(QStringLiteral("A"), rootLn));
    const qint64 ms = t.elapsed();

    // The expansion's output qpo lies in the root folder; only its lines and size are checked.
    QFile qpo(QDir(root.path()).filePath(QStringLiteral("qpo")));
    qpo.open(QIODevice::ReadOnly);
    int lines = 0;
    while (!qpo.atEnd()) {
        qpo.readLine();
        ++lines;
    }
    std::printf("setup: %lld ms (1111 Q-lists)\n", static_cast<long long>(setupMs));
    std::printf("expansion of %d component positions: %lld ms, qpo %d lines, %lld bytes, result '%s'\n", component,
                static_cast<long long>(ms), lines, static_cast<long long>(qpo.size()), qPrintable(result));
    // Success needs an empty result and 1 + 10,000 + 2 × 1,110 = 12,221 lines in qpo.
    return result.isEmpty() && lines == 1 + component + 2 * 1110 ? 0 : 1;
}
