#pragma once
// A regular-expression object in the manner of the scripting runtime's RegExp:
// set Pattern, IgnoreCase and Global, then Execute a text and read the matches with
// their sub-matches. Patterns are the usual Perl-like syntax (character classes,
// quantifiers, groups); "." does not match a line feed.
#include <QList>
#include <QString>
#include <QStringList>

struct Correspondance {
    QString Value;             // the text of the whole match
    qsizetype FirstIndex = 0;  // 0-based position of the match in the text
    qsizetype Length = 0;
    QStringList SubMatches;  // one text per capture group, "" for a group that took no part
};

class RegExp {
public:
    QString Pattern;
    bool IgnoreCase = false;
    bool Global = false;     // false: only the first match
    bool MultiLine = false;  // true: ^ and $ also match at line ends

    // The matches of the text, in order (at most one without Global).
    // ok (when given) is false when the engine refuses the pattern; the list is then empty.
    QList<Correspondance> Execute(const QString& texte, bool* ok = nullptr) const;
    // True when the pattern matches anywhere in the text (false for a refused pattern).
    bool Test(const QString& texte) const;
};
