#include "printing/qtprinting.h"
#include "frame/paths.h"
#include "frame/qtinteraction.h"
#include "printing/frmpreview.h"
#include "printing/previewstate.h"
#include "printing/printjob.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QPrinterDevice::QPrinterDevice() : mPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    mPrinter->setPageOrientation(QPageLayout::Portrait);
}

QPrinterDevice::~QPrinterDevice()
{
    killDocument();
}

QString QPrinterDevice::deviceName() const
{
    return mPrinter->printerName();
}

int QPrinterDevice::pageWidth() const
{
    return qRound(millimetresToTwips(mPrinter->pageLayout().fullRect(QPageLayout::Millimeter).size()).width());
}

int QPrinterDevice::pageHeight() const
{
    return qRound(millimetresToTwips(mPrinter->pageLayout().fullRect(QPageLayout::Millimeter).size()).height());
}

void QPrinterDevice::setPaperSize(int paper)
{
    mPrinter->setPageSize(QPageSize(paper == PaperLetter ? QPageSize::Letter : QPageSize::A4));
}

QPainter* QPrinterDevice::beginDocument()
{
    killDocument();
    mPainter = std::make_unique<QPainter>();
    if (!mPainter->begin(mPrinter.get())) {
        mPainter.reset();
        return nullptr;
    }
    return mPainter.get();
}

bool QPrinterDevice::newPage()
{
    return mPrinter->newPage();
}

bool QPrinterDevice::endDocument()
{
    if (!mPainter)
        return false;
    const bool ok = mPainter->end();
    mPainter.reset();
    return ok;
}

void QPrinterDevice::killDocument()
{
    if (!mPainter)
        return;
    mPrinter->abort();
    if (mPainter->isActive())
        mPainter->end();
    mPainter.reset();
}

std::unique_ptr<PrintDevice> makeSystemPrinter()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return nullptr;
    return std::make_unique<QPrinterDevice>();
}

void registerPrintWindows(QtInteraction& qtUi)
{
    QtInteraction* ui = &qtUi;
    ui->registerHandler(QuestionKind::Preview, [ui](const Question& q) {
        PreviewState* state = modelOf<PreviewState>(q);
        if (!state)
            return Answer::cancel();
        // Over a modal dialog (the error dialog printing its protocol) a window
        // of its own would stand behind the dialog and take no input: there the
        // preview is modal itself, over that dialog, which has the keyboard
        // back when the preview closes.
        QWidget* modal = QApplication::activeModalWidget();
        frmPreview window(*state, modal ? modal : ui->owner());
        if (modal)
            window.setWindowModality(Qt::ApplicationModal);
        (void)window.Preview(); // the decision is read from the state below
        Answer a;
        a.applied = true;
        a.cancelled = !state->confirmed();
        return a;
    });
    ui->registerHandler(QuestionKind::SaveFile, [ui](const Question& q) {
        const FileParams& params = paramsOf<FileParams>(q);
        const QString& filter = params.filter;
        // The callers' "Text|pattern" pairs become the file dialog's "Text (pattern)".
        const QStringList parts = filter.split(u'|');
        QStringList filters;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i].section(u'(', 0, 0).trimmed() + QStringLiteral(" (") + parts[i + 1] + u')';
        // The folder as a path of this system; without a proposed name the
        // dialog starts in it with an empty name, never with the folder's own.
        const QString folder = params.dir.isEmpty() ? QString() : nativePath(params.dir);
        const QString start = params.file.isEmpty() ? (folder.isEmpty() ? QString() : folder + u'/')
                                                    : QDir(folder).filePath(params.file);
        const QString chosen = QFileDialog::getSaveFileName(ui->owner(), q.text, start, filters.join(QStringLiteral(";;")));
        if (chosen.isEmpty())
            return Answer::cancel();
        return Answer::word(chosen);
    });
}
