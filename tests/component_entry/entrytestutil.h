/*
 * Gtest fixture that builds a temporary installation for the entry code to read, plus helpers that
 * queue scripted answers for it. SetUp copies the installed language tree, writes its own class
 * menu over it, points the program at that language and creates a system database from the schema
 * script plus a few rows. It then hands that database to the program as a read-only handle. Each
 * helper appends one expected question and its answer to sp's ScriptedInteraction, so a test must
 * queue answers in the order the code under test asks them. asked() turns what was really asked
 * back into "kind key" words.
 */
#pragma once
#include "common/scriptedinteraction.h"
#include "common/testutil.h"
#include "frame/workslots.h"
#include "dialogue/beprogein.h"
#include "dialogue/menutestutil.h"
#include "frame/database.h"
#include "frame/program.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace etest {

// The language directory "dd\" of the installation data in a temporary program
// directory, a class menu "hg" of our own (flat four-digit classes, the short
// code "21" and a five-digit path "1" + "2345"), and a small system database:
// the failure-rate rows, housings, MIL technology lists and error texts that
// the entry reads.
class EntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT_TRUE inside SetUp only leaves SetUp on failure. The menu file below is written
        // after the copy, so the fixture's menu is the one in place whatever the copied tree held.
        ASSERT_TRUE(testutil::copyTree(testutil::sourceDir() + QStringLiteral("/data/install/dd"),
                                       d.dir.filePath(QStringLiteral("dd"))));
        // Lines after "@hg" form the class menu: "I" gives its heading and "A" an entry, code then
        // text. The lines after "@1" make a second menu under the key "1" whose entry "2345"
        // completes the five-digit path.
        d.write(QStringLiteral("dd/btx/bac.pop"),
                mtest::ansiFile({QStringLiteral("@hg"), QStringLiteral("I     Klassen"),
                                 QStringLiteral("A21   Transistoren (kurzer Code)"),
                                 QStringLiteral("A1    Integrierte Schaltungen \u00a7>"),
                                 QStringLiteral("A1310 Gate-Array"), QStringLiteral("A1530 Hybrid-Transistorarray"),
                                 QStringLiteral("A1610 Operationsverstärker"),
                                 QStringLiteral("A2110 Kleinsignaltransistor"), QStringLiteral("A2140 Leistungstransistor"),
                                 QStringLiteral("A2210 Schaltdiode"), QStringLiteral("A3222 Optokoppler"),
                                 QStringLiteral("A3227 Flüssigkristallanzeige"),
                                 QStringLiteral("A3430 Anzeige"), QStringLiteral("A3710 Lampe"),
                                 QStringLiteral("A3720 Glimmlampe"), QStringLiteral("A4310 Widerstandsnetzwerk"),
                                 QStringLiteral("A6910 Sonstige"), QStringLiteral("A7110 Leiterplatte"),
                                 QStringLiteral("@1"), QStringLiteral("I     IC"), QStringLiteral("A2345 Fünfstellig")}));
        // The language directory keeps the program's backslash form, like the menu keys
        // "btx\\div#..." used by the tests.
        prog().LangDir = QStringLiteral("dd\\");
        prog().LangNr = 1;
        {
            // The writable handle lives only inside this block, so it is released before the
            // read-only open at the end of SetUp.
            auto db = Database::create(QStringLiteral("SYST_DB.sqlite"));
            db->executeScript(QString::fromUtf8(
                testutil::readFile(testutil::sourceDir() + QStringLiteral("/data/system/00-schema.sql"))));
            // Failure-rate rows of the classes the tests choose (values of our own:
            // only whether a row exists, its rates are 0 or not and its Dcode
            // counts for the entry).
            db->executeScript(QStringLiteral(
                "INSERT INTO ARMILQRM (BacTec, K1, Art, Armin, Armax, Tref, Dcode) VALUES\n"
                " ('21101000', NULL, NULL, 2, 5, 40, 'D21'),\n"
                " ('21401000', NULL, NULL, 10, 20, 40, 'D21'),\n"
                " ('22100000', NULL, NULL, 1, 2, 40, 'D22'),\n"
                " ('13104000', 10000, 'G', 50, 80, 55, 'D13'),\n"
                " ('14104100', 1000, 'G', 1, 3, 55, 'D14'),\n"
                " ('15301000', 1000, 'T', 16, 48, 55, 'D15'),\n"
                " ('16101000', 300, 'T', 5, 9, 55, 'D16'),\n"
                " ('32220000', NULL, NULL, 3, 6, 40, 'D32'),\n"
                " ('32270000', NULL, NULL, 20, 60, 40, 'D32'),\n"
                " ('34300000', NULL, NULL, 3, 6, 40, 'D34'),\n"
                " ('34301200', NULL, NULL, 3, 6, 40, 'D34'),\n"
                " ('37100000', NULL, NULL, 3, 6, 40, 'D37'),\n"
                " ('37200000', NULL, NULL, 3, 6, 40, 'D37'),\n"
                " ('43101000', NULL, NULL, 1, 1, 40, 'D43'),\n"
                " ('43102000', NULL, NULL, 1, 1, 40, 'D43'),\n"
                " ('69100000', NULL, NULL, 0, 0, 40, '0'),\n"
                " ('71101000', NULL, NULL, 0, 0, 40, '0'),\n"
                " ('71102000', NULL, NULL, 0, 0, 40, '5');\n"
                "INSERT INTO GECRTH (Gec, Art, Arttext, Sort, Pin, Rthjamin, Rthjamax, Param, Her, Comment1, Comment2)"
                " VALUES\n"
                " ('TO', 'TO', 'Transistor Outline', 1, 0, 0, 0, '', '', '', ''),\n"
                " ('TO92', 'TO', 'Transistor Outline', 1, 3, 160, 200, '', '2', 'Kunststoff', 'plastic'),\n"
                " ('TO18', 'TO', 'Transistor Outline', 1, 3, 300, 350, '', '1', 'Metall', 'metal'),\n"
                " ('CHIP', 'CHIP', 'Chip', 2, 0, 0, 0, '', '3', '', '');\n"
                "INSERT INTO MILFUNKT (Kl, Param, Quelle) VALUES ('Tec411', '1=4CC,2=4CK,3=4CDR', 'test');\n"
                // A voltage model that holds up to 20 V.
                "INSERT INTO SINDAT (Dcode, Daten) VALUES ('D14', 'C1=.1,C2=1,Uref=5,Upl=20');\n"
                "INSERT INTO ERWA (Fecode, M1, M2) VALUES ('BacFit', 'Klasse und Technologie fehlen', 'Class and"
                " technology missing');\n"));
        }
        // The program only ever sees the read-only handle. A test that must add rows swaps it out
        // and back, as ResultListing::addErwa does.
        sp.program().SystDb = Database::open(QStringLiteral("SYST_DB.sqlite"), true);
    }

    ScriptedInteraction& ui() { return sp.ui(); }
    // Both overloads queue a Menu question: one answers with a fixed code word, the other lets a
    // responder build the answer when the question comes.
    void menu(const QString& key, const QString& code) { ui().expect(QuestionKind::Menu, key, Answer::word(code)); }
    void menu(const QString& key, ScriptedInteraction::Responder r) { ui().expect(QuestionKind::Menu, key, r); }
    void cancelMenu(const QString& key) { ui().expect(QuestionKind::Menu, key, Answer::cancel()); }
    // Going back is answered with the word "BACK", like any other menu code.
    void backMenu(const QString& key) { menu(key, QStringLiteral("BACK")); }
    // An input screen answered with the texts of its entry fields 1, 2, ...
    void screen(const QString& key, const QStringList& fields)
    {
        Answer a;
        // Index 0 stays empty so that field n lands at index n. For example, screen(key, {"a",
        // "b"}) sends the values {"", "a", "b"}.
        a.values = QStringList{QString()} + fields;
        ui().expect(QuestionKind::Screen, key, a);
    }
    void screenWord(const QString& key, const QString& word)
    {
        ui().expect(QuestionKind::Screen, key, Answer::word(word));
    }
    // Each expected message is acknowledged with the OK button.
    void message(const QString& id) { ui().expect(QuestionKind::Message, id, Answer::button(Mb::OK)); }
    void edit(const QString& name, const QString& value)
    {
        ui().expect(QuestionKind::Value, name, Answer::word(value));
    }
    // The housing TO92 (Her "2") with 3 pins.
    void housingTO92()
    {
        // The three answers are queued in the order Art, Gec, Pin, and the questions must come in
        // that order.
        menu(QStringLiteral("GECRTH#Art"), QStringLiteral("TO"));
        menu(QStringLiteral("GECRTH#Gec"), QStringLiteral("TO92"));
        menu(QStringLiteral("GECRTH#Pin"), QStringLiteral("3"));
    }
    void housingChip()
    {
        // Only the Art menu is answered for the chip housing; no Gec or Pin answer is queued.
        menu(QStringLiteral("GECRTH#Art"), QStringLiteral("CHIP"));
    }
    // Returns a reference, so a test can both read and set the Q slot through it.
    QString& list() { return prog().WorkStr[Slot::Q]; }
    QStringList asked()
    {
        QStringList out;
        // Walks the questions in the order they were asked, whether or not an answer was queued
        // for them.
        for (const Question& q : sp.ui().asked)
            out << questionKindWord(q.kind) + u' ' + q.key;
        return out;
    }

    // Owns the scripted program and its interaction, which prog() and ui() reach.
    testutil::ScriptedProgram sp;
    // The temporary directory that SetUp fills and that tests write further files into.
    mtest::MenuDir d;
};

} // namespace etest
