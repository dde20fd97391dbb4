// Merging 10,000 records with two designations each into a fresh component file
// (the merge of "/mb": duplicate test, AddBt, records grouped into durable
// changes with one flush each), against writing the same bytes (every file of
// the resulting component file) into a fresh folder with one flush, in the same
// run. Prints both times and their ratio, and the time of single adds (the
// editor's path: one durable change per record) into the merged file and into
// an empty one.
//
//   compfile_add [records] [--pairs n] [--mixed] [--keep]   (10,000 records by default)
//
// --pairs makes n merges, each into a fresh component file and each followed by
// its floor, and prints every pair's ratio and the median of them (one pair by
// default). Each merge's start and end on the monotonic clock are printed too,
// for a profile of the merge alone (perf record -k CLOCK_MONOTONIC, then perf
// report --time <from>,<to>).
//
// --mixed puts duplicates, refused lines and Windows-1252 characters among the
// records, so that a run's log and component file show how those went (its
// timing is not the one to compare). --keep leaves the run's folder (the
// component files, the merge input and its log) in place and names it, to
// compare the outcome of two builds.
#include "component_file/btdatei.h"
#include "component_file/btopen.h"
#include "component_file/btstore.h"
#include "component_file/mixbt.h"
#include "frame/interaction.h"
#include "app/links.h"
#include "frame/program.h"

#include "benchsupport.h"
#include "frame/programscope.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

QString recordText(const QString& prefix, int n)
{
    return QStringLiteral("Typ=%1%2,An=U%1%2,Q,Bac=4111,Tec=01,Gec=SO8,Pin=8,B,Widerstand")
        .arg(prefix)
        .arg(n, 6, 10, QChar(u'0'));
}

void freshComponentFile(ProgramScope& scope, const QString& root, const QString& name)
{
    const QString bin = root + u'/' + name;
    QDir().mkpath(bin);
    QDir().mkpath(root + QStringLiteral("/tp2"));
    scope.program().Cf = QStringLiteral("Tp1=tp1,Tp2=tp2,Bin=") + bin + QStringLiteral(",G41=1");
    QString header;
    (void)InitInh(bin, header); // in a fresh folder of the bench's own
    (void)InitBtDatei();
}

