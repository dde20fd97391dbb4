// A whole Q-list prediction under the profile "Standard" (YK 70412, MIL-HDBK-217F
// and the user list; every report section, the SYLK result file, printed to a
// PDF file) of 1,000, 10,000 or 100,000 positions in nesting levels of ten:
// the root refers to 10 lists, each of those to 10, ... down to lists of 10
// positions (10,000 positions: four levels, 1,111 Q-lists); or of 1,000,000
// positions in levels of a hundred (the root refers to 100 lists, each of
// those to 100 lists of 100 positions: 10,101 Q-lists, as many as a list may
// use). Works on a copy of the laid-out installation (the build's dist folder
// beside the benchmark).
//
// The list is made as a real parts list is: its components (a fifth of the
// positions, each used at five positions; --components gives another number)
// each carry data of their own (ratings Umax and Inen), and the positions
// quantities of 1 to 3 and, for every second component, stress data (Ub, Ib)
// that differ from one of its positions to the next; so the calculation meets
// 2,000 components at 10k and six thousand different inputs. --same-data
// makes the input of the benchmark before: components alike but for their
// designation, positions without stress data.
//
// A list of more positions than a result file has rows (100k, 1m) is refused
// with a position table, and one of more component rows (a component's
// positions of other stress data are a row each) with a component list: the
// copy's profile "Standard" then leaves them out of its result file
// (Qpsp=1200567 at 100k and 1m: 60,000 and 600,000 component rows).
//
//   qlist_prediction [1k|10k|100k|1m] [--runs <n>] [--no-sl] [--keep <dir>]
//                    [--components <n>] [--same-data] [--flat <n>]
//
// --flat <n> makes a list without sub-lists of n positions of one component,
// whose stress data differ from each position to the next (as a board's parts
// list may hold a part many times): every walk over the positions and the
// component lines meets n of them in one list, which the nested lists, ten
// lines a list, never show.
//
// Each position carries its reference designators ("Sl=R1 R2", one per piece),
// as the positions of real lists do; --no-sl leaves them out, for comparison.
//
// The prediction runs --runs times (5 when not given), each run a process of
// its own started after the one before, with the same setup. Each run prints
// the time of each phase (wall clock and CPU of the process) and two floors
// measured in the same process right after the run, each the least of three.
// The look-up floor reads each referenced component record once through the
// index and writes the bytes of qpo and of the result file once. The read-once
// floor does no work of the program at all: it reads every byte of every file
// of the component file and of the Q-list databases once, with plain system
// calls, and writes qpo and the result file once the same way; no prediction
// can do less. The ratio of the run without its PDF output to each floor is
// the figure that machines of different speed and load agree on: it is taken
// to the least floor of all runs (one noisy floor neither passes nor fails
// it), and given as the least, the median and the largest of the runs, beside
// the peak memory of each run, the load as it began, and whether every run
// wrote the same result file; and the time the program takes after the run
// to give the heap back, which is not in the run's time (a batch run ends
// before it). --runs 1 runs once in this process and prints
// that run's figures. --keep copies the result file of the first run into
// <dir>, for comparing runs byte by byte, with qpo as the report found it
// (<dir>/qpo) and the printout's pages as the PDF stage begins (<dir>/pages,
// for pdf_floor). Each run's last line gives the
// run's start and end on the monotonic clock, so that a profile taken with
// perf can be cut to the run.
//
// A figure of a run that left work out measures less than the prediction: a
// run is incomplete when the program did not find a component (a position
// with the code "Btd") or a floor did not, when the run wrote a message to its
// error file, when its result file says "unvollständig" (or "incomplete"), or
// when the prediction did not end as complete. Such a run says what is
// missing before anything else and gives no figure, and the benchmark fails
// (exit status 3 for one run, 1 for several).
#include "app/links.h"
#include "benchsupport.h"
#include "component_file/btdatei.h"
#include "component_file/btsuch.h"
#include "component_file/mixbt.h"
#include "frame/database.h"
#include "frame/inifile.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/interaction.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/programscope.h"
#include "frame/workslots.h"
#include "frame/runphases.h"
#include "startup/tarnstart.h"
#include "prediction/prognoseqsl.h"
#include "printing/printjob.h"
#include "qlist/qldb.h"
#include "qlist/qslfile.h"
#include "qlist/qslhead.h"
#include "report/reporttext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& e : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(e.fileName());
        if (e.isDir() ? !copyTree(e.filePath(), target) : !QFile::copy(e.filePath(), target))
            return false;
    }
    return true;
}

// Class codes of the demo components, cycled over the components.
const char* const Classes[] = {"4110,Tec=1000,Vf=0,Pin=2", "4510,Tec=0000,Vf=0,Pin=2", "2110,Tec=1000,Vf=1,Pin=3",
                               "3110,Tec=0000,Vf=1,Pin=2", "1310,Tec=1000,K1=50,Pin=8", "5810,Tec=1000,Pin=8",
                               "4620,Tec=0000,Vf=0,Pin=2", "5210,Tec=1000,Vf=10,Pin=10"};

// The designation of component i.
QString designation(int i)
{
    return QStringLiteral("B%1").arg(i, 6, 10, QChar(u'0'));
}

