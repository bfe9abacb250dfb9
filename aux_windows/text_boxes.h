#pragma once
// Text boxes and labels that never hide the start of what they hold: a one-line box whose
// text is longer than the box shows it from its first character, ending on the last whole
// word that fits, and tells it whole in its tooltip; a label that its box cuts does the same
// through its tooltip.
#include <QLineEdit>

class QLabel;

namespace ui {

// A text cut to `largeur` pixels of `police`: whole when it fits; otherwise its words up to
// the last one that fits, then "…" (its characters when not even the first word fits).
QString Texte_Coupe_Au_Mot(const QString& texte, const QFontMetricsF& police, qreal largeur);

class Zone_Texte_Complet : public QLineEdit {
    Q_OBJECT
public:
    explicit Zone_Texte_Complet(QWidget* parent = nullptr);
    // The room the box gives its text, in pixels.
    int Largeur_Texte() const;
    // Whether the text is longer than the box.
    bool Texte_Coupe() const;

protected:
    // Out of editing, a text longer than the box is painted from its start, cut at a word.
    void paintEvent(QPaintEvent* event) override;
    // A text longer than the box is told whole, after the box's own tooltip.
    bool event(QEvent* event) override;

private:
    QRect Ligne_Texte(const QString& texte) const;
};

// A label whose caption its box cuts tells it whole in its tooltip (after its own).
void Bulle_Si_Coupe(QLabel* libelle);

}  // namespace ui
