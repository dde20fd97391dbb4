#pragma once
#include <QString>
#include <functional>

class ScopedCache;

// Fixed-width texts for lists, reports and listing records, and the parsers of
// typed values. Their exact output at the limits matters: report columns and the
// 120-character listing records are built from them.

// Pads text with the first character of fill, or cuts it, to |width| characters:
// left-aligned for a positive width, right-aligned for a negative one. Width 0
// removes every occurrence of fill (a single character) from text, in the
// caller's variable too.
QString FormStr(QString& text, int width, const QString& fill);
inline QString FormStr(const QString& text, int width, const QString& fill)
{
    QString copy = text;
    return FormStr(copy, width, fill);
}

// Fixed point with the decimal mark of the printout's language (printedDecimalMark:
// "," in German, "." in English), blanks between thousands groups
// (1 234 567,89), trailing decimal zeros removed; right-aligned in
// width + decimals + 1 characters (width alone for 0 decimals). When the whole
// part does not fit its width the decimals are dropped and the text grows.
// The report's figures (rates, totals, MTBF, shares) come from rates of single
// precision: no more than the 7 significant digits such a value holds are
// shown (a total of 123,456,792 fit is 123 456 800, 9.9999991e15 is
// 9,999999E+15).
QString FormZahl(double value, int width, int decimals);

// A whole figure of a report's column right-aligned in width characters as
// FormZahl writes it; one too wide for the column (a total of 123 456 800 fit
// in 8) in exponent form with the digits the column has room for (1,235E+08 in
// 9, 1,23E+08 in 8), so that the columns beside it keep their places.
QString figureInWidth(double value, int width);

// The decimals a quantity has, as its shortest text shows them, at most six: 0
// for a whole number, 1 for 1.5, 3 for 0.125.
int quantityDecimals(double quantity);

// A quantity in the form of FormZahl with every digit and the decimals it has
// (a count holds all its digits), so that a share of
// a part is printed as it counts: width characters in all where it fits, a whole
// quantity exactly as FormZahl(quantity, width, 0), 0.05 as FormZahl(0.05,
// width - 3, 2); a whole part too wide for the rest of the width keeps its
// decimals and makes the text longer.
QString formatQuantity(double quantity, int width);

// Fixed point with "." as decimal point. With a width, right-aligned and the
// decimal points of a column one under the other (trailing zeros become blanks);
// a negative decimals count writes value / 10^|decimals| as an integer. A value
// too wide for its width gives the overflow mark "Üblauf!".
QString FormWert(double width, int decimals, double value);

// A number for a result-file cell as a printout shows it with FormZahl or
// FormWert to that many decimals (the same rounding, the same 7 significant
// digits at most), written as the file writes numbers: "." as decimal point,
// no grouping, no zero before the point, no trailing zeros (152.7295 with 0
// decimals "153", 0.744 with 1 decimal ".7", 7.054 with 2 decimals "7.05").
QString printedNumber(double value, int decimals);

// The decimals a failure rate in fit is printed with, by its size: 3 below 1,
// 2 below 10, 1 below 1000, none from 1000. The result file writes a rate with
// the same decimals, and the factors a rate's line shows are given the digits
// that reproduce it to them.
inline int printedRateDecimals(double fit)
{
    return fit < 1 ? 3 : fit < 10 ? 2 : fit < 1000 ? 1 : 0;
}

// A min/max pair "min/max", or one value when both are equal (FormWert, width 0).
// FormBerS shows of its single-precision values the 7 significant digits they
// hold (123456789 is held as 123456792 and shown 123456800).
QString FormBerS(float minimum, float maximum, int decimals);
QString FormBerD(double minimum, double maximum, int decimals);

// The decimal mark of the figures of a printout in its language (the print
// language of the run): "," in German, "." in English. Given a language (1
// German, 2 English), the mark of a text in that language: the lines of a
// listing are in the language of the user, and so are its figures.
QChar printedDecimalMark(int language = 0);
// A figure of a report's column (a rate, a total) as FormWert writes it and a
// pair of them as FormBerD, with no more than the 7 significant digits a value
// of single precision holds, in the decimal mark of the printout (of language,
// as printedDecimalMark takes it). With a width, right-aligned in width
// characters with the marks of a column one under the other, as FormWert
// aligns its points (a value too wide gives FormWert's overflow mark).
QString printedFigure(double value, int decimals, int width = 0, int language = 0);
QString printedRange(double minimum, double maximum, int decimals, int language = 0);
// A figure as a section, a record or a run's parameters hold it, a number or
// a pair "min/max" with "." as decimal point, a share ending in "%" ("61/70.8",
// ".4/.55", "80%"), as a printout shows it: each number as printedFigure
// writes it with the decimals its text has ("61/70,8", "0,4/0,55" in German).
// A number in exponent form or with more than nine decimals keeps its digits,
// its point the decimal mark ("1,5E-05"). A text that is no such figure (a
// class, a code, a count with a multiplier such as "1.5k") comes back as it is.
QString printedStoredFigure(const QString& stored, int language = 0);
// The texts of the pairs written last, kept for FormBerD: a scoped cache
// (frame/scopedcache.h).
ScopedCache& pairTextCache();

// Breaks text after at most width characters, preferring the last of the break
// characters: text keeps the first line, rest receives the remainder. A text that
// contains "|" never counts as fitting.
void TextUmbruch(QString& text, int width, const QString& breakCharacters, QString& rest);
// The cut itself, on views: the first line of text as TextUmbruch leaves it in
// text, with text left at the remainder it gives as rest.
QStringView cutFirstLine(QStringView& text, qsizetype width, QStringView breakCharacters);

// Printed width of a text in the unit of the width that SplitToWidth is given
// (the print layer measures with the printer's current font).
using TextWidthMeasure = std::function<double(const QString&)>;

// The first part of text that fits width, broken behind one of separators where
// possible; text keeps the remainder. Throws InvalidArgumentError when not even
// the first character fits.
QString SplitToWidth(QString& text, double width, const QString& separators, const TextWidthMeasure& measure);
// The same on a view of the text, which keeps the remainder: a long text is
// split line by line without copying its rest each time.
QString SplitToWidth(QStringView& text, double width, const QString& separators, const TextWidthMeasure& measure);

// A number with an optional trailing "%" ("50%" -> 50); -1 for an empty text.
double ValProz(const QString& text);
// The same, read where it stands.
double ValProz(QStringView text);

// A value or a range "min/max" with unit prefixes k, K, m, M (thousand, million)
// and G (thousand million); a final b, g or t (bits, ...) is dropped from the whole
// text. text is trimmed (and loses that final letter) in the caller's variable.
void ValBereich(QString& text, double& minimum, double& maximum);

// Number with an optional unit, converted through the units list EinhListe into
// twips (a number without unit is taken in the Cf key DefUnit). False (value 0)
// when no number stands at the start or the unit is not in the list.
[[nodiscard]] bool ValUnit(const QString& text, double& value);
