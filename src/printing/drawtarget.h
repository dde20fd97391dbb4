#pragma once
#include <QByteArrayView>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>

class QPainter;
class ShapedTexts;

// Where the interpreter draws a page: the printer, a PDF file or the preview.
// It sets the target's font and pen and draws text and lines in page twips.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontUnderline(bool underline) = 0;
    virtual void setDrawStyle(int style) = 0;
    virtual void setDrawWidth(int width) = 0;
    virtual void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
    // Text with its top left corner at x, y.
    virtual void text(int32_t x, int32_t y, const QString& text) = 0;
    // The same for a text as a page record holds it (page-file bytes); a
    // target that keeps what it drew finds a text again without converting it.
    virtual void recordText(int32_t x, int32_t y, QByteArrayView bytes);
    // The records of a page are drawn (or stopped by an error): what the
    // target still holds back goes out before the caller changes the painter.
    virtual void endPage() {}

    // For the zoomed modes: the target's field in its own twips, and the frame
    // the page (w x h page twips) is laid onto.
    virtual QSizeF fieldSize() const { return {}; }
    virtual void placePage(const QRectF& frame, const QSizeF& page) { (void)frame; (void)page; }
};

// Draws through a QPainter whose device units may be anything: page twips are
// scaled by the device resolution. The one routine behind printer, preview and PDF.
//
// A text is laid out once for each font it is drawn in and then drawn from its
// glyphs: the pages of a document share what was laid out (ShapedTexts), so a
// text that recurs (page heads, notes, the pi of the factors) costs no second
// layout, and texts that follow each other in one face and size go to the
// painter as one run of glyphs. The glyphs and their places are the ones the
// painter's own text routine would draw.
class PainterTarget : public DrawTarget {
public:
    // shaped: the texts laid out for this painter, shared by the pages of a
    // document; without it the target lays out for itself.
    explicit PainterTarget(QPainter& painter, ShapedTexts* shaped = nullptr);
    ~PainterTarget() override;
    void setFontName(const QString& name) override;
    QString fontName() const override { return mFontName; }
    void setFontSize(double points) override;
    void setFontBold(bool bold) override;
    void setFontUnderline(bool underline) override;
    void setDrawStyle(int style) override { mDrawStyle = style; }
    void setDrawWidth(int width) override { mDrawWidth = width; }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
    void text(int32_t x, int32_t y, const QString& text) override;
    void recordText(int32_t x, int32_t y, QByteArrayView bytes) override;
    void endPage() override;
    void placePage(const QRectF& frame, const QSizeF& page) override;

private:
    void drawText(int32_t x, int32_t y, QByteArrayView key, bool utf16);
    int currentFont();
    QPainter& mPainter;
    std::unique_ptr<ShapedTexts> mOwnShaped;
    ShapedTexts* mShaped;
    QString mFontName;
    QString mTextFamily; // the last font that was not "Symbol"
    double mPoints = 10;
    bool mBold = false;
    bool mUnderline = false;
    int mFont = -1; // the font of the next text in mShaped, -1 when it changed
    double mDpi = 1440;
    double mFactor = 1;
    int mDrawStyle = 0;
    int mDrawWidth = 1;
};
