#pragma once
#include "frame/qtmodal.h"

#include <QListWidget>
#include <QStringList>

// The parameter popup of the Q-list editor: the parameters a line offers, one a
// row, chosen by a click, Enter or a letter; Escape or a click elsewhere
// chooses nothing. It opens at the click: below it, or above it where there is
// more room, never higher than the screen's free area below a title bar's
// height (the rows that do not fit are scrolled to), so that it covers no
// window's title bar.
class frmQslPopup : public QListWidget {
    Q_OBJECT
public:
    // captions[i] is the row of the choice tags[i].
    frmQslPopup(const QStringList& captions, const QStringList& tags, QWidget* owner);

    // Places the popup for a click at at (global coordinates).
    void placeAt(const QPoint& at);
    // Shows the popup until a row is chosen or it is left; the tag chosen, or a
    // null string.
    QString run();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void choose(const QListWidgetItem* item);

    QStringList mTags;
    QString mChosen;
    ModalWait mWait;
};
