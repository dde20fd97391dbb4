#include "prediction/workpass.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "frame/cleanup.h"
#include "frame/errors.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QFile>
#include <filesystem>

QString WorkFilePass::qpoPath()
{
    return joinDesignPath(prog().WorkStr[Slot::Tp2], QStringLiteral("qpo"));
}

QString WorkFilePass::qpohPath()
{
    return joinDesignPath(prog().WorkStr[Slot::Tp2], QStringLiteral("qpoh"));
}

WorkFilePass::WorkFilePass(QpoLines& lines) : mLines(lines), mIn(std::move(lines))
{
    lines = QpoLines();
    mWritten.reserve(mIn.size());
    if (!mOut.open(qpohPath()))
        throw TarnError(QStringLiteral("Path/File access error: %1").arg(qpohPath()), ErrNo::PathFileAccess);
}

WorkFilePass::~WorkFilePass()
{
    if (mFinished)
        return;
    // Left by an error: the half-written file goes whatever its close says, and
    // the lines of qpo come back for a pass that is run again.
    cleanupStep(QStringLiteral("WorkFilePass"), QStringLiteral("close"),
                QStringLiteral("the half-written work file qpoh could not be closed"), [this] { mOut.close(); });
    deleteFile(nativePath(WorkFilePass::qpohPath()));
    restoreLines();
}

void WorkFilePass::restoreLines() noexcept
{
    // qpo stays as it was, and so do the lines, for a pass that is run again;
    // lines that cannot be read again are none, and the protocol says why.
    try {
        QString error;
        if (!mLines.read(qpoPath(), error))
            mLines = QpoLines();
    } catch (const std::exception& e) {
        mLines = QpoLines();
        ErrPtnr::LogError(QStringLiteral("WorkFilePass"), QStringLiteral("restoreLines"), e);
    }
}

void WorkFilePass::keep(qsizetype i)
{
    // A line held one byte a character is held as its bytes in the file.
    if (mIn.narrow(i))
        mOut.writeBytes(mIn.fileBytes(i));
    else
        mOut.writeLine(mIn.line(i));
    mWritten.take(mIn, i);
}

void WorkFilePass::writeLine(const QString& line)
{
    // The text is turned into the file's bytes once: a line kept as it is
    // holds them.
    if (mWritten.appendWritten(line))
        mOut.writeBytes(mWritten.fileBytes(mWritten.size() - 1));
    else
        mOut.writeLine(line);
}

void WorkFilePass::replace(qsizetype i, const QString& line)
{
    writeLine(line);
    mIn.drop(i);
}

void WorkFilePass::finish()
{
    mOut.close();
    mFinished = true;
    // The rename replaces qpo in one step, so qpo is never missing or half written.
    const QString from = nativePath(qpohPath());
    const QString to = nativePath(qpoPath());
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec); // raw write: a scratch file of the run, made anew by the next one, replaces its predecessor
    if (ec) {
        restoreLines();
        throw TarnError(QStringLiteral("Cannot rename '%1' to '%2': %3").arg(from, to, QString::fromStdString(ec.message())),
                        ErrNo::PathFileAccess);
    }
    mLines = std::move(mWritten);
}

QpoLines readQpo()
{
    QpoLines lines;
    QString error;
    if (!lines.read(WorkFilePass::qpoPath(), error))
        throw TarnError(QStringLiteral("File not found: %1").arg(WorkFilePass::qpoPath()), ErrNo::FileNotFound);
    return lines;
}

double quantityOf(const QString& line)
{
    return readLeadingNumber(GetParam(line, QStringLiteral("Stck")));
}