// The record of component i: its class, and with data of its own (sameData
// false) the ratings a real parts list gives each of its components, which
// the calculation reads, so that no two components are one calculation input.
QString componentRecord(int i, bool sameData)
{
    QString record = QStringLiteral("Typ=%1,Q,Bac=%2").arg(designation(i), QLatin1String(Classes[i % 8]));
    if (!sameData)
        record += QStringLiteral(",Umax=%1,Inen=%2").arg(50 + i).arg(plainNumber(0.1 * (1 + i % 50)));
    return record;
}

// The position line of position p, the use-th position of component c: a
// quantity of 1 to 3, its reference designators (one per piece, numbered on
// from designator), and with data of their own (sameData false) stress data
// at every second position, an operating voltage and current in five steps
// that differ from one use of a component to the next; the positions of the
// components of even number carry none, so that those are alike at all their
// positions, as the many positions of a part under no stress data are.
QString positionLine(int p, int c, int use, bool designators, bool sameData, int& designator)
{
    const int pieces = 1 + p % 3;
    QString line = QStringLiteral("Stck=%1,Typ=%2").arg(pieces).arg(designation(c));
    if (designators) {
        QStringList sl;
        for (int k = 0; k < pieces; ++k)
            sl << QStringLiteral("R%1").arg(designator++);
        line += QStringLiteral(",Sl=") + sl.join(u' ');
    }
    const int step = 1 + (c + use) % 5;
    if (!sameData && c % 2 == 1)
        line += QStringLiteral(",S,Ub=%1,Ib=%2").arg(5 * step).arg(plainNumber(0.01 * step));
    return line;
}

// Position p of a flat list (--flat): one component at every position, as a
// board's parts list may hold a part many times, with stress data that differ
// from each position to the next (an operating voltage and current within the
// component's ratings), so that no two positions merge into one component line.
QString flatPositionLine(int p, bool designators, int& designator)
{
    QString line = QStringLiteral("Stck=%1,Typ=%2").arg(1 + p % 3).arg(designation(0));
    if (designators) {
        QStringList sl;
        for (int k = 0; k < 1 + p % 3; ++k)
            sl << QStringLiteral("R%1").arg(designator++);
        line += QStringLiteral(",Sl=") + sl.join(u' ');
    }
    return line + QStringLiteral(",S,Ub=%1,Ib=%2").arg(plainNumber(1 + 0.0001 * p)).arg(plainNumber(0.01 + 0.000001 * p));
}

QString makeList(int slot, const QString& typ, const QStringList& positions)
{
    const QString ln = allocateQslNumber(QStringLiteral("A"), slot);
    const QString path = QslPfad(QStringLiteral("A"), ln);
    QDir().mkpath(QString(path.left(path.lastIndexOf(u'\\'))).replace(u'\\', u'/'));
    writeQslFile(path, QStringList{QStringLiteral("Typ=") + typ, QStringLiteral("Be=List ") + typ} + positions);
    (void)KopfToRec(path); // the bench's heads hold no "'"
    NewRec_Db(slot);
    return ln;
}

// The resident memory of the process now, KiB.
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

using bench::Clock;

// The page faults of a phase, where the program counts them (a program
// before it did not: -1), so that the benchmark builds against it too.
template <typename Phase>
long long faultsOf(const Phase& t)
{
    if constexpr (requires { t.minorFaults + t.majorFaults; })
        return static_cast<long long>(t.minorFaults + t.majorFaults);
    else
        return -1;
}

// The page faults (minor and major) of the process so far.
long long pageFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeOnce(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

// The least work any prediction of the Q-list has to do: every distinct component
// record read once through the index, qpo and the result file written once.
// missing receives the number of components the look-up did not find.
Clock floorOnce(int components, const QByteArray& qpo, const QByteArray& result, const QString& dir, int& missing)
{
    Program& p = prog();
    missing = 0;
    const Clock start = Clock::read();
    QString blockFile, blockText, record;
    for (int i = 0; i < components; ++i) {
        p.WorkStr[Slot::Ident] = QStringLiteral("Typ=") + designation(i);
        if (SuchBtTsa(0, blockFile, blockText, record) != 1 || record.isEmpty())
            ++missing;
    }
    if (!writeOnce(QDir(dir).filePath(QStringLiteral("qpo.floor")), qpo) ||
        !writeOnce(QDir(dir).filePath(QStringLiteral("result.floor")), result))
        std::fprintf(stderr, "floor: cannot write in %s\n", qPrintable(dir));
    return Clock::read() - start;
}

// The files below each folder (recursively), sorted so that every run reads
// them in the same order; a folder named twice or inside another is walked once.
std::vector<std::string> filesBelow(const std::vector<std::string>& folders)
{
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec))
                files.push_back(std::filesystem::weakly_canonical(it->path(), ec).string());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// Every byte of each file read once into one reused buffer; unread counts
// the files that could not be opened.
qint64 readEachOnce(const std::vector<std::string>& files, std::vector<char>& buffer, int& unread)
{
    qint64 total = 0;
    unread = 0;
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            ++unread;
            continue;
        }
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n <= 0)
                break;
            total += n;
        }
        ::close(fd);
    }
    return total;
}

