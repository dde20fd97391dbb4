#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The parameter popup of a line of the Q-list editor: the parameters the line
// offers, each with its mark, and the line with the value of the one chosen.
// A position line offers those of the stress data (a sub-list's line marks the
// parameters it passes down), the head line those of the component data.
class QslParamPopup {
public:
    // The class parameter list of the component that the identity part names,
    // with its class code Bac and technology code Tec (QslEditServices).
    using ClassParameters = std::function<QString(const QString& identity, QString& bac, QString& tec)>;

    // The popup of the line editor's text in row (the pi marker shown as the
    // Greek pi, a comment behind "!"); nullopt for a line that offers none.
    // A position line is split into the work strings.
    [[nodiscard]] static std::optional<QslParamPopup> open(const QString& text, int row, const ClassParameters& classParameters);

    // The items: captions "key<TAB>mark name" (the key as the user writes it)
    // and tags "key,default", one for one.
    const QStringList& captions() const { return mCaptions; }
    const QStringList& tags() const { return mTags; }

    // The line editor's text with the parameter key chosen: its value is asked
    // (from its own selection menu, or typed; an empty value removes it) and
    // set into the stress data of a position or into the line, whatever the
    // spelling of its key there. An empty key (nothing chosen) or a cancelled
    // value leaves the line as it was, its pi keys shown with the Greek pi.
    [[nodiscard]] QString lineWith(const QString& key) const;

private:
    QslParamPopup() = default;
    // The line as a file stores it with the item "key=value" set (an empty
    // value removes the key).
    QString storedLineWith(const QString& item) const;

    bool mPosition = false;
    bool mSubList = false;
    QString mList;       // the parameters offered: "key=mask" list
    QString mLine;       // the line without its comment
    QString mComment;    // from "!" on
    QString mStc;        // a position's quantity items (PosTrenn)
    QString mIdentity;   // a position's identity part
    QString mSection;    // a position's stress data
    QStringList mCaptions, mTags;
};
