/*
 * Wrappers that tie the listing helpers to the program state: texts and figures use prog().LangNr,
 * and each record goes through the Record slot to ErgLf.
 */
#include "component_entry/listlines.h"
#include "frame/workslots.h"
#include "frame/formatters.h"
#include "frame/markers.h"
#include "frame/numbers.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "listing/listingfiles.h"

namespace listing {

QString text(int id, const QStringList& args)
{
    return ResText(QString::number(id), prog().LangNr, false, args);
}

void line(const QString& letter, const QString& line, int nC, int nT)
{
    // The record is padded, or cut, to exactly ListRecordLength characters before ErgLf writes it.
    prog().WorkStr[Slot::Record] = (letter + line + EndeZeichen).leftJustified(ListRecordLength, u' ', true);
    ErgLf(nC, nT);
}

void wrapped(const QString& text, int width, const QString& breakCharacters, int indent)
{
    QString piece = text;
    QString prefix;
    for (;;) {
        QString rest;
        TextUmbruch(piece, width, breakCharacters, rest);
        line(QStringLiteral("*"), prefix + piece);
        // Stopping when TextUmbruch leaves the rest unchanged ends the loop for a piece that
        // cannot be broken.
        if (rest.isEmpty() || rest == piece)
            break;
        piece = rest;
        prefix = QString(indent, u' ');
    }
}

QString figure(const QString& stored)
{
    return printedStoredFigure(stored, prog().LangNr);
}

double num(const QString& text)
{
    return readLeadingNumber(text);
}

} // namespace listing
