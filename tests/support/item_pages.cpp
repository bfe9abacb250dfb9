#include "support/item_pages.h"

#include <QDir>
#include <QFile>

#include "auction_pages/code_page.h"
#include "foundations/sites.h"
#include "foundations/text_repair.h"

namespace Pages_Test {

QString Page_Recue(const QByteArray& octets) {
    return Gestion_Application::Corriger_Caracteres_UTF8(Page_De_Codes::Depuis_Octets(octets));
}

QString Page_Annonce(const QString& numero) {
    const QDir dossier(QStringLiteral(PIVEX_FIXTURES_DIR "/items"));
    // Any file with the number anywhere in its name matches; the first that opens is used, and an
    // empty string comes back when none does.
    for (const QString& nom :
         dossier.entryList({QStringLiteral("*") + numero + QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(dossier.filePath(nom));
        if (f.open(QIODevice::ReadOnly)) return Page_Recue(f.readAll());
    }
    return QString();
}

Gestion_Sites_Ebay::Arguments_Extraction Arguments(const Gestion_Sites_Ebay::Extractions_Annonce& e) {
    Gestion_Sites_Ebay::Arguments_Extraction a;
    auto& m = const_cast<Gestion_Sites_Ebay::Extractions_Annonce&>(e);
    // Fields 1 to 17 are copied; slot 0 is left as built.
    for (int champ = 1; champ <= 17; ++champ) a.Listes[size_t(champ)] = m.Liste(champ);
    a.Texte_Power_Seller = e.VS_Texte_Power_Seller;
    return a;
}

Gestion_Sites_Ebay::Infos_Enchere_Extraites Lire(const QString& page, const QString& serveur, const QString& adresse,
                                                 bool rafraichir) {
    using namespace Gestion_Sites_Ebay;
    Extractions_Annonce e;
    // The host gives the site number, and the site number gives the language whose lists are
    // built.
    Construire_Extractions_Annonce(Get_Langue_Site_Ebay(Get_Site_Ebay(serveur).toInt()), e);
    return Lire_Infos_Enchere(
        page, serveur, adresse.isEmpty() ? QStringLiteral("http://") + serveur + QStringLiteral("/itm/x") : adresse,
        rafraichir, Arguments(e));
}

}  // namespace Pages_Test