bool writeRaw(const std::string& file, const QByteArray& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    return ::close(fd) == 0 && done == bytes.size();
}

// The least work that any prediction of the Q-list does, by none of the
// program's code: the inputs read, the outputs written, each once.
Clock readOnceFloor(const std::vector<std::string>& inputs, const QByteArray& qpo, const QByteArray& result,
                    const std::string& dir, qint64& bytesRead, int& unread)
{
    std::vector<char> buffer(1 << 20);
    const Clock start = Clock::read();
    bytesRead = readEachOnce(inputs, buffer, unread);
    if (!writeRaw(dir + "/qpo.rawfloor", qpo) || !writeRaw(dir + "/result.rawfloor", result))
        std::fprintf(stderr, "read-once floor: cannot write in %s\n", dir.c_str());
    return Clock::read() - start;
}
struct Options {
    int levels = 4; // 10,000 positions
    int fanOut = 10; // lines a list holds: positions at the deepest level, lists above
    QString size = QStringLiteral("10k");
    QString keepDir;
    bool designators = true;
    int runs = 5;
    bool child = false; // one run of several, started by the benchmark itself
    int components = 0; // distinct components; 0: a fifth of the positions
    bool sameData = false; // the input before: components alike but for their designation
    int flat = 0; // a list without sub-lists of this many positions of one component (0: the nested lists)
};

bool parseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("1k") || a == QLatin1String("10k") || a == QLatin1String("100k") ||
            a == QLatin1String("1m")) {
            o.size = a;
            o.levels = a == QLatin1String("1k") ? 3 : a == QLatin1String("10k") ? 4 : a == QLatin1String("100k") ? 5 : 3;
            o.fanOut = a == QLatin1String("1m") ? 100 : 10;
        } else if (a == QLatin1String("--no-sl"))
            o.designators = false;
        else if (a == QLatin1String("--keep") && i + 1 < argc)
            o.keepDir = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--runs") && i + 1 < argc)
            o.runs = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--child"))
            o.child = true;
        else if (a == QLatin1String("--components") && i + 1 < argc)
            o.components = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        else if (a == QLatin1String("--same-data"))
            o.sameData = true;
        else if (a == QLatin1String("--flat") && i + 1 < argc) {
            o.flat = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
            o.levels = 1;
            o.fanOut = o.flat;
            o.components = 1;
        }
        else {
            std::fprintf(stderr, "usage: %s [1k|10k|100k|1m] [--runs <n>] [--no-sl] [--keep <dir>] "
                                 "[--components <n>] [--same-data] [--flat <n>]\n", argv[0]);
            return false;
        }
    }
    return true;
}

// The Q-list tree of the run in database A: components merged into the
// component file, lists made deepest first. Gives the root's number.
QString buildQlists(const Options& o, int components, int& positions, int& lists)
{
    Program& program = prog();
    {
        QFile blk(QStringLiteral("bench.blk"));
        blk.open(QIODevice::WriteOnly);
        for (int i = 0; i < components; ++i)
            blk.write((componentRecord(i, o.sameData) + QStringLiteral("\r\n")).toLatin1());
    }
    // The records are the bench's own.
    (void)MixBt(QStringLiteral("be.mixbl"), QStringLiteral("bench.blk"), std::nullopt);
    QDir(nativePath(program.WorkStr[Slot::VqlDbase] + QStringLiteral("A"))).removeRecursively();
    QDir().mkpath(nativePath(program.WorkStr[Slot::VqlDbase] + QStringLiteral("A")));
    Create_Db(program.WorkStr[Slot::VqlDbase] + QStringLiteral("A"));
    const int slot = Open_Db(program.WorkStr[Slot::VqlDbase] + QStringLiteral("A"), 0);
    int component = 0;
    int designator = 1;
    // The list of level `level` (0 the root) at the path `at` ("-3-7" for the
    // eighth list below the fourth list below the root) and its lists below; the
    // deepest level holds the positions. Lists are made deepest first.
    std::function<QString(int, const QString&)> makeTree = [&](int level, const QString& at) {
        QStringList lines;
        for (int i = 0; i < o.fanOut; ++i) {
            if (level == o.levels - 1) {
                lines << (o.flat > 0 ? flatPositionLine(component, o.designators, designator)
                                     : positionLine(component, component % components, component / components,
                                                    o.designators, o.sameData, designator));
                ++component;
            } else {
                const QString below = at + u'-' + QString::number(i);
                makeTree(level + 1, below);
                lines << QStringLiteral("Stck=1,Typ=L%1%2,Qm=Qsl").arg(level + 1).arg(below);
            }
        }
        ++lists;
        return makeList(slot, level == 0 ? QStringLiteral("ROOT") : QStringLiteral("L%1%2").arg(level).arg(at), lines);
    };
    const QString root = makeTree(0, QString());
    Close_Db(slot);
    positions = component;
    return root;
}

// The least wall and the least CPU time of three calls of floor.
Clock leastOfThree(const std::function<Clock()>& floor)
{
    Clock least{};
    for (int i = 0; i < 3; ++i) {
        const Clock f = floor();
        if (i == 0 || f.cpuNs < least.cpuNs)
            least.cpuNs = f.cpuNs;
        if (i == 0 || f.wallNs < least.wallNs)
            least.wallNs = f.wallNs;
    }
    return least;
}

