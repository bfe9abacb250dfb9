// The whole road of adding an auction, over the network: the item page from the fake
// site, the analysis, the picture, the stored row.
#include <QDir>
#include <QFile>

#include "auction_pages/http_client.h"
#include "auction_pages/wait_loop.h"
#include "foundations/store/auction_records.h"
#include "support/http_test_base.h"
#include "support/temp_database.h"

namespace {
class Ajout_Enchere : public Test_Reseau {
protected:
    void SetUp() override {
        Test_Reseau::SetUp();
        site.Dossier_Annonces = QStringLiteral(PIVEX_FIXTURES_DIR);
        Option_Telechargement_Images = true;
    }
    void TearDown() override {
        Option_Telechargement_Images = false;
        Test_Reseau::TearDown();
    }
    Base_Temporaire base;
};
}  // namespace

TEST_F(Ajout_Enchere, ItemPageFromTheSiteBecomesAStoredAuctionWithItsPicture) {
    Type_Requete_Courante = 1;
    Reponse_HTTP.clear();
    Serveur_Requete = QStringLiteral("cgi.ebay.fr");
    Adresse_Requete = QStringLiteral("http://cgi.ebay.fr/ws/eBayISAPI.dll?ViewItem&item=110000000101");
    Port_Requete = 80;
    Mode_Rafraichissement = false;
    Etat_Application::Connection_Ebay();
    ASSERT_TRUE(Gestion_Application::Attendre_Avec_DoEvents([] { return Etat_Requete_Courante != 0; }));
    EXPECT_EQ(Etat_Requete_Courante, 1);
    EXPECT_TRUE(Gestion_BDD::Verifier_Enchere_Existe(QStringLiteral("110000000101")))
        << Progression::Label_Progression.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(base.Dossier()).filePath(QStringLiteral("Pictures/110000000101.jpg"))));
    EXPECT_TRUE(site.Chemins.contains("/fr/110000000101_1.jpg"));
}
