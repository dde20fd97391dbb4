#pragma once
#include <QString>

#include <array>

// The values of a prediction run, read once from its two parameter lists (the
// method list and the control list of a profile, or of the single-component
// dialogs) and handed to the calculation and to the report. Texts keep the form
// in which the lists hold them, so that what the report prints is what the user
// entered; numbers are read as the readers always read them.

// What the rates are computed for (control-list key "Re").
enum class RateConditions {
    Neither,   // the key is missing or holds another value: neither branch applies
    Reference, // "Ref": reference conditions
    Operating, // "Ber": operating conditions, practical ranges for missing data
};

// The run's quality of one MIL-HDBK-217F device family: a class ("Qk<d>m") or a
// pi factor ("q<d>em" behind the pi marker); either may be empty.
struct FamilyQuality {
    QChar digit; // '1', '2', '4' or '5'; family 3 uses the values of 2
    QString klass;
    QString factor;
};

struct RunValues {
    // Method list: how to compute.
    QString methods;             // Norm: "1" norm YK 70412, "2" MIL-HDBK-217F, "3" user list
    QString environment;         // Env: environment of the norm and the user list
    QString milEnvironment;      // Envm: environment of MIL-HDBK-217F
    QString ambientText;         // Tu as entered; empty when the list has none
    double ambient = 0;          // Tu in degrees Celsius
    QString fanText;             // Vl as entered
    double fan = 0;              // Vl in m/s (0: no fans)
    QString operatingShareText;  // Zf as entered ("80%"); empty when none
    double operatingShare = 100; // Zf in percent; 100 when none
    std::array<FamilyQuality, 4> quality{
        FamilyQuality{u'1', {}, {}}, FamilyQuality{u'2', {}, {}}, FamilyQuality{u'4', {}, {}},
        FamilyQuality{u'5', {}, {}}};
    int storedMethod = 0; // Spnorm: the method of the result file, 0 when none

    // Control list: what to output.
    RateConditions conditions = RateConditions::Neither; // Re
    QString printSections;  // Qpdr, eight digits
    QString fileSections;   // Qpsp, seven digits
    QString componentParts; // Qpbt, the parts of a component line that are printed
    double sublistLimit = 0;   // Qs%: percent limit of the sub-Q-list ranking
    double componentLimit = 0; // Bt%: percent limit of the component ranking
    int printLanguage = 0;     // Ld: 1 German, 2 English, 0 none
    bool maxValuesOnly = false; // Mmax not 0
    bool mainPath = false;      // HwNw not 0: the main path is computed too
    QString specialFormat;      // Soform: entry of tarn.ini [Sonder-Formate]
    QString databaseLetter;     // Qz
    QString number, type, itemNumber, userNumber; // Qlnr, Qtyp, Qyk, Qan

    // Whether the method digits hold the digit, wherever it stands.
    bool computes(QChar digit) const { return methods.contains(digit); }
    // The quality of the family digit ("1", "2", "4", "5"); nullptr for another.
    const FamilyQuality* qualityOf(QChar digit) const;
};

// The values of the two lists. The ambient temperature "Tu", the air speed "Vl",
// the time share "Zf", the pi factors of the families and the ranking limits
// "Qs%" and "Bt%" go through their value checks: a text that a check refuses is
// named, with its key, in problem (when given; the first one only) and is read
// by the leading-number rule as before; the caller that runs a prediction stops
// on it.
RunValues readRunValues(const QString& methodList, const QString& controlList, QString* problem = nullptr);
