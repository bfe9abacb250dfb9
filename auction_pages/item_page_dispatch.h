#pragma once
// How the reply dispatcher hands an item page ("200", not an eBay error page) to the
// page analysis: the language group of the request's site (taken from Serveur_Requete)
// goes to this hook, which runs the marker tables and the extraction driver on
// Reponse_HTTP: Gestion_Sites_Ebay::Analyser_Page_Annonce. Tests replace it to watch the
// dispatcher alone; while it is empty, an item page is received and nothing is extracted.
#include <QtGlobal>
#include <functional>

namespace Etat_Application {
extern std::function<void(qint16 langue)> Traiter_Page_Annonce;
}  // namespace Etat_Application
