#include "printing/printdevice.h"
#include "frame/outputfiles.h"
#include "frame/workslots.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

QSizeF paperTwips(int paper)
{
    // From the paper's own measure: in whole points A4 is 595 pt wide, 20.99
    // cm, and a print area of 21 cm would not fit the 21 cm of the paper.
    const QPageSize size(paper == PaperLetter ? QPageSize::Letter : QPageSize::A4);
    return millimetresToTwips(size.size(QPageSize::Millimeter));
}

QSizeF millimetresToTwips(const QSizeF& millimetres)
{
    return millimetres * (1440.0 / 25.4);
}

double PrintDevice::textWidth(const PrinterFont& font, const QString& text) const
{
    return qtTextWidth(font, text, mMeasures.get());
}

double PrintDevice::textHeight(const PrinterFont& font, const QString& text) const
{
    return qtTextHeight(font, text, mMeasures.get());
}

namespace {

// Why a document could not be written: its file, and the system's reason
// when one is known.
QString cannotWrite(const QString& file, const QString& why)
{
    const QString shown = QDir::toNativeSeparators(file);
    return why.isEmpty() ? txt("%1 kann nicht geschrieben werden", "cannot write %1").arg(shown)
                         : txt("%1 kann nicht geschrieben werden: %2", "cannot write %1: %2").arg(shown, why);
}

} // namespace

QString printFailure(const QString& file, const QString& why)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (shown.isEmpty() || why.contains(shown))
        return why;
    return why.isEmpty() ? shown : shown + QStringLiteral(": ") + why;
}

