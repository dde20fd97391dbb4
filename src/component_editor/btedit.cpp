#include "component_editor/btedit.h"
#include "component_file/btopen.h"
#include "component_file/btmessages.h"
#include "component_file/btrecord.h"
#include "component_file/recordcheck.h"
#include "dialogue/beprogein.h"
#include "frame/database.h"
#include "frame/errptnr.h"
#include "frame/formatters.h"
#include "frame/interaction.h"
#include "frame/links.h"
#include "frame/markers.h"
#include "frame/paramstring.h"
#include "frame/program.h"
#include "frame/restext.h"
#include "printing/printjob.h"
#include "printing/printoutput.h"

#include <algorithm>

namespace {

const char* const kCmdDesign[BtEditModel::CmdCount] = {
    "6 #bt.save",   "7 #can",  "4 #open", "5 #bt.new", "11 #bt.copyint", "8 #bt.back",     "9 #bt.print",
    "10 #bt.copy",  "12 #bt.del", "13 #bt.prog", "24 #exit", "25 #filt", "27 #gr", "35 #search in",
    "36 #search ex", "39 #oplistbe"};
const char* const kLabelDesign[8] = {"17", "18", "19", "14", "15", "16", "20", "Block&Index"};

} // namespace

int BtEditModel::lang() { return prog().LangNr; }

QString BtEditModel::paddedDesignation(const QString& s) { return s.leftJustified(DesignationLength, u' ', true); }

bool BtEditModel::itemNumberRejected(const QString& normalised)
{
    return normalised.startsWith(QLatin1String("Fehler!")) || normalised.startsWith(QLatin1String("Error!"));
}

bool BtEditModel::refusedForComma(const QString& item)
{
    if (!item.contains(u','))
        return false;
    btMessage(QStringLiteral("btcomma"),
              QStringLiteral("Der Wert  '@1'  enthält ein Komma und wird nicht übernommen."),
              QStringLiteral("The value  '@1'  holds a comma and is not taken."), {item});
    return true;
}


BtEditModel::BtEditModel()
{
    mWindow.frameEnabled.fill(true);
    mWindow.frameVisible.fill(true);
    mWindow.frameVisible[FrameList] = false;
    mView.labelEnabled.fill(true);
    for (int i = 0; i < CmdCount; ++i) {
        const QString d = QString::fromLatin1(kCmdDesign[i]);
        mCmd[i].key = d.mid(d.indexOf(u'#') + 1).trimmed();
        mCmd[i].caption = mCmd[i].key;
    }
}

const QString& BtEditModel::abkList(int g) const
{
    static const QString none;
    return g >= 1 && g <= 3 ? prog().AbkListen[g] : none;
}

void BtEditModel::refresh() const
{
    Question q;
    q.key = QStringLiteral("update");
    ui().componentEditorChanged(q, *const_cast<BtEditModel*>(this));
}

void BtEditModel::hideWindow()
{
    mWindow.shown = false;
    Question q;
    q.key = QStringLiteral("hide");
    ui().componentEditorChanged(q, *this);
}

void BtEditModel::showWindow()
{
    mWindow.shown = true;
    Question q;
    q.key = QStringLiteral("show");
    ui().componentEditorChanged(q, *this);
}

// ---------------------------------------------------------------- load

