#pragma once
#include <QByteArray>
#include <QString>

// The position table of the SYLK result file: the rows show the failure rate of
// the stored method (1 norm, 2 user list, 3 MIL-HDBK-217F) with the factors that
// produced it. The writers append their cell records to rows as the bytes of
// the result file (Windows-1252), each cell formatted once; the sections of
// the current position are in WorkStr(2..8) (PosTrenn) and Stc is its quantity
// part. Both row writers leave the designation of the row in WorkStr(20).

// The title row and the two column-title rows of the table for the stored
// method SpNorm (only the title for any other value); maxOnly: the run shows
// maximum values only.
void writePositionTableHead(QByteArray& rows, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly);

// The row of a condensed sub-Q-list line of "pol". Rates, totals and shares are
// written as the report prints them; maxOnly: the run shows maximum values
// only (the total is then the maximum's, as the column's head says).
void AusFileQslPos(QByteArray& rows, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly);

// The row of a component position, written likewise.
void AusFileBtDetail(QByteArray& rows, const QString& Stc, int16_t SpNorm, bool MHwNw, bool M_ARBew, bool maxOnly);
