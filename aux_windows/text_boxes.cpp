#include "aux_windows/text_boxes.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <cmath>

namespace ui {

namespace {

// The room QLineEdit keeps between its contents' edges and its text.
constexpr int Marge_Horizontale = 2;

// The tooltip telling a cut text whole: the control's own tooltip, then the text.
QString Bulle_Entiere(const QString& propre, const QString& texte) {
    return propre.isEmpty() ? texte : propre + QLatin1Char('\n') + texte;
}

bool Montrer_Bulle(QWidget* controle, QEvent* event, const QString& texte) {
    auto* aide = static_cast<QHelpEvent*>(event);
    QToolTip::showText(aide->globalPos(), Bulle_Entiere(controle->toolTip(), texte), controle);
    return true;
}

class Filtre_Libelle : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* event) override {
        auto* l = qobject_cast<QLabel*>(objet);
        if (!l || event->type() != QEvent::ToolTip || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            return false;
        const QRect zone = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int drapeaux = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect texte = l->fontMetrics().boundingRect(zone, drapeaux, l->text());
        if (zone.contains(texte)) return false;
        return Montrer_Bulle(l, event, l->text());
    }
};

}  // namespace

QString Texte_Coupe_Au_Mot(const QString& texte, const QFontMetricsF& police, qreal largeur) {
    if (police.horizontalAdvance(texte) <= largeur) return texte;
    const QString points = QStringLiteral("…");
    // The longest run of whole words (with the blank after the last one) that leaves room.
    for (qsizetype fin = texte.lastIndexOf(QLatin1Char(' ')); fin > 0;
         fin = texte.lastIndexOf(QLatin1Char(' '), fin - 1)) {
        const QString debut = texte.left(fin + 1);
        if (!debut.trimmed().isEmpty() && police.horizontalAdvance(debut + points) <= largeur) return debut + points;
    }
    return police.elidedText(texte, Qt::ElideRight, largeur);
}

Zone_Texte_Complet::Zone_Texte_Complet(QWidget* parent) : QLineEdit(parent) {
    // A value written by the program is read from its start.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (isReadOnly()) setCursorPosition(0);
    });
}

QRect Zone_Texte_Complet::Ligne_Texte(const QString& texte) const {
    QStyleOptionFrame panneau;
    initStyleOption(&panneau);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panneau, this).marginsRemoved(textMargins());
    const QFontMetrics fm = fontMetrics();
    const int hauteur = std::max(fm.boundingRect(texte).height(), fm.height());
    // Placed as the box places its own line (vertically centred).
    return {r.x() + Marge_Horizontale, r.y() + (r.height() - hauteur + 1) / 2, r.width() - 2 * Marge_Horizontale,
            hauteur};
}

int Zone_Texte_Complet::Largeur_Texte() const { return Ligne_Texte(text()).width(); }

bool Zone_Texte_Complet::Texte_Coupe() const {
    // The box keeps one pixel after its text for the cursor.
    return std::ceil(QFontMetricsF(font()).horizontalAdvance(text())) + 1 > Largeur_Texte();
}

void Zone_Texte_Complet::paintEvent(QPaintEvent* event) {
    // Being edited (the cursor moved away from the start, or text selected), the box shows
    // its text as it always does.
    const bool edition = hasFocus() && (cursorPosition() != 0 || hasSelectedText());
    if (edition || echoMode() != Normal || !Texte_Coupe()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panneau;
    initStyleOption(&panneau);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panneau, &p, this);
    const QRect ligne = Ligne_Texte(text());
    p.setPen(palette().text().color());
    p.drawText(ligne, Qt::AlignLeft | Qt::AlignTop, Texte_Coupe_Au_Mot(text(), QFontMetricsF(font()), ligne.width()));
    // The cursor, at the start, of a box that has the focus.
    if (hasFocus() && !isReadOnly()) p.drawLine(ligne.left(), ligne.top(), ligne.left(), ligne.bottom());
}

bool Zone_Texte_Complet::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && Texte_Coupe()) return Montrer_Bulle(this, event, text());
    return QLineEdit::event(event);
}

void Bulle_Si_Coupe(QLabel* libelle) {
    if (libelle) libelle->installEventFilter(new Filtre_Libelle(libelle));
}

}  // namespace ui