void BtEditModel::Form_Load()
{
    const int l = lang();
    for (int i = 0; i < CmdCount; ++i) {
        const LocalisedCaption c = localiseCaption(QString::fromLatin1(kCmdDesign[i]), 1661);
        mCmd[i].caption = c.text;
        if (c.tag)
            mCmd[i].key = *c.tag;
        mCmd[i].toolTip = c.toolTip.value_or(QString());
    }
    for (int i = 0; i < 8; ++i)
        mView.Label1[i] = localiseCaption(QString::fromLatin1(kLabelDesign[i]), 1661).text;
    mWindow.frameCaption[Frame1] = localiseCaption(QStringLiteral("21"), 1661).text;
    mWindow.frameCaption[Frame2] = localiseCaption(QStringLiteral("22"), 1661).text;
    mWindow.frameCaption[FrameGr] = localiseCaption(QStringLiteral("26"), 1661).text;
    mWindow.frameCaption[FrameSuDat] = localiseCaption(QStringLiteral("28"), 1661).text;
    const QString head = ResStr(1661, 0, l);
    const qsizetype dash = head.indexOf(QLatin1String(" - "));
    mRecord.KopfText = dash >= 0 ? head.left(dash + 1) : head;
    mRecord.NeuBtText = dash >= 0 ? head.mid(dash + 3) : QString();
    mWindow.caption = mRecord.KopfText;
    for (int i = 0; i < 3; ++i)
        mSearch.txAusgToolTip[i] = ResStr(1810, i, l);
    mView.designationToolTip = ResStr(1818, 0, l);
    mView.blockToolTip = ResStr(1813, 0, l);

    BTKopfZeile(0, QString(), 0);
    mRecord.BtDateiOk = InitBtDatei();
    ClearBT();
    EnableCmd(QStringLiteral("0,2,3,7,8,9,13,14"), false);
    // The list and its commands come with the search; until then they stay off.
    EnableCmd(QStringLiteral("10,11,15"), false);
    mCmd[4].visible = false;
    mCmd[5].visible = false;
    mRecord.InExWahl = 0;
    mView.InExOpt = {1, 0, 0};
    mRecord.RecCount = 0;
    mRecord.RecIdx = 0;
    mRecord.BlockRecords = QStringList{QString()};
    mWindow.width = RecordViewWidth;
    ReloadBtBlock();
}

// ---------------------------------------------------------------- dispatcher

void BtEditModel::EnableCmd(QString Numbers, bool MEnabled)
{
    for (const QString& token : Numbers.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = token.trimmed().toInt(&ok);
        if (ok && i >= 0 && i < CmdCount)
            mCmd[i].enabled = MEnabled;
    }
    Numbers.clear();
}

void BtEditModel::EnableFrames(bool MEnabled)
{
    for (Frame f : {Frame1, Frame2, FrameBT, FrameCmd, FrameGr, FrameSuDat})
        mWindow.frameEnabled[f] = MEnabled;
    refresh();
}

void BtEditModel::InExOpt_Click(int index)
{
    mRecord.InExWahl = index;
    mView.InExOpt = {0, 0, 0};
    if (index >= 0 && index < 3)
        mView.InExOpt[index] = 1;
}

void BtEditModel::MenuBT(const QString& cmdStr)
{
    ErrPtnr::CallStack(QStringLiteral("[frmBtEdit] Sub MenuBT(cmdStr$)"));
    ErrPtnr::CallStackParam(QStringLiteral("cmdStr$"), cmdStr);
    ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("MenuBT"), false, [&] {
        if (cmdStr == QLatin1String("bt.print"))
            cmdPrint();
        else if (cmdStr == QLatin1String("bt.back"))
            cmdBack();
        else if (cmdStr == QLatin1String("bt.copyint"))
            cmdCopyInt();
        else if (cmdStr == QLatin1String("bt.copy"))
            cmdCopy();
        else if (cmdStr == QLatin1String("bt.save") || cmdStr == QLatin1String("bt.del"))
            cmdSaveDelete(cmdStr);
        else if (cmdStr == QLatin1String("bt.new"))
            cmdNew();
        else if (cmdStr == QLatin1String("exit")) {
            mRecord.SuchStop = true;
            mWindow.frameVisible[FrameList] = false;
            mWindow.width = RecordViewWidth;
            // The search chosen can be started again; a running one is left
            // alone until it has seen the stop.
            if (!mWindow.cursorBusy && searchReady())
                EnableCmd(QStringLiteral("13,14"), true);
        } else if (cmdStr == QLatin1String("can")) {
            if (CheckSaveBT(433))
                mWindow.Tag = QStringLiteral("1");
        } else if (cmdStr == QLatin1String("oplistbe") || cmdStr == QLatin1String("opdatlistbe")) {
            mRecord.BtDateiOk = InitBtDatei();
            if (mRecord.BtDateiOk)
                OpenBT(mList.ListBiBe, cmdStr == QLatin1String("oplistbe") ? 1 : 2, false, true);
            mCmd[15].enabled = false;
        } else if (cmdStr == QLatin1String("open"))
            cmdOpen();
        else if (cmdStr == QLatin1String("filt")) {
            // The result list comes with the search; its filter redraws it there.
            mCmd[11].enabled = false;
            mList.IdxBusy = 0;
            mList.applyFilter = true;
            DisplayPage();
        } else if (cmdStr == QLatin1String("search in") || cmdStr == QLatin1String("search ex")) {
            const std::array<QString, 3> kept = mView.BT;
            if (!CheckSaveBT(433))
                return true;
            ClearBT();
            mView.BT = kept;
            SearchStart(cmdStr);
        } else if (cmdStr == QLatin1String("gr"))
            cmdGroup();
        else if (cmdStr == QLatin1String("bt.prog"))
            cmdProg();
        return true;
    });
    refresh();
}

