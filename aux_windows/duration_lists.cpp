/*
 * Fills the hour and minute lists with two-digit entries, keeping the box's own placeholder text
 * and sending no selection signal.
 */
#include "aux_windows/duration_lists.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ui {

QString Deux_Chiffres(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void Ajouter_Entrees_Duree(QComboBox* boite, int dernier) {
    const QString texte = boite->currentText();
    const QSignalBlocker blocage(boite);
    for (int n = 0; n <= dernier; ++n) boite->addItem(Deux_Chiffres(n));
    boite->setCurrentIndex(-1);
    if (boite->isEditable()) boite->setEditText(texte);
}

}  // namespace ui
