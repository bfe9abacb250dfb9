#pragma once
// A fixture for the network tests: the fake eBay site on 127.0.0.1 with every host sent
// to it, clean request and window state, and a short delay without progress.
#include <gtest/gtest.h>

#include "auction_pages/hosts.h"
#include "auction_pages/socket.h"
#include "foundations/globals.h"
#include "foundations/window_state.h"
#include "fake_ebay/fake_ebay.h"
#include "support/qstring_print.h"

class Test_Reseau : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(site.Demarrer());
        Hotes::Definir_Correspondances(site.Correspondances());
        Winsock::Definir_Delai_Sans_Progres(1500);
        Application_En_Fermeture = false;
        Telechargement_Interactif_En_Cours = false;
        Type_Requete_Courante = Types_Requete_HTTP::Aucune;
        Etat_Requete_Courante = Etats_Telechargement::En_Attente;
        Reponse_HTTP.clear();
        Fin_Page_Recue = false;
        Fenetre_Attente_Active = 0;
        Etat_Application::T_Statut.clear();
        Etat_Application::T_Adresse.clear();
        Progression::Unload();
        Progression::Label_Progression.clear();
    }
    // The connection goes before the site it talks to.
    void TearDown() override { Etat_Application::Winsock1().Close(); }
    Faux_Ebay::Serveur site;
};
