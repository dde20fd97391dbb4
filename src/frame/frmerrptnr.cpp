/*
 * Shows an error in five fixed-width group boxes stacked without margins: the comment, the error
 * description, the protocol buttons, the call stack and the continuation buttons. fill copies the
 * content, sets the texts, shows only the continuation buttons the content allows, resets the
 * answer and then grows the text frames. ask builds a dialog, fills it from the question's model
 * or from a fallback holding only the question text, and runs it modal. It returns the index of
 * the pressed continuation button. The protocol buttons rebuild the protocol from the stored
 * content on each click, and the close box and Escape are ignored, so only a continuation button
 * ends exec.
 */
#include "frame/frmerrptnr.h"
#include "frame/program.h"
#include "frame/protocolmail.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QPushButton>
#include <cmath>

namespace {
// Converts twips to pixels at 1440 twips per inch: at 96 dpi the design width of 7215 twips is
// 7215 * 96 / 1440 = 481 pixels.
int px(int twips, int dpi)
{
    return int(std::lround(double(twips) * dpi / 1440.0));
}

// The window and the protocol it builds speak the interface language.
const std::array<const char*, 4> kContinueGerman = {"Befehl wieder&holen", "Fortsetzen mit &nächstem Befehl",
                                                    "&Prozedur verlassen", "Programm &beenden"};
// Index i of both caption lists is the answer the button returns, so the two must keep the same
// order.
const std::array<const char*, 4> kContinueEnglish = {"&Repeat the command", "&Continue with the next command",
                                                     "&Leave the procedure", "&End the program"};
} // namespace

frmErrPtnr::frmErrPtnr(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmErrPtnr"));
    // The flags ask for a title bar only, with no close or system-menu hint, and a fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    const int dpi = logicalDpiY();
    // LangNr 2 selects the English captions; any other value selects the German ones.
    const bool english = prog().LangNr == 2;
    const int width = px(7215, dpi);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Each frame gets the design width and a fixed height in twips and is appended to the outer
    // layout, so the order of these calls is the order of the frames from top to bottom.
    auto frame = [&](const QString& caption, int heightTwips) {
        auto* box = new QGroupBox(caption, this);
        box->setFixedSize(width, px(heightTwips, dpi));
        outer->addWidget(box);
        return box;
    };

    // 1. The comment
    framComment = frame(QString(), 975);
    // The design height is kept so that fitFramesToTexts can grow the frame but never shrink it
    // below this height.
    mCommentHeight = framComment->height();
    lblComment = new QLabel(framComment);
    lblComment->setObjectName(QStringLiteral("lblComment"));
    lblComment->setWordWrap(true);
    QFont bold = lblComment->font();
    bold.setBold(true);
    lblComment->setFont(bold);
    (new QVBoxLayout(framComment))->addWidget(lblComment);
    // 2. The error description
    framFehler = frame(txt("Fehlerbeschreibung:", "Error description:"), 1575);
    mErrorHeight = framFehler->height();
    buildErrorDescription(framFehler, dpi, english);
    // 3. The protocol buttons
    buildProtocolButtons(frame(txt("Fehlerprotokoll ...", "Error protocol ..."), 735), english);
    // 4. The call stack
    QGroupBox* framCallStack = frame(txt("CallStack:", "Call stack:"), 1695);
    lstCallStack = new QListWidget(framCallStack);
    lstCallStack->setObjectName(QStringLiteral("lstCallStack"));
    (new QVBoxLayout(framCallStack))->addWidget(lstCallStack);
    // 5. How the program goes on
    buildContinueButtons(frame(txt("Weiterer Programmablauf...", "How the program goes on..."), 855), english);
    // Fixes the window to the size of the frames as designed; fill recomputes it once the texts
    // are known.
    setFixedSize(sizeHint());
}

