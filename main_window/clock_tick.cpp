#include "main_window/clock_tick.h"

qint16 Nombre_Messages_En_Attente = 0;
QList<QString> Tab_Messages_En_Attente;
QList<QString> Tab_Numeros_Objets_En_Attente;
QList<QString> Tab_Titres_En_Attente;
bool Message_Affiche = false;
bool Clignotement_MAJ = false;

namespace Gestion_Application {

void Ajouter_Message_En_Attente(const QString& message, const QString& numero_objet, const QString& titre) {
    const qsizetype n = Nombre_Messages_En_Attente;
    Tab_Messages_En_Attente.resize(n + 1);
    Tab_Numeros_Objets_En_Attente.resize(n + 1);
    Tab_Titres_En_Attente.resize(n + 1);
    Tab_Messages_En_Attente[n] = message;
    Tab_Numeros_Objets_En_Attente[n] = numero_objet;
    Tab_Titres_En_Attente[n] = titre;
    Nombre_Messages_En_Attente = static_cast<qint16>(n + 1);
}

void Vider_Messages_En_Attente() {
    Nombre_Messages_En_Attente = 0;
    Tab_Messages_En_Attente.clear();
    Tab_Numeros_Objets_En_Attente.clear();
    Tab_Titres_En_Attente.clear();
}

}  // namespace Gestion_Application
