#pragma once
#include <QString>

class ReservedName;

// Ends the print job and is the only place where its pages reach a device.
// mode -1 discards the job, 1 prints at once on the current printer, anything
// else shows the preview (question kind "preview", the PreviewState as model).
// A non-empty title archives the job under it. Returns true when the job held
// at least one page; the title becomes "ABBRUCH" when printing failed or was
// cancelled. The page files are always closed and deleted.
[[nodiscard]] bool PrAusgabe(QString& title, int mode = 0);

// While it lives, a printout that the current printer writes into a PDF file
// keeps a temporary name when its job ends: a run gives it its final name only
// once it knows that its result is complete (finish(true), which says where the
// printout is), and removes it otherwise (finish(false), or the end of the
// scope without a finish), as it removes its numbered result file. A printer's
// pages are printed as they end. finish is false when the complete printout
// could not take its name (message 487).
class HeldPrintout {
public:
    HeldPrintout();
    ~HeldPrintout();
    HeldPrintout(const HeldPrintout&) = delete;
    HeldPrintout& operator=(const HeldPrintout&) = delete;
    [[nodiscard]] bool finish(bool complete);

private:
    bool mFinished = false;
};

// One page with the print-area frame, calibration squares and character rulers
// for three font sizes, printed at once without preview or archive.
void PrTestSeite();

// Whether the preview offers PDF output. Every PDF goes through the program's own
// PDF writer, so it is always offered, whatever the key PdfPrint says.
bool pdfOffered();

// Names a result file. Mode -1 proposes, mode 1 takes: Qz + the number in five
// digits + a counter 00..99 + the extension, the first name not present in the
// directory; mode 1 takes it in reservation (held there until it is released),
// so that a copy of the program running at the same time never gets the same
// name, and says why when no name can be taken. directory becomes the full path
// and name the file name; false (name empty) when none is free. Mode 0: the
// Save-As dialog (question kind "save", key "ergdatei") with the title, opening
// in directory with the proposed file name; directory becomes the chosen path;
// false on cancel.
[[nodiscard]]
bool WahlErgDatei(QString& directory, const QString& numberOrTitle, const QString& extensionOrFile, QString& name,
                  int mode, ReservedName* reservation = nullptr);
