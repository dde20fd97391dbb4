#include "printing/drawtarget.h"
#include "printing/pagestream.h"
#include "printing/shapedtexts.h"
#include "printing/symbolfont.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

void DrawTarget::recordText(int32_t x, int32_t y, QByteArrayView bytes)
{
    text(x, y, pageText(bytes.toByteArray()));
}

PainterTarget::PainterTarget(QPainter& painter, ShapedTexts* shaped)
    : mPainter(painter), mOwnShaped(shaped ? nullptr : std::make_unique<ShapedTexts>(painter)),
      mShaped(shaped ? shaped : mOwnShaped.get())
{
    if (painter.device())
        mDpi = painter.device()->logicalDpiY();
    mPainter.setRenderHint(QPainter::Antialiasing);
    mPainter.setRenderHint(QPainter::TextAntialiasing);
    mPainter.setPen(Qt::black);
    // Page twips to device units.
    mPainter.scale(mDpi / 1440.0, mDpi / 1440.0);
}

PainterTarget::~PainterTarget()
{
    mShaped->flush();
}

void PainterTarget::placePage(const QRectF& frame, const QSizeF& page)
{
    if (page.width() <= 0 || page.height() <= 0)
        return;
    mShaped->flush();
    mFactor = frame.width() / page.width();
    mPainter.translate(frame.topLeft());
    mPainter.scale(frame.width() / page.width(), frame.height() / page.height());
    mFont = -1;
}

void PainterTarget::setFontName(const QString& name)
{
    mFontName = name;
    if (!isSymbolFont(name))
        mTextFamily = name;
    mFont = -1;
}

void PainterTarget::setFontSize(double points)
{
    // The interpreter scales sizes by the zoom; the painter's transform does too.
    mPoints = points / mFactor;
    mFont = -1;
}

void PainterTarget::setFontBold(bool bold)
{
    if (bold != mBold)
        mFont = -1;
    mBold = bold;
}

void PainterTarget::setFontUnderline(bool underline)
{
    if (underline != mUnderline)
        mFont = -1;
    mUnderline = underline;
}

int PainterTarget::currentFont()
{
    // World units are twips: a point size p must give p * 20 units after the
    // device's own point-to-pixel conversion.
    if (mFont < 0)
        mFont = mShaped->font(mFontName, mTextFamily, isSymbolFont(mFontName), std::max(0.1, mPoints * 1440.0 / mDpi),
                              mBold, mUnderline);
    return mFont;
}

void PainterTarget::endPage()
{
    mShaped->flush();
}

void PainterTarget::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen,  Qt::SolidLine};
    const Qt::PenStyle style = (mDrawStyle >= 0 && mDrawStyle <= 6) ? styles[mDrawStyle] : Qt::SolidLine;
    mShaped->flush();
    // The draw width counts printer dots; take a 600 dpi printer's dot (2.4 twips)
    // so that rules look alike on every device.
    QPen pen(Qt::black, std::max(1, mDrawWidth) * 2.4, style);
    pen.setCapStyle(Qt::FlatCap);
    mPainter.setPen(pen);
    mPainter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    mPainter.setPen(Qt::black);
}

void PainterTarget::text(int32_t x, int32_t y, const QString& text)
{
    drawText(x, y, QByteArrayView(reinterpret_cast<const char*>(text.constData()), text.size() * 2), true);
}

void PainterTarget::recordText(int32_t x, int32_t y, QByteArrayView bytes)
{
    drawText(x, y, bytes, false);
}

void PainterTarget::drawText(int32_t x, int32_t y, QByteArrayView key, bool utf16)
{
    if (key.isEmpty())
        return;
    const int font = currentFont();
    const ShapedTexts::Font& f = mShaped->fontAt(font);
    const QPointF baseline(x, y + f.ascent);
    // Underlined text is left to the painter's routine, which draws the line
    // along the text's advance.
    if (!f.underline && mShaped->add(font, key, utf16, baseline))
        return;
    mShaped->flush();
    const QString text = utf16 ? QString(reinterpret_cast<const QChar*>(key.data()), key.size() / 2)
                               : pageText(key.toByteArray());
    mPainter.setFont(f.font);
    mPainter.drawText(baseline, f.symbol ? symbolToUnicode(text) : text);
}