void frmErrPtnr::buildErrorDescription(QGroupBox* box, int dpi, bool english)
{
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(0);
    auto* mark = new QLabel(QStringLiteral("!"), box);
    QFont markFont(QStringLiteral("Arial"), 36, QFont::Bold);
    mark->setFont(markFont);
    QPalette red = mark->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    mark->setPalette(red);
    mark->setFixedWidth(px(600, dpi));
    mark->setAlignment(Qt::AlignCenter);
    // The red mark spans all four rows of column 0, beside the titles and values.
    grid->addWidget(mark, 0, 0, 4, 1);
    for (int i = 0; i < 4; ++i) {
        lblErrTitel[i] = new QLabel(QString::fromUtf8(english ? ErrPtnr::ErrorTitlesEnglish[i] : ErrPtnr::ErrorTitles[i]),
                                    box);
        lblError[i] = new QLabel(box);
        lblError[i]->setObjectName(QStringLiteral("lblError%1").arg(i));
        lblError[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long error text is read whole, in lines broken between words.
        lblError[i]->setWordWrap(true);
        lblErrTitel[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(lblErrTitel[i], i, 1);
        grid->addWidget(lblError[i], i, 2);
    }
    // Column 2 takes all the remaining width, so the wrapped error values break as late as
    // possible.
    grid->setColumnStretch(2, 1);
}

void frmErrPtnr::buildProtocolButtons(QGroupBox* framProtocol, bool english)
{
    auto* protocolRow = new QHBoxLayout(framProtocol);
    protocolRow->setContentsMargins(6, 0, 6, 2); // the frame is low: room for the buttons
    const std::array<const char*, 3> protocolCaptions = {"&Drucken", "&Speichern", "&EMail"};
    const std::array<const char*, 3> protocolEnglish = {"&Print", "&Save", "&E-mail"};
    for (int i = 0; i < 3; ++i) {
        cmdProtocol[i] =
            new QPushButton(QString::fromUtf8(english ? protocolEnglish[i] : protocolCaptions[i]), framProtocol);
        cmdProtocol[i]->setObjectName(QStringLiteral("cmdProtocol%1").arg(i));
        cmdProtocol[i]->setAutoDefault(false);
        protocolRow->addWidget(cmdProtocol[i]);
    }
    // protocol() is called at click time, so the printed, saved or mailed text always matches the
    // content of the last fill.
    connect(cmdProtocol[0], &QPushButton::clicked, this, [this] { ErrPtnr::PrintProtocol(protocol()); });
    connect(cmdProtocol[1], &QPushButton::clicked, this, [this] { ErrPtnr::SaveProtocol(protocol()); });
    connect(cmdProtocol[2], &QPushButton::clicked, this, [this] { ErrPtnr::MailProtocol(protocol()); });
}

void frmErrPtnr::buildContinueButtons(QGroupBox* framContinue, bool english)
{
    auto* continueRow = new QHBoxLayout(framContinue);
    continueRow->setContentsMargins(6, 0, 6, 2);
    for (int i = 0; i < 4; ++i) {
        cmdContinue[i] =
            new QPushButton(QString::fromUtf8(english ? kContinueEnglish[i] : kContinueGerman[i]), framContinue);
        cmdContinue[i]->setObjectName(QStringLiteral("cmdContinue%1").arg(i));
        cmdContinue[i]->setAutoDefault(false);
        continueRow->addWidget(cmdContinue[i]);
        // i is captured by value so each button reports its own index; accept ends exec with that
        // answer stored.
        connect(cmdContinue[i], &QPushButton::clicked, this, [this, i] {
            mAnswer = i;
            accept();
        });
    }
}

void frmErrPtnr::fill(const ErrPtnr::ErrorDialogContent& content)
{
    mContent = content;
    // An empty title falls back to the caption.
    setWindowTitle(content.title.isEmpty() ? content.caption : content.title);
    lblComment->setText(content.comment);
    for (int i = 0; i < 4; ++i)
        lblError[i]->setText(content.values[i]);
    lstCallStack->clear();
    lstCallStack->addItems(content.callStack);
    for (int i = 0; i < 4; ++i)
        cmdContinue[i]->setVisible(content.showsButton(i));
    // Each fill starts again from LeaveProcedure, so an answer from a previous run is not carried
    // over.
    mAnswer = ErrPtnr::LeaveProcedure;
    fitFramesToTexts();
}

void frmErrPtnr::fitFramesToTexts()
{
    // The frames keep their design height and grow, in the design width, as
    // far as their texts need: none is cut.
    const std::pair<QGroupBox*, int> frames[] = {{framComment, mCommentHeight}, {framFehler, mErrorHeight}};
    for (const auto& [box, design] : frames)
        box->setFixedHeight(std::max(design, box->layout()->totalHeightForWidth(box->width())));
    setFixedSize(sizeHint());
}

QString frmErrPtnr::protocol() const
{
    return ErrPtnr::BuildProtocol(mContent);
}

Answer frmErrPtnr::ask(const Question& q, QWidget* owner)
{
    frmErrPtnr dialog(owner);
    ErrPtnr::ErrorDialogContent content;
    // Without an ErrorDialogContent in the question, a German or English default is built with the
    // question text as the first error value.
    if (const ErrPtnr::ErrorDialogContent* given = modelOf<ErrPtnr::ErrorDialogContent>(q)) {
        content = *given;
    } else {
        content.caption = txt("TARN - Fehlermeldung", "TARN - Error message");
        content.title = content.caption;
        // Language 2 is English and every other value becomes 1, German.
        content.language = prog().LangNr == 2 ? 2 : 1;
        content.values[0] = q.text;
    }
    dialog.fill(content);
    dialog.exec();
    // The answer is the index 0 to 3 of the continuation button pressed.
    return Answer::button(dialog.answer());
}

void frmErrPtnr::closeEvent(QCloseEvent* event)
{
    // Together with the empty reject, ignoring the close event keeps the dialog open until a
    // continuation button is pressed.
    event->ignore();
}
