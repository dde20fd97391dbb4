#pragma once
#include <QString>
#include <functional>

// What the editor needs of the failure-rate calculation and of the Q-list
// editor: a link of the program (frame/links.h); the editor does not call them
// itself.
struct BtEditLinks {
    // The name of the component of WorkStr slots 3 and 4 in a language.
    std::function<QString(int language)> componentName;
    // The MIL-HDBK-217F parameter list of a class ("Bac=..,Tec=..").
    std::function<QString(const QString& bacTec)> milParameters;
    // The open Q-list editor takes a designation as a new position line (mode
    // "add"); true when a line was added. Set while a Q-list editor is open.
    std::function<bool(const QString& designation)> NeuPosEingabe;

    template <class F>
    void forEachLink(F&& f) const
    {
        f("componentName", componentName);
        f("milParameters", milParameters);
        f("NeuPosEingabe", NeuPosEingabe);
    }
};