// The files the read-once floor reads: every file of the component file's
// folders and of the Q-list root (every Q-list file and Q-list database).
std::vector<std::string> inputFilesOfRun()
{
    Program& program = prog();
    std::vector<std::string> inputFolders;
    for (const QString& d : {program.BinDir, program.BexDir, program.SinDir, program.SexDir,
                             program.WorkStr[Slot::Vql]}) {
        if (d.isEmpty())
            continue;
        const QString native = nativePath(d);
        if (QFileInfo(native).isDir())
            inputFolders.push_back(QFileInfo(native).absoluteFilePath().toStdString());
    }
    return filesBelow(inputFolders);
}

// What one run measured, besides its phases.
struct RunFigures {
    Clock run, work; // the whole run, and the run without its PDF output
    Clock floor, rawFloor;
    size_t inputFiles = 0;
    qint64 rawBytes = 0;
    qsizetype qpoBytes = 0;
    QByteArray result;
    qint64 startNs = 0, endNs = 0; // the run on the monotonic clock
    Clock afterRun;                 // the heap given back after the run
    long long faults = 0, workFaults = 0; // page faults (minor and major) of the run, and without its PDF
    bool complete = false;          // the prediction ended as complete
    int floorMissing = 0;           // components the look-up floor did not find
    int rawUnread = 0;              // files the read-once floor could not open
    std::vector<std::pair<QString, long>> peaks; // the peak memory as each phase began, KiB
    std::vector<long> resident;                  // the resident memory as each phase began, KiB
    std::vector<long> heap;                      // the heap in use as each phase began, KiB
};

// The positions of qpo whose error codes hold code ("Btd": the component was
// not found in the component file). The lines are searched where they stand:
// a copy of a large qpo would raise the peak memory the benchmark reports.
int positionsWithCode(const QByteArray& qpo, const QByteArray& code)
{
    const QByteArray item = ",Err=" + code;
    int count = 0;
    qsizetype counted = -1; // the end of the last line counted
    for (qsizetype at = qpo.indexOf(item); at >= 0; at = qpo.indexOf(item, at + 1)) {
        const qsizetype end = at + item.size();
        if (at < counted || !(end == qpo.size() || qpo[end] == ',' || qpo[end] == '\r' || qpo[end] == '\n'))
            continue;
        ++count;
        counted = qpo.indexOf('\n', end);
        if (counted < 0)
            break;
    }
    return count;
}

// What the run left out, one line each; empty for a complete run. errFile is
// the run's error file (the messages of a batch run go there).
QStringList incompleteness(const RunFigures& f, const QByteArray& qpo, const QString& errFile, int components)
{
    QStringList missing;
    if (!f.complete)
        missing << QStringLiteral("the prediction did not end as complete (PrognoseQsl gave false)");
    if (const int n = positionsWithCode(qpo, "Btd"))
        missing << QStringLiteral("%1 positions whose component the program did not find (code Btd in qpo)").arg(n);
    if (f.floorMissing > 0)
        missing << QStringLiteral("the look-up floor did not find %1 of the %2 components").arg(f.floorMissing).arg(components);
    if (f.rawUnread > 0)
        missing << QStringLiteral("the read-once floor could not open %1 of its files").arg(f.rawUnread);
    // Without a printer the printout goes to a PDF file, and the message that
    // says where (id "pdf") is the one a complete run writes.
    QList<QByteArray> messages;
    for (const QByteArray& line : readAll(errFile).split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith("Meldung pdf: "))
            messages << line.trimmed();
    if (!messages.isEmpty())
        missing << QStringLiteral("%1 lines in the run's error file %2, the first: %3")
                       .arg(messages.size())
                       .arg(QFileInfo(errFile).fileName(), QString::fromLatin1(messages.first()));
    // The result file is Windows-1252.
    const qsizetype german = f.result.count("unvollst\xe4ndig");
    const qsizetype english = f.result.count("incomplete");
    if (german + english > 0)
        missing << QStringLiteral("the result file says %1 times that the prediction is incomplete (\"unvollst\u00e4ndig\")")
                       .arg(german + english);
    return missing;
}

