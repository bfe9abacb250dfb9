#include "foundations/reg_exp.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Each pattern is compiled once for the whole run: the program's patterns are a few fixed
// texts, matched again on every page. Patterns built from data could fill the cache, so it
// starts afresh beyond a bound.
QRegularExpression Preparer(const RegExp& re) {
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (re.IgnoreCase) options |= QRegularExpression::CaseInsensitiveOption;
    if (re.MultiLine) options |= QRegularExpression::MultilineOption;
    thread_local QHash<QPair<QString, int>, QRegularExpression> compilees;
    const QPair<QString, int> cle(re.Pattern, int(options));
    if (const auto it = compilees.constFind(cle); it != compilees.cend()) return *it;
    if (compilees.size() >= 256) compilees.clear();
    QRegularExpression expression(re.Pattern, options);
    expression.optimize();
    compilees.insert(cle, expression);
    return expression;
}

Correspondance Vers_Correspondance(const QRegularExpressionMatch& m) {
    Correspondance c;
    c.Value = m.captured(0);
    c.FirstIndex = m.capturedStart(0);
    c.Length = m.capturedLength(0);
    const int groupes = m.regularExpression().captureCount();
    for (int i = 1; i <= groupes; ++i) c.SubMatches.append(m.captured(i));
    return c;
}
}  // namespace

QList<Correspondance> RegExp::Execute(const QString& texte, bool* ok) const {
    QList<Correspondance> resultats;
    const QRegularExpression expression = Preparer(*this);
    if (ok) *ok = expression.isValid();
    if (!expression.isValid()) return resultats;
    if (!Global) {
        const QRegularExpressionMatch m = expression.match(texte);
        if (m.hasMatch()) resultats.append(Vers_Correspondance(m));
        return resultats;
    }
    auto it = expression.globalMatch(texte);
    while (it.hasNext()) resultats.append(Vers_Correspondance(it.next()));
    return resultats;
}

bool RegExp::Test(const QString& texte) const {
    const QRegularExpression expression = Preparer(*this);
    return expression.isValid() && expression.match(texte).hasMatch();
}