bool isPdfFile(const QString& nativeFile)
{
    QFile f(nativeFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(5) == "%PDF-";
}

QString newResultPdfName(ReservedName& reservation, QString* error)
{
    QString dir = GetParam(prog().Cf, QStringLiteral("ResDir"));
    if (dir.isEmpty())
        dir = prog().WorkStr[Slot::ProgramDir];
    const QString nativeDir = QFileInfo(nativePath(dir)).absoluteFilePath();
    QDir().mkpath(nativeDir);
    const QString stem = QStringLiteral("TARN_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    // The name is taken in reservation: two runs printing in the same second
    // (copies of the program on one installation) never choose the same one.
    QString name = QDir(nativeDir).filePath(stem + QStringLiteral(".pdf"));
    QString why;
    for (int n = 2; !reservation.take(name, &why); ++n) {
        // A folder that takes no file says why, with the file it could not make.
        if (!why.isEmpty()) {
            if (error)
                *error = cannotWrite(QDir::cleanPath(name), why);
            return QString();
        }
        name = QDir(nativeDir).filePath(stem + u'_' + QString::number(n) + QStringLiteral(".pdf"));
    }
    return QDir::cleanPath(name);
}

PdfPrintDevice::PdfPrintDevice(QString file) : mFile(std::move(file)) {}

PdfPrintDevice::~PdfPrintDevice()
{
    killDocument();
    mWriting.reset();
}

int PdfPrintDevice::pageWidth() const
{
    return qRound(paperTwips(mPaper).width());
}

int PdfPrintDevice::pageHeight() const
{
    return qRound(paperTwips(mPaper).height());
}

void PdfPrintDevice::setPaperSize(int paper)
{
    mPaper = paper;
}

QPainter* PdfPrintDevice::beginDocument()
{
    killDocument();
    mError.clear();
    QString why;
    mCurrentFile = mFile.isEmpty() ? newResultPdfName(mReservation, &why) : mFile;
    if (mCurrentFile.isEmpty()) {
        mError = !why.isEmpty() ? why
                                : txt("kein freier Dateiname im Ergebnisordner", "no free file name in the result directory");
        return nullptr;
    }
    // The document grows under a temporary name of this process beside the
    // final one and gets the final name only when it is complete: a run killed
    // while printing leaves no cut file under the final name, and two copies of
    // the program never write into the same temporary file.
    mPartFile = privatePartName(mCurrentFile);
    // QPdfWriter does not create folders and would fail without a word.
    QDir().mkpath(QFileInfo(mCurrentFile).absolutePath());
    // Written through the program's checked writer: a byte the disk did not
    // take fails the document, with the system's reason.
    mPartWriter = std::make_unique<CheckedFile>(mPartFile);
    if (!mPartWriter->openNew()) {
        mError = cannotWrite(mCurrentFile, mPartWriter->errorString());
        mPartWriter.reset();
        deleteFile(mPartFile);
        dropReservation();
        return nullptr;
    }
    mWriter = std::make_unique<QPdfWriter>(mPartWriter.get()); // raw write: it writes into a CheckedFile, not by name
    mWriter->setResolution(1440);
    mWriter->setCreator(QStringLiteral("TARN"));
    mWriter->setPageSize(QPageSize(mPaper == PaperLetter ? QPageSize::Letter : QPageSize::A4));
    mWriter->setPageMargins(QMarginsF(0, 0, 0, 0));
    mPainter = std::make_unique<QPainter>();
    // Qt's PDF writer takes two buffers of about 17 MB for every page and frees
    // them when the page ends: a long report spent more time in mapping,
    // trimming and growing the heap again than in drawing. While a document is
    // written, such buffers stay in the heap and are reused.
    if (!mWriting)
        mWriting.emplace();
    if (!mPainter->begin(mWriter.get())) {
        mError = cannotWrite(mCurrentFile, mPartWriter->errorString());
        mPainter.reset();
        mWriter.reset();
        mWriting.reset();
        mPartWriter.reset();
        deleteFile(mPartFile);
        dropReservation();
        return nullptr;
    }
    return mPainter.get();
}

bool PdfPrintDevice::newPage()
{
    return mWriter && mWriter->newPage();
}

bool PdfPrintDevice::endDocument()
{
    if (!mPainter)
        return false;
    const bool ended = mPainter->end();
    mPainter.reset();
    mWriter.reset();
    mWriting.reset();
    // Every byte written, flushed to the disk and the file closed, each
    // checked, before the document takes its name.
    const bool whole = mPartWriter && mPartWriter->finish(true);
    // The writer's reason only where it failed: otherwise it says "Unknown error".
    const QString why = mPartWriter && !whole ? mPartWriter->errorString() : QString();
    mPartWriter.reset();
    if (ended && whole && mHold && isPdfFile(mPartFile)) {
        // Complete, and held under its temporary name for the run to decide.
        mHeld = true;
        return true;
    }
    // The reason of a failure is taken where it happens: the system's reason
    // of the rename right after it, and none that an earlier call left.
    QString failure = why;
    bool placed = false;
    if (ended && whole && !isPdfFile(mPartFile)) {
        if (failure.isEmpty())
            failure = txt("die geschriebene Datei ist kein PDF-Dokument", "the file written is no PDF document");
    } else if (ended && whole) {
        placed = renameRaw(mPartFile, mCurrentFile);
        if (!placed)
            failure = systemError(errno);
    }
    if (!placed) {
        deleteFile(mPartFile);
        dropReservation();
        if (mError.isEmpty())
            mError = cannotWrite(mCurrentFile, failure);
        return false;
    }
    mPartFile.clear();
    mReservation.release();
    return true;
}

bool PdfPrintDevice::releaseHeldDocument(bool keep)
{
    if (!std::exchange(mHeld, false))
        return true;
    if (keep) {
        if (renameRaw(mPartFile, mCurrentFile)) {
            mPartFile.clear();
            mReservation.release();
            return true;
        }
        mError = cannotWrite(mCurrentFile, systemError(errno));
    }
    deleteFile(mPartFile);
    mPartFile.clear();
    dropReservation();
    return !keep;
}

void PdfPrintDevice::killDocument()
{
    // A held document that nobody released goes, as a cut one would.
    if (mHeld) {
        [[maybe_unused]] const bool released = releaseHeldDocument(false);
    }
    if (!mPainter && !mWriter)
        return;
    if (mPainter && mPainter->isActive())
        mPainter->end();
    mPainter.reset();
    mWriter.reset();
    mWriting.reset();
    mPartWriter.reset();
    // A dropped document leaves no half-written file behind.
    if (!mPartFile.isEmpty())
        deleteFile(mPartFile);
    mPartFile.clear();
    dropReservation();
}

void PdfPrintDevice::dropReservation()
{
    // The name this device took for itself is given back when no document
    // came of it.
    mReservation.release();
}