void printRun(const RunFigures& f, int components, int positions)
{
    std::printf("\n%-14s %10s %10s %14s %12s\n", "phase", "wall ms", "CPU ms", "CPU us/pos", "page faults");
    Clock inPhases{};
    long long faultsInPhases = 0;
    for (const PhaseTime& t : runPhases().times()) {
        std::printf("%-14s %10.1f %10.1f %14.2f %12lld\n", qPrintable(t.name), ms(t.wallNs), ms(t.cpuNs),
                    double(t.cpuNs) / 1e3 / positions, faultsOf(t));
        inPhases.wallNs += t.wallNs;
        inPhases.cpuNs += t.cpuNs;
        faultsInPhases += std::max(0LL, faultsOf(t));
    }
    const Clock other = f.run - inPhases;
    std::printf("%-14s %10.1f %10.1f %14.2f %12lld\n", "(rest)", ms(other.wallNs), ms(other.cpuNs),
                double(other.cpuNs) / 1e3 / positions, f.faults - faultsInPhases);
    std::printf("%-14s %10.1f %10.1f %14.2f %12lld\n", "run", ms(f.run.wallNs), ms(f.run.cpuNs),
                double(f.run.cpuNs) / 1e3 / positions, f.faults);
    std::printf("%-14s %10.1f %10.1f %14.2f %12lld\n", "run w/o PDF", ms(f.work.wallNs), ms(f.work.cpuNs),
                double(f.work.cpuNs) / 1e3 / positions, f.workFaults);
    std::printf("%-14s %10.1f %10.1f   (after the run, not in its time: the heap given back when the program "
                "waits for events again)\n",
                "heap back", ms(f.afterRun.wallNs), ms(f.afterRun.cpuNs));
    std::printf("%-14s %10.1f %10.1f   (%d records read through the index; qpo %lld bytes and result file %lld "
                "bytes written once)\n",
                "floor", ms(f.floor.wallNs), ms(f.floor.cpuNs), components, static_cast<long long>(f.qpoBytes),
                static_cast<long long>(f.result.size()));
    std::printf("ratio run w/o PDF / floor: wall %.1f, CPU %.1f\n",
                f.floor.wallNs > 0 ? double(f.work.wallNs) / double(f.floor.wallNs) : 0.0,
                f.floor.cpuNs > 0 ? double(f.work.cpuNs) / double(f.floor.cpuNs) : 0.0);
    std::printf("%-14s %10.1f %10.1f   (%zu files of the component file and the Q-list databases, %lld bytes, "
                "read once; qpo and result file written once)\n",
                "read-once", ms(f.rawFloor.wallNs), ms(f.rawFloor.cpuNs), f.inputFiles,
                static_cast<long long>(f.rawBytes));
    // The peak only grows: the phase that raised it is the one before the
    // first phase that finds it higher.
    std::printf("peak resident memory as each phase began, KiB:");
    for (const auto& [phase, kib] : f.peaks)
        std::printf(" %s %ld;", qPrintable(phase), kib);
    std::printf(" (after the run: below)\n");
    std::printf("resident memory as each phase began, KiB:");
    for (size_t k = 0; k < f.peaks.size() && k < f.resident.size(); ++k)
        std::printf(" %s %ld;", qPrintable(f.peaks[k].first), f.resident[k]);
    std::printf("\nheap in use as each phase began, KiB:");
    for (size_t k = 0; k < f.peaks.size() && k < f.heap.size(); ++k)
        std::printf(" %s %ld;", qPrintable(f.peaks[k].first), f.heap[k]);
    std::printf("\n");
    std::printf("ratio run w/o PDF / read-once floor: wall %.1f, CPU %.1f\n",
                f.rawFloor.wallNs > 0 ? double(f.work.wallNs) / double(f.rawFloor.wallNs) : 0.0,
                f.rawFloor.cpuNs > 0 ? double(f.work.cpuNs) / double(f.rawFloor.cpuNs) : 0.0);
}

// For the benchmark that started this run: its figures on lines of their own.
void reportToParent(const RunFigures& f)
{
    for (const PhaseTime& t : runPhases().times())
        std::printf("@phase %lld %lld %s\n", static_cast<long long>(t.cpuNs),
                    faultsOf(t), qPrintable(t.name));
    std::printf("@figures %lld %lld %lld %lld %ld %s %lld %lld\n", static_cast<long long>(f.work.cpuNs),
                static_cast<long long>(f.floor.cpuNs), static_cast<long long>(f.rawFloor.cpuNs),
                static_cast<long long>(f.run.cpuNs), peakKiB(),
                QCryptographicHash::hash(f.result, QCryptographicHash::Sha256).toHex().left(16).constData(),
                static_cast<long long>(f.afterRun.cpuNs), f.workFaults);
}

// The prediction, timed. qpo as the calculation passes leave it is copied to
// qpoCopy when the report begins (the run empties the work folders at its
// end); the copy goes to a file, not into this process's memory, so that the
// peak memory is the run's own. With keepDir, the printout's pages as the
// PDF stage finds them, for the floor of that stage (bench/pdf_floor).
void timedRun(const QString& root, const QString& qpoCopy, const QString& keepDir, RunFigures& f)
{
    f.complete = false;
    f.peaks.clear();
    f.resident.clear();
    f.heap.clear();
    runPhases().onBegin = [&qpoCopy, &keepDir, &f](const QString& phase) {
        f.peaks.emplace_back(phase, peakKiB());
        f.resident.push_back(residentKiB());
        f.heap.push_back(long(mallinfo2().uordblks / 1024));
        if (phase == QLatin1String("report")) {
            QFile::remove(qpoCopy);
            QFile::copy(nativePath(scratchFile(Slot::Tp2, QStringLiteral("qpo"))), qpoCopy);
        }
        if (phase == QLatin1String("PDF") && !keepDir.isEmpty()) {
            QDir().mkpath(keepDir);
            const QString target = QDir(keepDir).filePath(QStringLiteral("pages"));
            QFile::remove(target);
            QFile::copy(pageFilePath(), target);
        }
    };
    const long long faultsBefore = pageFaults();
    const Clock before = Clock::read();
    f.complete = PrognoseQsl(QStringLiteral("Ln=") + root, QStringLiteral("Standard"), true);
    const Clock after = Clock::read();
    f.faults = pageFaults() - faultsBefore;
    f.workFaults = f.faults;
    // The program back in its event loop: the heap the run held is given back
    // there, after the run's end, before the floors take memory of their own.
    // It is not in the run's time (a batch run ends before it), and printed
    // beside it.
    const Clock events = Clock::read();
    QCoreApplication::processEvents();
    f.afterRun = Clock::read() - events;
    runPhases().onBegin = nullptr;
    f.run = after - before;
    f.work = f.run;
    for (const PhaseTime& t : runPhases().times())
        if (t.name == QLatin1String("PDF")) {
            f.work = f.work - Clock{t.wallNs, t.cpuNs};
            f.workFaults -= std::max(0LL, faultsOf(t));
        }
    f.startNs = before.wallNs;
    f.endNs = after.wallNs;
}

