#pragma once
#include "frame/heaphold.h"
#include "frame/outputfiles.h"
#include "printing/fontmeasure.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;

// Paper sizes by the numbers of the printer object.
inline constexpr int PaperA4 = 9;
inline constexpr int PaperLetter = 1;

// The current printer: it measures text for the page writers (so that the page
// stream is laid out in the metrics of the device that will print it) and
// renders finished pages. Page coordinates are twips; a device's painter works in
// its own units and the renderer scales by its resolution.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual QString deviceName() const = 0;
    // Paper width and height in twips, portrait.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual void setPaperSize(int paper) = 0;

    // The font the device uses for a request. Fonts resolve through fontconfig
    // ("Arial" and "Courier New" to their metric-compatible faces), so the device
    // reports the name and size asked for.
    virtual PrinterFont resolveFont(const PrinterFont& asked) const { return asked; }
    // Text extent in twips in the given font; by default Qt's metrics of the
    // font (qtTextWidth, printing/fontmeasure.h), kept in keptMeasures while
    // they keep.
    virtual double textWidth(const PrinterFont& font, const QString& text) const;
    virtual double textHeight(const PrinterFont& font, const QString& text) const;
    // The Qt metrics this device measures with by default; the print job keeps
    // them while a report keeps its fonts' metrics (KeptFontMetrics). Shared,
    // so that they outlive a device replaced meanwhile.
    const std::shared_ptr<QtFontMeasures>& keptMeasures() const { return mMeasures; }

    // Output of one document: begin gives the painter (nullptr when the device
    // refuses), newPage and end close pages; end is false when the document could
    // not be completed. kill drops a document that was begun and not ended.
    virtual QPainter* beginDocument() = 0;
    virtual bool newPage() = 0;
    virtual bool endDocument() = 0;
    virtual void killDocument() = 0;

    // A device that writes a PDF file: the file of the last document, and whether
    // the device chose that file itself (no printer installed), so that the
    // program says where the printout went.
    virtual bool writesPdf() const { return false; }
    virtual QString outputFile() const { return {}; }
    virtual bool namesOwnFile() const { return false; }
    // Why the last document failed, for the message.
    virtual QString lastError() const { return {}; }

    // While held, a document of a device that writes a PDF file keeps its
    // temporary name when it ends (endDocument succeeds, outputFile() names the
    // final file) until releaseHeldDocument gives it that name (keep) or
    // removes it: a run decides only at its end whether its printout is
    // complete. A printer's pages cannot be held.
    virtual void holdDocuments(bool) {}
    // Whether an ended document waits for releaseHeldDocument.
    virtual bool documentHeld() const { return false; }
    // True when the held document has its final name (keep) or was removed,
    // and when none is held; false, with lastError(), when the rename failed.
    [[nodiscard]] virtual bool releaseHeldDocument(bool) { return true; }

private:
    std::shared_ptr<QtFontMeasures> mMeasures = std::make_shared<QtFontMeasures>();
};

// Paper sizes in twips (A4 21 x 29.7 cm, Letter 8.5 x 11 in).
QSizeF paperTwips(int paper);
QSizeF millimetresToTwips(const QSizeF& millimetres);

// A PDF file as printer: QPdfWriter at 1440 dpi, no margins, so the printable
// origin is the paper corner. Without a file name it names a new file in the
// result directory (Cf key ResDir) when a document begins: that is the printer
// of a machine without a printer.
class PdfPrintDevice : public PrintDevice {
public:
    explicit PdfPrintDevice(QString file = QString());
    ~PdfPrintDevice() override;

    QString deviceName() const override { return QStringLiteral("PDF"); }
    int pageWidth() const override;
    int pageHeight() const override;
    void setPaperSize(int paper) override;

    QPainter* beginDocument() override;
    bool newPage() override;
    bool endDocument() override;
    void killDocument() override;

    bool writesPdf() const override { return true; }
    QString outputFile() const override { return mCurrentFile; }
    bool namesOwnFile() const override { return mFile.isEmpty(); }
    QString lastError() const override { return mError; }
    void holdDocuments(bool hold) override { mHold = hold; }
    bool documentHeld() const override { return mHeld; }
    bool releaseHeldDocument(bool keep) override;

    void setFile(const QString& file) { mFile = file; }

private:
    void dropReservation();

    QString mFile;        // native path, or empty: a new file in the result directory
    QString mCurrentFile; // the file of the document under way or last written
    QString mPartFile;    // the temporary name it has while it is written
    ReservedName mReservation; // holds mCurrentFile when the device named it, until it is written
    QString mError;
    bool mHold = false; // documents keep their temporary name when they end
    bool mHeld = false; // the last document waits under mPartFile
    int mPaper = PaperA4;
    std::unique_ptr<CheckedFile> mPartWriter; // what the PDF writer writes into
    std::unique_ptr<QPdfWriter> mWriter; // writes into mPartWriter, never by a file name
    std::unique_ptr<QPainter> mPainter;
    // Held for the pages of the open document.
    struct Writing {
        HeapHold heap;
    };
    std::optional<Writing> mWriting;
};

// What message 487 says of a printout or PDF that could not be made: the file
// and why (a reason that names the file already is taken as it is).
QString printFailure(const QString& file, const QString& why);

// True when the file exists, is not empty and begins like a PDF file.
[[nodiscard]] bool isPdfFile(const QString& nativeFile);
// A free file name in the result directory for a printout without a printer,
// taken in reservation; an empty text when none can be taken, and error
// (optional) then names the file that could not be made and the system's
// reason.
QString newResultPdfName(ReservedName& reservation, QString* error = nullptr);
