// The marks of the parameter popups, one text for each kind of parameter.
#include "component_entry/parammarks.h"
#include "frame/program.h"

namespace {

// Whether the comma list names key as one of its items.
bool named(const QString& list, const QString& key)
{
    return list.split(u',').contains(key);
}

} // namespace

QString parammarks::none()
{
    return QString(13, u' ');
}

QString parammarks::ofComponent(const Program& p, const QString& key, const QString& modelParameters)
{
    if (named(p.InfoParam, key))
        return QStringLiteral("   i         ");
    if (named(p.SonderParam, key))
        return QStringLiteral("   *        ");
    if (named(p.MilParam, key))
        return QStringLiteral("  Mil       ");
    if (named(modelParameters, key))
        return QStringLiteral("  >>     ");
    return none();
}

QString parammarks::ofSubList(const Program& p, const QString& key)
{
    return named(p.QslParam, key) ? QStringLiteral("  >>     ") : none();
}