// Says what the run left out, before any figure: a ratio of an incomplete
// run is no figure of the prediction. Gives the exit status of such a run.
int refuseIncomplete(const QStringList& missing)
{
    std::printf("INCOMPLETE RUN, no figures:\n");
    for (const QString& m : missing)
        std::printf("  %s\n", qPrintable(m));
    std::fflush(stdout);
    return 3;
}

// The rows of the result file's component list: a row for each component,
// and for a component with stress data one for each of its positions (up to
// the five steps of its stress data).
qint64 componentRows(int positions, int components, bool sameData)
{
    qint64 rows = 0;
    for (int c = 0; c < components; ++c) {
        const int uses = positions / components + (c < positions % components ? 1 : 0);
        rows += sameData || c % 2 == 0 ? 1 : std::min(uses, 5);
    }
    return rows;
}

// Sets "Qpsp=" qpsp in the profile "Standard" of the ini file: the result
// file without the sections a list of its size cannot write.
bool setResultSections(const QString& ini, const QString& qpsp)
{
    const QString section = QStringLiteral("profil-sy");
    QString profile = GetProfileStr(section, QStringLiteral("Standard"), 1024, ini);
    if (profile == QLatin1String("leer") || GetParam(profile, QStringLiteral("Qpsp")).isEmpty()) {
        std::fprintf(stderr, "no profile \"Standard\" with Qpsp in %s\n", qPrintable(ini));
        return false;
    }
    SetParam(profile, QStringLiteral("Qpsp"), qpsp);
    if (!WriteProfileStr(section, QStringLiteral("Standard"), profile, ini)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ini));
        return false;
    }
    return true;
}