// Writes every file below from into a new tree below to, then flushes once.
qint64 copyWithOneFlush(const QString& from, const QString& to, qint64& bytes)
{
    std::vector<std::pair<QString, QByteArray>> files;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile in(f);
        in.open(QIODevice::ReadOnly);
        files.emplace_back(to + f.mid(from.size()), in.readAll());
    }
    QElapsedTimer clock;
    clock.start();
    bytes = 0;
    for (const auto& [path, content] : files) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(content);
        bytes += content.size();
    }
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool mixed = args.contains(QStringLiteral("--mixed"));
    const bool keep = args.contains(QStringLiteral("--keep"));
    const int records = !args.isEmpty() && !args[0].startsWith(u'-') ? args[0].toInt() : 10000;
    const qsizetype pairsAt = args.indexOf(QStringLiteral("--pairs"));
    const int pairs = pairsAt >= 0 && pairsAt + 1 < args.size() ? std::max(1, args[pairsAt + 1].toInt()) : 1;
    const int singles = 200;
    QTemporaryDir tmp;
    tmp.setAutoRemove(!keep);
    // A Program gets its folders' states through the program's links.
    const LinkSet links = wireLinks();
    const LinkSet::Installation linksInstalled(links);
    ProgramScope scope;
    BatchInteraction batch;
    scope.program().ui = &batch;
    QDir::setCurrent(tmp.path());

    // The merge input: designations in a scattered order, as a real list brings them.
    QByteArray input;
    for (int i = 0; i < records; ++i) {
        const QByteArray line = recordText(QStringLiteral("BT"), int((qint64(i) * 7919) % records)).toLatin1();
        if (!mixed) {
            input += line + "\r\n";
            continue;
        }
        // A line end without CR, a euro sign (0x80), a line without ",Q,", an
        // unconfigured group, an empty designation, and a record seen before.
        input += i % 13 == 0 ? line + "\x80\n" : line + "\r\n";
        if (i % 89 == 5)
            input += "Typ=OHNE" + QByteArray::number(i) + ",An=X\r\n";
        if (i % 97 == 7)
            input += "Typ=G" + QByteArray::number(i) + ",Q,Bac=9911,B,Gruppe fehlt\r\n";
        if (i % 101 == 9)
            input += "Typ=,An=L" + QByteArray::number(i) + ",Q,Bac=4111,B,leer\r\n";
        if (i % 53 == 11 && i > 0)
            input += recordText(QStringLiteral("BT"), int((qint64(i - 1) * 7919) % records)).toLatin1() + "\r\n";
    }
    const QString inputFile = tmp.filePath(QStringLiteral("merge.txt"));
    {
        QFile f(inputFile);
        f.open(QIODevice::WriteOnly);
        f.write(input);
    }

    // Each pair: a merge into a fresh component file, then the floor, the same
    // bytes written with one flush.
    int merged = 0;
    qint64 bytes = 0;
    std::vector<double> ratios;
    for (int pair = 1; pair <= pairs; ++pair) {
        const QString name = pair == pairs ? QStringLiteral("int") : QStringLiteral("int%1").arg(pair);
        freshComponentFile(scope, tmp.path(), name);
        const bench::Clock before = bench::Clock::read();
        (void)MixBt(QStringLiteral("be.mixbl"), inputFile, QString()); // the records are the bench's own
        const bench::Clock after = bench::Clock::read();
        const bench::Clock merge = after - before;
        // Merged: the records in the blocks of the component file.
        merged = 0;
        for (QDirIterator it(tmp.filePath(name + QStringLiteral("/b4")), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile block(it.next());
            block.open(QIODevice::ReadOnly);
            merged += int(block.readAll().count(",Q,Bac="));
        }
        const QString copy =
            tmp.filePath(pair == pairs ? QStringLiteral("copy") : QStringLiteral("copy%1").arg(pair));
        const double writeSeconds = copyWithOneFlush(tmp.filePath(name), copy, bytes) / 1.0e9;
        const double mergeSeconds = merge.wallNs / 1.0e9;
        ratios.push_back(mergeSeconds / writeSeconds);
        std::printf("merged %d records in %.2f s (%.2f s CPU, %.3f ms per record); the same %lld bytes written with "
                    "one flush in %.3f s; ratio %.1f\n",
                    merged, mergeSeconds, merge.cpuNs / 1.0e9, mergeSeconds * 1000 / std::max(merged, 1),
                    static_cast<long long>(bytes), writeSeconds, ratios.back());
        std::printf("merge on the monotonic clock: %.6f,%.6f\n", before.wallNs / 1e9, after.wallNs / 1e9);
        std::fflush(stdout);
        if (pair != pairs) {
            QDir(tmp.filePath(name)).removeRecursively();
            QDir(copy).removeRecursively();
        }
    }
    if (pairs > 1) {
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        std::printf("ratio over %d pairs: median %.1f (%.1f to %.1f)\n", pairs, sorted[sorted.size() / 2],
                    sorted.front(), sorted.back());
    }

    // Single adds, each its own durable change: into the merged file, then into
    // an empty one.
    struct Singles {
        std::vector<double> millis;
        int ok = 0;
    };
    auto addSingles = [&] {
        Singles r;
        for (int i = 0; i < singles; ++i) {
            QElapsedTimer one;
            one.start();
            if (AddBt(BtBlock{}, recordText(QStringLiteral("S"), i), true).stored())
                ++r.ok;
            r.millis.push_back(one.nsecsElapsed() / 1.0e6);
        }
        std::sort(r.millis.begin(), r.millis.end());
        return r;
    };
    const Singles intoMerged = addSingles();
    freshComponentFile(scope, tmp.path(), QStringLiteral("single"));
    const Singles intoEmpty = addSingles();

    for (const auto& [what, r] : {std::pair{"the merged file", &intoMerged}, std::pair{"an empty file", &intoEmpty}})
        std::printf("single adds into %s %d of %d: median %.2f ms, 90th percentile %.2f ms per record\n", what, r->ok,
                    singles, r->millis[r->millis.size() / 2], r->millis[r->millis.size() * 9 / 10]);
    if (keep)
        std::printf("kept %s\n", qPrintable(tmp.path()));
    const int ok = intoMerged.ok + intoEmpty.ok;
    return ok == 2 * singles ? 0 : 1;
}
