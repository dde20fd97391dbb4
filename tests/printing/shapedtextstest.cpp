#include "printing/shapedtexts.h"
#include "printing/pagestream.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A page large enough for a few lines of report text at the printout's size.
QImage blankPage()
{
    QImage image(900, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct Line {
    const char* text;
    double y;
};

} // namespace

// Texts put together from learnt characters draw as the painter's own text
// routine draws them, and a character seen so far only at the end of texts
// (the "+" behind a rate) ends a new text without laying it out again: a long
// printout's lines each differ, and each layout costs more than the drawing.
TEST(ShapedTexts, TextsOfLearntCharactersDrawAsThePainterDrawsWithoutALayout)
{
    const Line lines[] = {
        {"  12,57 fit+", 40},  // laid out: teaches every character, the "+" without its advance
        {"  21,75 fit+", 80},  // the same characters: no layout
        {"   7,12 fit+", 120}, // again, with another first character
        {"+", 160},            // the learnt last character on its own
    };
    QImage shapedPage = blankPage();
    qsizetype layouts = 0;
    {
        QPainter painter(&shapedPage);
        ShapedTexts shaped(painter);
        const int font = shaped.font(QStringLiteral("Courier New"), QString(), false, 10, true, false);
        for (const Line& line : lines) {
            ASSERT_TRUE(shaped.add(font, QByteArrayView(line.text), false, QPointF(10, line.y))) << line.text;
            shaped.flush();
        }
        layouts = shaped.layoutsMade();
    }
    EXPECT_EQ(layouts, 1);

    QImage drawnPage = blankPage();
    {
        QPainter painter(&drawnPage);
        ShapedTexts fonts(painter);
        painter.setFont(fonts.fontAt(fonts.font(QStringLiteral("Courier New"), QString(), false, 10, true, false)).font);
        for (const Line& line : lines)
            painter.drawText(QPointF(10, line.y), pageText(QByteArray(line.text)));
    }
    EXPECT_TRUE(shapedPage == drawnPage);
}