void BtEditModel::cmdPrint()
{
    if (!PrInit())
        return;
    hideWindow();
    PrKopf(mWindow.caption, QString());
    if (!mView.BEName.trimmed().isEmpty()) {
        PrLf();
        const QString font = printState().font.name;
        PrFont(8.5, true, false, QStringLiteral("Arial"));
        PrText(mView.BEName);
        PrFont(10, false, false, font);
        PrLf(2);
    }
    auto plain = [](QString s) { return s.remove(u'&'); };
    for (int g = 1; g <= 3; ++g) {
        if (mView.VarBox[g].rows.isEmpty())
            continue;
        PrLf();
        PrText(plain(mView.Label1[g + 2]), QStringLiteral(":"));
        PrLf(1.5);
        for (QString row : mView.VarBox[g].rows) {
            row.replace(PiChar, PiMark);
            PrText(row, QStringLiteral("  "));
            PrLf();
        }
        PrLf(2);
    }
    PrText(plain(mView.Label1[6]), QStringLiteral(":"));
    PrLf(1.5);
    // The whole description is printed, however long it is.
    for (const QString& line : descriptionPrintLines(mView.BTBe, printState().PrSpalten)) {
        PrText(line);
        PrLf();
    }
    PrNeueSeite(true, false);
    QString title;
    PrAusgabe(title);
    showWindow();
}

QStringList BtEditModel::descriptionPrintLines(const QString& description, int columns)
{
    QString d = description.trimmed() + QStringLiteral("  ");
    d.replace(PiChar, PiMark);
    d.remove(u'\r');
    d.replace(u'\n', u' ');
    columns = std::max(columns, 4);
    QStringList lines;
    while (d.size() > columns) {
        QString rest;
        TextUmbruch(d, columns, QStringLiteral(" -.)"), rest);
        lines << d;
        if (rest.trimmed().isEmpty())
            return lines;
        d = rest + QStringLiteral("  ");
    }
    lines << d;
    return lines;
}

void BtEditModel::cmdProg()
{
    const QStringList& rows = mView.VarBox[1].rows;
    if (rows.isEmpty())
        return;
    if (!CheckSaveBT(433))
        return;
    if (rows.size() == 1) {
        mRecord.TransBez = rows[0];
    } else {
        mCmd[4].visible = false;
        mCmd[5].visible = false;
        frmBEProgEin::State& s = frmBEProgEin::state();
        s.Selbox.clear();
        for (const QString& r : rows)
            s.Selbox << r;
        mRecord.TransBez = QStringLiteral("Select");
    }
    hideWindow();
    frmBEProgEin::RunPrognoseBE(mRecord.TransBez);
    showWindow();
}

void BtEditModel::cmdGroup()
{
    mSearch.txAusg[2] = groupFieldText(
        frmBEProgEin::RunWahlBacsonst(QStringLiteral("btx\\bac"), QStringLiteral("belist"), 3, nullptr, 1));
}

