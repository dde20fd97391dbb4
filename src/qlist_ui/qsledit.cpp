// The Q-list editor's model: its services, opening a Q-list into its parts, and
// the window's run.
#include "qlist_ui/qsledit.h"
#include "qlist_ui/qsledittext.h"
#include "frame/workslots.h"
#include "frame/errptnr.h"
#include "frame/interaction.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "component_entry/classparameters.h"
#include "prediction/execqslbelist.h"
#include "prediction/proginit.h"
#include "qlist/qliststate.h"
#include "qlist/qslfile.h"

#include <utility>

using namespace qsledittext;

namespace {

// Base of the editor's interface texts: the captions and tool tips of control n are looked up with
// n against this base.
constexpr int Offset = 1601;

} // namespace

QslEditView* openQslEditorView()
{
    // Null also when the registered grid is a QslEditGrid of another kind, since the cast then
    // fails.
    const auto* model = dynamic_cast<const QslEditModel*>(qlistState().QslEdit);
    return model ? model->view() : nullptr;
}

QslEditServices QslEditModel::programServices()
{
    QslEditServices s;
    s.startUp = keptProgInit();
    // Runs the component list on a local copy of the description, so the caller's string is not
    // handed on.
    s.listComponents = [](const QString& desc) {
        QString Lnr = desc;
        ExecQslBEList(Lnr);
    };
    s.classParameters = ClassParameterList;
    return s;
}

QslEditModel::QslEditModel(QslEditServices services) : mServices(std::move(services))
{
    // A service left out would only fail at the command that needs it, long
    // after the mistake: the editor is refused where it is made.
    const std::pair<const char*, bool> bound[] = {{"startUp", bool(mServices.startUp)},
                                                  {"listComponents", bool(mServices.listComponents)},
                                                  {"classParameters", bool(mServices.classParameters)}};
    // qFatal ends the program at the first service found unbound.
    for (const auto& [name, ok] : bound)
        if (!ok)
            qFatal("The Q-list editor was made without its service QslEditServices::%s.", name);
}

QslEditModel::~QslEditModel()
{
    // Clears the registration only while it still names this model, so a grid registered since is
    // left in place.
    if (qlistState().QslEdit == this)
        qlistState().QslEdit = nullptr;
}

QString QslEditModel::captionText(int n)
{
    return localiseCaption(QString::number(n), Offset).text;
}

QString QslEditModel::captionToolTip(int n)
{
    return localiseCaption(QString::number(n), Offset).toolTip.value_or(QString());
}

QString QslEditModel::toolTipText(int k)
{
    return ResStr(1770, k, prog().LangNr);
}

bool QslEditModel::Open(const QString& Ln)
{
    Program& p = prog();
    // The start-up runs and the search is cleared before the empty check, so even an empty number
    // leaves them reset.
    mWindow.progOk = mServices.startUp();
    mSearch.clear();
    mRows.settle(false);
    if (Ln.isEmpty())
        return false;
    // 1. The rows of the file, under the caption that names the Q-list
    const QString caption = localiseCaption(QStringLiteral("0"), Offset, {p.WorkStr[Slot::Qz], LnKurz(Ln)}).text;
    mRows.load(mSession.open(Ln), caption);
    // A first row whose Typ parameter is FREI marks a deleted list: the user is told and tag 1
    // ends the window.
    if (GetParam(mRows.text(0), QStringLiteral("Typ")) == QLatin1String("FREI")) {
        msg("162", 0, {QStringLiteral("Ln=") + Ln, p.WorkStr[Slot::Qz]});
        mWindow.tag = QStringLiteral("1");
        return false;
    }
    // 2. The first position line current, in the line editor too
    mRows.settle(true);
    mRows.select(1);
    mRows.setHighlight(1);
    mRows.ResetHighl();
    mLine.showCurrentRow();
    mClipboard.enableByContents();
    mWindow.tag = QStringLiteral("0");
    // A failed start-up still leaves the rows loaded and selected, but tag 1 ends the window
    // before it is shown.
    if (!mWindow.progOk) {
        mWindow.tag = QStringLiteral("1");
        return false;
    }
    mRows.renewCaption();
    return true;
}

// ---------------------------------------------------------------- the window

void frmQslEdit::Run(const QString& Ln, QslEditServices services)
{
    ErrPtnr::CallStack(QStringLiteral("[frmQslEdit] Sub Run(Ln$)"));
    ErrPtnr::CallStackParam(QStringLiteral("Ln$"), Ln);
    QlistState& qlist = qlistState();
    QslEditModel model(std::move(services));
    QslEditGrid* before = qlist.QslEdit;
    // The model is registered only while it lives on this stack frame; the grid registered before
    // is put back at the end.
    qlist.QslEdit = &model;
    ErrPtnr::guarded(QStringLiteral("frmQslEdit"), QStringLiteral("Run"), false, [&] {
        // A refused open returns without asking for the window.
        if (!model.Open(Ln))
            return true;
        Question q;
        q.key = QStringLiteral("frmQslEdit");
        q.text = model.rows().state().caption;
        ui().askQslEditor(q, model);
        return true;
    });
    qlist.QslEdit = before;
}