// One prediction in a copy of the installation, with its floors; prints its
// figures (and, as a child of a benchmark of several runs, on lines of their own).
int runOnce(const Options& o)
{
    int positionsWanted = 1;
    for (int l = 0; l < o.levels; ++l)
        positionsWanted *= o.fanOut;
    // Each component is used at five positions on average, at every size.
    const int components = o.components > 0 ? std::min(o.components, positionsWanted) : std::max(1, positionsWanted / 5);

    const QString dist = bench::distFolder();
    QTemporaryDir inst;
    if (!copyTree(dist, inst.path())) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(dist));
        return 1;
    }
    // The run's result file is the one result file of the copy: what runs of
    // the installation left there (the demo prediction of scripts/run.sh) goes.
    QDir resultFolder(QDir(inst.path()).filePath(QStringLiteral("results")));
    resultFolder.removeRecursively();
    resultFolder.mkpath(QStringLiteral("."));
    const LinkSet links = wireLinks();
    const LinkSet::Installation linksInstalled(links);
    BatchInteraction ui(QDir(inst.path()).filePath(QStringLiteral("bench.err")));
    ProgramScope scope;
    Program& program = scope.program();
    program.ui = &ui;
    // A result file holds at most 32,767 rows, and the program refuses a list
    // of more positions with a position table, or of more components with a
    // component list: the copy's profile leaves them out.
    QString qpsp = QStringLiteral("1234567");
    if (positionsWanted > 32767)
        qpsp[2] = u'0';
    if ((o.flat > 0 ? positionsWanted : componentRows(positionsWanted, components, o.sameData)) > 32000)
        qpsp[3] = u'0';
    if (qpsp != QLatin1String("1234567") &&
        !setResultSections(QDir(inst.path()).filePath(QStringLiteral("System/tarn.ini")), qpsp))
        return 1;
    if (Main(QDir(inst.path()).filePath(QStringLiteral("tarn")), QString()).action == StartAction::End)
        return 1;

    QElapsedTimer setup;
    setup.start();
    int positions = 0, lists = 0;
    const QString root = buildQlists(o, components, positions, lists);
    const long setupKiB = peakKiB();
    std::printf("setup: %.1f s (%d components merged%s, %d Q-lists in %d levels, %d positions%s%s%s)\n",
                double(setup.elapsed()) / 1000, components,
                o.sameData ? ", alike but for their designation" : ", each with data of its own", lists, o.levels,
                positions, o.designators ? " with designators" : ", no designators",
                qpsp != QLatin1String("1234567") ? "; result file sections Qpsp=" : "",
                qpsp != QLatin1String("1234567") ? qPrintable(qpsp) : "");

    RunFigures f;
    const QString qpoCopy = QDir(inst.path()).filePath(QStringLiteral("qpo.copy"));
    timedRun(root, qpoCopy, o.keepDir, f);
    // The peak as the run left it, before the floors take memory of their own.
    const long runKiB = peakKiB();
    const int statements = program.SystDb ? program.SystDb->statementsRun() : -1;
    const QStringList results = QDir(QStringLiteral("results")).entryList({QStringLiteral("*.slk")}, QDir::Files);
    const QByteArray qpoBytes = readAll(qpoCopy);
    if (results.size() != 1 || qpoBytes.isEmpty()) {
        // A run without its result file (an incomplete run withdraws it) or
        // without a report says what is missing as far as it can.
        QStringList missing =
            incompleteness(f, qpoBytes, QDir(inst.path()).filePath(QStringLiteral("bench.err")), components);
        missing.prepend(results.size() != 1
                            ? QStringLiteral("not one result file but: %1").arg(results.join(u' '))
                            : QStringLiteral("qpo was not found when the report began"));
        return refuseIncomplete(missing);
    }
    const QString resultFile = QDir(QStringLiteral("results")).filePath(results.first());
    f.result = readAll(resultFile);
    f.qpoBytes = qpoBytes.size();
    if (!o.keepDir.isEmpty()) {
        QDir().mkpath(o.keepDir);
        const QString target = QDir(o.keepDir).filePath(QStringLiteral("qlist_prediction-%1.slk").arg(positions));
        QFile::remove(target);
        QFile::copy(resultFile, target);
        QFile::remove(QDir(o.keepDir).filePath(QStringLiteral("qpo")));
        QFile::copy(qpoCopy, QDir(o.keepDir).filePath(QStringLiteral("qpo")));
    }

    // The floors, three times each; the least counts (the first look-up floor
    // also finds the index pages cold, as the run did).
    f.floor = leastOfThree([&] {
        int missing = 0;
        const Clock c = floorOnce(components, qpoBytes, f.result, inst.path(), missing);
        f.floorMissing = std::max(f.floorMissing, missing);
        return c;
    });
    const std::vector<std::string> inputFiles = inputFilesOfRun();
    f.inputFiles = inputFiles.size();
    f.rawFloor = leastOfThree([&] {
        int unread = 0;
        const Clock c = readOnceFloor(inputFiles, qpoBytes, f.result, inst.path().toStdString(), f.rawBytes, unread);
        f.rawUnread = std::max(f.rawUnread, unread);
        return c;
    });

    // What the run left out, said before any figure: a ratio of an incomplete
    // run is no figure of the prediction.
    const QStringList missing =
        incompleteness(f, qpoBytes, QDir(inst.path()).filePath(QStringLiteral("bench.err")), components);
    if (!missing.isEmpty())
        return refuseIncomplete(missing);
    printRun(f, components, positions);
    std::printf("statements on the system database: %d; peak resident memory %ld KiB (after setup %ld KiB, after "
                "the run %ld KiB)\n",
                statements, peakKiB(), setupKiB, runKiB);
    std::printf("result file: %s, %lld bytes\n", qPrintable(results.first()), static_cast<long long>(f.result.size()));
    // For a profile of the run alone: perf record -k CLOCK_MONOTONIC, then
    // perf report --time <from>,<to>.
    std::printf("run on the monotonic clock: %.6f,%.6f\n", double(f.startNs) / 1e9, double(f.endNs) / 1e9);
    if (o.child)
        reportToParent(f);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What a run of several reports of one of its runs (reportToParent).
struct ChildFigures {
    double load = 0; // the load average of the last minute as it began
    double work = 0, floor = 0, rawFloor = 0, whole = 0; // ms CPU
    double afterRun = 0; // ms CPU, the heap given back after the run
    long peakKiB = 0;
    double workFaults = 0; // page faults of the run without its PDF
    QByteArray resultHash;
    std::vector<std::pair<QString, double>> phases; // ms CPU
    std::vector<double> phaseFaults;                 // page faults of each phase
};

// Runs the benchmark once more as a process of its own (--child); false,
// with what it printed passed on, when it failed.
bool runChild(const QStringList& args, ChildFigures& c)
{
    double load[1] = {0};
    getloadavg(load, 1);
    c.load = load[0];
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    bool seen = false;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() >= 4 && w[0] == "@phase") {
            c.phases.emplace_back(QString::fromLatin1(line.mid(w[0].size() + w[1].size() + w[2].size() + 3)),
                                  w[1].toDouble() / 1e6);
            c.phaseFaults.push_back(w[2].toDouble());
        }
        if (w.size() == 9 && w[0] == "@figures") {
            c.work = w[1].toDouble() / 1e6;
            c.floor = w[2].toDouble() / 1e6;
            c.rawFloor = w[3].toDouble() / 1e6;
            c.whole = w[4].toDouble() / 1e6;
            c.peakKiB = w[5].toLong();
            c.resultHash = w[6];
            c.afterRun = w[7].toDouble() / 1e6;
            c.workFaults = w[8].toDouble();
            seen = true;
        }
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !seen) {
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return false;
    }
    return true;
}

