#include "printing/printdevice.h"
#include "printing/printjob.h"
#include "frame/workslots.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <memory>

namespace {

// A paint device of 1440 dpi, so that font metrics come out in twips.
const QPaintDevice* twipDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(1440.0 / 0.0254);
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return &image;
}

QFont qtFont(const PrinterFont& f)
{
    QFont font(f.name);
    font.setPointSizeF(f.size > 0 ? f.size : 1);
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    return font;
}
// The metrics of a font at 1440 dpi. Made anew, they look the font up in the
// font database; while a report keeps its fonts' metrics (KeptFontMetrics)
// the metrics of each font are made once, as the report measures the head
// and foot of every page in the same few fonts. Kept metrics keep the widths
// of the texts measured in them too: the heads and feet measure the same date,
// head text and Pi sign on every page.
struct KeptMetrics : QFontMetricsF {
    KeptMetrics(const QFont& font, const QPaintDevice* device) : QFontMetricsF(font, device) {}
    mutable QHash<QString, double> widths;
};

// The kept metrics of a font, made on first use; none while the report does
// not keep its fonts' metrics. Only this function puts metrics into the kept
// ones, so that each is a KeptMetrics.
const KeptMetrics* keptMetrics(const PrinterFont& f)
{
    PrintState::FontMetricsCache& kept = printState().fontMetrics;
    if (!kept.keeping())
        return nullptr;
    for (const PrintState::Measure& m : kept.measures)
        if (m.font.name == f.name && m.font.size == f.size && m.font.bold == f.bold && m.font.underline == f.underline)
            return static_cast<const KeptMetrics*>(m.metrics.get());
    kept.measures.push_back({f, std::make_shared<const KeptMetrics>(qtFont(f), twipDevice())});
    return static_cast<const KeptMetrics*>(kept.measures.back().metrics.get());
}
} // namespace

double qtTextWidth(const PrinterFont& font, const QString& text)
{
    const KeptMetrics* kept = keptMetrics(font);
    if (!kept)
        return QFontMetricsF(qtFont(font), twipDevice()).horizontalAdvance(text);
    const auto known = kept->widths.constFind(text);
    if (known != kept->widths.cend())
        return *known;
    const double width = kept->horizontalAdvance(text);
    // Texts beyond the few that recur (the numbers of the pages) are measured
    // each time rather than kept without end.
    constexpr qsizetype kKeptWidths = 64;
    if (kept->widths.size() < kKeptWidths)
        kept->widths.insert(text, width);
    return width;
}

double qtTextHeight(const PrinterFont& font, const QString&)
{
    // The printer object's text height is the line height of the font, whatever
    // the text.
    if (const KeptMetrics* kept = keptMetrics(font))
        return kept->height();
    return QFontMetricsF(qtFont(font), twipDevice()).height();
}

double PrintDevice::textWidth(const PrinterFont& font, const QString& text) const
{
    return qtTextWidth(font, text);
}

double PrintDevice::textHeight(const PrinterFont& font, const QString& text) const
{
    return qtTextHeight(font, text);
}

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

QString newResultPdfName(ReservedName& reservation)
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
    QString error;
    for (int n = 2; !reservation.take(name, &error); ++n) {
        if (!error.isEmpty())
            return QString();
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
    mCurrentFile = mFile.isEmpty() ? newResultPdfName(mReservation) : mFile;
    if (mCurrentFile.isEmpty()) {
        mError = txt("kein freier Dateiname im Ergebnisordner", "no free file name in the result directory");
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
        QFile::remove(mPartFile);
        dropReservation();
        return nullptr;
    }
    mWriter = std::make_unique<QPdfWriter>(mPartWriter.get());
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
        QFile::remove(mPartFile);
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
    const QString why = mPartWriter ? mPartWriter->errorString() : QString();
    mPartWriter.reset();
    if (!ended || !whole || !isPdfFile(mPartFile) || !renameRaw(mPartFile, mCurrentFile)) {
        const int renameError = errno;
        QFile::remove(mPartFile);
        dropReservation();
        if (mError.isEmpty())
            mError = cannotWrite(mCurrentFile, !why.isEmpty() ? why
                                                : ended && whole ? systemError(renameError)
                                                                 : QString());
        return false;
    }
    mPartFile.clear();
    mReservation.release();
    return true;
}

void PdfPrintDevice::killDocument()
{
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
        QFile::remove(mPartFile);
    mPartFile.clear();
    dropReservation();
}

void PdfPrintDevice::dropReservation()
{
    // The name this device took for itself is given back when no document
    // came of it.
    mReservation.release();
}
