/*
 * Binds the main window's menu command keys to the windows and procedures they start, each through
 * MenuDispatcher::setCommand. Where keys come from a loop, each lambda captures its own copy of
 * the key and passes it on, so one procedure serves several menu entries. The "kopie" keys differ
 * by mode: 0 and 1 import a Q-list and open it, 2 only imports, and 3, 4 and 5 open the Q-list
 * window. The Q-list database page asks its question through DiaDIN and acts on the answer.
 */
#include "app/procedures.h"
#include "frame/workslots.h"
#include "component_editor/bebez.h"
#include "component_editor/btedit.h"
#include "component_file/awsedit.h"
#include "component_file/neuinh.h"
#include "component_file/ratetable.h"
#include "dialogue/beprogein.h"
#include "dialogue/dia.h"
#include "main_window/menutarn.h"
#include "frame/program.h"
#include "prediction/profiles.h"
#include "qlist/qslcommands.h"
#include "qlist/qslimport.h"
#include "qlist/qslneu.h"
#include "qlist_ui/qldblist.h"

namespace {
// The predictions run in the selection-menu window: the Q-list run with the key
// as its profile mode, the single-component run asking the component itself.
const char* const kQslPredictions[] = {"standardprof.ql", "selectprof.ql", "newprof.ql", "newprofspstd.ql",
                                       "newprofspwahl.ql"};

// The Q-list database page: create a new database or rebuild the current one.
void qslDatabaseService()
{
    QString kz, startBis, param;
    QStringList anEin;
    // The dialog starts from the Q-list work slot's value and leaves its answer in ret. Any answer
    // other than "CREATE" or "RECREATE" does nothing.
    QString ret = prog().WorkStr[Slot::Qz];
    DiaDIN(prog().LangDir + QStringLiteral("qsl\\isam"), QStringLiteral("menu"), kz, startBis, anEin, ret);
    if (ret == QLatin1String("CREATE"))
        NeuQslDb(param);
    else if (ret == QLatin1String("RECREATE"))
        NeuDbInh();
}

} // namespace

void installEntryProcedures(MenuDispatcher& d)
{
    // Each of these five keys starts the Q-list prediction with the key itself as its profile
    // mode.
    for (const char* key : kQslPredictions) {
        const QString k = QString::fromLatin1(key);
        d.setCommand(k, [k] { frmBEProgEin::RunPrognoseQSL(k); });
    }
    d.setCommand(QStringLiteral("calc.bt"), [] {
        QString ret;
        frmBEProgEin::RunPrognoseBE(ret);
    });
    d.setCommand(QStringLiteral("be.edit"), [] { frmBtEdit::Show0(); });
    d.setCommand(QStringLiteral("be.add"), [] { frmBEBez::Run(); });
    d.setCommand(QStringLiteral("ql.view"), [] { frmQldbList::Show0(); });
    d.setCommand(QStringLiteral("yk"), [] { frmYKedit::Show0(); });
    d.setCommand(QStringLiteral("aws"), [] { frmAWSedit::Show0(); });
    d.setCommand(QStringLiteral("delprof.ql"), [] { frmProgProfil::DeleteProfiles(); });
    // The three component-file keys go through one procedure, which picks its work by the key it
    // is given.
    for (const char* key : {"be.mixbl", "be.mixdat", "be.db"}) {
        const QString k = QString::fromLatin1(key);
        d.setCommand(k, [k] { (void)RunComponentFileCommand(k); }); // false only for a key not its own
    }
    d.setCommand(QStringLiteral("ql.new"), [] { frmQslNeu::Run(0); });
    d.setCommand(QStringLiteral("ql.edit"), [] { frmQslNeu::Run(1); });
    d.setCommand(QStringLiteral("ql.del"), [] { frmQslNeu::Run(2); });
    d.setCommand(QStringLiteral("ql.db"), [] { qslDatabaseService(); });
    // Modes 0 and 1 make the keys "0kopie" and "1kopie". The imported list is opened unless
    // QslImport answers "no".
    for (const int mode : {0, 1}) {
        d.setCommand(QString::number(mode) + QStringLiteral("kopie"), [mode] {
            const QString r = QslImport(mode);
            if (r != QLatin1String("no"))
                OeffneQsl(r);
        });
    }
    // Mode 2 imports without opening anything afterwards, whatever QslImport returns.
    d.setCommand(QStringLiteral("2kopie"), [] { QslImport(2); });
    d.setCommand(QStringLiteral("4kopie"), [] { frmQslNeu::Run(4, QStringLiteral("4")); });
    d.setCommand(QStringLiteral("5kopie"), [] { frmQslNeu::Run(5, QStringLiteral("5")); });
    // "3kopie" uses frmQslNeu mode 5, as "5kopie" does, and differs from it only in the string
    // "3".
    d.setCommand(QStringLiteral("3kopie"), [] { frmQslNeu::Run(5, QStringLiteral("3")); });
}
