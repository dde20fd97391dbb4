// The Q-list editor's search for a text in its rows.
#include "qlist_ui/qsleditsearch.h"
#include "frame/interaction.h"
#include "frame/program.h"
#include "frame/restext.h"

// The prompt offers the current findText as its default; keeping it on a cancel or an empty answer
// lets a repeated search reuse the last text.
void QslEditSearch::ask()
{
    Question q;
    q.key = QStringLiteral("1514");
    q.text = ResStr(1500, 15, prog().LangNr);
    const Answer a = ui().askInput(q, InputParams{ResStr(1500, 14, prog().LangNr), mState.findText});
    if (!a.cancelled && !a.text.isEmpty())
        mState.findText = a.text;
}

int QslEditSearch::find(const QStringList& rows, int from) const
{
    // A from at or beyond rows.size() returns -1 at once; e.g. rows {"abc", "XyZ"}, text "xy",
    // from 0 gives 1.
    for (int i = from; i < rows.size(); ++i)
        if (rows[i].contains(mState.findText, Qt::CaseInsensitive))
            return i;
    return -1;
}
