#include "main_window/folder_choice.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QSplitter>
#include <memory>
#include <tuple>
#include <vector>

namespace ui {

QFileDialog* Creer_Dialogue_Dossier(const QString& consignes, QWidget* parent) {
    auto* dialogue = new QFileDialog(parent, QStringLiteral("Pivex"));
    // Qt's own dialog, so that the instructions can stand inside it.
    dialogue->setOption(QFileDialog::DontUseNativeDialog);
    dialogue->setOption(QFileDialog::ShowDirsOnly);
    dialogue->setFileMode(QFileDialog::Directory);
    dialogue->setLocale(QLocale(QLocale::French, QLocale::France));
    // The folders by their names, as a folder browser shows them (the detailed view's
    // columns would add type names and dates that Qt does not translate).
    dialogue->setViewMode(QFileDialog::List);

    QString texte = consignes;
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* libelle = new QLabel(texte, dialogue);
    libelle->setObjectName(QStringLiteral("Consignes"));
    // Each line whole on its own line: the dialog grows to the longest.
    libelle->setWordWrap(false);
    libelle->setTextFormat(Qt::PlainText);

    // The dialog's grid moves one row down, the instructions take the first row.
    if (auto* grille = qobject_cast<QGridLayout*>(dialogue->layout())) {
        std::vector<std::tuple<QLayoutItem*, int, int, int, int>> elements;
        while (grille->count() > 0) {
            int ligne = 0, colonne = 0, lignes = 1, colonnes = 1;
            grille->getItemPosition(0, &ligne, &colonne, &lignes, &colonnes);
            elements.emplace_back(grille->takeAt(0), ligne, colonne, lignes, colonnes);
        }
        const int colonnes_grille = std::max(1, grille->columnCount());
        for (int r = grille->rowCount() - 1; r >= 0; --r) grille->setRowStretch(r + 1, grille->rowStretch(r));
        grille->setRowStretch(0, 0);
        grille->addWidget(libelle, 0, 0, 1, colonnes_grille);
        for (auto& [element, ligne, colonne, lignes, colonnes] : elements)
            grille->addItem(element, ligne + 1, colonne, lignes, colonnes);
    }
    // The places beside the list show their names whole.
    if (auto* places = dialogue->findChild<QListView*>(QStringLiteral("sidebar")))
        if (auto* separation = dialogue->findChild<QSplitter*>(QStringLiteral("splitter"))) {
            const int voulu = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4;
            const QList<int> tailles = separation->sizes();
            if (tailles.size() == 2 && tailles[0] < voulu)
                separation->setSizes({voulu, std::max(0, tailles[1] - (voulu - tailles[0]))});
        }
    return dialogue;
}

QString Choisir_Dossier_Dialogue(const QString& consignes, QWidget* parent) {
    std::unique_ptr<QFileDialog> dialogue(Creer_Dialogue_Dossier(consignes, parent));
    if (dialogue->exec() != QDialog::Accepted) return QString();
    const QStringList choix = dialogue->selectedFiles();
    return choix.isEmpty() ? QString() : QDir::toNativeSeparators(choix.first());
}

}  // namespace ui
