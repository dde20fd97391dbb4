#pragma once
#include "frame/callhistory.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Interaction;
class Database;
class Snapshot;
class RunPhases;
class IniStore;
class InstanceLock;

// Program-wide state: everything that start-up sets and that the procedures
// share lives here, in one object reached through prog(). Start-up owns
// it; tests install a fresh one per test (ProgramScope, frame/programscope.h).
struct QslFeld {
    QString name;
    QString column;
    int width = 0;
};

struct Program {
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The hold of this running copy on its work directories (frame/instancelock.h):
    // first here, so that it is released last, after every file in them is closed.
    std::shared_ptr<InstanceLock> Instance;

    // Work strings 0..22 and the run block 0..62 (see the run and calculation code
    // for the slot meanings). RunVal holds the numeric slots (26, 30, ... 58).
    std::array<QString, 23> WorkStr;
    std::array<QString, 63> RunStr;
    std::array<double, 63> RunVal{};

    QString Cf;
    QString IniFile;
    QString LangDir;
    int LangNr = 1;
    int LangDruck = 1;

    QString BinDir, BexDir, SinDir, SexDir;
    int QslDruckNr = 0;
    bool HwNwKonfig = false;
    QString EinhListe;
    std::array<double, 4> Raender{};
    QString TitelAnw;
    QString ProgTitel;
    std::array<QString, 6> AbkListen; // 1..5
    QString MilParam, InfoParam, QslParam, SonderParam;
    QString PdfPrint, PdfConvert, Ghost, PsFile;
    QString SonderArDatei;
    bool SonderArKonfig = false;
    double YkBewFaktor = 0;
    bool YkBewKonfig = false;
    bool Interaktiv = true;
    bool ArchivFlag = false;

    std::array<QslFeld, 10> QslFeldTab; // 1..9
    std::array<int, 9> QlSuchArt{};     // 1..8
    std::array<QString, 10> QslRec;     // 1..9
    std::array<QString, 10> QslRecAlt;  // 1..9

    // The read-only databases and the lists read from them (frame/database.h).
    std::shared_ptr<Database> SystDb;
    std::shared_ptr<Snapshot> AbkRs;
    std::shared_ptr<Snapshot> BacTecListe;
    std::shared_ptr<Database> AwsDb;

    // Call history of the error handler: the newest 40 entries, newest first.
    CallHistory ErrHistory;
    QString ProgInfo;      // the error dialog's program text, set by the first error
    // "End" was answered where it could not be thrown (a cleanup while another
    // error unwinds): the handler that catches that error ends the program
    // without asking again.
    bool EndPending = false;
    QString ProgramFile;   // full path of the program file
    QString ProgramName;   // base name of the program file (".EPT" protocol name)
    // The file chosen last in the file dialogs of the Q-list import and export:
    // the dialogs propose it again.
    QString LastFileName;

    // The one service through which everything asks or tells the user. Whoever
    // installs the Program sets it (start-up: the windows or, for a batch switch,
    // the batch answers); ui() without one is a fatal error.
    Interaction* ui = nullptr;

    // The job files ("pr.dat") beside which this start set aside lines that a
    // killed run left: the batch run of such a file fails, so that its exit
    // status tells the user to look at them.
    QStringList JobFilesSetAsideAtStart;

    // A command is running: the batch run of start-up (here in the frame) and the
    // main window's menu set it; the window refuses a second command meanwhile.
    bool MenuRunning = false;

    // Number of the Q-list whose prediction is running (five digits); empty
    // outside a run. PDF result files are named after it.
    QString ErgLnr;
    // The times of the phases of the last prediction (frame/runphases.h).
    std::shared_ptr<RunPhases> Phases;
    // The copy of the ini file that start-up reads once (frame/inifile.h).
    std::shared_ptr<IniStore> IniMemory;
};

Program& prog();
// A text of our own in the program's language: English for language 2, else German.
QString txt(const char* de, const char* en);
// The interaction of the installed Program; fatal when it has none.
Interaction& ui();

// Start-up installs its Program here; returns the previous one.
Program* installProgram(Program* p);
