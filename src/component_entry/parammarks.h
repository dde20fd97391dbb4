#pragma once
#include <QString>

struct Program;

// The marks that the parameter popups of the component editor and of the
// Q-list editor show between a parameter's key and its name: what kind of
// parameter it is, as the abbreviation lists of the program
// (Program::InfoParam, SonderParam, MilParam, QslParam) and the models of the
// component's class name it. Each mark is padded with blanks so that the
// names after it line up in the popup's proportional font.
namespace parammarks {

// The mark of a parameter of a component: "i" information only, "*" special,
// "Mil" used by the handbook model, ">>" one of modelParameters (the
// parameters of the component's class or of its MIL model, a comma list);
// blanks for any other. The first list that names the key decides.
QString ofComponent(const Program& p, const QString& key, const QString& modelParameters);

// The mark of a parameter of a sub-list's position: ">>" when the sub-list
// passes it down to its own positions; blanks otherwise.
QString ofSubList(const Program& p, const QString& key);

// The mark of a parameter that has none, in the width of the others.
QString none();

} // namespace parammarks
