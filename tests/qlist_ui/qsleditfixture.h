#pragma once
#include "qlist/qldbtest.h"
#include "common/testlinks.h"
#include "component_entry/posstress.h"
#include "qlist_ui/qsledit.h"
#include "qsleditaccess.h"

// A Q-list of ten rows opened in the editor model: the head row, "Be=first
// list", then row r holds "Stck=1,Typ=P<r>". The editor's services are the
// program's until a test replaces listComponents or classParameters; the run's
// start-up work is left out.
class QslEditFixture : public QlListsFixture {
protected:
    QslEditFixture(const QString& head, const QString& positionKeys)
    {
        Program& p = prog();
        p.LangNr = 2;
        p.LangDir = QStringLiteral("dd\\");
        QDir::setCurrent(testutil::distDir());
        p.AbkListen[5] = positionKeys;
        QStringList lines{head, QStringLiteral("Be=first list")};
        for (int i = 2; i < 10; ++i)
            lines << QStringLiteral("Stck=1,Typ=P%1").arg(i);
        file = addList(QStringLiteral("00001"), lines);
        EXPECT_TRUE(model.Open(QStringLiteral("00001")));
    }
    // The program's services without the start-up work, each call going to the
    // fixture's callable of that name, so that a test can replace it.
    QslEditServices services()
    {
        QslEditServices s;
        s.startUp = [] { return true; };
        s.listComponents = [this](const QString& desc) { listComponents(desc); };
        s.classParameters = [this](const QString& identity, QString& bac, QString& tec) {
            return classParameters(identity, bac, tec);
        };
        return s;
    }

    ReplacedLinks testLinks;
    std::function<void(const QString&)> listComponents = QslEditModel::programServices().listComponents;
    std::function<QString(const QString&, QString&, QString&)> classParameters =
        QslEditModel::programServices().classParameters;
    QslEditModel model{services()};
    QString file;
};