QString BtEditModel::groupFieldText(QString r)
{
    if (r == QLatin1String("ABBRUCH") || r == QLatin1String("0"))
        r.clear();
    else if (r.size() >= 2 && r[1] == u'0')
        r = r.left(1);
    return r;
}

bool BtEditModel::Form_QueryUnload()
{
    if (mRecord.BTBeWait) {
        // Closing while a new component's description is asked ends the entry;
        // the component is then offered for saving before the editor ends.
        mRecord.BTBeWait = false;
        mRecord.closeAfterEntry = true;
        return false;
    }
    if (mWindow.Tag == QLatin1String("0")) {
        // Unsaved changes are offered for saving, as with "Exit".
        if (!CheckSaveBT(433))
            return false;
    }
    mWindow.Tag = QStringLiteral("1");
    return true;
}

bool BtEditModel::loadForShow(const QString& qslLine)
{
    mWindow.Tag = QStringLiteral("0");
    Form_Load();
    if (!mRecord.BtDateiOk) {
        mWindow.Tag = QStringLiteral("1");
        return false;
    }
    mRecord.TransBez.clear();
    mRecord.AktMSuch.clear();
    mView.QslLine = qslLine;
    mWindow.shown = true;
    return true;
}

void BtEditModel::startWith(const QString& Adr, const QString& MSuch)
{
    if (!Adr.isEmpty()) {
        const int kind = std::clamp(Adr.mid(DesignationLength, 1).toInt(), 0, 2);
        mView.BT[kind] = Adr.left(DesignationLength).trimmed();
        mRecord.InExWahl = std::clamp(Adr.right(1).toInt(), 0, 2);
        if (MSuch.isEmpty())
            MenuBT(QStringLiteral("open"));
        else
            mRecord.AktMSuch = MSuch;
    } else {
        mRecord.AktMSuch = MSuch;
    }
    refresh();
}


// ---------------------------------------------------------------- Show0

bool frmBtEdit::Show0(QString& Adr, const QString& MSuch, const QString& QslLine)
{
    ErrPtnr::CallStack(QStringLiteral("[frmBtEdit] Function Show0(Optional Adr, Optional MSuch) As Boolean"));
    ErrPtnr::CallStackParam(QStringLiteral("MSuch"), MSuch);
    ErrPtnr::CallStackParam(QStringLiteral("Adr"), Adr);
    BtEditModel m;
    Question q;
    struct Unload {
        Question& q;
        BtEditModel& m;
        ~Unload()
        {
            q.key = QStringLiteral("unload");
            ui().componentEditorChanged(q, m);
        }
    };
    const bool ok = ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("Show0"), false, [&] {
        if (!m.loadForShow(QslLine))
            return false;
        q.key = QStringLiteral("load");
        ui().componentEditorChanged(q, m);
        return true;
    });
    if (!ok)
        return false;
    Unload unload{q, m};
    return ErrPtnr::guarded(QStringLiteral("frmBtEdit"), QStringLiteral("Show0"), false, [&] {
        m.startWith(Adr, MSuch);
        if (m.window().Tag == QLatin1String("0")) {
            q.key = QStringLiteral("frmBtEdit");
            q.text = m.window().caption;
            ui().askComponentEditor(q, m);
        }
        const BtEditModel::RecordState& r = m.record();
        if (r.TransOk) {
            static const char* const prefixes[][3] = {{"Typ=", "Typ", "00"}, {"Yk=", "Yk", "10"}, {"An=", "An", "20"}};
            for (const auto& pr : prefixes)
                if (r.TransBez.startsWith(QLatin1String(pr[0])))
                    Adr = BtEditModel::paddedDesignation(GetParam(r.TransBez, QString::fromLatin1(pr[1]))) +
                          QString::fromLatin1(pr[2]);
        }
        return r.PosAdded;
    });
}

bool frmBtEdit::Show0()
{
    QString adr;
    return Show0(adr, QString());
}