void printSummary(const std::vector<ChildFigures>& runs)
{
    double floor = runs[0].floor, rawFloor = runs[0].rawFloor;
    for (const ChildFigures& c : runs) {
        floor = std::min(floor, c.floor);
        rawFloor = std::min(rawFloor, c.rawFloor);
    }
    std::vector<double> raw, lookUp, work, peak, load, afterRun, faults;
    for (const ChildFigures& c : runs) {
        raw.push_back(c.work / rawFloor);
        lookUp.push_back(c.work / floor);
        work.push_back(c.work);
        peak.push_back(double(c.peakKiB));
        load.push_back(c.load);
        afterRun.push_back(c.afterRun);
        faults.push_back(c.workFaults);
    }
    auto line = [](const char* what, const std::vector<double>& v, const char* format) {
        std::printf("%-44s", what);
        for (double x : {*std::min_element(v.begin(), v.end()), median(v), *std::max_element(v.begin(), v.end())})
            std::printf(format, x);
        std::printf("\n");
    };
    std::printf("\nfloors, the least of the runs: look-up %.1f ms CPU, read-once %.1f ms CPU\n", floor, rawFloor);
    std::printf("%-44s %10s %10s %10s\n", "", "min", "median", "max");
    line("run w/o PDF, ms CPU", work, " %10.1f");
    line("ratio run w/o PDF / read-once floor", raw, " %10.1f");
    line("ratio run w/o PDF / look-up floor", lookUp, " %10.1f");
    line("heap given back after the run, ms CPU", afterRun, " %10.1f");
    line("page faults of the run w/o PDF", faults, " %10.0f");
    line("peak resident memory, KiB", peak, " %10.0f");
    line("load average (1 min) as a run began", load, " %10.1f");
    std::printf("phases, median ms CPU:");
    for (size_t k = 0; k < runs[0].phases.size(); ++k) {
        std::vector<double> v;
        for (const ChildFigures& c : runs)
            if (k < c.phases.size())
                v.push_back(c.phases[k].second);
        std::printf(" %s %.1f;", qPrintable(runs[0].phases[k].first), median(v));
    }
    std::printf("\nphases, median page faults:");
    for (size_t k = 0; k < runs[0].phaseFaults.size(); ++k) {
        std::vector<double> v;
        for (const ChildFigures& c : runs)
            if (k < c.phaseFaults.size())
                v.push_back(c.phaseFaults[k]);
        std::printf(" %s %.0f;", qPrintable(runs[0].phases[k].first), median(v));
    }
    const bool same = std::all_of(runs.begin(), runs.end(),
                                  [&](const ChildFigures& c) { return c.resultHash == runs[0].resultHash; });
    std::printf("\nresult files of the runs: %s\n", same ? "byte-identical" : "DIFFERENT");
}

// The prediction run several times, each run a process of its own started
// after the one before; every ratio is taken to the least floor of all runs,
// so that one noisy floor neither passes nor fails the figure, and the figure
// is the median of the runs.
int runSeveral(const Options& o)
{
    QStringList args{o.size, QStringLiteral("--child")};
    if (!o.designators)
        args << QStringLiteral("--no-sl");
    if (o.components > 0)
        args << QStringLiteral("--components") << QString::number(o.components);
    if (o.sameData)
        args << QStringLiteral("--same-data");
    if (o.flat > 0)
        args << QStringLiteral("--flat") << QString::number(o.flat);
    std::vector<ChildFigures> runs;
    // A run's own ratio is taken to its own read-once floor.
    std::printf("%-4s %6s %14s %12s %12s %10s %10s\n", "run", "load", "w/o PDF ms", "look-up ms", "read-once ms",
                "own ratio", "peak KiB");
    for (int i = 0; i < o.runs; ++i) {
        ChildFigures c;
        // The first run keeps its result file and pages; the others' are compared with it.
        const QStringList keep = i == 0 && !o.keepDir.isEmpty() ? QStringList{QStringLiteral("--keep"), o.keepDir}
                                                                : QStringList();
        if (!runChild(args + keep, c)) {
            std::printf("run %d failed or was incomplete (see above): no summary, no ratio\n", i + 1);
            return 1;
        }
        std::printf("%-4d %6.1f %14.1f %12.1f %12.1f %10.1f %10ld\n", i + 1, c.load, c.work, c.floor, c.rawFloor,
                    c.work / c.rawFloor, c.peakKiB);
        std::fflush(stdout);
        runs.push_back(std::move(c));
    }
    printSummary(runs);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Dates in the result file are fixed, so that runs compare byte by byte.
    if (qEnvironmentVariableIsEmpty("TARN_FIXED_CLOCK"))
        qputenv("TARN_FIXED_CLOCK", "2024-03-07T10:00:00");
    QGuiApplication app(argc, argv);
    Options o;
    if (!parseOptions(argc, argv, o))
        return 2;
    return o.child || o.runs == 1 ? runOnce(o) : runSeveral(o);
}
