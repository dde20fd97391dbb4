#include "prediction/runprofile.h"
#include "calculation/runvalues.h"
#include "dialogue/dia.h"
#include "frame/interaction.h"
#include "frame/formatters.h"
#include "frame/numbers.h"
#include "frame/paramstring.h"
#include "frame/paths.h"
#include "frame/program.h"
#include "frame/workslots.h"
#include "frame/restext.h"
#include "frame/textlib.h"
#include "listing/listingfiles.h"
#include "prediction/ausgabewahl.h"
#include "prediction/normwahl.h"
#include "prediction/paramwahl.h"
#include "prediction/profiles.h"
#include "prediction/runparams.h"
#include "report/paramtext.h"

#include <QDir>
#include <array>
#include <optional>

namespace {

const QString Abbruch = QStringLiteral("ABBRUCH");

bool isNewProfileMode(const QString& mode)
{
    return mode == QLatin1String("newprof.ql") || mode == QLatin1String("newprofspstd.ql") ||
           mode == QLatin1String("newprofspwahl.ql");
}

// The method the result file is written for, when it is written (it holds the
// results of one method only). False when the user cancelled the choice.
bool chooseFileMethod()
{
    QString& gl = GlPar();
    const QString norm = GetParam(gl, QStringLiteral("Norm"));
    std::array<bool, 4> marks{false, methodIn(norm, u'1'), methodIn(norm, u'3'), methodIn(norm, u'2')};
    const int count = int(marks[1]) + int(marks[2]) + int(marks[3]);
    int r = 0;
    if (count >= 2) {
        r = frmBEBez::NormWahl(marks);
        if (r == -1)
            return false;
    } else {
        for (int i = 1; i <= 3; ++i)
            if (marks[i])
                r = i;
    }
    // A method list without any method has nothing to store.
    if (r != 0 || count >= 2)
        gl += QStringLiteral(",Spnorm=") + QString::number(r);
    return true;
}

// The parameters as the listing describes them, for a last look. False when
// the user cancelled.
bool reviewParameters(QString& ret)
{
    Program& p = prog();
    ParamText(readRunValues(GlPar(), SyPar()), QStringLiteral("QC"), false, false);
    DiaBTX(QString(), QStringLiteral("#7"), listingState().ErgZeilenC, ret);
    p.WorkStr[Slot::Record] = emptyListRecord();
    ErgLf(-1, 0);
    return ret != Abbruch;
}

// Whether the run also computes the main path, when the output allows it.
void askMainPath(RunFlags& flags)
{
    Program& p = prog();
    QString& sy = SyPar();
    const QString qpsp = GetParam(sy, QStringLiteral("Qpsp"));
    if (!qpsp.isEmpty() && p.HwNwKonfig && !(qpsp.mid(2, 1) == QLatin1String("0") && qpsp.mid(6, 1) == QLatin1String("0")) &&
        !maxOnly(sy)) {
        if (MsgBoxRes(QStringLiteral("490"), Mb::YesNo | Mb::QuestionIcon, p.LangNr) == Mb::Yes) {
            flags.mainPath = true;
            sy += QStringLiteral(",HwNw=-1");
        }
    }
}

// Whether the norm rates come from the special failure-rate list. That list
// holds norm rates only, so the other methods are dropped with it.
void askSpecialList(RunFlags& flags)
{
    Program& p = prog();
    const int lang = p.LangNr;
    QString& sy = SyPar();
    QString& gl = GlPar();
    if (MsgBoxRes(QStringLiteral("526"), Mb::YesNo | Mb::QuestionIcon, lang) != Mb::Yes)
        return;
    flags.specialList = true;
    sy += QStringLiteral(",ARSoList=-1");
    const QString norm = GetParam(gl, QStringLiteral("Norm"));
    if (methodIn(norm, u'2') || methodIn(norm, u'3')) {
        MsgBoxRes(QStringLiteral("528"), Mb::OKOnly | Mb::Information, lang);
        SetParam(gl, QStringLiteral("Norm"), QStringLiteral("10000"));
        SetParam(gl, QStringLiteral("Envm"), QString());
        for (const char* k : {"Qk1m", "Qk2m", "Qk3m", "Qk4m", "Qk5m"})
            SetParam(gl, QString::fromLatin1(k), QString());
        if (readLeadingNumber(GetParam(gl, QStringLiteral("Spnorm"))) > 1)
            SetParam(gl, QStringLiteral("Spnorm"), QStringLiteral("1"));
    }
}

// The options of the norm method: the special list and the weighting of norm rates.
void askNormOptions(RunFlags& flags)
{
    Program& p = prog();
    QString& sy = SyPar();
    if (!methodIn(GetParam(GlPar(), QStringLiteral("Norm")), u'1'))
        return;
    if (p.SonderArKonfig)
        askSpecialList(flags);
    if (p.YkBewFaktor != 0) {
        if (MsgBoxRes(QStringLiteral("527"), Mb::YesNo | Mb::QuestionIcon, p.LangNr,
                      {printedStoredFigure(plainSingle(p.YkBewFaktor), p.LangNr)}) == Mb::Yes) {
            flags.weighting = true;
            sy += QStringLiteral(",ARBewert=-1");
        }
    }
}

// The parameter strings without a leading separator, and the result file's mode.
void tidyParameters(const QString& progmodus, bool withFile)
{
    QString& sy = SyPar();
    QString& gl = GlPar();
    if (sy.startsWith(u','))
        sy.remove(0, 1);
    if (gl.startsWith(u','))
        gl.remove(0, 1);
    if (withFile)
        SetParam(sy, QStringLiteral("File"),
                 progmodus == QLatin1String("newprofspstd.ql") ? QStringLiteral("Std") : QStringLiteral("Wahl"));
}

// The parameters stored under a name the user gives. Stored before the Q-list
// is asked: the profile stays even when the run is cancelled later.
void saveNewProfile(QString& name)
{
    name = frmProgProfil::SaveProfile();
    if (name == Abbruch)
        name.clear();
    if (!name.isEmpty() && !storeProfile(name, StoredProfile{GlPar(), SyPar()}))
        ui().messageBox(QStringLiteral("profilsave"),
                        txt("Das Prognose-Profil \"%1\" konnte nicht gespeichert werden.",
                            "The prediction profile \"%1\" could not be stored.")
                            .arg(name),
                        Mb::OKOnly | Mb::Exclamation);
}

// The new-profile path: the parameters are asked in the dialogs and may be
// stored as a profile. False when the user cancelled a dialog (the run then
// goes to its closing).
bool askNewProfile(const QString& progmodus, QString& name, RunFlags& flags)
{
    // 1. The parameters
    SetParam(SyPar(), QStringLiteral("Pw"), QStringLiteral("ProQs"));
    QString ret;
    ParamWahl(ret, false);
    if (ret == Abbruch)
        return false;
    // 2. The method of the result file
    const bool withFile = progmodus.contains(QLatin1String("newprofsp"));
    if (withFile && !chooseFileMethod())
        return false;
    // 3. A last look at the parameters
    if (ret != QLatin1String("Standard") && !reviewParameters(ret))
        return false;
    // 4. The output
    AusgabeWahl(ret, withFile);
    if (ret == Abbruch)
        return false;
    // 5. Main path, special list, weighting
    askMainPath(flags);
    askNormOptions(flags);
    // 6. Tidy parameter strings
    tidyParameters(progmodus, withFile);
    // 7. Store the profile when asked
    if (ret == QLatin1String("SPEICH"))
        saveNewProfile(name);
    return true;
}

// The stored-profile path. False when no profile was chosen or it is not stored.
bool readStoredProfile(const QString& progmodus, QString& name, RunFlags& flags)
{
    Program& p = prog();
    QString& sy = SyPar();
    QString& gl = GlPar();
    if (progmodus == QLatin1String("standardprof.ql"))
        name = QStringLiteral("Standard");
    else if (progmodus == QLatin1String("selectprof.ql")) {
        name = frmProgProfil::SelProfile(2);
        if (name == Abbruch)
            return false;
    } else
        name = progmodus.trimmed();
    // A profile that cannot give the run its methods and conditions stops the
    // run before anything is computed: the user learns what to mend.
    if (const QString problem = storedProfileProblem(name); !problem.isEmpty()) {
        ui().messageBox(QStringLiteral("profil"), problem, Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    const std::optional<StoredProfile> profile = readProfile(name);
    if (!profile) {
        // A run under an unknown name would compute no method at all and still
        // print an empty report as if it had succeeded.
        ui().messageBox(QStringLiteral("profil"),
                        txt("Das Prognose-Profil \"%1\" ist nicht gespeichert.",
                            "The prediction profile \"%1\" is not stored.")
                            .arg(name),
                        Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    gl = profile->methods;
    sy = profile->control;

    const QString qpsp = GetParam(sy, QStringLiteral("Qpsp"));
    flags.mainPath = flagSet(sy, QStringLiteral("HwNw")) && !maxOnly(sy) && !qpsp.isEmpty() && p.HwNwKonfig &&
                     !(qpsp.mid(2, 1) == QLatin1String("0") && qpsp.mid(6, 1) == QLatin1String("0"));
    // A profile that includes the special failure-rate list is computed with it
    // or not at all: without it the rates would differ from those asked for.
    if (flagSet(sy, QStringLiteral("ARSoList")) && (!p.SonderArKonfig || !Exist(p.SonderArDatei))) {
        ui().messageBox(QStringLiteral("SonderAR"),
                        p.SonderArKonfig
                            ? txt("Das Prognose-Profil \"%1\" schließt die Sonder-Ausfallratenliste ein, aber die "
                                  "Datei %2 ist nicht vorhanden.",
                                  "The prediction profile \"%1\" includes the special failure-rate list, but the "
                                  "file %2 does not exist.")
                                  .arg(name, QDir::toNativeSeparators(nativePath(p.SonderArDatei)))
                            : txt("Das Prognose-Profil \"%1\" schließt die Sonder-Ausfallratenliste ein, aber tarn.ini "
                                  "nennt keine (Abschnitt [Sonder-AR], Schlüssel ARListe).",
                                  "The prediction profile \"%1\" includes the special failure-rate list, but tarn.ini "
                                  "names none (section [Sonder-AR], key ARListe).")
                                  .arg(name),
                        Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    flags.specialList = flagSet(sy, QStringLiteral("ARSoList")) && p.SonderArKonfig;
    flags.weighting = flagSet(sy, QStringLiteral("ARBewert")) && p.YkBewFaktor != 0;
    return true;
}


} // namespace

bool chooseProfile(const QString& progmodus, bool ADruck, QString& name, RunFlags& flags)
{
    if (!isNewProfileMode(progmodus))
        return readStoredProfile(progmodus, name, flags);
    if (ADruck) {
        // New profiles are asked in dialogs; without a person they cannot be made.
        ui().messageBox(QStringLiteral("newprof"),
                        txt("Neue Profile werden im Dialog erstellt; %1 ist hier nicht möglich.",
                            "New profiles are made in dialogs; %1 is not possible here.")
                            .arg(progmodus),
                        Mb::OKOnly | Mb::Exclamation);
        return false;
    }
    return askNewProfile(progmodus, name, flags);
}

// An archive that should keep this run but could not be opened at start:
